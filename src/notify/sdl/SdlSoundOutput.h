#pragma once

#include "platform/core/SoundErrorCode.h"
#include "platform/core/SoundOutput.h"

#include <QTimer>

struct _Mix_Music;

namespace varoziz {

// Sound output on SDL2_mixer: the default device at 44100 Hz, one music stream at a time
// (WAV, MP3, Ogg Vorbis and FLAC), played once or looped. It is built into a module of its own that
// the program loads when it first plays a sound, so a start does not pay for loading SDL and the
// many libraries it pulls in. The device is open only while a stream exists: an open device keeps
// the mixer's thread waking every few milliseconds to feed it silence.
class SdlSoundOutput final : public SoundOutput {
public:
    // idleCloseDelayMs: how long after init() the device that init() opened is closed
    // again, the event loop running.
    explicit SdlSoundOutput(int idleCloseDelayMs = 1000);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    QString libraryName() const override;
    bool versionSupported() const override;
    bool init() override;
    bool createStream(const QString& path, bool loop) override;
    bool play() override;
    void freeStream() override;
    bool hasStream() const override { return m_music != nullptr; }
    bool isPlaying() const override;
    int errorCode() const override { return m_error; }
    void shutdown() override;

private:
    bool openDevice();
    void closeDevice();

    _Mix_Music* m_music = nullptr;
    bool m_loop = false;
    bool m_ready = false; // init() found a working device
    bool m_open = false;  // the device is open: while a stream exists, and just after init()
    QTimer m_idleClose;
    bool m_subsystem = false;
    int m_error = NoSoundError;
};

} // namespace varoziz
