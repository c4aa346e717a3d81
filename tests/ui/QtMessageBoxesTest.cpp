// The real message boxes: the answer each button gives, the check box, and the place a request
// asks for.
#include "platform/gui/QtMessageBoxes.h"
#include "support/ModalDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

MessageAnswer answerWith(MessageRequest request, const std::function<void(QMessageBox&)>& person) {
    test::whenModalOpens<QMessageBox>(person);
    QtMessageBoxes boxes;
    return boxes.show(request);
}

} // namespace

TEST(QtMessageBoxes, EachButtonGivesItsAnswer) {
    struct Case {
        const char* what;
        MessageButtons buttons;
        QMessageBox::StandardButton pressed; // NoButton: Escape
        bool accepted;
    };
    const Case cases[] = {
        {"OK", MessageButtons::Ok, QMessageBox::Ok, true},
        {"Yes", MessageButtons::YesCancel, QMessageBox::Yes, true},
        {"Cancel", MessageButtons::YesCancel, QMessageBox::Cancel, false},
        {"Escape on a question", MessageButtons::YesCancel, QMessageBox::NoButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRequest request;
        request.caption = QStringLiteral("Confirm");
        request.text = QStringLiteral("Delete selected reminder?");
        request.buttons = c.buttons;
        QString shownText;
        const MessageAnswer answer = answerWith(request, [&](QMessageBox& box) {
            shownText = box.text();
            if (c.pressed == QMessageBox::NoButton)
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (QAbstractButton* button = box.button(c.pressed))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                ADD_FAILURE() << "the box has no such button";
        });
        EXPECT_EQ(shownText, request.text);
        EXPECT_EQ(answer.accepted, c.accepted);
    }
}

TEST(QtMessageBoxes, CheckBoxStateComesBackWithTheAnswer) {
    MessageRequest request;
    request.text = QStringLiteral("reminder Dentist has been deleted.");
    request.checkBoxText = QStringLiteral("Don't show this message again.");
    const MessageAnswer answer = answerWith(request, [](QMessageBox& box) {
        ASSERT_NE(box.checkBox(), nullptr);
        EXPECT_EQ(box.checkBox()->text(), QStringLiteral("Don't show this message again."));
        EXPECT_FALSE(box.checkBox()->isChecked());
        box.checkBox()->setChecked(true);
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(answer.accepted);
    EXPECT_TRUE(answer.checked);
}

TEST(QtMessageBoxes, BoxStandsWhereTheRequestAsks) {
    MessageRequest request;
    request.text = QStringLiteral("Please choose a number between 1 and 59");
    request.topLeft = QPoint(230, 170);
    QPoint shownAt;
    answerWith(request, [&](QMessageBox& box) {
        shownAt = box.frameGeometry().topLeft();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(shownAt, QPoint(230, 170));
}
