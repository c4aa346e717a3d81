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

constexpr int PreviewLines = 2;

// The line broken after the comma where it would run past width, or nothing when it needs
// more lines than there are. Runs keep their blanks (they are non-breaking), so a run is never
// split.
std::optional<QString> brokenAtCommas(const QString& text, const QFontMetrics& metrics, int width) {
    const QStringList pieces = text.split(QStringLiteral(", "));
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece =
            pieces.at(i) + (i + 1 < pieces.size() ? QStringLiteral(",") : QString());
        const QString longer = line.isEmpty() ? piece : line + QLatin1Char(' ') + piece;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = piece;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    if (lines.size() > PreviewLines)
        return std::nullopt;
    for (const QString& each : lines)
        if (metrics.horizontalAdvance(each) > width)
            return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TNewTaskForm::buildRunPreview() {
    lbNextRuns = new QLabel(TabSheet1);
    lbNextRuns->setObjectName(QStringLiteral("lbNextRuns"));
    lbNextRuns->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNextRuns->setAccessibleName(QStringLiteral("Next runs"));
}

int TNewTaskForm::runPreviewRoom() const {
    return PreviewLines * QFontMetrics(font()).lineSpacing() + 4;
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
    // A label asks a pixel or two more than its text's advance.
    const int width = (lbNextRuns->width() > 0 ? lbNextRuns->width() : TabSheet1->width()) - 2;
    QString shown;
    for (std::size_t count = RunPreview::Count; count > 0; --count) {
        shown = RunPreview::text(candidate, words, format, now, m_ctx.translate, count);
        if (const std::optional<QString> fitted =
                brokenAtCommas(shown, lbNextRuns->fontMetrics(), width)) {
            shown = *fitted;
            break;
        }
    }
    lbNextRuns->setText(shown);
}

} // namespace varoziz
