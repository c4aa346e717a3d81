// The real program loads its audio libraries when it first plays a sound, not at start-up,
// and starts without the libraries it has no use for then.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "e2e/ProgramHome.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"
#include "support/ToneWav.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace varoziz;
using test::ProgramHome;
using test::record;

namespace {

// The files the process has mapped, one path per line of /proc/PID/maps.
QString mappedFiles(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

QString activeFlag(const QString& taskFile, const QString& name) {
    QStringList lines;
    if (!TaskFile::load(taskFile, lines).ok())
        return {};
    for (qsizetype p = 0; p + 8 <= lines.size(); ++p)
        if (lines.at(p) == QStringLiteral("||") && lines.at(p + 1) == name)
            return lines.at(p + 6);
    return {};
}

template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

const QStringList AudioLibraries = {QStringLiteral("varoziz_sound_sdl"),
                                    QStringLiteral("libSDL2_mixer"), QStringLiteral("libSDL2-2.0")};

} // namespace

TEST(ProgramSound, AudioLibrariesAreLoadedWhenTheFirstSoundPlays) {
    ProgramHome home;
    // The program reads its regional format from the environment; the texts are written in it.
    home.useBritishFormat();
    const QDateTime now = QDateTime::currentDateTime();
    const auto text = [&](const QDateTime& moment) { return home.nextRunText(moment); };
    QTemporaryDir sounds;
    const QString tone = sounds.filePath(QStringLiteral("tone.wav"));
    test::writeToneWav(tone, 0.5);
    const QString loopedTone = tone + QStringLiteral("|TRUE");

    // A stale reminder of yesterday is switched off by the first due check, which shows that
    // start-up is over; the other one carries a sound but is not due.
    QStringList lines =
        record(QStringLiteral("Stale"), text(QDateTime(now.date().addDays(-1), QTime(10, 0))),
               QStringLiteral("TodayOnly"), QStringLiteral("30"));
    lines += record(QStringLiteral("Later"), text(now.addDays(2)), QStringLiteral("Daily"),
                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Later|"), loopedTone);
    home.writeTaskFile(TaskFile::scramble(TaskFile::encodePlain(lines)));
    {
        QProcess program;
        home.start(program);
        ASSERT_TRUE(waitUntil([&] { return activeFlag(home.taskFile(), "Stale") == "0"; }));
        const QString mapped = mappedFiles(program.processId());
        ASSERT_TRUE(mapped.contains(QStringLiteral("libQt6Widgets"))) << "maps not readable";
        // Nor does start-up need Qt Network (the single-instance socket is a plain one), Qt SVG
        // or its icon plugin (the pictures are rendered at build time) or any image-format
        // plugin (the pictures are PNG, which Qt reads itself).
        const QStringList notNeeded{QStringLiteral("Qt6Network"), QStringLiteral("libQt6Svg"),
                                    QStringLiteral("libqsvgicon"),
                                    QStringLiteral("plugins/imageformats/")};
        for (const QString& library : AudioLibraries + notNeeded)
            EXPECT_FALSE(mapped.contains(library)) << library.toStdString();
        test::terminate(program);
    }

    // Now a reminder with a sound falls due: its message window plays it through the module
    // found beside the program.
    lines += record(QStringLiteral("Chime"), text(now.addSecs(-60)), QStringLiteral("RunOnce"),
                    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("Ring|"), loopedTone);
    home.writeTaskFile(TaskFile::scramble(TaskFile::encodePlain(lines)));
    QProcess program;
    home.start(program);
    const auto allLoaded = [&] {
        const QString mapped = mappedFiles(program.processId());
        return std::all_of(AudioLibraries.cbegin(), AudioLibraries.cend(),
                           [&](const QString& library) { return mapped.contains(library); });
    };
    EXPECT_TRUE(waitUntil(allLoaded)) << mappedFiles(program.processId()).toStdString();
    // A one-time reminder stays on while its window waits for an answer.
    EXPECT_EQ(activeFlag(home.taskFile(), "Chime"), QStringLiteral("1"));
    EXPECT_EQ(program.state(), QProcess::Running);
    test::terminate(program);
}
