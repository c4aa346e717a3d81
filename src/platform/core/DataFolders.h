#pragma once

#include <QString>

namespace varoziz {

// Where the program keeps the person's files. The data folder holds the task file, the
// settings file and the "sounds" folder.
class DataFolders final {
public:
    // A folder for the program's lock and socket, or why there is none.
    struct RuntimeFolder {
        QString path;
        QString error; // empty when path can be used
    };

    // $XDG_DATA_HOME/Ruvidez-Uver, or ~/.local/share/Ruvidez-Uver when the variable is unset.
    static QString dataDir();
    // $XDG_CONFIG_HOME, or ~/.config.
    static QString configHome();
    // $XDG_RUNTIME_DIR when it is usable, otherwise "varoziz-<user id>" in the temporary folder,
    // made private to this user (see ensurePrivateFolder). A name shared by every user would
    // let one person's copy keep everybody else's from starting.
    static RuntimeFolder runtimeDir();

    // Creates path with mode 0700 when missing, then checks that it is a real folder (not a
    // link), owned by this user and not writable by anyone else; returns why not, or empty.
    static QString ensurePrivateFolder(const QString& path);

    // Creates the data folder and its "sounds" folder when missing, with every folder it
    // creates readable by this user only; returns an error text (empty on success).
    static QString ensureDataDir(const QString& dataDir);

    static QString taskFilePath(const QString& dataDir);
    static QString settingsFilePath(const QString& dataDir);
    static QString soundsDir(const QString& dataDir);
};

} // namespace varoziz
