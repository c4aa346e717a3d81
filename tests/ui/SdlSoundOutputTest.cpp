/*
 * Plays sound files through the SDL back-end that ModuleSoundOutput loads, with SDL's disk driver
 * sending the mixed output to a raw file so the tests can read back the 16-bit stereo samples.
 * SetUp writes a WAV tone and runs lame and sox to make MP3, Ogg, Oga and FLAC copies of it in a
 * temporary folder. Each test creates a DiskOutput before the module output, so the driver
 * variables are in place when SDL opens its device. The loud and silent helpers then judge
 * stretches of the recorded samples. Together the tests cover playback to the end, looping,
 * closing the device when idle, error codes, and refusing files that are not sounds.
 */
#include "platform/core/ModuleSoundOutput.h"
#include "platform/core/SoundErrorCode.h"
#include "support/ToneWav.h"
#include "support/Watchdog.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using namespace varoziz;

namespace {

// One second of output is Rate * 2 samples because every frame holds two channels. For example,
// 0.3 s is 0.3 * Rate * 2 samples, and the same arithmetic is used throughout.
constexpr int Rate = test::ToneRate;
using test::writeToneWav;

// Points SDL's disk driver at a file of our own, so the samples really produced can be read.
class DiskOutput {
public:
    explicit DiskOutput(const QString& path)
        : m_path(path) {
        // These must be set before the module opens an audio device, because SDL reads them when
        // it starts its audio.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
    }
    ~DiskOutput() {
        // Restores the silent dummy driver, so outputs created later in the process write no file.
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    // Stereo 16-bit frames written so far.
    std::vector<qint16> samples() const {
        // A missing file reads as no samples. Tests rely on this right after removing the previous
        // run's file.
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = f.readAll();
        if (raw.size() < 2)
            return {};
        // An odd trailing byte is dropped. For example, 5 bytes give 2 samples, and only 4 bytes
        // are copied.
        std::vector<qint16> out(static_cast<std::size_t>(raw.size() / 2));
        // Bytes are copied as they lie, so the samples are taken in the host's byte order.
        std::memcpy(out.data(), raw.constData(), out.size() * 2);
        return out;
    }
    // Waits until at least the given amount of further output has been written.
    void waitForMore(double seconds) const {
        // The target is counted from what is already written. After 20 seconds the loop stops
        // without failing, and the caller's later checks catch any shortfall.
        const std::size_t target = samples().size() + static_cast<std::size_t>(seconds * Rate * 2);
        QElapsedTimer timer;
        timer.start();
        while (samples().size() < target && timer.elapsed() < 20000)
            QThread::msleep(20);
    }

    // No output is written for a while: the device is closed.
    bool staysStill() const {
        // An open device keeps receiving data even when it is silent, so a count that has not
        // changed after 300 ms means the device is closed.
        const std::size_t before = samples().size();
        QThread::msleep(300);
        return samples().size() == before;
    }

private:
    QString m_path;
};

// Counts samples in [from, to), clipped to the end of the vector, whose magnitude exceeds 1000.
// More than 100 such samples counts as sound.
bool loud(const std::vector<qint16>& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        count += std::abs(s[i]) > 1000 ? 1 : 0;
    return count > 100;
}

// Every sample in the stretch must be exactly zero. A stretch that starts at or past the end
// returns false, so an empty recording never passes as silence.
bool silent(const std::vector<qint16>& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        if (s[i] != 0)
            return false;
    return from < s.size();
}

// The SDL back-end exactly as the program gets it: through the module, loaded at first use.
ModuleSoundOutput sdlModule(int idleCloseDelayMs = 1000) {
    // The module path is the only candidate. The idle-close delay defaults to 1000 ms, and the
    // idle test passes 0.
    return ModuleSoundOutput({QStringLiteral(VAROZIZ_SOUND_MODULE)}, QStringLiteral("none"),
                             idleCloseDelayMs);
}

// A fresh temporary folder holds each test's fixtures and raw output files, and it is removed
// along with the fixture.
class SdlSoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tone lasts 0.4 s, which the looping test relies on when it waits three times as
        // long.
        writeToneWav(wav(), 0.4);
        const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
        ASSERT_FALSE(lame.isEmpty()) << "the lame encoder makes the MP3 fixture";
        // A missing encoder or a non-zero exit code stops the test here, before any sound is
        // tried.
        ASSERT_EQ(QProcess::execute(lame, {QStringLiteral("--quiet"), wav(), mp3()}), 0);
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        ASSERT_FALSE(sox.isEmpty()) << "sox makes the Ogg and FLAC fixtures";
        for (const QString& file : {ogg(), oga(), flac()}) {
            // sox picks the encoder by the extension; .oga is Ogg Vorbis under another name.
            const QString type = file.endsWith(QStringLiteral(".flac")) ? QStringLiteral("flac")
                                                                        : QStringLiteral("ogg");
            // For example, tone.flac gets the type "flac", while tone.ogg and tone.oga both get
            // "ogg".
            ASSERT_EQ(QProcess::execute(
                          sox, {QStringLiteral("-q"), wav(), QStringLiteral("-t"), type, file}),
                      0);
        }
    }
    QString wav() const { return dir.filePath(QStringLiteral("tone.wav")); }
    QString mp3() const { return dir.filePath(QStringLiteral("tone.mp3")); }
    QString ogg() const { return dir.filePath(QStringLiteral("tone.ogg")); }
    QString oga() const { return dir.filePath(QStringLiteral("tone.oga")); }
    QString flac() const { return dir.filePath(QStringLiteral("tone.flac")); }
    // Every kind of file the editor lets a person choose, and the sounds the build makes.
    QStringList everyKind() const {
        // Besides the five fixtures, three sounds from the build's test sound folder are played.
        QStringList files = {wav(), mp3(), ogg(), oga(), flac()};
        for (const char* name : {"soft-chime.ogg", "bell.ogg", "two-tone.ogg"})
            files.append(QStringLiteral(VAROZIZ_TEST_SOUNDS_DIR "/") + QString::fromLatin1(name));
        return files;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SdlSoundOutputTest, FilesPlayedOnceSoundThenFallSilent) {
    for (const QString& file : everyKind()) {
        SCOPED_TRACE(file.toStdString());
        DiskOutput disk(dir.filePath(QStringLiteral("once.raw")));
        // The driver appends to this path, so the previous iteration's file is removed and the
        // counts start from zero.
        QFile::remove(dir.filePath(QStringLiteral("once.raw")));
        auto output = sdlModule();
        // Loading is deferred. The first call to versionSupported is what loads the module.
        EXPECT_FALSE(output.loaded()) << "nothing is loaded before the output is needed";
        ASSERT_TRUE(output.versionSupported());
        ASSERT_TRUE(output.loaded());
        EXPECT_EQ(output.libraryName(), QStringLiteral("SDL2_mixer"));
        ASSERT_TRUE(output.init());
        ASSERT_TRUE(output.createStream(file, false));
        ASSERT_TRUE(output.play());
        QElapsedTimer timer;
        timer.start();
        // Waits up to 10 seconds for the one-shot stream to end on its own.
        while (output.isPlaying() && timer.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_FALSE(output.isPlaying());
        // Reaching the end does not release the stream. Only freeStream or shutdown does.
        EXPECT_TRUE(output.hasStream()) << "the stream stays open until released";
        // Records another 0.3 s after the end, so the tail of the recording holds what the device
        // wrote after playback.
        disk.waitForMore(0.3);
        const auto s = disk.samples();
        // At least Rate samples, which is half a second of stereo output.
        ASSERT_GT(s.size(), static_cast<std::size_t>(Rate));
        // Sound is expected before the last 0.25 s, and zeros across the last 0.2 s. The 0.05 s
        // between the two windows allows for where the tone ends.
        EXPECT_TRUE(loud(s, 0, s.size() - static_cast<std::size_t>(0.25 * Rate * 2)));
        EXPECT_TRUE(silent(s, s.size() - static_cast<std::size_t>(0.2 * Rate * 2), s.size()));
        output.shutdown();
    }
}

TEST_F(SdlSoundOutputTest, LoopedFileKeepsSoundingUntilReleased) {
    for (const QString& file : {wav(), mp3()}) {
        SCOPED_TRACE(file.toStdString());
        DiskOutput disk(dir.filePath(QStringLiteral("loop.raw")));
        QFile::remove(dir.filePath(QStringLiteral("loop.raw")));
        auto output = sdlModule();
        ASSERT_TRUE(output.init());
        // The second argument asks for looping.
        ASSERT_TRUE(output.createStream(file, true));
        ASSERT_TRUE(output.play());
        // Three times the length of the file: a stream that did not loop would be quiet by now.
        disk.waitForMore(1.2);
        // At 1.2 s the 0.4 s file has run three times, so a stream that did not loop would already
        // have stopped.
        EXPECT_TRUE(output.isPlaying());
        auto s = disk.samples();
        EXPECT_TRUE(loud(s, s.size() - static_cast<std::size_t>(0.2 * Rate * 2), s.size()));

        // Releasing the stream closes the device: nothing at all is played any more.
        output.freeStream();
        EXPECT_FALSE(output.hasStream());
        // The device is closed as soon as the stream goes, without waiting out the idle delay.
        EXPECT_TRUE(disk.staysStill());

        // The next stream opens it again.
        ASSERT_TRUE(output.createStream(file, true));
        // The device reopens here, and its output is appended to the same raw file.
        ASSERT_TRUE(output.play());
        disk.waitForMore(0.3);
        s = disk.samples();
        EXPECT_TRUE(loud(s, s.size() - static_cast<std::size_t>(0.2 * Rate * 2), s.size()));
        output.shutdown();
    }
}

TEST_F(SdlSoundOutputTest, DeviceIsClosedWhileNothingPlays) {
    // An open device keeps the mixer feeding it silence all day; start-up only tries it and
    // closes it once the event loop runs.
    DiskOutput disk(dir.filePath(QStringLiteral("idle.raw")));
    // A zero delay lets the device close as soon as the event loop runs after init.
    auto output = sdlModule(0);
    ASSERT_TRUE(output.init());
    // Runs the queued close that init leaves behind.
    QCoreApplication::processEvents();
    EXPECT_TRUE(disk.staysStill());
    // A failed open must not leave the device open either.
    EXPECT_FALSE(output.createStream(dir.filePath(QStringLiteral("missing.wav")), false));
    EXPECT_TRUE(disk.staysStill());
    output.shutdown();
}

TEST_F(SdlSoundOutputTest, FailuresCarryDistinctCodes) {
    DiskOutput disk(dir.filePath(QStringLiteral("fail.raw")));
    auto output = sdlModule();
    // Before init, any file is refused with NotInitialised, even a playable one.
    EXPECT_FALSE(output.createStream(wav(), false));
    EXPECT_EQ(output.errorCode(), NotInitialised);
    ASSERT_TRUE(output.init());
    EXPECT_FALSE(output.createStream(dir.filePath(QStringLiteral("missing.wav")), false));
    EXPECT_EQ(output.errorCode(), FileNotFound);
    // An empty path is reported the same way as a missing file.
    EXPECT_FALSE(output.createStream(QString(), false));
    EXPECT_EQ(output.errorCode(), FileNotFound);
    QFile text(dir.filePath(QStringLiteral("notes.mp3")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a sound file at all");
    text.close();
    // The file exists and has a sound extension but holds text, so the refusal comes from the
    // decoder and gives FormatNotSupported.
    EXPECT_FALSE(output.createStream(text.fileName(), false));
    EXPECT_EQ(output.errorCode(), FormatNotSupported);
    EXPECT_FALSE(output.hasStream());
}

TEST_F(SdlSoundOutputTest, WhatIsNotASoundFileIsRefusedAtOnce) {
    // Each of these would block the window thread forever or read until memory runs out.
    const QString pipe = dir.filePath(QStringLiteral("pipe.wav"));
    // A FIFO with no writer would block any reader that opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.mp3"));
    // A symbolic link with a sound extension to an endless device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = dir.filePath(QStringLiteral("huge.wav"));
    {
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // One byte over the limit. Resize sets the length without writing the contents.
        ASSERT_TRUE(sparse.resize(MaxSoundFileBytes + 1));
    }
    struct Case {
        QString path;
        int code;
    };
    const Case cases[] = {
        {pipe, NotARegularFile},
        {zero, NotARegularFile},
        {QStringLiteral("/dev/urandom"), NotARegularFile},
        {dir.path(), NotARegularFile},
        {huge, FileTooLarge},
    };
    auto output = sdlModule();
    ASSERT_TRUE(output.init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        {
            // The watchdog lives only for the one createStream call inside this block.
            const test::Watchdog watchdog("opening " + c.path.toStdString(),
                                          std::chrono::seconds(10), 512);
            EXPECT_FALSE(output.createStream(c.path, true));
        }
        EXPECT_EQ(output.errorCode(), c.code);
        // Each refusal leaves no stream behind and does not disturb the next case.
        EXPECT_FALSE(output.hasStream());
    }
    // A sound file right after them plays.
    EXPECT_TRUE(output.createStream(wav(), false));
    EXPECT_TRUE(output.play());
    output.shutdown();
}

TEST_F(SdlSoundOutputTest, ModuleIsFoundAfterCandidatesThatAreMissing) {
    // The first candidate does not exist, so loading must move on to the next path in order.
    ModuleSoundOutput output({dir.filePath(QStringLiteral("nowhere/varoziz_sound_sdl.so")),
                              QStringLiteral(VAROZIZ_SOUND_MODULE)},
                             QStringLiteral("none"));
    ASSERT_TRUE(output.init());
    EXPECT_TRUE(output.loaded());
    EXPECT_EQ(output.libraryName(), QStringLiteral("SDL2_mixer"));
    output.shutdown();
}
