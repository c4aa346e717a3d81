#include "platform/core/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varoziz::AtomicSave {
namespace {

QString describe(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// A temporary file holding the new content, flushed to the disk and locked, that is removed
// again unless it was given its final name.
//
// Where the file system allows, the content is first written to a file without a name, which
// is linked under the temporary name only once it is complete and on the disk: a kill while
// writing then leaves nothing behind, and whatever is left is a complete new file that only
// missed its rename.
class TemporaryFile final {
public:
    explicit TemporaryFile(const QString& target)
        : m_folder(QFile::encodeName(QFileInfo(target).absolutePath()))
        , m_prefix(QFile::encodeName(QLatin1Char('.') + QFileInfo(target).fileName() +
                                     QLatin1String(TemporaryMarker))) {}
    ~TemporaryFile() {
        if (m_fd < 0)
            return;
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        ::close(m_fd);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes and flushes bytes under the temporary name; false with error() set on failure.
    bool write(const QByteArray& bytes) {
        m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX);
            if (!writeAll(bytes))
                return false;
            if (linkUnderTemporaryName())
                return true;
            // No hard links here, or no /proc: the named way below.
            ::close(m_fd);
            m_fd = -1;
        }
        m_name = m_folder + '/' + m_prefix + "XXXXXX";
        // mkostemp creates the file with mode 0600, readable by its owner only.
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            m_name.clear();
            return false;
        }
        ::flock(m_fd, LOCK_EX);
        return writeAll(bytes);
    }

    const char* name() const { return m_name.constData(); }
    int error() const { return m_error; }
    // The content now lives under another name: nothing is removed at the end, and the
    // lock goes with the descriptor.
    void keep() {
        ::close(m_fd);
        m_fd = -1;
    }

private:
    bool writeAll(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t done = ::write(m_fd, data, static_cast<std::size_t>(left));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0) {
                m_error = done < 0 ? errno : ENOSPC;
                return false;
            }
            data += done;
            left -= done;
        }
        if (::fsync(m_fd) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    bool linkUnderTemporaryName() {
        static constexpr char Letters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = m_folder + '/' + m_prefix;
            for (int i = 0; i < 6; ++i)
                name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    QByteArray m_folder;
    QByteArray m_prefix;
    QByteArray m_name;
    int m_fd = -1;
    int m_error = 0;
};

// The rename is on the disk only once the folder is.
void syncFolder(const QString& file) {
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString target(const QString& path) {
    // Followed like the system follows them, up to the same depth.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

QString replace(const QString& path, const QByteArray& bytes) {
    const QString final = target(path);
    TemporaryFile temporary(final);
    if (!temporary.write(bytes))
        return describe(path, temporary.error());
    if (::rename(temporary.name(), QFile::encodeName(final).constData()) != 0)
        return describe(path, errno);
    temporary.keep();
    syncFolder(final);
    return {};
}

Created createNew(const QString& path, const QByteArray& bytes, QString* error) {
    TemporaryFile temporary(path);
    const QByteArray name = QFile::encodeName(path);
    if (temporary.write(bytes)) {
        // A hard link, unlike a rename, fails when the name is taken.
        if (::link(temporary.name(), name.constData()) == 0) {
            syncFolder(path);
            return Created::Yes;
        }
        if (errno == EEXIST)
            return Created::NameTaken;
        // Some file systems have no hard links: an exclusive create does the same, though a
        // crash while writing could then leave a partial copy.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST)
                return Created::NameTaken;
            if (fd >= 0) {
                const bool written =
                    ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                        bytes.size() &&
                    ::fsync(fd) == 0;
                const int writeError = errno;
                ::close(fd);
                if (written)
                    return Created::Yes;
                ::unlink(name.constData());
                errno = writeError;
            }
        }
    }
    if (error)
        *error = describe(path, temporary.error() ? temporary.error() : errno);
    return Created::Failed;
}

} // namespace varoziz::AtomicSave
