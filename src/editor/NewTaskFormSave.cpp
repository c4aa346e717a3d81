// Save: the checks, the start moment, the record and its commit.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "editor/DayList.h"
#include "editor/NewTaskForm.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>

namespace varoziz {
namespace {

constexpr std::array<Rule, TNewTaskForm::RuleCount> Rules = {
    Rule::Yearly, Rule::Monthly, Rule::Weekly, Rule::Daily, Rule::TodayOnly, Rule::RunOnce};
const QString RecordMarker = QStringLiteral("||");

const QString NoRuleText =
    QStringLiteral("You haven't chosen a type of reminder (Yearly, Weekly, etc.).");
const QString NoMessageText =
    QStringLiteral("You haven't written a message to be shown with the reminder yet.");
const QString NoNameText = QStringLiteral("You haven't given the reminder a name yet.");
const QString NoMonthsText =
    QStringLiteral("You haven't filled in the month number to show the reminder.");
const QString NoWeeksText =
    QStringLiteral("You haven't filled in the week number to show the reminder.");
const QString NoTimeText = QStringLiteral("You haven't filled in a time to show the reminder.");
const QString PastText = QStringLiteral(
    "You can't set a reminder with a date in the past.\r\n Please choose a new date and/or time.");

// The record format has no escaping: these would read back as the start of a record or as a
// next-run line.
const QString MarkerNameText =
    QStringLiteral("A reminder's name cannot be \"||\" or begin with \"*\". Please choose "
                   "another name.");
const QString MarkerMessageText =
    QStringLiteral("A message that is only \"|\" cannot be kept. Please write another message.");
const QString NoDayText = QStringLiteral("Please choose at least one day.");
// The name is how the person, the list commands and the snooze file tell reminders apart.
const QString NameTakenText = QStringLiteral("A reminder with this name already exists.");
const QString NameTooLongText = QStringLiteral(
    "The name has %1 characters; a reminder's name can have at most %2. Please shorten it.");

bool breaksLine(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// A control character in a line of the task file would end the line (or, a NUL, the whole
// file) when it is read back.
QChar safeCharacter(QChar c) {
    return c.category() == QChar::Other_Control || breaksLine(c) ? QLatin1Char(' ') : c;
}

QString oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (QChar c : text)
        line.append(safeCharacter(c));
    return line;
}

std::int64_t milliseconds(double value) {
    return std::llround(value * DateTimeValue::MSecsPerDay);
}

} // namespace

void TNewTaskForm::btSaveClick() {
    const QString name = oneLine(edTaskName->text());
    const QString message = messageFieldFromMemo();
    if (!checkEntries(name, message))
        return;

    const int item = RG1ItemIndex();
    m_values.FirstRun =
        DateTimeValue::fromDateTime(DTPicker1->date(), QTime(startHour(), startMinute()));
    // Moments less than a millisecond apart count as equal.
    if (milliseconds(m_values.FirstRun) < milliseconds(m_ctx.clock.now())) {
        refuse(PastText, nullptr);
        return;
    }

    m_values.chooserMode = ChooserMode::None;
    QString dayList;
    if (item == Monthly || item == Weekly) {
        const bool month = item == Monthly;
        dayList = dayListText(item);
        const QList<int> days =
            DayList::parse(dayList, month ? DayList::LastMonthDay : DayList::LastWeekDay);
        if (days.isEmpty()) {
            refuse(NoDayText, month ? btChooseDaysOfMonth : btChooseDaysOfWeek);
            return;
        }
        // The day chooser's OK has placed the date already; it is placed again when the date
        // was moved since, so the first run still falls on a chosen day.
        const ChooserMode mode = month ? ChooserMode::MonthDays : ChooserMode::WeekDays;
        m_values.chooserMode = mode;
        if (m_placedMode != mode || DTPicker1->date() != m_placedOn) {
            (month ? m_values.MonthDayList : m_values.WeekDayList) = days;
            SetDTPicker();
        }
    }

    const ReminderRecord record{
        .name = name,
        .rule = Rules[static_cast<std::size_t>(item)],
        .parameter = ruleParameter(item, dayList),
        .nextRun = m_ctx.store.format().formatDateTime(m_values.FirstRun),
        .message = message,
        .active = true,
        .sound = chosenSound(),
    };
    // After a failed write the store is as it was, and Save can be tried again.
    const StoreResult result = m_values.IsNewReminder ? m_ctx.store.append(record)
                                                      : m_ctx.store.replace(m_reminder, record);
    if (!result.reportTo(m_ctx.messages))
        return;
    m_saved = m_values.IsNewReminder ? result.id : m_reminder;
    m_values.IsNewReminder = false;
    m_reminder = m_saved;
    accept();
}

bool TNewTaskForm::checkEntries(const QString& name, const QString& message) {
    const int item = RG1ItemIndex();
    if (item < 0)
        return refuse(NoRuleText, RG1Items->button(0));
    if (MemoMsg->toPlainText().isEmpty())
        return refuse(NoMessageText, MemoMsg);
    if (edTaskName->text().isEmpty())
        return refuse(NoNameText, edTaskName);
    if (const int length = nameLength(edTaskName->text()); length > MaxNameLength)
        return refuse(translated(NameTooLongText).arg(length).arg(MaxNameLength), edTaskName);
    if (name == RecordMarker || name.startsWith(QLatin1Char('*')))
        return refuse(MarkerNameText, edTaskName);
    if (message == RecordMarker)
        return refuse(MarkerMessageText, MemoMsg);
    if (nameTaken(name))
        return refuse(translated(NameTakenText), edTaskName);

    // The intervals of the next runs: 0 would never move a reminder on.
    if (item == Monthly) {
        if (cbMonths->currentText().isEmpty())
            return refuse(NoMonthsText, cbMonths);
        if (cbMonths->currentText().toInt() < 1)
            return refuse(QStringLiteral("Please choose a number of months between 1 and 6."),
                          cbMonths);
    }
    if (item == Weekly) {
        if (cbWeeks->currentText().isEmpty())
            return refuse(NoWeeksText, cbWeeks);
        if (cbWeeks->currentText().toInt() < 1)
            return refuse(QStringLiteral("Please choose a number of weeks between 1 and 6."),
                          cbWeeks);
    }
    if (item == Daily && cbDays->currentText().toInt() < 1)
        return refuse(QStringLiteral("Please choose a number of days between 1 and 7."), cbDays);
    if (item == TodayOnly) {
        if (cbDayMins->currentText().isEmpty() && cbDayHrs->currentText().isEmpty())
            return refuse(NoTimeText, nullptr);
        if (!cboxDayMins->isChecked() && !cboxDayHrs->isChecked())
            return refuse(QStringLiteral("Please tick the minutes or the hours box to choose how "
                                         "often the reminder is shown today."),
                          cboxDayMins);
        QComboBox* box = cboxDayMins->isChecked() ? cbDayMins : cbDayHrs;
        const int last = cboxDayMins->isChecked() ? 59 : 8;
        const int value = box->currentText().toInt();
        if (value < 1 || value > last)
            return refuse(QStringLiteral("Please choose a number between 1 and %1").arg(last), box);
    }

    const int hour = startHour();
    if (hour < 0 || hour > 23)
        return refuse(m_clock24 ? QStringLiteral("Please choose an hour between 00 and 23.")
                                : QStringLiteral("Please choose an hour between 00 and 12."),
                      cbHour);
    const int minute = startMinute();
    if (minute < 0 || minute > 59)
        return refuse(QStringLiteral("Please choose a minute between 00 and 59."), cbHrMinutes);
    return true;
}

bool TNewTaskForm::nameTaken(const QString& name) const {
    if (!m_ctx.store.nameTakenByAnother(name, m_values.IsNewReminder ? 0 : m_reminder))
        return false;
    // A file from before names had to differ may hold twins: each keeps the name it has.
    const std::optional<ReminderRecord> current =
        m_values.IsNewReminder ? std::nullopt : m_ctx.store.find(m_reminder);
    return !current || current->name != name;
}

bool TNewTaskForm::refuse(const QString& text, QWidget* focus) {
    m_ctx.messages.plain(text);
    if (focus)
        focus->setFocus();
    return false;
}

int TNewTaskForm::startHour() const {
    bool ok = false;
    const int hour = cbHour->currentText().toInt(&ok);
    if (!ok)
        return -1;
    // On the 12-hour clock "12" starts the half of the day: 12 am is midnight, 12 pm noon.
    if (!m_clock24 && hour >= 0 && hour <= 12)
        return hour % 12 + (rbPM->isChecked() ? 12 : 0);
    return hour;
}

int TNewTaskForm::startMinute() const {
    bool ok = false;
    const int minute = cbHrMinutes->currentText().toInt(&ok);
    return ok ? minute : -1;
}

// Every line of the memo followed by "|". A line break at the very end does not start another
// line, so a message reads back exactly as it was stored.
QString TNewTaskForm::messageFieldFromMemo() const {
    const QString text = MemoMsg->toPlainText();
    QStringList lines{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (breaksLine(c))
            lines.append(QString());
        else
            lines.back().append(c == QLatin1Char('\t') ? c : safeCharacter(c));
    }
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    if (text.isEmpty())
        lines.clear();
    QString field;
    for (const QString& line : lines)
        field += line + QLatin1Char('|');
    return field;
}

// The days chosen in this opening, else the stored days of a reminder that keeps its rule.
QString TNewTaskForm::dayListText(int item) const {
    const bool month = item == Monthly;
    const QString& selection = month ? m_values.MonthDaysSelection : m_values.WeekDaysSelection;
    if (!selection.isEmpty())
        return month ? m_values.MonthDaysText : m_values.WeekDaysText;
    const Rule ownRule = month ? Rule::Monthly : Rule::Weekly;
    if (!m_values.IsNewReminder && m_values.rule == ownRule)
        return m_values.ruleParameter.mid(2);
    return {};
}

QString TNewTaskForm::ruleParameter(int item, const QString& dayList) const {
    switch (item) {
    case Monthly:
        return cbMonths->currentText() + QLatin1Char('|') + dayList;
    case Weekly:
        return cbWeeks->currentText() + QLatin1Char('|') + dayList;
    case Daily:
        return cbDays->currentText();
    case TodayOnly:
        if (cboxDayMins->isChecked())
            return QString::number(cbDayMins->currentText().toInt());
        return QString::number(cbDayHrs->currentText().toInt() * 60);
    default:
        return QStringLiteral("1");
    }
}

ReminderSound TNewTaskForm::chosenSound() const {
    if (m_values.EditedSound.isNone())
        return {};
    return {m_values.EditedSound.path, cBoxLoopSound->isChecked()};
}

void TNewTaskForm::SetDTPicker() {
    const bool month = m_values.chooserMode == ChooserMode::MonthDays;
    if (m_values.chooserMode == ChooserMode::None)
        return;
    QList<int>& list = month ? m_values.MonthDayList : m_values.WeekDayList;
    const QList<int> days =
        DayList::parse(DayList::join(list), month ? DayList::LastMonthDay : DayList::LastWeekDay);
    list.clear();
    if (days.isEmpty())
        return;
    const QDate from = DTPicker1->date();
    const QDate first =
        month ? DayList::firstMonthDay(from, days) : DayList::firstWeekDay(from, days);
    // A first day past 31 December 9999 has no date-time value; the start stays as it is.
    if (first.year() > 9999)
        return;
    const int hour = startHour();
    const int minute = startMinute();
    const QTime time = QTime(hour, minute).isValid() ? QTime(hour, minute) : QTime(0, 0);
    m_values.FirstRun = DateTimeValue::fromDateTime(first, time);
    DTPicker1->setDate(first);
    m_placedMode = m_values.chooserMode;
    m_placedOn = first;
}

} // namespace varoziz
