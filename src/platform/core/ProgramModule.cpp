/*
 * Finds and loads a program module on the first entry() call and keeps the outcome for the rest of
 * the run. load() tries the candidate paths in order and skips those that are not files. It
 * accepts the first one that QLibrary loads and whose interface function returns the expected
 * number. Each other candidate's reason for failing is joined into failure().
 */
#include "platform/core/ProgramModule.h"

#include <QDir>
#include <QFileInfo>

namespace varoziz {

ProgramModule::ProgramModule(QStringList candidates, const char* interfaceSymbol,
                             int interfaceVersion, QString what)
    : m_candidates(std::move(candidates))
    , m_interfaceSymbol(interfaceSymbol)
    , m_interfaceVersion(interfaceVersion)
    , m_what(std::move(what)) {}

QStringList ProgramModule::besideProgram(const QString& programDir, const QString& fileName,
                                         const QString& installedDir) {
    const QDir dir(programDir);
    // For programDir /opt/v/bin, file m.so and installedDir ../lib, the candidates are
    // /opt/v/bin/m.so and then /opt/v/lib/m.so, the second cleaned of its "..".
    return {dir.filePath(fileName),
            QDir::cleanPath(dir.filePath(installedDir + QLatin1Char('/') + fileName))};
}

bool ProgramModule::load() {
    if (m_tried)
        return m_loaded;
    m_tried = true;
    QStringList problems;
    for (const QString& path : m_candidates) {
        // A candidate that is not a file adds no problem text, so an absent build-folder copy goes
        // unmentioned when the installed one fails for its own reason.
        if (!QFileInfo(path).isFile())
            continue;
        m_library.setFileName(path);
        if (!m_library.load()) {
            problems << m_library.errorString();
            continue;
        }
        const auto interfaceOf =
            reinterpret_cast<InterfaceFunction>(m_library.resolve(m_interfaceSymbol));
        if (!interfaceOf || interfaceOf() != m_interfaceVersion) {
            problems << QStringLiteral("%1 is not a %2 of this program").arg(path, m_what);
            continue;
        }
        m_loaded = true;
        return true;
    }
    // Only when no candidate existed at all does the failure list every path tried.
    if (problems.isEmpty())
        problems
            << QStringLiteral("no %1 in %2").arg(m_what, m_candidates.join(QStringLiteral(", ")));
    m_failure = problems.join(QStringLiteral("; "));
    return false;
}

QFunctionPointer ProgramModule::entry(const char* symbol) {
    if (!load())
        return nullptr;
    const QFunctionPointer function = m_library.resolve(symbol);
    // A module that loads but lacks this symbol sets failure() yet stays loaded, so its other
    // entries can still be resolved.
    if (!function)
        m_failure =
            QStringLiteral("%1 is not a %2 of this program").arg(m_library.fileName(), m_what);
    return function;
}

} // namespace varoziz
