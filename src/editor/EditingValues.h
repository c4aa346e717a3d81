#pragma once

#include "store/ReminderRecord.h"

#include <QList>
#include <QString>

namespace varoziz {

// Which list the day chooser and the first-run placement work on.
enum class ChooserMode { None, MonthDays, WeekDays };

// The values of one opening of the reminder editor, shared by the editor, its day chooser and
// Save. They live exactly as long as the editor window.
struct EditingValues {
    // true: this opening creates a reminder; false: it changes an existing one.
    bool IsNewReminder = true;
    // The rule and parameter as the changed reminder holds them (None and "0" for a new
    // reminder); a rule's stored days are only reused while the reminder keeps that rule.
    Rule rule = Rule::None;
    QString ruleParameter = QStringLiteral("0");
    // The message as stored, a "|" after every line.
    QString messageField;
    // The sound chosen; the loop flag is the editor's check box.
    ReminderSound EditedSound;
    // The start moment Save computes and stores (a date-time value).
    double FirstRun = 0.0;

    // The day lists chosen with the day chooser's OK: text ("1|15"), numbers, and the chooser's
    // working string ("0|1|15"). An empty working string means the chooser's OK was not
    // pressed in that mode during this opening.
    QString WeekDaysText;
    QString MonthDaysText;
    QList<int> WeekDayList;
    QList<int> MonthDayList;
    QString WeekDaysSelection;
    QString MonthDaysSelection;
    bool DaysChosen = false;
    ChooserMode chooserMode = ChooserMode::None;

    // What every way of closing the editor clears.
    void clearAtClose() {
        WeekDaysSelection.clear();
        MonthDaysSelection.clear();
        WeekDaysText.clear();
        MonthDaysText.clear();
        DaysChosen = false;
        IsNewReminder = false;
    }
};

} // namespace varoziz
