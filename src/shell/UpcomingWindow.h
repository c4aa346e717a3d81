#pragma once

#include "schedule/UpcomingRuns.h"
#include "store/ReminderStore.h"

#include <QDialog>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QTimer;
class QTreeView;

namespace varoziz {

class Clock;
class UpcomingModel;
struct Settings;

// "Coming up": every run of the active reminders in the next seven days, in time order, with
// the reminder's name. It follows the store by itself; choosing a run asks for its reminder to
// be opened in the editor. It changes nothing.
class UpcomingWindow final : public QDialog {
    Q_OBJECT
public:
    struct Context {
        const ReminderStore& store;
        const Clock& clock;
        // Read for the clock the times are shown with.
        const Settings& settings;
        // The text in the person's language; none leaves texts as written.
        std::function<QString(const QString&)> translate{};
    };

    static constexpr int Days = 7;
    // A reminder repeating every minute has 1,440 runs a day; a few of them say enough.
    static constexpr std::size_t RunsEach = 60;

    explicit UpcomingWindow(Context context, QWidget* parent = nullptr);
    ~UpcomingWindow() override;

    // Works the runs out again from the store and the clock, and shows them.
    void refresh();

    int runCount() const;
    // The reminder and the texts of a row.
    ReminderId reminderAt(int row) const;
    QString whenText(int row) const;
    QString nameText(int row) const;

    QTreeView* lvUpcoming = nullptr;
    QLabel* lbNothing = nullptr;
    QDialogButtonBox* buttons = nullptr;
    // Moves the seven days on while the window is open.
    QTimer* MinuteTimer = nullptr;

Q_SIGNALS:
    // The person chose a run (a double click or Enter): open its reminder.
    void openReminder(ReminderId id);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A burst of changes (an import adds reminders one by one) is shown once.
    void storeChanged();
    QString translated(const QString& text) const;

    Context m_ctx;
    UpcomingModel* m_model = nullptr;
    bool m_refreshQueued = false;
};

} // namespace varoziz
