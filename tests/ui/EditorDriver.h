#pragma once

// Drives the editor and the day chooser the way a person does: clicks and typing.
#include "EditorFixture.h"
#include "editor/SpinButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QToolButton>

namespace varoziz::test {

inline void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the round button of a rule, left of its caption (the middle of the caption may
// be covered by an interval box).
inline void clickRule(TNewTaskForm& editor, int item) {
    QAbstractButton* button = editor.RG1Items->button(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void replaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline void replaceText(QComboBox* box, const QString& text) {
    replaceText(box->lineEdit(), text);
}

inline void replaceText(QPlainTextEdit* memo, const QString& text) {
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, lines.at(i));
    }
}

// Steps the start date with the day spin button until it shows date.
inline void movePickerTo(TNewTaskForm& editor, const QDate& date) {
    const qint64 days = editor.DTPicker1->date().daysTo(date);
    ASSERT_LE(std::abs(days), 400);
    QToolButton* button =
        days > 0 ? editor.SpinButton1->upButton() : editor.SpinButton1->downButton();
    for (qint64 i = 0; i < std::abs(days); ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(editor.DTPicker1->date(), date);
}

// The tick box of a day's row, in the list's viewport.
inline QRect tickBox(TChooseDaysForm& chooser, QListWidgetItem* item) {
    QListWidget* list = chooser.CLBox1;
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

// Clicks the tick box of a day (1 to 31, or 1 = Sunday to 7 = Saturday) in the chooser's list.
inline void clickDay(TChooseDaysForm& chooser, int day) {
    QListWidgetItem* item = chooser.dayItem(day);
    ASSERT_TRUE(item) << "no day " << day;
    QTest::mouseClick(chooser.CLBox1->viewport(), Qt::LeftButton, {},
                      tickBox(chooser, item).center());
}

// Clicks the name of a day, right of its tick box.
inline void clickDayName(TChooseDaysForm& chooser, int day) {
    QListWidgetItem* item = chooser.dayItem(day);
    ASSERT_TRUE(item) << "no day " << day;
    const QRect row = chooser.CLBox1->visualItemRect(item);
    const QRect box = tickBox(chooser, item);
    const QFontMetrics metrics(chooser.CLBox1->font());
    const QPoint name(box.right() + 6 + metrics.horizontalAdvance(item->text()) / 2,
                      row.center().y());
    ASSERT_TRUE(row.contains(name));
    QTest::mouseClick(chooser.CLBox1->viewport(), Qt::LeftButton, {}, name);
}

// The days ticked, by number, in ascending order.
inline QList<int> tickedDays(const TChooseDaysForm& chooser) {
    QList<int> days;
    for (int i = 0; i < chooser.CLBox1->count(); ++i) {
        const QListWidgetItem* item = chooser.CLBox1->item(i);
        if (item->checkState() == Qt::Checked)
            days.append(item->data(TChooseDaysForm::DayRole).toInt());
    }
    std::sort(days.begin(), days.end());
    return days;
}

// Opens the chooser with the rule's day button, ticks days (toggling what is there) and
// presses OK, or Cancel when ok is false. seen receives the days ticked on opening.
inline void chooseDays(TNewTaskForm& editor, const QList<int>& days, bool ok = true,
                       QList<int>* seen = nullptr) {
    QList<int> ticked;
    whenModalOpens<TChooseDaysForm>([&](TChooseDaysForm& chooser) {
        ticked = tickedDays(chooser);
        for (int day : days)
            clickDay(chooser, day);
        QTest::mouseClick(ok ? chooser.btOK : chooser.btCancel, Qt::LeftButton);
    });
    click(editor.RG1ItemIndex() == TNewTaskForm::Monthly ? editor.btChooseDaysOfMonth
                                                         : editor.btChooseDaysOfWeek);
    if (seen)
        *seen = ticked;
}

// A new reminder with a name, a message and a rule: what most Save tests start from.
inline void fillBasics(TNewTaskForm& editor, int rule,
                       const QString& name = QStringLiteral("Dentist"),
                       const QString& message = QStringLiteral("Call the practice")) {
    replaceText(editor.edTaskName, name);
    replaceText(editor.MemoMsg, message);
    clickRule(editor, rule);
}

} // namespace varoziz::test
