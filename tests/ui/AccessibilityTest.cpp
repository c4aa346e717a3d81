// Every window as a screen reader and a keyboard reach it: every control announced by a
// name, and no access key claimed twice within a window.
#include "EveryWindow.h"
#include "support/AccessibilityChecks.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

TEST(Accessibility, EveryControlOfEveryWindowHasAName) {
    int windows = 0;
    forEachWindow([&windows](const char* name, QWidget& window) {
        ++windows;
        EXPECT_EQ(unnamedControls(&window).join(QStringLiteral("; ")), QString()) << name;
    });
    EXPECT_EQ(windows, 8);
}

TEST(Accessibility, AccessKeysDoNotClashWithinAWindow) {
    forEachWindow([](const char* name, QWidget& window) {
        EXPECT_EQ(clashingAccessKeys(&window).join(QStringLiteral("; ")), QString()) << name;
    });
}

// The checks themselves: a nameless box is caught, a caption, a name or a buddy label is
// enough, and two buttons with the same access key clash.
TEST(Accessibility, TheChecksCatchWhatTheyLookFor) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* box = new QComboBox(&window);
    box->setObjectName(QStringLiteral("box"));
    // What it holds does not name it.
    box->addItem(QStringLiteral("5"));
    auto* edit = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("&Name"), &window);
    new QPushButton(QStringLiteral("&Save"), &window);
    auto* second = new QPushButton(QStringLiteral("&Stop"), &window);
    EXPECT_EQ(unnamedControls(&window),
              (QStringList{QStringLiteral("box (QComboBox)"), QStringLiteral(" (QLineEdit)")}));
    EXPECT_EQ(clashingAccessKeys(&window).size(), 1);

    box->setAccessibleName(QStringLiteral("Hour"));
    label->setBuddy(edit);
    second->setText(QStringLiteral("S&top"));
    EXPECT_EQ(unnamedControls(&window), QStringList());
    EXPECT_EQ(clashingAccessKeys(&window), QStringList());
    label->setText(QStringLiteral("&Stop"));
    EXPECT_EQ(clashingAccessKeys(&window).size(), 1);
}

// Drop-down lists announce what they hold, not their value, which is read as the value.
TEST(Accessibility, DropDownListsAnnounceTheirNames) {
    struct Box {
        const char* window;
        const char* name;
        QString expected;
    };
    const Box boxes[] = {
        {"editor", "cbHour", QStringLiteral("Hour")},
        {"editor", "cbHrMinutes", QStringLiteral("Minute")},
        {"editor", "cbMonths", QStringLiteral("Interval in months")},
        {"editor", "cbWeeks", QStringLiteral("Interval in weeks")},
        {"editor", "cbDays", QStringLiteral("Interval in days")},
        {"editor", "cbDayMins", QStringLiteral("Minutes")},
        {"editor", "cbDayHrs", QStringLiteral("Hours")},
        {"message window", "cboxNum", QStringLiteral("Snooze number")},
        {"message window", "cboxHourMin", QStringLiteral("Snooze unit")},
    };
    int seen = 0;
    forEachWindow([&](const char* windowName, QWidget& window) {
        for (const Box& b : boxes) {
            if (std::string(b.window) != windowName)
                continue;
            ++seen;
            auto* box = window.findChild<QComboBox*>(QString::fromLatin1(b.name));
            ASSERT_NE(box, nullptr) << b.name;
            box->setEditText(QStringLiteral("5"));
            box->setCurrentText(QStringLiteral("5"));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            EXPECT_EQ(face->text(QAccessible::Name), b.expected) << b.name;
            EXPECT_EQ(face->text(QAccessible::Value), box->currentText()) << b.name;
            EXPECT_EQ(face->role(), QAccessible::ComboBox) << b.name;
        }
    });
    EXPECT_EQ(seen, static_cast<int>(std::size(boxes)));
}

} // namespace
