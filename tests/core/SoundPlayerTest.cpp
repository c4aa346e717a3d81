/*
 * Checks SoundPlayer against a fake output that records each call it receives as a string in calls
 * and counts its version checks, and against message boxes that only collect what would be shown.
 * The output is started lazily, on the first sound, and only once. A wrong library or a failed
 * start is reported once, after which the player stays silent. Failures at opening or starting a
 * stream each show their own text, while playQuietly returns an Outcome and shows nothing.
 */
#include "platform/core/SoundPlayer.h"
#include "support/FakeSoundOutput.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

using namespace varoziz;

// Members are built in declaration order, so output and messages exist before player is
// constructed from references to them; putting player first would hand it unbuilt objects.
class SoundPlayerTest : public ::testing::Test {
protected:
    test::FakeSoundOutput output;
    test::ScriptedMessageBoxes messages;
    SoundPlayer player{output, messages};
};

TEST_F(SoundPlayerTest, NothingIsStartedBeforeTheFirstSound) {
    EXPECT_FALSE(player.available());
    // Both calls must do nothing when no sound has ever been played.
    player.releaseStream();
    player.shutdown();
    EXPECT_EQ(output.versionChecks, 0);
    // On failure, the streamed join prints whatever calls did reach the output.
    EXPECT_TRUE(output.calls.isEmpty()) << output.calls.join(QLatin1Char(' ')).toStdString();
    // After shutdown a late request (a window closing last) does not start it either.
    player.BassPlaySound(QStringLiteral("/s/late.wav"), false);
    // Neither a version check nor an init happens, so a sound requested after shutdown is dropped
    // with no message.
    EXPECT_EQ(output.versionChecks, 0);
    EXPECT_TRUE(output.calls.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SoundPlayerTest, FirstSoundChecksTheLibraryAndStartsTheOutputOnce) {
    player.BassPlaySound(QStringLiteral("/s/one.wav"), false);
    EXPECT_TRUE(player.available());
    // The second sound reuses the output already started: two plays, one version check and one
    // init.
    player.BassPlaySound(QStringLiteral("/s/two.wav"), false);
    EXPECT_EQ(output.versionChecks, 1);
    EXPECT_EQ(output.calls.count(QStringLiteral("init")), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SoundPlayerTest, WrongLibraryVersionIsReportedAtTheFirstSoundThenSilence) {
    // supported false fails the version check; the second call, looping this time, must neither
    // repeat the message nor reach the output.
    output.supported = false;
    player.BassPlaySound(QStringLiteral("/sounds/a.wav"), false);
    player.BassPlaySound(QStringLiteral("/sounds/b.wav"), true);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("An incorrect version of FakeAudio was loaded"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    // Not even init is called, because the version check comes first.
    EXPECT_TRUE(output.calls.isEmpty()) << "neither started nor asked to play";
    EXPECT_FALSE(player.available());
}

TEST_F(SoundPlayerTest, NoDeviceIsReportedOnceAndTheProgramRunsSilently) {
    // failInit lets the version check pass but makes init fail, so calls holds only that one
    // attempt.
    output.failInit = true;
    player.BassPlaySound(QStringLiteral("/sounds/a.wav"), false);
    player.BassPlaySound(QStringLiteral("/sounds/b.wav"), true);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Error initializing audio!\r\n(Error code: 2)"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    // No create or play follows the failed init on either call, and the second call does not retry
    // init.
    EXPECT_EQ(output.calls, QStringList{QStringLiteral("init")});
}

TEST_F(SoundPlayerTest, PlayingReleasesThePreviousStreamFirst) {
    // The fake records each stream with its path and with loop for a looping sound or once for a
    // one-shot.
    player.BassPlaySound(QStringLiteral("/s/one.mp3"), true);
    player.BassPlaySound(QStringLiteral("/s/two.mp3"), false);
    // free comes between the first play and the second create, so the player holds at most one
    // stream at a time.
    EXPECT_EQ(output.calls,
              (QStringList{QStringLiteral("init"), QStringLiteral("create /s/one.mp3 loop"),
                           QStringLiteral("play"), QStringLiteral("free"),
                           QStringLiteral("create /s/two.mp3 once"), QStringLiteral("play")}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SoundPlayerTest, StreamAndPlaybackFailuresHaveTheirMessages) {
    // Each flag is on for one call only: the first call fails at create, and the second creates
    // its stream but fails to start it.
    output.failCreate = true;
    player.BassPlaySound(QStringLiteral("/gone.wav"), false);
    output.failCreate = false;
    output.failPlay = true;
    player.BassPlaySound(QStringLiteral("/odd.wav"), false);
    // One message per failed step; a failed start shows Bass init error rather than a stream
    // message.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Error creating stream!\r\n(Error code: 3)"),
                           QStringLiteral("Bass init error")}));
    // Unlike playQuietly below, BassPlaySound keeps a stream whose start failed.
    EXPECT_TRUE(player.hasStream()) << "a stream that did not start stays open until released";
}

TEST_F(SoundPlayerTest, ShutdownReleasesTheStreamAndTheDeviceOnce) {
    player.BassPlaySound(QStringLiteral("/s/loop.wav"), true);
    // The second shutdown must add nothing: the output sees one free and one shutdown in all.
    player.shutdown();
    player.shutdown();
    EXPECT_FALSE(player.hasStream());
    // mid(3) skips the init, create and play of the looped sound, leaving only what the shutdowns
    // caused.
    EXPECT_EQ(output.calls.mid(3),
              (QStringList{QStringLiteral("free"), QStringLiteral("shutdown")}));
    // With no stream left, releaseStream must not call free again.
    player.releaseStream();
    EXPECT_EQ(output.calls.count(QStringLiteral("free")), 1) << "releasing nothing does nothing";
}

// A quiet play tells what happened instead of showing it; whatever failed, no message appears.
TEST_F(SoundPlayerTest, QuietPlayTellsItsOutcomeAndShowsNothing) {
    using Outcome = SoundPlayer::Outcome;
    // Each row sets the fake's four failure switches and gives the Outcome and stream state
    // expected from them.
    struct Case {
        const char* what;
        bool supported, failInit, failCreate, failPlay;
        Outcome outcome;
        bool stream;
    };
    // A wrong library and a missing device both give NoOutput; a failed open gives CannotOpen and
    // a failed start gives CannotPlay.
    const Case cases[] = {
        {"plays", true, false, false, false, Outcome::Playing, true},
        {"wrong library", false, false, false, false, Outcome::NoOutput, false},
        {"no device", true, true, false, false, Outcome::NoOutput, false},
        {"file not opened", true, false, true, false, Outcome::CannotOpen, false},
        {"not started", true, false, false, true, Outcome::CannotPlay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeSoundOutput out;
        test::ScriptedMessageBoxes boxes;
        // A fresh output, box collector and player for each row, so no state carries from one row
        // to the next.
        SoundPlayer quiet(out, boxes);
        out.supported = c.supported;
        out.failInit = c.failInit;
        out.failCreate = c.failCreate;
        out.failPlay = c.failPlay;
        EXPECT_EQ(quiet.playQuietly(QStringLiteral("/s/a.ogg"), true), c.outcome);
        // Here, unlike the loud path, a stream that failed to start is dropped.
        EXPECT_EQ(quiet.hasStream(), c.stream) << "a stream that did not start is not kept";
        EXPECT_EQ(quiet.isPlaying(), c.outcome == Outcome::Playing);
        EXPECT_TRUE(boxes.shown.isEmpty());
        // Without output it stays so: the next try, quiet or not, asks nothing of the output
        // again and shows nothing.
        if (c.outcome == Outcome::NoOutput) {
            // Both the quiet retry and the loud call find the output already marked unusable:
            // versionChecks stays at 1, and calls keeps at most the single init from the first
            // try, or none for a wrong library.
            EXPECT_EQ(quiet.playQuietly(QStringLiteral("/s/b.ogg"), false), Outcome::NoOutput);
            quiet.BassPlaySound(QStringLiteral("/s/c.ogg"), false);
            EXPECT_EQ(out.versionChecks, 1);
            EXPECT_LE(out.calls.size(), 1) << out.calls.join(' ').toStdString();
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
    }
}
