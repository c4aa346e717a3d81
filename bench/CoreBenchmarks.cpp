// The costs that add up while the program runs all day: the due check every two seconds, the
// task file read at start-up and written at every change, and the next-run texts.
#include "ReminderFixture.h"

#include "calendar/NextRunCell.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/Clock.h"
#include "schedule/DueScan.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace varoziz;

namespace {

const QLocale& localeFor(std::int64_t index) {
    static const std::vector<QLocale> locales = {QLocale(QStringLiteral("en_US")),
                                                 QLocale(QStringLiteral("de_DE")),
                                                 QLocale(QStringLiteral("en_GB"))};
    return locales.at(static_cast<std::size_t>(index));
}

// A store of n reminders, read from its task file as at start-up; with unreadable, the second
// of them is an active monthly reminder long past its run whose days cannot be read, so no
// check will ever show it.
class StoreBench {
public:
    explicit StoreBench(int n, bool unreadable = false)
        : store(dir.filePath(QStringLiteral("tasklist.dat")), format) {
        QStringList lines = bench::reminders(n, bench::benchNow(), format);
        if (unreadable) {
            lines[RecordLines::Count + RecordLines::ParameterLine] = QStringLiteral("x");
            lines[RecordLines::Count + RecordLines::NextRunLine] =
                RecordLines::nextRunLine(format.formatDateTime(bench::benchNow() - 30));
        }
        if (!TaskFile::save(store.path(), lines).ok() || !store.loadAtStartup().ok() ||
            store.count() != n)
            std::abort();
    }
    // A change that rewrites the file but leaves the reminders as they are.
    void change(int i) {
        if (!store.setActive(store.idAt(i % store.count()), true).ok())
            std::abort();
    }

    QTemporaryDir dir;
    const RegionalFormat format{localeFor(0)};
    ReminderStore store;
};

// The steady state of the due check: the same reminders, tick after tick, nothing due.
// With range(1) set, one active record past its run cannot be read: it is passed over, and
// must not make every tick walk the list again.
void DueScanTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StoreBench bench(n, state.range(1) != 0);
    ManualClock clock(bench::benchNow());
    DueScan scan(clock, bench.format);
    benchmark::DoNotOptimize(scan.Scan(bench.store));
    for (auto _ : state) {
        // The earliest reminder is a day away: the clock stays within the first half of that
        // day, so that millions of ticks never reach it and every tick stays a quiet one.
        clock.advanceSeconds(2);
        if (clock.now() > bench::benchNow() + 0.5)
            clock.set(bench::benchNow());
        benchmark::DoNotOptimize(scan.Scan(bench.store));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DueScanTick)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The first tick after a change of one reminder: the scan walks every reminder again, with
// the store's readings of all the others' next runs kept.
void DueScanTickAfterChange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StoreBench bench(n);
    ManualClock clock(bench::benchNow());
    DueScan scan(clock, bench.format);
    // The first tick reads every next run; the ticks measured find them read.
    benchmark::DoNotOptimize(scan.Scan(bench.store));
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.change(changed++);
        clock.advanceSeconds(2);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scan.Scan(bench.store));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DueScanTickAfterChange)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The first tick after start-up, when every next run is new to the store and read from its
// text.
void DueScanFirstTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StoreBench bench(n);
    ManualClock clock(bench::benchNow());
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench.store.loadAtStartup().ok())
            std::abort();
        DueScan scan(clock, bench.format);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scan.Scan(bench.store));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DueScanFirstTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every change is written at once: the cost of one change to a long list.
void WriteChange(benchmark::State& state) {
    StoreBench bench(static_cast<int>(state.range(0)));
    int changed = 0;
    for (auto _ : state)
        bench.change(changed++);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WriteChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a change cannot do without: the lines written to the file as a whole. A change costs
// within 1.3 times this.
void SaveLines(benchmark::State& state) {
    StoreBench bench(static_cast<int>(state.range(0)));
    const QStringList lines = bench.store.fileLines();
    for (auto _ : state)
        if (!TaskFile::save(bench.store.path(), lines).ok())
            std::abort();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void LoadAtStartup(benchmark::State& state) {
    StoreBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store.loadAtStartup());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadAtStartup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor under loading: the file read, unscrambled and cut into line strings, nothing else.
// Start-up's loading is held to 1.3 times this.
void LoadFloor(benchmark::State& state) {
    StoreBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QByteArray stored;
        if (!TaskFile::readStored(bench.store.path(), stored).ok())
            std::abort();
        benchmark::DoNotOptimize(TaskFile::decodePlain(TaskFile::unscramble(stored)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
