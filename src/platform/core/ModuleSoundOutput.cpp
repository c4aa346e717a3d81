/*
 * Forwards every sound request to a back-end made by a separately loaded module, which is created
 * at most once and on first need. load() gets the module's create function through ProgramModule,
 * builds the back-end with the idle-close delay, and marks in m_tried that it has tried. A failed
 * load is therefore not retried and warns only once. Until a back-end exists, queries give
 * defaults: the configured library name, no stream and not playing. Commands store an error code
 * in m_error, and errorCode() returns it in place of the back-end's.
 */
#include "platform/core/ModuleSoundOutput.h"

#include "platform/core/SoundErrorCode.h"
#include "platform/core/SoundModule.h"

namespace varoziz {

ModuleSoundOutput::ModuleSoundOutput(QStringList candidates, QString libraryName,
                                     int idleCloseDelayMs)
    : m_libraryName(std::move(libraryName))
    , m_idleCloseDelayMs(idleCloseDelayMs)
    , m_module(std::move(candidates), sound_module::InterfaceSymbol, sound_module::InterfaceVersion,
               QStringLiteral("sound module")) {}

// The back-end's code lives in the module, which is never unloaded: the output is destroyed
// while its code is still mapped.
ModuleSoundOutput::~ModuleSoundOutput() = default;

// The first call decides for the whole run; later calls return the cached outcome without touching
// the module again.
bool ModuleSoundOutput::load() const {
    if (m_tried)
        return m_backEnd != nullptr;
    m_tried = true;
    // When the module cannot be loaded or lacks the create entry, ProgramModule has set failure()
    // and m_backEnd stays empty.
    if (const auto create = reinterpret_cast<sound_module::CreateFunction>(
            m_module.entry(sound_module::CreateSymbol)))
        m_backEnd.reset(create(m_idleCloseDelayMs));
    // If create itself returned null, the module reported no failure, so the warning falls back to
    // its own text.
    if (!m_backEnd)
        qWarning("Varoziz: sound is off: %s",
                 qPrintable(m_module.failure().isEmpty()
                                ? QStringLiteral("the sound module gave no output")
                                : m_module.failure()));
    return m_backEnd != nullptr;
}

QString ModuleSoundOutput::libraryName() const {
    return m_backEnd ? m_backEnd->libraryName() : m_libraryName;
}

bool ModuleSoundOutput::versionSupported() const {
    // Without a module there is no library of a wrong version: starting the output then
    // reports the missing module instead.
    return !load() || m_backEnd->versionSupported();
}

// init() is what loads the module for an output being started; an absent module is reported as
// SoundModuleMissing instead of any back-end code.
bool ModuleSoundOutput::init() {
    if (!load()) {
        m_error = SoundModuleMissing;
        return false;
    }
    return m_backEnd->init();
}

// createStream never loads. Before any load attempt it reports NotInitialised, and after a failed
// one SoundModuleMissing, so a skipped init() can be told apart from an absent module.
bool ModuleSoundOutput::createStream(const QString& path, bool loop) {
    if (!m_backEnd) {
        m_error = m_tried ? SoundModuleMissing : NotInitialised;
        return false;
    }
    return m_backEnd->createStream(path, loop);
}

// Without a back-end, play reports PlaybackFailed whatever happened before.
bool ModuleSoundOutput::play() {
    if (!m_backEnd) {
        m_error = PlaybackFailed;
        return false;
    }
    return m_backEnd->play();
}

void ModuleSoundOutput::freeStream() {
    if (m_backEnd)
        m_backEnd->freeStream();
}

bool ModuleSoundOutput::hasStream() const {
    return m_backEnd && m_backEnd->hasStream();
}

bool ModuleSoundOutput::isPlaying() const {
    return m_backEnd && m_backEnd->isPlaying();
}

// m_error counts only while there is no back-end; once one exists, its own code is returned.
int ModuleSoundOutput::errorCode() const {
    return m_backEnd ? m_backEnd->errorCode() : m_error;
}

void ModuleSoundOutput::shutdown() {
    if (m_backEnd)
        m_backEnd->shutdown();
}

} // namespace varoziz
