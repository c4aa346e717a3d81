#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace varoziz {

// A module of the program's own (the audio back-end, the calendar format), loaded on first
// need so a run that never uses it never maps the libraries under it. The first candidate file
// that loads and answers the interface number this build expects is used; it stays loaded for
// the rest of the run. The number guards against a module left from another version, whose
// classes might be laid out differently.
class ProgramModule {
public:
    // The function every module exports that returns its interface number.
    using InterfaceFunction = int (*)();

    // candidates: paths of the module file, tried in order. interfaceSymbol: the C name of a
    // function of the module that returns its interface number. what: the kind of module, for
    // the failure text ("sound module").
    ProgramModule(QStringList candidates, const char* interfaceSymbol, int interfaceVersion,
                  QString what);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // Where a module called fileName sits for a program in programDir: beside the program
    // (a build folder), then in installedDir relative to it (an installed program).
    static QStringList besideProgram(const QString& programDir, const QString& fileName,
                                     const QString& installedDir);

    // The entry point called symbol, loading the module on the first call; nullptr when no
    // candidate gives a module of this version with it, and failure() says why.
    QFunctionPointer entry(const char* symbol);
    // Why no module is there, in English, naming the files tried; empty while none failed.
    QString failure() const { return m_failure; }

private:
    bool load();

    QStringList m_candidates;
    const char* m_interfaceSymbol;
    int m_interfaceVersion;
    QString m_what;
    QLibrary m_library;
    bool m_tried = false;
    bool m_loaded = false;
    QString m_failure;
};

} // namespace varoziz
