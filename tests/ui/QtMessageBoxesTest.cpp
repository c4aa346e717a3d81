// The real message boxes: the answer each button gives, the check box, and the place a request
// asks for.
#include "platform/gui/QtMessageBoxes.h"
#include "platform/gui/TerminationSignals.h"
#include "support/ModalDialogs.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

using namespace varoziz;

namespace {

// The handler is registered before show is called because show does not return while the box is
// open. The handler is what answers the box, so each caller's handler has to end by closing it one
// way or another.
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
    // Each case shows the same caption and text with that case's button set. The handler records
    // the text the box displays, then presses the case's button, or sends Escape when the case
    // names NoButton.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRequest request;
        request.caption = QStringLiteral("Confirm");
        request.text = QStringLiteral("Delete selected reminder?");
        request.buttons = c.buttons;
        QString shownText;
        const MessageAnswer answer = answerWith(request, [&](QMessageBox& box) {
            shownText = box.text();
            // Escape on a Yes/Cancel box must give the same answer as Cancel: not accepted.
            if (c.pressed == QMessageBox::NoButton)
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (QAbstractButton* button = box.button(c.pressed))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                ADD_FAILURE() << "the box has no such button";
        });
        // The request's text must reach the box unchanged, whatever the button set.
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
        // The request leaves the check box state at its default, and the box must open with the
        // check box clear.
        EXPECT_FALSE(box.checkBox()->isChecked());
        // The box is ticked only after it opens, so answer.checked must report the state when the
        // box closes, not the state the request asked for.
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
        // frameGeometry includes the window frame, so the request's point is where the whole
        // window's outer corner must land, not its client area.
        shownAt = box.frameGeometry().topLeft();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(shownAt, QPoint(230, 170));
}

// A termination signal while a box is open: nobody will answer it, so it closes at once with
// the answer that changes nothing, its text goes to standard error, and no later message
// waits either.
TEST(QtMessageBoxes, TerminationClosesTheOpenBoxAndSendsItsTextToStandardError) {
    struct Case {
        const char* what;
        MessageRequest request;
        bool accepted;
        const char* printed;
    };
    // Each request is written positionally: caption, text, icon, buttons, check box text, the
    // check box's starting state, then a last field left empty. The expected line puts caption and
    // text after a fixed prefix. In the third case the caption is the same word as that prefix,
    // and it is not repeated.
    const Case cases[] = {
        {"an error",
         {QStringLiteral("Error"),
          QStringLiteral("Unable to write to /x/Varoziz.ini"),
          MessageIcon::Error,
          MessageButtons::Ok,
          {},
          false,
          {}},
         true,
         "Varoziz: Error: Unable to write to /x/Varoziz.ini\n"},
        {"a question",
         {QStringLiteral("Confirm"),
          QStringLiteral("Delete selected reminder?"),
          MessageIcon::Question,
          MessageButtons::YesCancel,
          {},
          false,
          {}},
         false,
         "Varoziz: Confirm: Delete selected reminder?\n"},
        {"a notice with a check box",
         {QStringLiteral("Varoziz"),
          QStringLiteral("reminder Dentist has been deleted."),
          MessageIcon::None,
          MessageButtons::Ok,
          QStringLiteral("Don't show this message again."),
          true,
          {}},
         true,
         "Varoziz: reminder Dentist has been deleted.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh pair, because once stopped the boxes stay stopped and would send
        // the next case straight to standard error.
        TerminationSignals signals;
        QtMessageBoxes boxes;
        // The tie between the signal and the boxes is made here: a termination request calls
        // stopAsking.
        QObject::connect(&signals, &TerminationSignals::terminationRequested,
                         [&boxes] { boxes.stopAsking(); });
        bool wasOpen = false;
        bool closedBySignal = false;
        // The handler raises SIGTERM from inside the open box, then waits up to 2000 ms for the
        // box to hide on its own.
        test::whenModalOpens<QMessageBox>([&](QMessageBox& box) {
            wasOpen = true;
            ::raise(SIGTERM);
            // Nobody touches the box: the signal alone must close it.
            closedBySignal = test::waitFor([&box] { return !box.isVisible(); }, 2000);
        });
        testing::internal::CaptureStderr();
        const MessageAnswer answer = boxes.show(c.request);
        // The platform may have its own say while the box opens.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::EndsWith(c.printed));
        EXPECT_TRUE(wasOpen);
        EXPECT_TRUE(closedBySignal);
        EXPECT_FALSE(boxes.asking());
        EXPECT_EQ(answer.accepted, c.accepted);
        // Nobody touched the check box, so the answer carries the state the request started with.
        EXPECT_EQ(answer.checked, c.request.checkBoxChecked);

        // Later messages go straight to standard error: no box opens to wait for anyone.
        bool opened = false;
        // A zero-delay single shot fires only once an event loop runs. If show opened a modal box
        // anyway, the timer closes it so the test goes on, and it records that a box opened.
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        watch.start(0);
        testing::internal::CaptureStderr();
        const MessageAnswer later = boxes.show(c.request);
        // This check uses exact equality, not EndsWith: with no box opening, the message line is
        // all that should reach standard error.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
        EXPECT_FALSE(opened);
        EXPECT_EQ(later.accepted, c.accepted);
    }
}

// A box asked for while a modal window is open belongs to that window, also when another
// window has the focus: a stay-on-top window (the reminder's message window) would otherwise
// cover its own question.
TEST(QtMessageBoxes, ABoxBelongsToTheInnermostModalWindow) {
    QWidget elsewhere;
    elsewhere.setObjectName(QStringLiteral("elsewhere"));
    elsewhere.show();
    QDialog modal;
    modal.setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget* owner = nullptr;
    // The call is queued with zero delay so it runs inside modal.exec, while the dialog is the
    // open modal window.
    QTimer::singleShot(0, &modal, [&] {
        // Another window is made active, so the box cannot simply take the active window as its
        // owner.
        QApplication::setActiveWindow(&elsewhere);
        test::whenModalOpens<QMessageBox>([&owner](QMessageBox& box) {
            owner = box.parentWidget();
            box.done(QMessageBox::Ok);
        });
        QtMessageBoxes boxes;
        boxes.information(QStringLiteral("Please set a number between 1 and 59"));
        // Accepting ends modal.exec, after which the test checks which parent the box had.
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(owner, &modal);
}
