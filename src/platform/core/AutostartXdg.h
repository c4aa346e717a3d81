#pragma once

#include "platform/core/Autostart.h"

namespace varoziz {

// Start with the desktop session through an XDG autostart entry: a desktop entry file named
// after the program in "$XDG_CONFIG_HOME/autostart", which session managers start at login.
class XdgAutostart final : public Autostart {
public:
    explicit XdgAutostart(QString autostartDir)
        : m_dir(std::move(autostartDir)) {}

    // "$XDG_CONFIG_HOME/autostart", or "~/.config/autostart".
    static QString defaultDir();

    bool registerProgram(const QString& name, const QString& executablePath,
                         const QStringList& arguments = {}) override;
    RemoveResult unregisterProgram(const QString& name) override;

    QString entryPath(const QString& name) const;

    // The desktop entry that starts executablePath (an absolute path) with arguments.
    static QString desktopEntry(const QString& name, const QString& executablePath,
                                const QStringList& arguments = {});
    // The value of an Exec key that runs exactly this program path with these arguments: each
    // quoted when it holds characters the launcher would otherwise split or expand, then the
    // whole escaped as a string value.
    static QString execValue(const QString& executablePath, const QStringList& arguments = {});

private:
    QString m_dir;
};

} // namespace varoziz
