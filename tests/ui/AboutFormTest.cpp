/*
 * Checks the About box: the eight lines of its text block, built from the numbered about texts,
 * and the controls around it. It also checks that OK or a click on its picture closes the box,
 * shown plainly or run modally.
 */
#include "shell/AboutForm.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

TEST(AboutForm, ShowsEightLines) {
    const QStringList lines = TAboutForm::aboutLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("  ") + TAboutForm::aboutText(107) + QStringLiteral(" 1.3"));
    EXPECT_TRUE(lines[1].isEmpty());
    for (int i : {2, 3, 4, 6})
        EXPECT_EQ(lines[i],
                  QStringLiteral("   ") + TAboutForm::aboutText(103 + (i < 6 ? i - 2 : 3)))
            << i;
    EXPECT_EQ(lines[5], QStringLiteral(" "));
    EXPECT_EQ(lines[7], QStringLiteral("   ") + TAboutForm::aboutText(107));
    for (int number = 103; number <= 107; ++number)
        EXPECT_FALSE(TAboutForm::aboutText(number).trimmed().isEmpty()) << number;

    QMainWindow mainWindow;
    TAboutForm box(&mainWindow);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.Memo1->toPlainText().split(QLatin1Char('\n')), lines);
    EXPECT_TRUE(box.Memo1->isReadOnly());
    EXPECT_FALSE(box.Img1->pixmap().isNull());
    EXPECT_EQ(box.lbTitle->text(), QStringLiteral("Varoziz Reminder"));
    EXPECT_EQ(box.btOK->text(), QStringLiteral("&OK"));
}

TEST(AboutForm, OkAndThePictureCloseTheBox) {
    for (bool viaPicture : {false, true}) {
        QMainWindow mainWindow;
        TAboutForm box(&mainWindow);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        EXPECT_EQ(QApplication::focusWidget(), box.btOK);
        // The cast gives both branches of the choice the same type, QWidget*.
        QTest::mouseClick(viaPicture ? static_cast<QWidget*>(box.Img1) : box.btOK, Qt::LeftButton);
        EXPECT_FALSE(box.isVisible()) << viaPicture;
    }
}

TEST(AboutForm, AModalRunEndsWithOk) {
    QMainWindow mainWindow;
    mainWindow.show();
    TAboutForm box(&mainWindow);
    bool wasModal = false;
    // The click must wait until exec has started its event loop, so a zero-delay timer queues it.
    // From there it can also see the box as the active modal widget.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == &box;
        QTest::mouseClick(box.btOK, Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(wasModal);
}

} // namespace
