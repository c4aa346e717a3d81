#include "editor/ChooseDaysForm.h"

#include "calendar/RegionalFormat.h"
#include "editor/DayList.h"
#include "editor/NewTaskForm.h"

#include <QListWidget>
#include <QMouseEvent>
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
    CLBox1->viewport()->installEventFilter(this);
    connect(CLBox1, &QListWidget::itemClicked, this, &TChooseDaysForm::nameClicked);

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
    QList<int> days;
    if (week) {
        const QLocale& locale = m_editor.context().store.format().locale();
        int widest = 0;
        // The week begins where the person's calendar begins it; the days keep their numbers.
        for (int day : DayList::weekInOrder(locale.firstDayOfWeek())) {
            captions.append(locale.dayName(DayList::qtDayOfWeek(day), QLocale::LongFormat));
            days.append(day);
            widest = std::max(widest, metrics.horizontalAdvance(captions.back()));
        }
        width = std::max(WeekListWidth, frame + indicator + widest + 16);
        height = std::max(ListHeight, frame + 7 * itemHeight);
    } else {
        for (int day = 1; day <= DayList::LastMonthDay; ++day) {
            captions.append(QString::number(day));
            days.append(day);
        }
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
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions.at(i), CLBox1);
        item->setData(DayRole, days.at(i));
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
    for (int day : DayList::parse(days, week ? DayList::LastWeekDay : DayList::LastMonthDay)) {
        if (QListWidgetItem* item = dayItem(day))
            item->setCheckState(Qt::Checked);
    }
}

QListWidgetItem* TChooseDaysForm::dayItem(int day) const {
    for (int i = 0; i < CLBox1->count(); ++i) {
        if (CLBox1->item(i)->data(DayRole).toInt() == day)
            return CLBox1->item(i);
    }
    return nullptr;
}

// The list tells of no press on a tick box, so presses are watched before it sees them.
bool TChooseDaysForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CLBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_pressedItem = CLBox1->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_pressedState = m_pressedItem ? m_pressedItem->checkState() : Qt::Unchecked;
    }
    return QDialog::eventFilter(watched, event);
}

// A click on a day's name ticks or unticks it, as a click on a check box's caption does. A
// click on the box itself has been handled by the list by the time the click is reported, so
// only a click that left the box as it was pressed is one on the name.
void TChooseDaysForm::nameClicked(QListWidgetItem* item) {
    if (item != m_pressedItem || item->checkState() != m_pressedState)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TChooseDaysForm::btOKClick() {
    QList<int> ticked;
    for (int i = 0; i < CLBox1->count(); ++i) {
        if (CLBox1->item(i)->checkState() == Qt::Checked)
            ticked.append(CLBox1->item(i)->data(DayRole).toInt());
    }
    std::sort(ticked.begin(), ticked.end());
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
