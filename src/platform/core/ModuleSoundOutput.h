#pragma once

#include "platform/core/ProgramModule.h"
#include "platform/core/SoundOutput.h"

#include <QStringList>

#include <memory>

namespace varoziz {

// A sound output whose back-end lives in a separately loaded module. Nothing is loaded until
// the library's version is asked for or the output is started, so a program that plays no
// sound never maps the audio libraries. Without a usable module every request fails with its
// own error code and nothing crashes.
class ModuleSoundOutput final : public SoundOutput {
public:
    // candidates: paths of the module file, tried in order. libraryName: the name shown to
    // the person until the module can say its own.
    ModuleSoundOutput(QStringList candidates, QString libraryName, int idleCloseDelayMs = 1000);
    ~ModuleSoundOutput() override;
    ModuleSoundOutput(const ModuleSoundOutput&) = delete;
    ModuleSoundOutput& operator=(const ModuleSoundOutput&) = delete;

    QString libraryName() const override;
    bool versionSupported() const override;
    bool init() override;
    bool createStream(const QString& path, bool loop) override;
    bool play() override;
    void freeStream() override;
    bool hasStream() const override;
    bool isPlaying() const override;
    int errorCode() const override;
    void shutdown() override;

    // Whether a module has been loaded (it stays loaded for the rest of the run).
    bool loaded() const { return m_backEnd != nullptr; }

private:
    // Loads the module on first need; false when none of the candidates gives a back-end.
    bool load() const;

    QString m_libraryName;
    int m_idleCloseDelayMs = 1000;
    mutable ProgramModule m_module;
    mutable std::unique_ptr<SoundOutput> m_backEnd;
    mutable bool m_tried = false;
    int m_error = 0;
};

} // namespace varoziz
