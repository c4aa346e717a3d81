#pragma once

#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace varoziz::test {

// A private home for one or more copies of the real program.
class ProgramHome {
public:
    ProgramHome() {
        for (const char* sub : {"home", "data", "config", "runtime"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data/Ruvidez-Uver")); }
    QString taskFile() const { return dataDir() + QStringLiteral("/tasklist.dat"); }
    QString settingsFile() const { return dataDir() + QStringLiteral("/Varoziz.ini"); }

    // An environment variable for the copies started from now on, e.g. the locale.
    void setVariable(const QString& name, const QString& value) { m_variables[name] = value; }

    // Runs the copies in the British regional format, in which nextRunText writes, so a test
    // can place reminders at moments around now.
    void useBritishFormat() {
        setVariable(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
        setVariable(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    }
    QString nextRunText(const QDateTime& moment) const {
        static const RegionalFormat british(QLocale(QStringLiteral("en_GB")));
        return british.formatDateTime(DateTimeValue::fromDateTime(moment.date(), moment.time()));
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    void start(QProcess& process) const {
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VAROZIZ_EXECUTABLE), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The program is up once it listens for other copies.
    bool waitUntilListening(int timeoutMs = 20000) const {
        const QString socket = m_dir.filePath(QStringLiteral("runtime/DadoderAvuve.socket"));
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (QFile::exists(socket))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void writeTaskFile(const QByteArray& stored) const {
        QDir().mkpath(dataDir());
        QFile f(taskFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QMap<QString, QString> m_variables;
};

// Ends the program the way a session end would and waits for it.
inline void terminate(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace varoziz::test
