#pragma once

#include "editor/SoundChoice.h"
#include "store/ReminderStore.h"

#include <QString>

#include <functional>

namespace varoziz {

class Clock;
class MessageBoxes;
class SoundPlayer;
struct Settings;

// What the reminder editor is given by the window that opens it. The editor never sees the
// main window: it reads and changes the reminder through the store, and the list follows the
// store by itself.
struct EditorContext {
    ReminderStore& store;
    const Clock& clock;
    MessageBoxes& messages;
    // Read for Clock24 and SoundDir; SoundDir is written when a sound has been chosen.
    Settings& settings;
    // Previews in the sound dialog go through the one player of the program.
    SoundPlayer& sound;
    // The text in the person's language; none leaves texts as written.
    std::function<QString(const QString&)> translate{};
    // Where the sound chooser may start besides the folder of the last sound chosen.
    SoundChoice::Folders soundFolders = SoundChoice::Folders::standard();
};

} // namespace varoziz
