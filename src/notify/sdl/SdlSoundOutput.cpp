#include "notify/sdl/SdlSoundOutput.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

namespace varoziz {

SdlSoundOutput::SdlSoundOutput(int idleCloseDelayMs) {
    m_idleClose.setSingleShot(true);
    m_idleClose.setInterval(idleCloseDelayMs);
    QObject::connect(&m_idleClose, &QTimer::timeout, [this] {
        if (!m_music)
            closeDevice();
    });
}

SdlSoundOutput::~SdlSoundOutput() {
    shutdown();
}

QString SdlSoundOutput::libraryName() const {
    return QStringLiteral("SDL2_mixer");
}

bool SdlSoundOutput::versionSupported() const {
    const SDL_version* linked = Mix_Linked_Version();
    return linked && linked->major == 2;
}

bool SdlSoundOutput::init() {
    if (m_ready)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_error = AudioSubsystemFailed;
        return false;
    }
    m_subsystem = true;
    Mix_Init(MIX_INIT_MP3);
    // The device is opened to learn whether there is sound at all. Closing it waits for the
    // mixer's thread to finish its current buffer, up to a tenth of a second, so that is
    // left until start-up is over.
    if (!openDevice())
        return false;
    m_idleClose.start();
    m_ready = true;
    m_error = NoSoundError;
    return true;
}

bool SdlSoundOutput::openDevice() {
    if (m_open)
        return true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        m_error = DeviceOpenFailed;
        return false;
    }
    m_open = true;
    return true;
}

void SdlSoundOutput::closeDevice() {
    if (!m_open)
        return;
    Mix_CloseAudio();
    m_open = false;
}

bool SdlSoundOutput::createStream(const QString& path, bool loop) {
    freeStream();
    if (!m_ready) {
        m_error = NotInitialised;
        return false;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        m_error = FileNotFound;
        return false;
    }
    if (!info.isReadable()) {
        m_error = FileNotReadable;
        return false;
    }
    if (!openDevice())
        return false;
    m_music = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (!m_music) {
        closeDevice();
        m_error = FormatNotSupported;
        return false;
    }
    m_loop = loop;
    return true;
}

bool SdlSoundOutput::play() {
    if (!m_music || Mix_PlayMusic(m_music, m_loop ? -1 : 0) != 0) {
        m_error = PlaybackFailed;
        return false;
    }
    return true;
}

void SdlSoundOutput::freeStream() {
    if (!m_music)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
    closeDevice();
}

bool SdlSoundOutput::isPlaying() const {
    return m_music && Mix_PlayingMusic() != 0;
}

void SdlSoundOutput::shutdown() {
    m_idleClose.stop();
    freeStream();
    closeDevice();
    m_ready = false;
    if (m_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }
}

} // namespace varoziz
