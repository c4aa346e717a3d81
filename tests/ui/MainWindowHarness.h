#pragma once

#include "calendar/DateTimeValue.h"
#include "platform/core/Clock.h"
#include "platform/core/DataFolders.h"
#include "shell/DueCheck.h"
#include "shell/MainWindow.h"
#include "store/TaskFile.h"
#include "support/QtPrinters.h"
#include "support/ScratchFolders.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TestRecords.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <optional>

namespace varoziz::test {

// A scratch data folder, filled in code, and real main windows started on it with a manual
// clock, scripted message boxes and the regional format of a named locale.
class MainWindowHarness final {
public:
    explicit MainWindowHarness(const char* localeName = "en_GB")
        : format(QLocale(QString::fromLatin1(localeName))) {
        QDir().mkpath(folders.dataDir());
    }

    static double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return DateTimeValue::fromDateTime(QDate(y, m, d), QTime(h, mi, s));
    }
    // The next-run text a record written under this locale holds.
    QString nextRun(int y, int m, int d, int h = 0, int mi = 0) const {
        return format.formatDateTime(at(y, m, d, h, mi));
    }

    QString taskFile() const { return DataFolders::taskFilePath(folders.dataDir()); }
    QString settingsFile() const { return DataFolders::settingsFilePath(folders.dataDir()); }

    bool writeTasks(const QStringList& lines) const {
        return TaskFile::save(taskFile(), lines).ok();
    }
    QStringList readTasks() const {
        QStringList lines;
        TaskFile::load(taskFile(), lines);
        return lines;
    }
    bool writeSettings(const QByteArray& ini) const {
        QFile f(settingsFile());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ini) == ini.size();
    }

    // The person chose the 12-hour clock in Options, whatever the region's own clock.
    bool chooseTwelveHourClock() const { return writeSettings("[Options]\n24HourClock=0\n"); }

    std::unique_ptr<TForm1> start() {
        MainWindowServices services{&clock, &messages, folders.dataDir(), format, sound, localeDir};
        services.webAddresses = webAddresses;
        services.notifier = notifier;
        services.readAfterShowingFrom = readAfterShowingFrom;
        return std::make_unique<TForm1>(std::move(services));
    }

    ScratchFolders folders;
    ManualClock clock{at(2015, 1, 1, 8, 0)};
    ScriptedMessageBoxes messages;
    RegionalFormat format;
    // The audio library the windows are started with; none gives a silent one.
    SoundOutput* sound = nullptr;
    // Where the message catalogues are; empty means the program's own place.
    QString localeDir;
    // The desktop's notifications; none shows the message window alone.
    DesktopNotifier* notifier = nullptr;
    // From what size on the task file is read once the window has appeared; none: never.
    std::optional<qint64> readAfterShowingFrom;
    // A build that sells the program, so Buy is there as in the shops' builds.
    WebLinks::Addresses webAddresses{QUrl(QStringLiteral("https://varoziz.example.org/")),
                                     QUrl(QStringLiteral("https://varoziz.example.org/order"))};
};

// The four cells of a row.
// A daily reminder added through the store, as Save in the editor adds one.
inline void addDaily(TForm1& form, const QString& name, const QString& nextRun) {
    const StoreResult added =
        form.store().append(ReminderRecord{.name = name,
                                           .rule = Rule::Daily,
                                           .parameter = QStringLiteral("1"),
                                           .nextRun = nextRun,
                                           .message = QStringLiteral("Call home|"),
                                           .active = true,
                                           .sound = {}});
    if (!added.ok())
        qFatal("adding a reminder failed: %s", qPrintable(added.error));
}

// The rows of the list as its view shows them.
inline int rowCount(const TForm1& form) {
    return form.ListView1->model()->rowCount();
}

inline QModelIndex cellIndex(const TForm1& form, int row, int column = 0) {
    return form.ListView1->model()->index(row, column);
}

inline bool isRowSelected(const TForm1& form, int row) {
    return row >= 0 && form.ListView1->selectionModel()->isRowSelected(row, {});
}

inline bool noRowSelected(const TForm1& form) {
    return form.ListView1->selectionModel()->selectedIndexes().isEmpty();
}

// Selects the row as a click would, without moving the mouse.
inline void selectRowDirectly(const TForm1& form, int row) {
    form.ListView1->selectionModel()->select(cellIndex(form, row), QItemSelectionModel::Select |
                                                                       QItemSelectionModel::Rows);
}

// The whole row on the view's viewport, every column of it.
inline QRect rowRect(const TForm1& form, int row) {
    QRect rect;
    for (int c = 0; c < form.ListView1->model()->columnCount(); ++c)
        rect |= form.ListView1->visualRect(cellIndex(form, row, c));
    return rect;
}

inline QStringList rowTexts(const TForm1& form, int row) {
    QStringList cells;
    if (row >= 0 && row < rowCount(form))
        for (int c = 0; c < form.ListView1->model()->columnCount(); ++c)
            cells.append(cellIndex(form, row, c).data().toString());
    return cells;
}

// The cells of the first row with that caption; empty when there is none.
inline QStringList rowOf(const TForm1& form, const QString& caption) {
    return rowTexts(form, form.rowOfCaption(caption));
}

// The texts of one column, top to bottom.
inline QStringList columnTexts(const TForm1& form, int column) {
    QStringList texts;
    for (int row = 0; row < rowCount(form); ++row)
        texts.append(cellIndex(form, row, column).data().toString());
    return texts;
}

} // namespace varoziz::test
