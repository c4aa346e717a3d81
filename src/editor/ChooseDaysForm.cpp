#include "editor/ChooseDaysForm.h"

#include "calendar/RegionalFormat.h"
#include "editor/DayList.h"
#include "editor/NewTaskForm.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace varoziz {
namespace {

constexpr int ListLeft = 8;
constexpr int ListTop = 8;
constexpr int ListHeight = 185;
constexpr int WeekListWidth = 110;
constexpr int MonthListWidth = 180;
constexpr int MonthColumns = 3;
constexpr int ItemHeight = 14;
constexpr int BottomHeight = 36;
constexpr int ButtonGap = 8;

} // namespace

TChooseDaysForm::TChooseDaysForm(TNewTaskForm& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_editor(editor)
    , m_values(editor.values()) {
    setObjectName(QStringLiteral("ChooseDaysForm"));
    setWindowTitle(QStringLiteral("Choose Days"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    CLBox1 = new QListWidget(this);
    CLBox1->setObjectName(QStringLiteral("CLBox1"));
    CLBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    CLBox1->setAccessibleName(QStringLiteral("Days"));
    CLBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CLBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = CLBox1->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    CLBox1->setPalette(colours);

    pnBottom = new QWidget(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    btOK = new QPushButton(QStringLiteral(" OK"), pnBottom);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), pnBottom);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);
    connect(btOK, &QPushButton::clicked, this, &TChooseDaysForm::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TChooseDaysForm::btCancelClick);

    FormCreate();
}

void TChooseDaysForm::FormCreate() {
    m_mode = m_values.chooserMode;
    if (m_editor.RG1ItemIndex() == TNewTaskForm::Monthly)
        m_mode = ChooserMode::MonthDays;
    else if (m_editor.RG1ItemIndex() == TNewTaskForm::Weekly)
        m_mode = ChooserMode::WeekDays;
    else if (m_mode == ChooserMode::None)
        m_mode = ChooserMode::WeekDays;
    m_values.chooserMode = m_mode;
    const bool week = m_mode == ChooserMode::WeekDays;

    // Rows are at least as tall as the text and the tick box need, so nothing is cut off.
    const QFontMetrics metrics(CLBox1->font());
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, CLBox1);
    const int itemHeight = std::max({ItemHeight, metrics.height() + 2, indicator + 2});
    const int frame = 2 * CLBox1->frameWidth();

    QStringList captions;
    int width = 0;
    int height = ListHeight;
    if (week) {
        const QLocale& locale = m_editor.context().store.format().locale();
        int widest = 0;
        for (int day : {7, 1, 2, 3, 4, 5, 6}) {
            captions.append(locale.dayName(day, QLocale::LongFormat));
            widest = std::max(widest, metrics.horizontalAdvance(captions.back()));
        }
        width = std::max(WeekListWidth, frame + indicator + widest + 16);
        height = std::max(ListHeight, frame + 7 * itemHeight);
    } else {
        for (int day = 1; day <= DayList::LastMonthDay; ++day)
            captions.append(QString::number(day));
        const int rows = (DayList::LastMonthDay + MonthColumns - 1) / MonthColumns;
        width =
            std::max(MonthListWidth,
                     frame + MonthColumns * (indicator +
                                             metrics.horizontalAdvance(QStringLiteral("00")) + 16));
        height = std::max(ListHeight, frame + rows * itemHeight);
        // The days run down the first column, then the second and the third.
        CLBox1->setViewMode(QListView::ListMode);
        CLBox1->setFlow(QListView::TopToBottom);
        CLBox1->setWrapping(true);
        CLBox1->setMovement(QListView::Static);
        CLBox1->setResizeMode(QListView::Adjust);
        CLBox1->setGridSize(QSize((width - frame) / MonthColumns, itemHeight));
    }
    CLBox1->setUniformItemSizes(true);
    for (const QString& caption : captions) {
        auto* item = new QListWidgetItem(caption, CLBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(week ? width - frame : (width - frame) / MonthColumns, itemHeight));
    }
    CLBox1->setGeometry(ListLeft, ListTop, width, height);
    TickChosenDays(week);

    const QSize button = btOK->sizeHint().expandedTo(btCancel->sizeHint()).expandedTo({75, 25});
    const int pair = 2 * button.width() + ButtonGap;
    const int okLeft = std::max(ListLeft, ListLeft + (width - pair) / 2);
    const int buttonTop = (BottomHeight - button.height()) / 2;
    btOK->setGeometry(okLeft, buttonTop, button.width(), button.height());
    btCancel->setGeometry(btOK->geometry().right() + 1 + ButtonGap, buttonTop, button.width(),
                          button.height());
    const int formWidth = btCancel->geometry().right() + 1 + 25;
    const int bottomTop = ListTop + height + ListTop;
    pnBottom->setGeometry(0, bottomTop, formWidth, BottomHeight);
    setFixedSize(formWidth, bottomTop + BottomHeight);
}

void TChooseDaysForm::TickChosenDays(bool week) {
    QString source = week ? m_values.WeekDaysSelection : m_values.MonthDaysSelection;
    // Without a choice in this opening, a changed reminder shows its stored days, but only
    // while it keeps the rule those days belong to.
    const Rule ownRule = week ? Rule::Weekly : Rule::Monthly;
    if (source.isEmpty() && !m_values.IsNewReminder && m_values.rule == ownRule)
        source = m_values.ruleParameter;
    if (source.isEmpty())
        return;
    // The first element is the interval, which stays as the editor shows it.
    const QString days = source.section(QLatin1Char('|'), 1);
    for (int day : DayList::parse(days, week ? DayList::LastWeekDay : DayList::LastMonthDay))
        CLBox1->item(day - 1)->setCheckState(Qt::Checked);
}

void TChooseDaysForm::btOKClick() {
    QList<int> ticked;
    for (int i = 0; i < CLBox1->count(); ++i) {
        if (CLBox1->item(i)->checkState() == Qt::Checked)
            ticked.append(i + 1);
    }
    const QString text = DayList::join(ticked);
    if (m_mode == ChooserMode::WeekDays) {
        m_values.WeekDayList = ticked;
        m_values.WeekDaysText = text;
        m_values.WeekDaysSelection = QStringLiteral("0|") + text;
    } else {
        m_values.MonthDayList = ticked;
        m_values.MonthDaysText = text;
        m_values.MonthDaysSelection = QStringLiteral("0|") + text;
    }
    m_values.chooserMode = m_mode;
    m_editor.SetDTPicker();
    m_values.DaysChosen = true;
    accept();
}

void TChooseDaysForm::btCancelClick() {
    reject();
}

} // namespace varoziz
