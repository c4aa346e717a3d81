#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace varoziz::bench {

// The main of a benchmark that measures windows: offscreen (they are measured, not looked
// at), inside one application; atExit runs before the application goes, for windows that
// must close first.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& atExit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}

} // namespace varoziz::bench
