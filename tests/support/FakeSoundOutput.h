/*
 * Stands in for the audio library: each call but the getters and versionSupported appends a line
 * to calls, such as "create PATH loop", so a test compares the sequence. Setting failInit,
 * failCreate or failPlay makes that step return false. init and createStream also set code to 2 or
 * 3 for errorCode, while play leaves it alone. stream and playing follow what a real stream would
 * do: createStream sets stream, play sets playing unless failPlay, and freeStream clears both.
 */
#pragma once

#include "platform/core/SoundOutput.h"

#include <QStringList>

namespace varoziz::test {

// Records what the program asks of the audio library and fails where told to.
class FakeSoundOutput final : public SoundOutput {
public:
    QString libraryName() const override { return QStringLiteral("FakeAudio"); }
    // versionChecks is mutable so this const override can count its calls.
    bool versionSupported() const override {
        ++versionChecks;
        return supported;
    }
    bool init() override {
        calls << QStringLiteral("init");
        if (failInit)
            code = 2;
        return !failInit;
    }
    bool createStream(const QString& path, bool loop) override {
        calls << QStringLiteral("create %1 %2")
                     .arg(path, loop ? QStringLiteral("loop") : QStringLiteral("once"));
        if (failCreate) {
            code = 3;
            return false;
        }
        stream = true;
        return true;
    }
    bool play() override {
        calls << QStringLiteral("play");
        playing = !failPlay;
        return !failPlay;
    }
    void freeStream() override {
        calls << QStringLiteral("free");
        stream = false;
        playing = false;
    }
    bool hasStream() const override { return stream; }
    bool isPlaying() const override { return playing; }
    int errorCode() const override { return code; }
    void shutdown() override { calls << QStringLiteral("shutdown"); }

    bool supported = true;
    bool failInit = false;
    bool failCreate = false;
    bool failPlay = false;
    bool stream = false;
    bool playing = false;
    int code = 0;
    QStringList calls;
    mutable int versionChecks = 0;
};

} // namespace varoziz::test
