/*
 * Opens a file for reading only when it is a regular file within a size cap, and reads it whole.
 * SafeFile does its checks in the constructor. On any failure, fail() records a Problem kind and
 * the text "<path>: <reason>" and closes the descriptor, so readAll() on a failed file returns
 * false at once. readRegularFile joins the two steps for callers that want only the bytes or the
 * error text.
 */
#include "platform/core/SafeFileOpen.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varoziz {
namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString megabytes(qint64 bytes) {
    // Whole megabytes, rounded down: 5,767,168 bytes show as 5.
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

SafeFile::SafeFile(const QString& path, qint64 maxBytes)
    : m_path(path)
    , m_maxBytes(maxBytes) {
    open();
}

void SafeFile::open() {
    const QByteArray native = QFile::encodeName(m_path);
    // What the path leads to is looked at before it is opened, so that opening never touches
    // a device or a pipe; the descriptor is checked again afterwards, in case the path was
    // replaced between the two.
    struct stat before {};
    if (::stat(native.constData(), &before) != 0)
        return failWithErrno(errno);
    if (!S_ISREG(before.st_mode))
        return fail(Problem::NotRegular,
                    QStringLiteral("not a regular file but %1").arg(kindOf(before.st_mode)));
    int fd = -1;
    // O_NONBLOCK keeps the open from waiting if the path has become a pipe since the stat.
    // O_NOCTTY keeps a terminal from becoming the controlling one. The open is retried when a
    // signal interrupts it.
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failWithErrno(errno);
    // The descriptor is stored before fstat, so fail() closes it on every later error.
    m_fd = fd;
    struct stat opened {};
    if (::fstat(m_fd, &opened) != 0)
        return failWithErrno(errno);
    if (!S_ISREG(opened.st_mode))
        return fail(Problem::NotRegular,
                    QStringLiteral("not a regular file but %1").arg(kindOf(opened.st_mode)));
    if (opened.st_size > m_maxBytes)
        return fail(Problem::TooLarge,
                    QStringLiteral("%1 MB, more than the %2 MB such a file can hold")
                        .arg(megabytes(opened.st_size), megabytes(m_maxBytes)));
    // The size of the opened file, not of the path, sets the first buffer size in readAll.
    m_size = opened.st_size;
    // Reads from a regular file never wait on anyone, but a reader given this descriptor
    // should not have to handle EAGAIN.
    const int flags = ::fcntl(m_fd, F_GETFL);
    // If F_GETFL fails, the flags are left as they are and the file stays open.
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
}

SafeFile::~SafeFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Hands the descriptor to the caller, who must close it; the destructor then closes nothing. After
// a failure it returns -1.
int SafeFile::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void SafeFile::failWithErrno(int error) {
    // ENOENT and ENOTDIR mean nothing is at the path, and EACCES and EPERM a lack of rights; any
    // other errno is Problem::Other.
    const Problem problem = error == ENOENT || error == ENOTDIR ? Problem::Missing
                            : error == EACCES || error == EPERM ? Problem::NoAccess
                                                                : Problem::Other;
    fail(problem, systemError(error));
}

void SafeFile::fail(Problem problem, const QString& reason) {
    m_problem = problem;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = QStringLiteral("%1: %2").arg(m_path, reason);
}

bool SafeFile::readAll(QByteArray& bytes) {
    if (m_fd < 0)
        return false;
    // One byte more than the cap is asked for, to notice a file that grew past it.
    QByteArray buffer(m_size + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // A 10-byte file starts with an 11-byte buffer; reads of 10 and then 0 end without growth.
        // A full buffer past the cap fails the read. Otherwise the buffer grows to twice its size
        // plus 4096, at most maxBytes + 1.
        if (total == buffer.size()) {
            if (total > m_maxBytes) {
                fail(
                    Problem::TooLarge,
                    QStringLiteral("grew past %1 MB while it was read").arg(megabytes(m_maxBytes)));
                return false;
            }
            buffer.resize(std::min(total * 2 + 4096, m_maxBytes + 1));
        }
        const ssize_t got =
            ::read(m_fd, buffer.data() + total, static_cast<std::size_t>(buffer.size() - total));
        // An interrupted read is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failWithErrno(errno);
            return false;
        }
        if (got == 0)
            break;
        total += got;
    }
    // Cuts off the spare byte and any unused growth.
    buffer.truncate(total);
    bytes = std::move(buffer);
    return true;
}

// The SafeFile is destroyed on return, so its descriptor is closed whether or not the read
// succeeded.
QString readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    SafeFile file(path, maxBytes);
    if (!file.readAll(bytes))
        return file.error();
    return {};
}

} // namespace varoziz
