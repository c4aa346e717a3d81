// The line of next runs below the rules: what the reminder would do if it were saved now.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "editor/DayList.h"
#include "editor/NewTaskForm.h"
#include "editor/RunPreview.h"
#include "platform/core/Clock.h"
#include "schedule/RuleWords.h"
#include "store/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <array>

namespace varoziz {
namespace {

constexpr std::array<Rule, TNewTaskForm::RuleCount> PreviewRules = {
    Rule::Yearly, Rule::Monthly, Rule::Weekly, Rule::Daily, Rule::TodayOnly, Rule::RunOnce};

} // namespace

void TNewTaskForm::buildRunPreview() {
    lbNextRuns = new QLabel(TabSheet1);
    lbNextRuns->setObjectName(QStringLiteral("lbNextRuns"));
    lbNextRuns->setWordWrap(true);
    lbNextRuns->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNextRuns->setAccessibleName(QStringLiteral("Next runs"));
}

// Every control Save reads the rule, the start or the days from.
void TNewTaskForm::connectRunPreview() {
    const auto update = [this] { showNextRuns(); };
    connect(DTPicker1, &QDateEdit::dateChanged, this, update);
    for (QComboBox* box : {cbHour, cbHrMinutes, cbMonths, cbWeeks, cbDays, cbDayMins, cbDayHrs})
        connect(box, &QComboBox::editTextChanged, this, update);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{rbAM, rbPM, cboxDayMins, cboxDayHrs})
        connect(button, &QAbstractButton::toggled, this, update);
    connect(RG1Items, &QButtonGroup::idToggled, this, update);
}

// The rule, parameter and first run Save would store, or nothing while Save would refuse the
// entries for the rule or the time.
std::optional<RunPreview::Candidate> TNewTaskForm::candidateAsItStands() const {
    const int item = RG1ItemIndex();
    if (item < 0)
        return std::nullopt;
    const int hour = startHour();
    const int minute = startMinute();
    if (!QTime::isValid(hour, minute, 0))
        return std::nullopt;
    QDate start = DTPicker1->date();
    QString dayList;
    if (item == Monthly || item == Weekly) {
        const bool month = item == Monthly;
        if ((month ? cbMonths : cbWeeks)->currentText().toInt() < 1)
            return std::nullopt;
        dayList = dayListText(item);
        const QList<int> days =
            DayList::parse(dayList, month ? DayList::LastMonthDay : DayList::LastWeekDay);
        if (days.isEmpty())
            return std::nullopt;
        // Save places the first run on the first chosen day from the picker's date on.
        start = month ? DayList::firstMonthDay(start, days) : DayList::firstWeekDay(start, days);
        if (start.year() > 9999)
            return std::nullopt;
    }
    if (item == Daily && cbDays->currentText().toInt() < 1)
        return std::nullopt;
    if (item == TodayOnly) {
        if (!cboxDayMins->isChecked() && !cboxDayHrs->isChecked())
            return std::nullopt;
        const bool minutes = cboxDayMins->isChecked();
        const int value = (minutes ? cbDayMins : cbDayHrs)->currentText().toInt();
        if (value < 1 || value > (minutes ? 59 : 8))
            return std::nullopt;
    }
    return RunPreview::Candidate{
        .rule = PreviewRules[static_cast<std::size_t>(item)],
        .parameter = ruleParameter(item, dayList),
        .firstRun = DateTimeValue::fromDateTime(start, QTime(hour, minute)),
    };
}

void TNewTaskForm::showNextRuns() {
    const RegionalFormat& format = m_ctx.store.format();
    const RuleWords words(m_ctx.translate, format, m_clock24);
    const std::optional<RunPreview::Candidate> candidate = candidateAsItStands();
    const double now = m_ctx.clock.now();
    // Fewer runs rather than a line cut off, whatever the language and the font make of them.
    for (std::size_t count = RunPreview::Count; count > 0; --count) {
        lbNextRuns->setText(
            RunPreview::text(candidate, words, format, now, m_ctx.translate, count));
        if (lbNextRuns->width() <= 0 ||
            lbNextRuns->heightForWidth(lbNextRuns->width()) <= lbNextRuns->height())
            break;
    }
}

} // namespace varoziz
