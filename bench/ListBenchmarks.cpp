// The costs of the reminder list a person feels: sorting by a column, a click on a header as
// the window handles it (sort, arrows, the rows drawn again), and a keystroke in the filter.
// Runs the real main window on the offscreen platform, with its data folder in a scratch
// folder.
#include "ReminderFixture.h"
#include "WindowBenchmarkMain.h"

#include "platform/core/Clock.h"
#include "platform/core/DataFolders.h"
#include "platform/core/MessageBoxes.h"
#include "shell/DueCheck.h"
#include "shell/MainWindow.h"
#include "shell/ReminderRow.h"
#include "store/TaskFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace varoziz;

namespace {

// Nothing is asked during a measurement; should anything be, it is answered at once.
class SilentBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest&) override { return {}; }
};

// A main window over n reminders, started and shown once for all the measurements of that n.
class ListWindow {
public:
    explicit ListWindow(int n)
        : format(QLocale(QStringLiteral("en_US"))) {
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        if (!TaskFile::save(DataFolders::taskFilePath(data),
                            bench::reminders(n, bench::benchNow(), format))
                 .ok())
            std::abort();
        window = std::make_unique<TForm1>(MainWindowServices{&clock, &boxes, data, format});
        // The reminders all lie ahead of the clock; the due check stays out of the way all
        // the same.
        window->dueCheck().stop();
        window->resize(800, 600);
        window->show();
        QApplication::processEvents();
        if (window->store().count() != n)
            std::abort();
    }
    // What the window does before the person sees the result: the pending layout and a full
    // drawing of the list.
    void settle() const {
        QApplication::processEvents();
        window->ListView1->viewport()->repaint();
    }

    QTemporaryDir dir;
    ManualClock clock{bench::benchNow()};
    SilentBoxes boxes;
    RegionalFormat format;
    std::unique_ptr<TForm1> window;
};

// The windows go before the application does.
std::map<int, std::unique_ptr<ListWindow>>& windows() {
    static std::map<int, std::unique_ptr<ListWindow>> all;
    return all;
}

ListWindow& windowOf(int n) {
    auto& window = windows()[n];
    if (!window)
        window = std::make_unique<ListWindow>(n);
    return *window;
}

// Sorting the rows by one column (0 to 3), both ways in turn.
void SortByColumn(benchmark::State& state) {
    ListWindow& list = windowOf(static_cast<int>(state.range(1)));
    const int column = static_cast<int>(state.range(0));
    bool descending = false;
    for (auto _ : state) {
        list.window->ListView1->model()->sort(column, descending ? Qt::DescendingOrder
                                                                 : Qt::AscendingOrder);
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(SortByColumn)
    ->ArgsProduct({{0, 1, 2, 3}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// A click on a column header, to the list drawn again in its new order.
void HeaderClick(benchmark::State& state) {
    ListWindow& list = windowOf(static_cast<int>(state.range(0)));
    int column = 0;
    for (auto _ : state) {
        list.window->ListView1ColumnClick(column);
        list.settle();
        column = (column + 1) % ReminderRow::ColumnCount;
    }
}
BENCHMARK(HeaderClick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke in the filter, to the list drawn again: the text grows by one character, and
// every fourth keystroke starts again from an empty box (which shows every reminder).
void FilterKeystroke(benchmark::State& state) {
    ListWindow& list = windowOf(static_cast<int>(state.range(0)));
    const QString typed = QStringLiteral("der 12");
    int length = 0;
    for (auto _ : state) {
        list.window->edFilter->setText(typed.left(length));
        list.settle();
        length = (length + 1) % 4;
    }
    list.window->edFilter->clear();
}
BENCHMARK(FilterKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return varoziz::bench::runWindowBenchmarks(argc, argv, [] { windows().clear(); });
}
