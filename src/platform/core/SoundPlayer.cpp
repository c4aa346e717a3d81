#include "platform/core/SoundPlayer.h"

namespace varoziz {

bool SoundPlayer::startup() {
    if (!m_output.versionSupported()) {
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
    m_available = m_output.init();
    if (!m_available)
        BassError(QStringLiteral("Error initializing audio!"));
    return true;
}

void SoundPlayer::shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    releaseStream();
    m_output.shutdown();
    m_available = false;
}

void SoundPlayer::BassPlaySound(const QString& path, bool loop) {
    releaseStream();
    // Without an output device every sound would fail the same way; the person was told once
    // at start-up.
    if (!m_available)
        return;
    if (!m_output.createStream(path, loop)) {
        BassError(QStringLiteral("Error creating stream!"));
        return;
    }
    if (!m_output.play())
        m_messages.plain(QStringLiteral("Bass init error"));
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
