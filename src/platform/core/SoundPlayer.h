#pragma once

#include "platform/core/MessageBoxes.h"
#include "platform/core/SoundOutput.h"

namespace varoziz {

// The program's side of sound playback: start-up and shutdown of the output, playing a file
// with the error reports the person sees, and releasing the one stream.
class SoundPlayer final {
public:
    SoundPlayer(SoundOutput& output, MessageBoxes& messages)
        : m_output(output)
        , m_messages(messages) {}

    // Checks the library and opens the output. False when the library is of a version the
    // program cannot use (the program must end); a device that cannot be opened is reported
    // once and the program carries on without sound.
    bool startup();
    void shutdown();

    // Releases the current stream, then opens and starts path.
    void BassPlaySound(const QString& path, bool loop);
    void BassError(const QString& message);
    void releaseStream();

    bool hasStream() const { return m_output.hasStream(); }
    bool available() const { return m_available; }
    SoundOutput& output() { return m_output; }

private:
    SoundOutput& m_output;
    MessageBoxes& m_messages;
    bool m_available = false;
    bool m_shutDown = false;
};

} // namespace varoziz
