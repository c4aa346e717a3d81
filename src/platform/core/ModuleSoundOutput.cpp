#include "platform/core/ModuleSoundOutput.h"

#include "platform/core/SoundErrorCode.h"
#include "platform/core/SoundModule.h"

#include <QDir>
#include <QFileInfo>

namespace varoziz {

ModuleSoundOutput::ModuleSoundOutput(QStringList candidates, QString libraryName,
                                     int idleCloseDelayMs)
    : m_candidates(std::move(candidates))
    , m_libraryName(std::move(libraryName))
    , m_idleCloseDelayMs(idleCloseDelayMs) {}

// The back-end's code lives in the module, which is never unloaded: the output is destroyed
// while its code is still mapped.
ModuleSoundOutput::~ModuleSoundOutput() = default;

QStringList ModuleSoundOutput::besideProgram(const QString& programDir, const QString& fileName,
                                             const QString& installedDir) {
    const QDir dir(programDir);
    return {dir.filePath(fileName),
            QDir::cleanPath(dir.filePath(installedDir + QLatin1Char('/') + fileName))};
}

bool ModuleSoundOutput::load() const {
    if (m_tried)
        return m_backEnd != nullptr;
    m_tried = true;
    QStringList problems;
    for (const QString& path : m_candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        m_library.setFileName(path);
        if (!m_library.load()) {
            problems << m_library.errorString();
            continue;
        }
        const auto interfaceOf = reinterpret_cast<sound_module::InterfaceFunction>(
            m_library.resolve(sound_module::InterfaceSymbol));
        const auto create = reinterpret_cast<sound_module::CreateFunction>(
            m_library.resolve(sound_module::CreateSymbol));
        if (!interfaceOf || !create || interfaceOf() != sound_module::InterfaceVersion) {
            problems << QStringLiteral("%1 is not a sound module of this program").arg(path);
            continue;
        }
        m_backEnd.reset(create(m_idleCloseDelayMs));
        if (m_backEnd)
            return true;
    }
    if (problems.isEmpty())
        problems
            << QStringLiteral("no sound module in %1").arg(m_candidates.join(QStringLiteral(", ")));
    qWarning("Varoziz: sound is off: %s", qPrintable(problems.join(QStringLiteral("; "))));
    return false;
}

QString ModuleSoundOutput::libraryName() const {
    return m_backEnd ? m_backEnd->libraryName() : m_libraryName;
}

bool ModuleSoundOutput::versionSupported() const {
    // Without a module there is no library of a wrong version: starting the output then
    // reports the missing module instead.
    return !load() || m_backEnd->versionSupported();
}

bool ModuleSoundOutput::init() {
    if (!load()) {
        m_error = SoundModuleMissing;
        return false;
    }
    return m_backEnd->init();
}

bool ModuleSoundOutput::createStream(const QString& path, bool loop) {
    if (!m_backEnd) {
        m_error = m_tried ? SoundModuleMissing : NotInitialised;
        return false;
    }
    return m_backEnd->createStream(path, loop);
}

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

int ModuleSoundOutput::errorCode() const {
    return m_backEnd ? m_backEnd->errorCode() : m_error;
}

void ModuleSoundOutput::shutdown() {
    if (m_backEnd)
        m_backEnd->shutdown();
}

} // namespace varoziz
