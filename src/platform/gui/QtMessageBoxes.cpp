#include "platform/gui/QtMessageBoxes.h"

#include <QApplication>
#include <QCheckBox>

#include <algorithm>
#include <cstdio>

namespace varoziz {
namespace {

// What a box nobody could answer leaves behind: its text on standard error, and the answer
// that changes nothing.
MessageAnswer unanswered(const MessageRequest& request) {
    const QString caption =
        request.caption.isEmpty() || request.caption == QStringLiteral("Varoziz")
            ? QString()
            : request.caption + QStringLiteral(": ");
    std::fprintf(stderr, "Varoziz: %s%s\n", caption.toLocal8Bit().constData(),
                 request.text.toLocal8Bit().constData());
    std::fflush(stderr);
    MessageAnswer answer;
    answer.accepted = request.buttons == MessageButtons::Ok;
    answer.checked = request.checkBoxChecked;
    return answer;
}

} // namespace

void QtMessageBoxes::stopAsking() {
    m_asking = false;
    // Innermost first: an outer box's own loop returns only after the inner one has.
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        if (*it)
            (*it)->done(QMessageBox::Cancel);
}

MessageAnswer QtMessageBoxes::show(const MessageRequest& request) {
    if (!m_asking)
        return unanswered(request);
    // A box belongs to the innermost modal window, which it must never open under (the
    // reminder's message window stays on top), also when another window has the focus.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(owner);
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
    m_open.emplace_back(&box);
    const int result = box.exec();
    m_open.erase(std::remove(m_open.begin(), m_open.end(), &box), m_open.end());
    if (!m_asking)
        return unanswered(request);
    MessageAnswer answer;
    answer.accepted = result == QMessageBox::Yes || result == QMessageBox::Ok;
    answer.checked = check && check->isChecked();
    return answer;
}

} // namespace varoziz
