#pragma once

#include "platform/core/MessageBoxes.h"
#include "platform/core/SoundOutput.h"

namespace varoziz {

// The program's side of sound playback: starting and shutting down the output, playing a file
// with the error reports the person sees, and releasing the one stream.
//
// The output is started when the first sound is played, not when the program starts: loading
// and checking the audio library costs a start more than everything else together, and most
// runs play no sound for a long while. Whatever the first start finds (a library of a version
// the program cannot use, no device, no library at all) is reported once; the program then
// runs without sound.
class SoundPlayer final {
public:
    SoundPlayer(SoundOutput& output, MessageBoxes& messages)
        : m_output(output)
        , m_messages(messages) {}

    // Stops any sound and releases the output; the player stays silent afterwards.
    void shutdown();

    // Releases the current stream, then opens and starts path.
    void BassPlaySound(const QString& path, bool loop);

    // What a quiet play ran into.
    enum class Outcome { Playing, NoOutput, CannotOpen, CannotPlay };
    // Plays like BassPlaySound but shows no message: the caller reports the outcome where it
    // suits it (the editor in a line of its own). A player without output stays without it
    // and says so again at once, so a window can try as often as it likes without a message
    // box for every try; errorCode() holds the output's code for the failure.
    Outcome playQuietly(const QString& path, bool loop);
    int errorCode() const { return m_output.errorCode(); }
    // Whether the current stream is still sounding.
    bool isPlaying() const { return m_output.hasStream() && m_output.isPlaying(); }
    void BassError(const QString& message);
    void releaseStream();

    bool hasStream() const { return m_output.hasStream(); }
    // Whether the output was started and works; false before the first sound.
    bool available() const { return m_state == State::Ready; }
    SoundOutput& output() { return m_output; }

private:
    enum class State { NotStarted, Ready, Unavailable, ShutDown };

    // Checks the library and opens the output the first time; true when sound can be played.
    // Quiet: the failure is left to the caller to report.
    bool ensureStarted(bool quiet = false);

    SoundOutput& m_output;
    MessageBoxes& m_messages;
    State m_state = State::NotStarted;
};

} // namespace varoziz
