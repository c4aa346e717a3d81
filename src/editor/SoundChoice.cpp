/*
 * Decides which files the sound chooser lists and which folder it opens in. hasSoundExtension
 * matches the text from the last dot against a fixed list, and holdsSounds applies it to a
 * folder's readable files. startFolder tries the Folders fields in order: the first two must hold
 * sounds, the last two need only exist, and the home folder comes last.
 */
#include "editor/SoundChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace varoziz::SoundChoice {
namespace {

// What the sound module plays: WAV, MP3, Ogg Vorbis (also as .oga) and FLAC.
constexpr std::array<const char*, 5> Extensions = {".wav", ".mp3", ".ogg", ".oga", ".flac"};

bool isDir(const QString& folder) {
    // An empty path counts as no folder, so an unset field of Folders is passed over.
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

QString filterText() {
    return QStringLiteral("Sound files (*.wav *.mp3 *.ogg *.oga *.flac)");
}

bool hasSoundExtension(const QString& fileName) {
    // From the last dot: "a.b.wav" gives ".wav". A name without a dot is refused, and one ending
    // in "." gives ".", which matches nothing.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    for (const char* known : Extensions) {
        if (extension == QLatin1String(known))
            return true;
    }
    return false;
}

bool holdsSounds(const QString& folder) {
    if (!isDir(folder))
        return false;
    // Lists only the folder's own files, not those in subfolders, and stops at the first match.
    QDirIterator files(folder, QDir::Files | QDir::Readable);
    while (files.hasNext()) {
        if (hasSoundExtension(files.nextFileInfo().fileName()))
            return true;
    }
    return false;
}

Folders Folders::standard() {
    return Folders{
        .last = {},
        .bundled = bundledFolder(),
        .music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
        .system = QStringLiteral("/usr/share/sounds"),
    };
}

QString startFolder(const Folders& folders) {
    for (const QString& folder : {folders.last, folders.bundled}) {
        if (holdsSounds(folder))
            return folder;
    }
    for (const QString& folder : {folders.music, folders.system}) {
        if (isDir(folder))
            return folder;
    }
    return QDir::homePath();
}

QString bundledFolder() {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString beside = appDir + QStringLiteral("/sounds");
    if (QFileInfo(beside).isDir())
        return beside;
    // cleanPath folds the "..": "/opt/x/bin" becomes "/opt/x/share/varoziz/sounds".
    return QDir::cleanPath(appDir + QStringLiteral("/../share/varoziz/sounds"));
}

} // namespace varoziz::SoundChoice
