#pragma once

#include <QString>

namespace varoziz {

// Where the program keeps the person's files. The data folder holds the task file, the
// settings file and the "sounds" folder.
class DataFolders final {
public:
    // $XDG_DATA_HOME/Ruvidez-Uver, or ~/.local/share/Ruvidez-Uver when the variable is unset.
    static QString dataDir();
    // $XDG_CONFIG_HOME, or ~/.config.
    static QString configHome();
    // $XDG_RUNTIME_DIR when it is usable, otherwise the temporary folder.
    static QString runtimeDir();

    // Creates the data folder and its "sounds" folder when missing; returns an error text
    // (empty on success).
    static QString ensureDataDir(const QString& dataDir);

    static QString taskFilePath(const QString& dataDir);
    static QString settingsFilePath(const QString& dataDir);
    static QString soundsDir(const QString& dataDir);
};

} // namespace varoziz
