// What a person waits for in the windows: "Coming up" opening over a long list of reminders,
// against the store's own reading of that list, and the editor's line of next runs following
// a change of the rule, against the one frame (16 ms) it has to do so.
#include "ReminderFixture.h"
#include "WindowBenchmarkMain.h"

#include "calendar/RegionalFormat.h"
#include "editor/NewTaskForm.h"
#include "platform/core/Clock.h"
#include "platform/core/SilentSoundOutput.h"
#include "platform/core/SoundPlayer.h"
#include "platform/gui/QtMessageBoxes.h"
#include "schedule/UpcomingRuns.h"
#include "shell/UpcomingWindow.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"
#include "store/TaskFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

using namespace varoziz;

namespace {

const RegionalFormat& benchFormat() {
    static const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    return format;
}

// A store of n reminders, read from its task file as at start-up.
struct Reminders {
    explicit Reminders(int n)
        : store(dir.filePath(QStringLiteral("tasklist.dat")), benchFormat()) {
        if (!TaskFile::save(store.path(), bench::reminders(n, bench::benchNow(), benchFormat()))
                 .ok() ||
            !store.loadAtStartup().ok() || store.count() != n)
            std::abort();
    }
    QTemporaryDir dir;
    ReminderStore store;
};

// The reference: reading the same reminders from their file, as every start does.
void LoadReminders(benchmark::State& state) {
    Reminders reminders(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(reminders.store.loadAtStartup());
}
BENCHMARK(LoadReminders)->Arg(10000)->Unit(benchmark::kMillisecond);

// The runs of the next seven days alone, without a window.
void UpcomingRunsOfAWeek(benchmark::State& state) {
    Reminders reminders(static_cast<int>(state.range(0)));
    const UpcomingRuns upcoming(benchFormat());
    const double now = bench::benchNow();
    std::size_t runs = 0;
    for (auto _ : state) {
        const auto all = upcoming.allRuns(reminders.store, now, now + UpcomingWindow::Days,
                                          UpcomingWindow::RunsEach);
        runs = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(UpcomingRunsOfAWeek)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Coming up" from the click to the first painted window: made, filled and shown.
void OpenComingUp(benchmark::State& state) {
    Reminders reminders(static_cast<int>(state.range(0)));
    ManualClock clock(bench::benchNow());
    Settings settings;
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UpcomingWindow window({reminders.store, clock, settings, {}});
        window.show();
        window.repaint();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        benchmark::DoNotOptimize(window.runCount());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["within_100ms"] = worst < 100.0 ? 1 : 0;
}
BENCHMARK(OpenComingUp)->Arg(10000)->Unit(benchmark::kMillisecond);

// The editor's line of next runs after the minute changes, for each rule (0 Yearly to
// 5 RunOnce), with a long list of reminders in the store.
void EditorPreview(benchmark::State& state) {
    Reminders reminders(1000);
    ManualClock clock(bench::benchNow());
    QtMessageBoxes messages;
    SilentSoundOutput silence;
    SoundPlayer sound(silence, messages);
    Settings settings;
    settings.Clock24 = true;
    TNewTaskForm editor(EditorContext{.store = reminders.store,
                                      .clock = clock,
                                      .messages = messages,
                                      .settings = settings,
                                      .sound = sound,
                                      .translate = {}},
                        0);
    editor.show();
    const int rule = static_cast<int>(state.range(0));
    editor.selectRule(rule);
    if (rule == TNewTaskForm::Monthly || rule == TNewTaskForm::Weekly) {
        // The days the chooser would leave: the 1st, the 15th and the 31st, or Monday and
        // Thursday.
        EditingValues& values = editor.values();
        (rule == TNewTaskForm::Monthly ? values.MonthDaysSelection : values.WeekDaysSelection) =
            QStringLiteral("0|1");
        (rule == TNewTaskForm::Monthly ? values.MonthDaysText : values.WeekDaysText) =
            rule == TNewTaskForm::Monthly ? QStringLiteral("1|15|31") : QStringLiteral("2|5");
    }
    if (rule == TNewTaskForm::TodayOnly)
        editor.cboxDayMins->click(); // every minute: the most runs there can be
    editor.cbHour->setEditText(QStringLiteral("23"));
    // Measured on a whole series, never on the line that asks for more entries.
    if (!editor.lbNextRuns->text().contains(QStringLiteral("23:")))
        std::abort();
    double worst = 0.0;
    int minute = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        editor.cbHrMinutes->setEditText(
            QStringLiteral("%1").arg(minute++ % 60, 2, 10, QLatin1Char('0')));
        editor.lbNextRuns->repaint();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["within_16ms"] = worst < 16.0 ? 1 : 0;
}
BENCHMARK(EditorPreview)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return varoziz::bench::runWindowBenchmarks(argc, argv);
}
