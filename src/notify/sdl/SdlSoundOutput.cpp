#include "notify/sdl/SdlSoundOutput.h"

#include "platform/core/SafeFileOpen.h"

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

namespace varoziz {
namespace {

int errorFor(SafeFile::Problem problem) {
    switch (problem) {
    case SafeFile::Problem::Missing:
        return FileNotFound;
    case SafeFile::Problem::NotRegular:
        return NotARegularFile;
    case SafeFile::Problem::TooLarge:
        return FileTooLarge;
    case SafeFile::Problem::NoAccess:
    case SafeFile::Problem::Other:
    case SafeFile::Problem::None:
        break;
    }
    return FileNotReadable;
}

} // namespace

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
    // WAV needs no decoder of its own; the others are readied here rather than at the first
    // file of their kind.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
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
    // The file is opened here, safely, and the mixer reads that very descriptor: a path that
    // leads to /dev/zero or a pipe would otherwise have the mixer read forever or block.
    SafeFile file(path, MaxSoundFileBytes);
    if (!file.isOpen()) {
        m_error = errorFor(file.problem());
        return false;
    }
    if (!openDevice())
        return false;
    FILE* stream = ::fdopen(file.descriptor(), "rb");
    if (!stream) {
        closeDevice();
        m_error = FileNotReadable;
        return false;
    }
    file.release();
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source)
        std::fclose(stream);
    // The mixer closes the source when done with it, also when loading fails.
    m_music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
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
