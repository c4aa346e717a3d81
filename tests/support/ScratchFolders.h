/*
 * The constructor saves the four variables before changing any of them. It then creates home,
 * data, config and runtime under a fresh temporary folder and points each variable at its
 * subfolder. The destructor writes each saved value back, or unsets a variable that was unset
 * before. Because the environment is shared by the whole process, overlapping objects only restore
 * correctly when destroyed in reverse order. The folder itself goes when m_dir is destroyed, after
 * the variables are restored.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace varoziz::test {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object and
// restores the previous values afterwards.
class ScratchFolders final {
public:
    ScratchFolders() {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            m_saved[name] = qgetenv(name);
        const QString root = m_dir.path();
        for (const char* sub : {"home", "data", "config", "runtime"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    }
    ~ScratchFolders() {
        for (const auto& [name, value] : m_saved) {
            // qgetenv gives a null array for an unset variable, so those are unset again rather
            // than set empty.
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    QString root() const { return m_dir.path(); }
    // This subfolder of data is not created by the constructor; it only exists once something
    // writes there.
    QString dataDir() const { return m_dir.path() + QStringLiteral("/data/Ruvidez-Uver"); }
    QString runtimeDir() const { return m_dir.path() + QStringLiteral("/runtime"); }

private:
    QTemporaryDir m_dir;
    std::map<std::string, QByteArray> m_saved;
};

} // namespace varoziz::test
