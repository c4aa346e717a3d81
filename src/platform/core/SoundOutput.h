#pragma once

#include <QString>

namespace varoziz {

// A reminder's sound is a short clip; a larger "sound" is refused before anything reads it.
constexpr qint64 MaxSoundFileBytes = qint64(64) * 1024 * 1024;

// The audio library the program plays reminder sounds through: one stream at a time, opened
// from a file, played once or in a loop, released on demand.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // The library's name as shown to the person, and whether its version is one we work with.
    virtual QString libraryName() const = 0;
    virtual bool versionSupported() const = 0;
    // Opens the default output device at 44100 Hz.
    virtual bool init() = 0;
    // Opens the whole file as the one stream; false when it cannot be opened. Only a regular
    // file (or a link to one) of at most MaxSoundFileBytes is opened, without blocking: the
    // path comes from the task file and is played on the window thread.
    virtual bool createStream(const QString& path, bool loop) = 0;
    virtual bool play() = 0;
    // Stops and releases the stream; nothing happens when there is none.
    virtual void freeStream() = 0;
    virtual bool hasStream() const = 0;
    // Whether the stream is still producing sound (false after a played-once file ended).
    virtual bool isPlaying() const = 0;
    // An integer code for the last failure, shown in error messages.
    virtual int errorCode() const = 0;
    // Stops all output and releases the device.
    virtual void shutdown() = 0;
};

} // namespace varoziz
