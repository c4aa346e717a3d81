#include "platform/core/SaveLeftovers.h"

#include "platform/core/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varoziz {
namespace {

// A writer holds its temporary file for milliseconds; a minute leaves room for a slow disk.
constexpr std::time_t MinimumAge = 60;

bool isTemporaryName(const QString& name, const QString& prefix) {
    const QLatin1String marker(AtomicSave::TemporaryMarker);
    if (!name.startsWith(prefix) || name.size() < prefix.size() + marker.size() + 6)
        return false;
    const QStringView random = QStringView(name).right(6);
    if (QStringView(name).chopped(6).right(marker.size()) != marker)
        return false;
    for (QChar c : random)
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    return true;
}

void removeIfAbandoned(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    const bool abandoned =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_mtime <= std::time(nullptr) - MinimumAge && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (abandoned)
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace

void removeSaveLeftovers(const QString& path) {
    const QFileInfo target(AtomicSave::target(path));
    const QString prefix = QLatin1Char('.') + target.fileName();
    const QDir folder = target.dir();
    // Read with the system's own directory calls: a name filter would compile a pattern and
    // look at every file of the folder, and this runs at every start.
    DIR* entries = ::opendir(QFile::encodeName(folder.path()).constData());
    if (!entries)
        return;
    QStringList names;
    while (const dirent* entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (isTemporaryName(name, prefix))
            names.append(name);
    }
    ::closedir(entries);
    // removeIfAbandoned looks at what each name is, without following a link.
    for (const QString& name : names)
        removeIfAbandoned(folder.filePath(name));
}

} // namespace varoziz
