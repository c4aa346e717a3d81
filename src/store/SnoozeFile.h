#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace varoziz {

// What a snooze remembers of a reminder: the run it postponed (the slot), which the next
// "Repeat" counts from, the moment it was put off to, and how often it has been put off.
struct SnoozeSlot {
    double slot = 0.0;
    // The run this snooze replaced in the task file: the slot, or the previous snooze's run.
    double before = 0.0;
    // The next run the snooze wrote into the task file. The slot counts only while the
    // reminder's stored run is still this moment, so a task file and a snooze file saved at
    // different moments (a kill between the two saves) never mix.
    double snoozedTo = 0.0;
    int count = 0;

    friend bool operator==(const SnoozeSlot&, const SnoozeSlot&) = default;
};

// The snooze file beside the task file: plain UTF-8 text, one line a snoozed reminder (the
// slot, the run replaced, the moment snoozed to, the count and the name, separated by tabs),
// so the task file keeps its format. Moments are written as calendar dates and times of day, not in
// the regional form, so a change of regional settings cannot misread them.
namespace SnoozeFile {

inline constexpr char FileName[] = "snoozes.dat";

// The snooze file of the task file at taskFilePath.
QString pathBeside(const QString& taskFilePath);

QByteArray encode(const QMap<QString, SnoozeSlot>& slots);
// Lines that cannot be read are passed over: a lost slot only makes Repeat count from the
// snoozed run.
QMap<QString, SnoozeSlot> decode(const QByteArray& bytes);

// Reads the file; a missing or unreadable one holds no slot.
QMap<QString, SnoozeSlot> load(const QString& path);
// Replaces the file atomically, or removes it when there is no slot. Returns the error text,
// empty on success.
QString save(const QString& path, const QMap<QString, SnoozeSlot>& slots);

} // namespace SnoozeFile
} // namespace varoziz
