/*
 * A non-modal dialog lists each run of every reminder from now to now plus Days, oldest first as
 * UpcomingRuns returns them, in a UpcomingModel that makes time texts only when a row is drawn.
 * refresh builds the rows, resets the model, sizes the When column, swaps the list for the empty
 * label when there are no runs, and puts the selection back on the same reminder. Store signals
 * queue one deferred refresh while the window is shown; a minute timer runs only while it is
 * shown, and showing refreshes too. Activating a row emits openReminder with that run's reminder
 * id.
 */
#include "shell/UpcomingWindow.h"

#include "calendar/DateTimeValue.h"
#include "platform/core/Clock.h"
#include "schedule/RuleWords.h"
#include "store/Settings.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace varoziz {

// The runs as rows. Texts are made when a row is drawn, so a long list opens as fast as its
// runs are worked out.
class UpcomingModel final : public QAbstractTableModel {
public:
    // ColumnCount is both the column count reported to views and the size of m_headers.
    enum Column { When = 0, Name, ColumnCount };

    struct Row {
        double at = 0.0;
        ReminderId id = 0;
        QString name;
    };

    explicit UpcomingModel(QObject* parent)
        : QAbstractTableModel(parent) {}

    // begin/endResetModel around the swap make views drop every index they held. m_words stays
    // empty until the first reset, which whenText needs; before it rowCount is 0, so no row is
    // drawn.
    void reset(std::vector<Row> rows, RuleWords words, double now, QString whenHeader,
               QString nameHeader) {
        beginResetModel();
        m_rows = std::move(rows);
        m_words.emplace(std::move(words));
        m_now = now;
        m_headers = {std::move(whenHeader), std::move(nameHeader)};
        endResetModel();
    }

    // at() throws for a row outside the list, so callers pass rows the model reported.
    const Row& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    // The text is relative to m_now, the moment of the last reset, not the current time; the
    // minute timer's refresh keeps it current.
    QString whenText(int index) const { return m_words->run(row(index).at, m_now); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    // The tooltip shows the same text as the cell, so a cut-off text can still be read.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return index.column() == When ? whenText(index.row()) : row(index.row()).name;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= ColumnCount)
            return {};
        return m_headers.at(static_cast<std::size_t>(section));
    }

private:
    std::vector<Row> m_rows;
    std::optional<RuleWords> m_words;
    double m_now = 0.0;
    std::array<QString, ColumnCount> m_headers;
};

UpcomingWindow::UpcomingWindow(Context context, QWidget* parent)
    : QDialog(parent)
    , m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("UpcomingWindow"));
    setWindowTitle(QStringLiteral("Coming up"));
    // A window of its own beside the main window, not a question it waits for.
    setModal(false);
    resize(440, 380);

    auto* layout = new QVBoxLayout(this);
    lvUpcoming = new QTreeView(this);
    lvUpcoming->setObjectName(QStringLiteral("lvUpcoming"));
    lvUpcoming->setAccessibleName(QStringLiteral("Runs in the next 7 days"));
    lvUpcoming->setRootIsDecorated(false);
    lvUpcoming->setItemsExpandable(false);
    lvUpcoming->setUniformRowHeights(true);
    lvUpcoming->setAllColumnsShowFocus(true);
    lvUpcoming->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUpcoming->setSelectionMode(QAbstractItemView::SingleSelection);
    lvUpcoming->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new UpcomingModel(this);
    lvUpcoming->setModel(m_model);
    lvUpcoming->header()->setStretchLastSection(true);
    lvUpcoming->header()->setSectionsMovable(false);
    layout->addWidget(lvUpcoming, 1);

    lbNothing = new QLabel(QStringLiteral("Nothing comes in the next 7 days."), this);
    lbNothing->setObjectName(QStringLiteral("lbNothing"));
    lbNothing->setAlignment(Qt::AlignCenter);
    lbNothing->hide();
    layout->addWidget(lbNothing);

    buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Close"));
    layout->addWidget(buttons);
    // Close only hides the dialog; the main window keeps the object and shows it again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    connect(lvUpcoming, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT openReminder(m_model->row(index.row()).id);
    });

    // Every kind of store change, a whole reset included, is routed through storeChanged.
    for (auto signal : {&ReminderStore::recordAdded, &ReminderStore::recordChanged,
                        &ReminderStore::recordRemoved})
        connect(&m_ctx.store, signal, this, &UpcomingWindow::storeChanged);
    connect(&m_ctx.store, &ReminderStore::reset, this, &UpcomingWindow::storeChanged);

    MinuteTimer = new QTimer(this);
    MinuteTimer->setObjectName(QStringLiteral("MinuteTimer"));
    MinuteTimer->setInterval(60 * 1000);
    connect(MinuteTimer, &QTimer::timeout, this, &UpcomingWindow::refresh);

    // Filled at once, so runCount and the other accessors answer before the window is first shown.
    refresh();
}

UpcomingWindow::~UpcomingWindow() = default;

QString UpcomingWindow::translated(const QString& text) const {
    return m_ctx.translate ? m_ctx.translate(text) : text;
}

void UpcomingWindow::showEvent(QShowEvent* event) {
    // A window hidden meanwhile has let the minutes and the changes go by.
    refresh();
    // The timer runs only while the window is visible; hideEvent stops it.
    MinuteTimer->start();
    QDialog::showEvent(event);
}

void UpcomingWindow::hideEvent(QHideEvent* event) {
    MinuteTimer->stop();
    QDialog::hideEvent(event);
}

void UpcomingWindow::storeChanged() {
    // A closed window works its runs out when it is shown again.
    if (m_refreshQueued || isHidden())
        return;
    // The flag merges every store signal of one pass into one refresh after the current event: a
    // reset followed by three record changes gives a single refresh, not four.
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        refresh();
    });
}

void UpcomingWindow::refresh() {
    // One moment for both the runs and their texts, so they agree.
    const double now = m_ctx.clock.now();
    const std::vector<UpcomingRun> runs =
        UpcomingRuns(m_ctx.store.format()).allRuns(m_ctx.store, now, now + Days, RunsEach);
    // Names are looked up once per reminder, not once per run.
    std::vector<QString> names(static_cast<std::size_t>(m_ctx.store.count()));
    std::vector<UpcomingModel::Row> rows;
    rows.reserve(runs.size());
    for (const UpcomingRun& run : runs) {
        QString& name = names.at(static_cast<std::size_t>(run.index));
        if (name.isNull())
            name = m_ctx.store.at(run.index).name;
        rows.push_back({run.at, run.id, name});
    }
    // The current reminder is taken before reset, which invalidates the current index; 0 means
    // none and skips the search below.
    const ReminderId selected =
        lvUpcoming->currentIndex().isValid() ? reminderAt(lvUpcoming->currentIndex().row()) : 0;
    m_model->reset(std::move(rows),
                   RuleWords(m_ctx.translate, m_ctx.store.format(), m_ctx.settings.Clock24), now,
                   translated(QStringLiteral("When")), translated(QStringLiteral("Reminder")));
    // The widest time there can be, measured once rather than over every row.
    const RuleWords widest(m_ctx.translate, m_ctx.store.format(), m_ctx.settings.Clock24);
    const double sample = DateTimeValue::fromParts(2027, 9, 29, 12 * 3600 * 1000);
    // The column gets the width of one sample run's text plus two "M" and 16 pixels, measured once
    // per refresh.
    lvUpcoming->header()->resizeSection(UpcomingModel::When,
                                        lvUpcoming->fontMetrics().horizontalAdvance(
                                            widest.run(sample, now) + QStringLiteral("MM")) +
                                            16);
    // Exactly one of the list and the empty label is shown.
    lvUpcoming->setVisible(m_model->rowCount() > 0);
    lbNothing->setVisible(m_model->rowCount() == 0);
    // The person's place is kept on the same reminder's first run.
    for (int row = 0; selected != 0 && row < m_model->rowCount(); ++row)
        if (m_model->row(row).id == selected) {
            // The first matching row wins, so a reminder with several runs is reselected on its
            // earliest.
            lvUpcoming->setCurrentIndex(m_model->index(row, 0));
            break;
        }
}

int UpcomingWindow::runCount() const {
    return m_model->rowCount();
}

ReminderId UpcomingWindow::reminderAt(int row) const {
    // Like row(), throws for a row outside the list.
    return m_model->row(row).id;
}

QString UpcomingWindow::whenText(int row) const {
    return m_model->whenText(row);
}

QString UpcomingWindow::nameText(int row) const {
    return m_model->row(row).name;
}

} // namespace varoziz
