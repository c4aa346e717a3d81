#pragma once

#include "platform/core/SoundOutput.h"

namespace varoziz {

// An output that accepts every request and plays nothing: the program's stand-in where no
// audio library is wanted (for example in tests of windows that would otherwise play).
class SilentSoundOutput final : public SoundOutput {
public:
    QString libraryName() const override { return QStringLiteral("no audio"); }
    bool versionSupported() const override { return true; }
    bool init() override { return true; }
    bool createStream(const QString&, bool) override {
        m_stream = true;
        return true;
    }
    bool play() override { return true; }
    void freeStream() override { m_stream = false; }
    bool hasStream() const override { return m_stream; }
    bool isPlaying() const override { return false; }
    int errorCode() const override { return 0; }
    void shutdown() override { m_stream = false; }

private:
    bool m_stream = false;
};

} // namespace varoziz
