#pragma once

#include <QString>

namespace varoziz::SoundChoice {

// The files the sound chooser lists, as its filter.
QString filterText();
// Whether a file name ends in the extension of a kind of sound the program plays. The
// extension is compared as written: "BELL.WAV" is refused, as it always was.
bool hasSoundExtension(const QString& fileName);
// Whether folder holds a file the chooser would list.
bool holdsSounds(const QString& folder);

// The folders the chooser may start in, best first.
struct Folders {
    // The folder of the sound last chosen; at first the sounds folder of the data folder. The
    // editor takes it from the settings when the chooser opens.
    QString last;
    // The sounds that come with the program.
    QString bundled;
    // The person's music folder.
    QString music;
    // The desktop's own sounds.
    QString system;

    // The folders of this computer, all but the last.
    static Folders standard();
};

// The first of last and bundled that holds sounds, else the first of music and system that
// exists, else the home folder. A folder without sounds is no help to start in, but a music
// folder is where a person keeps sounds even while it holds only folders.
QString startFolder(const Folders& folders);

// The folder of the sounds that come with the program: "sounds" beside the executable (a
// build), else share/varoziz/sounds beside its bin folder (an installed program).
QString bundledFolder();

} // namespace varoziz::SoundChoice
