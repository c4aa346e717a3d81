#include "platform/gui/QtMessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

namespace varoziz {

MessageAnswer QtMessageBoxes::show(const MessageRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (request.buttons == MessageButtons::YesCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    QCheckBox* check = nullptr;
    if (!request.checkBoxText.isEmpty()) {
        check = new QCheckBox(request.checkBoxText, &box);
        check->setChecked(request.checkBoxChecked);
        box.setCheckBox(check);
    }
    // A box moved before it is shown keeps that place instead of being centred.
    if (request.topLeft)
        box.move(*request.topLeft);
    const int result = box.exec();
    MessageAnswer answer;
    answer.accepted = result == QMessageBox::Yes || result == QMessageBox::Ok;
    answer.checked = check && check->isChecked();
    return answer;
}

} // namespace varoziz
