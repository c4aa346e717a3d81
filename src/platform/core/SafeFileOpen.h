#pragma once

#include <QByteArray>
#include <QString>

namespace varoziz {

// Opens a file the program reads whole (the task file, the settings file, a sound) without
// letting the path decide how long that takes or how much memory it costs. Only a regular
// file is opened, and only when it is no larger than the cap: a named pipe would block the
// open until a writer appears, a device such as /dev/zero never ends, and a sparse file can
// claim gigabytes it does not hold. A symbolic link is followed when it leads to a regular
// file. Nothing is ever created, changed or removed.
class SafeFile final {
public:
    // Opens path for reading. On failure isOpen() is false and error() says why, with the
    // path in front.
    SafeFile(const QString& path, qint64 maxBytes);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // What kept the file from being opened or read, for callers that answer each case.
    enum class Problem { None, Missing, NoAccess, NotRegular, TooLarge, Other };

    bool isOpen() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }
    Problem problem() const { return m_problem; }
    // The size the file had when it was opened.
    qint64 size() const { return m_size; }
    // The open descriptor (blocking reads), still owned by this object.
    int descriptor() const { return m_fd; }
    // Hands the descriptor over to the caller, who then closes it.
    int release();

    // Reads the whole file; false (with error()) when reading fails or the file grew past
    // the cap meanwhile.
    bool readAll(QByteArray& bytes);

private:
    void open();
    void fail(Problem problem, const QString& reason);
    void failWithErrno(int error);

    QString m_path;
    qint64 m_maxBytes = 0;
    int m_fd = -1;
    qint64 m_size = 0;
    QString m_error;
    Problem m_problem = Problem::None;
};

// Reads a whole regular file of at most maxBytes; returns an error text (empty on success).
QString readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

} // namespace varoziz
