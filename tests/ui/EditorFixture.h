#pragma once

#include "support/ModalDialogs.h"

#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "editor/ChooseDaysForm.h"
#include "editor/NewTaskForm.h"
#include "platform/core/Clock.h"
#include "platform/core/SoundPlayer.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"
#include "support/FakeSoundOutput.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace varoziz::test {

// Waits for a condition the way QTRY_VERIFY does, reporting to gtest.
#define EXPECT_EVENTUALLY(condition)                                                               \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000)) << #condition

// Keeps a picture of a window for a person to look at, when VAROZIZ_SCREENSHOT_DIR names a folder.
inline void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("VAROZIZ_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name));
}

// The editor as the main window opens it: a real store on a task file in a temporary folder,
// a clock that stands still, scripted message boxes and a silent sound player.
class EditorFixture final {
public:
    // The regional settings decide the date texts and the first day of the week.
    explicit EditorFixture(const QLocale& region = QLocale(QLocale::English,
                                                           QLocale::UnitedKingdom))
        : format(region)
        , player(sound, messageBoxes)
        , store(dataDir() + QStringLiteral("/tasklist.dat"), format) {
        QDir().mkpath(dataDir());
        setNow(QDate(2015, 1, 5), QTime(9, 30));
    }

    void setNow(const QDate& date, const QTime& time) {
        clockValue.set(DateTimeValue::fromDateTime(date, time));
    }

    EditorContext context() {
        return EditorContext{
            .store = store,
            .clock = clockValue,
            .messages = messageBoxes,
            .settings = settingsValues,
            .sound = player,
            .translate = [this](const QString& text) { return translations.value(text, text); },
            .soundFolders = soundFolders,
        };
    }

    // Opens the editor for a new reminder (0) or for a stored one, and shows it.
    TNewTaskForm& open(ReminderId reminder = 0, bool clock24 = false) {
        settingsValues.Clock24 = clock24;
        editor = std::make_unique<TNewTaskForm>(context(), reminder);
        editor->show();
        return *editor;
    }
    TNewTaskForm& create(bool clock24 = false) { return open(0, clock24); }
    // Stores a reminder given as its eight lines, as a task file read at start-up would, and
    // opens the editor on it.
    TNewTaskForm& modify(const QStringList& record, bool clock24 = false) {
        return open(addReminder(record), clock24);
    }

    // Adds a reminder to the task file as its eight lines and reads the file again, as a
    // start would. Returns the reminder's id.
    ReminderId addReminder(const QStringList& record) {
        QStringList lines = store.fileLines();
        lines.append(record);
        EXPECT_TRUE(TaskFile::save(store.path(), lines).ok());
        EXPECT_TRUE(store.loadAtStartup().ok());
        return store.isEmpty() ? 0 : store.idAt(store.count() - 1);
    }

    // While set, every write of the task file fails: its folder is gone.
    void failWrites(bool fail) {
        const QString away = dir.filePath(QStringLiteral("away"));
        ASSERT_TRUE(fail ? QDir().rename(dataDir(), away) : QDir().rename(away, dataDir()));
    }

    QStringList fileLines() const {
        QStringList lines;
        EXPECT_TRUE(TaskFile::load(store.path(), lines).ok());
        return lines;
    }
    // The record Save wrote last, as its eight lines in the file.
    QStringList lastRecord() const {
        const QStringList lines = fileLines();
        return lines.mid(lines.size() - 8);
    }
    QString nextRunText(const QDate& date, const QTime& time) const {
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
    SoundChoice::Folders soundFolders = SoundChoice::Folders::standard();
    std::unique_ptr<TNewTaskForm> editor;

private:
    QString dataDir() const { return dir.filePath(QStringLiteral("data")); }
};

} // namespace varoziz::test
