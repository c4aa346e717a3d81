// The costs that add up while the program runs all day: the due check every two seconds, the
// task file read at start-up and written after every change, and the next-run texts.
#include "ReminderFixture.h"

#include "platform/core/Clock.h"
#include "schedule/DueScan.h"
#include "schedule/ReminderDeactivator.h"
#include "shell/NextRunCell.h"
#include "store/RegionalFormat.h"
#include "store/ReminderStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace varoziz;

namespace {

class NoDeactivation final : public ReminderDeactivator {
public:
    void MakeInActive(int) override {}
};

const QLocale& localeFor(std::int64_t index) {
    static const std::vector<QLocale> locales = {QLocale(QStringLiteral("en_US")),
                                                 QLocale(QStringLiteral("de_DE")),
                                                 QLocale(QStringLiteral("en_GB"))};
    return locales.at(static_cast<std::size_t>(index));
}

// The steady state of Timer1: the same list, tick after tick, nothing due.
void DueScanTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const RegionalFormat format(localeFor(0));
    ManualClock clock(bench::benchNow());
    TaskList list;
    list.setLines(bench::reminders(n, clock.now(), format));
    NoDeactivation deactivator;
    DueCheckValues values;
    DueScan scan(clock, format, deactivator, values);
    scan.Scan(list);
    for (auto _ : state) {
        clock.advanceSeconds(2);
        benchmark::DoNotOptimize(scan.Scan(list));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DueScanTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The first tick after the task list was read back from the file (every committed change
// does that), when every next run is new to the scan.
void DueScanTickAfterReload(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const RegionalFormat format(localeFor(0));
    ManualClock clock(bench::benchNow());
    const QStringList lines = bench::reminders(n, clock.now(), format);
    TaskList list;
    NoDeactivation deactivator;
    DueCheckValues values;
    DueScan scan(clock, format, deactivator, values);
    for (auto _ : state) {
        state.PauseTiming();
        // A deep copy, as a reload gives every line new text.
        QStringList fresh;
        for (const QString& line : lines)
            fresh.append(QString(line.constData(), line.size()));
        list.setLines(fresh);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scan.Scan(list));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DueScanTickAfterReload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

class TaskFileBench {
public:
    explicit TaskFileBench(int n)
        : store(dir.filePath(QStringLiteral("tasklist.dat"))) {
        const RegionalFormat format(localeFor(0));
        store.list().setLines(bench::reminders(n, bench::benchNow(), format));
        store.SaveTaskFile();
    }
    QTemporaryDir dir;
    ReminderStore store;
};

void SaveTaskFile(benchmark::State& state) {
    TaskFileBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store.SaveTaskFile());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveTaskFile)->Arg(10000)->Unit(benchmark::kMillisecond);

void LoadTaskFile(benchmark::State& state) {
    TaskFileBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store.LoadTaskFile());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadTaskFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// Next-run texts under en_US (0), de_DE (1) and en_GB (2).
void FormatNextRun(benchmark::State& state) {
    const RegionalFormat format(localeFor(state.range(0)));
    double moment = bench::benchNow() + 0.3759;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format.formatDateTime(moment));
        moment += 1.0 / 1440;
    }
}
BENCHMARK(FormatNextRun)->DenseRange(0, 2);

void ParseNextRun(benchmark::State& state) {
    const RegionalFormat format(localeFor(state.range(0)));
    const QString text = QLatin1Char('*') + format.formatDateTime(bench::benchNow() + 0.3759);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.parseDateTime(text));
}
BENCHMARK(ParseNextRun)->DenseRange(0, 2);

// The "Next run" cell of the list: written for every row at start-up, read back by sorting.
void FormatListCell(benchmark::State& state) {
    const NextRunCell cell(localeFor(0));
    double moment = bench::benchNow() + 0.3759;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cell.format(moment, false, true));
        moment += 1.0 / 1440;
    }
}
BENCHMARK(FormatListCell);

void DecodeListCell(benchmark::State& state) {
    const NextRunCell cell(localeFor(0));
    const QString text = cell.format(bench::benchNow() + 0.3759, false, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(cell.decode(text));
}
BENCHMARK(DecodeListCell);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
