#include "platform/core/SoundPlayer.h"

namespace varoziz {

bool SoundPlayer::ensureStarted(bool quiet) {
    if (m_state != State::NotStarted)
        return m_state == State::Ready;
    m_state = State::Unavailable;
    if (!m_output.versionSupported()) {
        if (quiet)
            return false;
        m_messages.show(
            {QString(),
             QStringLiteral("An incorrect version of %1 was loaded").arg(m_output.libraryName()),
             MessageIcon::Error,
             MessageButtons::Ok,
             {},
             false,
             {}});
        return false;
    }
    if (!m_output.init()) {
        if (quiet)
            return false;
        BassError(QStringLiteral("Error initializing audio!"));
        return false;
    }
    m_state = State::Ready;
    return true;
}

void SoundPlayer::shutdown() {
    if (m_state == State::ShutDown)
        return;
    const bool started = m_state != State::NotStarted;
    m_state = State::ShutDown;
    releaseStream();
    // An output that was never started has nothing to release; asking it would load the
    // library just to unload it.
    if (started)
        m_output.shutdown();
}

void SoundPlayer::BassPlaySound(const QString& path, bool loop) {
    releaseStream();
    // Without a usable library or device every sound would fail the same way; the person was
    // told once, when the first sound was played.
    if (!ensureStarted())
        return;
    if (!m_output.createStream(path, loop)) {
        BassError(QStringLiteral("Error creating stream!"));
        return;
    }
    if (!m_output.play())
        m_messages.plain(QStringLiteral("Bass init error"));
}

SoundPlayer::Outcome SoundPlayer::playQuietly(const QString& path, bool loop) {
    releaseStream();
    if (!ensureStarted(true))
        return Outcome::NoOutput;
    if (!m_output.createStream(path, loop))
        return Outcome::CannotOpen;
    if (!m_output.play()) {
        releaseStream();
        return Outcome::CannotPlay;
    }
    return Outcome::Playing;
}

void SoundPlayer::BassError(const QString& message) {
    m_messages.error(message + QStringLiteral("\r\n(Error code: %1)").arg(m_output.errorCode()),
                     QStringLiteral("Error"));
}

void SoundPlayer::releaseStream() {
    if (m_output.hasStream())
        m_output.freeStream();
}

} // namespace varoziz
