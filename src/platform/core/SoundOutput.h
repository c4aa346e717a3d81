#pragma once

#include <QString>

namespace varoziz {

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
    // Opens the whole file as the one stream; false when it cannot be opened.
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
