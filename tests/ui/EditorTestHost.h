/*
 * A fake EditorHost for the editor tests. It backs the task list with a real ReminderStore file in
 * a temporary folder, keeps the list view as plain Row values, and fixes a manual clock at 5
 * January 2015, 09:30. Saves and resets are counted, and failures are shown through the scripted
 * message boxes. Tests set fields such as failWrites, selectedRow and translations directly, then
 * read back rows, saves and fileLines().
 */
#pragma once

#include "support/ModalDialogs.h"

#include "editor/ChooseDaysForm.h"
#include "editor/EditorHost.h"
#include "editor/NewTaskForm.h"
#include "platform/core/Clock.h"
#include "platform/core/SoundPlayer.h"
#include "store/DateTimeValue.h"
#include "store/RegionalFormat.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"
#include "support/FakeSoundOutput.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace varoziz::test {

// Waits for a condition the way QTRY_VERIFY does, reporting to gtest.
#define EXPECT_EVENTUALLY(condition)                                                               \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000)) << #condition

// Stands in for the main window: a real task file in a temporary folder, the list rows as
// plain data, a clock that stands still and scripted message boxes.
class EditorTestHost final : public EditorHost {
public:
    struct Row {
        QString caption, nextRun, type, active;
        bool operator==(const Row&) const = default;
    };

    // Members are built in declaration order, not the order written here. That is why dir exists
    // before store builds its path from it, and why sound and messageBoxes exist before player
    // takes them. Moving the fields around would break this.
    EditorTestHost()
        : format(QLocale(QLocale::English, QLocale::UnitedKingdom))
        , player(sound, messageBoxes)
        , store(dir.filePath(QStringLiteral("tasklist.dat"))) {
        setNow(QDate(2015, 1, 5), QTime(9, 30));
    }

    void setNow(const QDate& date, const QTime& time) {
        clockValue.set(DateTimeValue::fromDateTime(date, time));
    }

    const Clock& clock() const override { return clockValue; }
    MessageBoxes& messages() override { return messageBoxes; }
    const RegionalFormat& regionalFormat() const override { return format; }
    Settings& settings() override { return settingsValues; }
    SoundPlayer& soundPlayer() override { return player; }
    // An empty map, or a text with no entry, falls back to the text itself, so the editor shows
    // its English wording.
    QString translate(const QString& text) const override { return translations.value(text, text); }
    TaskList& taskList() override { return store.list(); }
    // The call is counted even when the write fails. With failWrites set the store is skipped, so
    // the file on disk is untouched and "disk full" goes to the message boxes.
    bool SaveTaskFile() override {
        ++saves;
        return report(failWrites ? TaskFile::Result{QStringLiteral("disk full")}
                                 : store.SaveTaskFile());
    }
    bool ResetTaskFile() override {
        ++resets;
        return report(failWrites ? TaskFile::Result{QStringLiteral("disk full")}
                                 : store.ResetTaskFile());
    }
    // The selected row is mapped to a record by its caption. No selection, or an index past the
    // rows, gives -1.
    int selectedRecordPosition() override {
        if (selectedRow < 0 || selectedRow >= rows.size())
            return -1;
        return store.list().findRecord(rows.at(selectedRow).caption);
    }
    bool removePlaceholderRow() override {
        // Only a placeholder in the first row is removed; otherwise nothing changes and false is
        // returned.
        if (rows.isEmpty() || rows.first().caption != QStringLiteral("No reminders scheduled"))
            return false;
        rows.removeFirst();
        return true;
    }
    void LVAddItem(const QString& name, const QString& nextEvent, const QString& eventType,
                   const QString& active) override {
        // The next run arrives with a leading marker character, which the row drops: "*05/01/2015
        // 09:30" is stored as "05/01/2015 09:30". Only "False" shows as "No"; any other value
        // shows as "Yes".
        rows.append(
            {name, nextEvent.mid(1), eventType,
             active == QStringLiteral("False") ? QStringLiteral("No") : QStringLiteral("Yes")});
    }
    void ListViewModify(int idx, const QString& cap, const QString& sub0, const QString& sub1,
                        const QString& sub2) override {
        // The whole row is replaced, and the selection is dropped as a list view would drop it.
        rows[idx] = {cap, sub0, sub1, sub2};
        selectedRow = -1;
    }
    void clearListSelection() override { selectedRow = -1; }

    // A stored reminder with its row, as start-up would show it.
    void addReminder(const QStringList& record) {
        // Record lines are read by position: 1 is the caption, 3 the marked next run, 4 the type,
        // and 6 the active flag, where "0" shows as "No".
        for (const QString& line : record)
            store.list().append(line);
        rows.append(
            {record.at(1), record.at(3).mid(1), record.at(4),
             record.at(6) == QStringLiteral("0") ? QStringLiteral("No") : QStringLiteral("Yes")});
        // The file is saved so that it matches the list before the editor runs. On failure,
        // ASSERT_TRUE returns from this helper only.
        ASSERT_TRUE(store.SaveTaskFile().ok());
    }
    void addPlaceholder() {
        rows.append({QStringLiteral("No reminders scheduled"), QStringLiteral("-"),
                     QStringLiteral("-"), QStringLiteral("-")});
    }
    QStringList fileLines() const {
        QStringList lines;
        // The file is read from disk, not from the in-memory list, so this shows what a save
        // really wrote.
        EXPECT_TRUE(TaskFile::load(store.path(), lines).ok());
        return lines;
    }
    QString nextRunText(const QDate& date, const QTime& time) const {
        // The host's UK English format is used, so expected next-run texts match what the store
        // writes.
        return format.formatDateTime(DateTimeValue::fromDateTime(date, time));
    }

    QTemporaryDir dir;
    ManualClock clockValue;
    ScriptedMessageBoxes messageBoxes;
    RegionalFormat format;
    Settings settingsValues;
    FakeSoundOutput sound;
    SoundPlayer player;
    ReminderStore store;
    QMap<QString, QString> translations;
    QList<Row> rows;
    // -1 means no row is selected.
    int selectedRow = -1;
    bool failWrites = false;
    int saves = 0;
    int resets = 0;

private:
    // Every failing write shows its error text exactly once before false is returned.
    bool report(const TaskFile::Result& result) {
        if (!result.ok())
            messageBoxes.error(result.error);
        return result.ok();
    }
};

} // namespace varoziz::test
