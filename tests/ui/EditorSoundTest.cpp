// The sound of a reminder: choosing a file in the sound dialog, its preview, and what Save keeps.
#include "EditorDriver.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// A folder of sounds and other files for the dialog to show: five files and a folder.
constexpr int Entries = 6;
class SoundFolder {
public:
    SoundFolder() {
        for (const char* name : {"bell.wav", "chime.mp3", "LOUD.WAV", "notes.txt", "tune.wav.bak"})
            touch(QString::fromLatin1(name));
        QDir(path()).mkdir(QStringLiteral("more.wav"));
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    void touch(const QString& name) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    QTemporaryDir m_dir;
};

QListView* fileList(QFileDialog& dialog) {
    return dialog.findChild<QListView*>(QStringLiteral("listView"));
}

// Waits until the dialog lists every entry of the folder.
bool listed(QFileDialog& dialog, int entries) {
    QListView* view = fileList(dialog);
    return view && QTest::qWaitFor(
                       [&] { return view->model()->rowCount(view->rootIndex()) == entries; }, 5000);
}

// Picks name in the dialog as a person does: types it and presses Return.
void pick(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    replaceText(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

struct Session {
    EditorFixture host;
    SoundFolder folder;
    std::unique_ptr<TNewTaskForm> editor;
    TNewTaskForm& create() {
        host.settingsValues.SoundDir = folder.path();
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
        return *editor;
    }
    void chooseSound(const QString& name) {
        whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("OpenDialog1"));
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(),
                      QDir(folder.path()).canonicalPath());
            ASSERT_TRUE(listed(dialog, Entries));
            pick(dialog, name);
        });
        click(editor->btChooseSound);
    }
};

TEST(EditorSound, ChosenSoundIsStoredWithItsLoopFlag) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        Session s;
        TNewTaskForm& e = s.create();
        fillBasics(e, TNewTaskForm::RunOnce);
        click(e.cboxPlaySound);
        EXPECT_TRUE(e.btChooseSound->isEnabled());
        s.chooseSound(QStringLiteral("bell.wav"));
        EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("bell.wav"));
        EXPECT_EQ(e.values().EditedSound.path, s.folder.file(QStringLiteral("bell.wav")));
        EXPECT_EQ(s.host.settingsValues.SoundDir, s.folder.path());
        if (loop)
            click(e.cBoxLoopSound);
        click(e.btSave);
        ASSERT_EQ(s.host.fileLines().size(), 8);
        EXPECT_EQ(s.host.fileLines().at(7),
                  s.folder.file(QStringLiteral("bell.wav")) +
                      (loop ? QStringLiteral("|TRUE") : QStringLiteral("|FALSE")));
    }
}

TEST(EditorSound, OnlyLowerCaseWavAndMp3AreAccepted) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    s.chooseSound(QStringLiteral("chime.mp3"));
    ASSERT_EQ(e.lbSelectedSound->text(), QStringLiteral("chime.mp3"));

    for (const QString& name : {QStringLiteral("LOUD.WAV"), QStringLiteral("notes.txt"),
                                QStringLiteral("tune.wav.bak")}) {
        SCOPED_TRACE(name.toStdString());
        s.host.messageBoxes.shown.clear();
        s.chooseSound(name);
        EXPECT_EQ(s.host.messageBoxes.texts(),
                  QStringList{QStringLiteral(
                      "You can only use .wav or .mp3 sound files. Please choose another one.")});
        // The sound chosen before stays.
        EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("chime.mp3"));
        EXPECT_EQ(e.values().EditedSound.path, s.folder.file(QStringLiteral("chime.mp3")));
    }
}

TEST(EditorSound, EveryMoveOfTheSelectionStopsThePreviewAndPlaysSoundFilesOnce) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    s.host.sound.calls.clear();
    QStringList visited;
    QStringList expected;
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        ASSERT_TRUE(listed(dialog, Entries));
        QListView* view = fileList(dialog);
        view->setFocus();
        const int rows = view->model()->rowCount(view->rootIndex());
        for (int i = 0; i < rows; ++i) {
            if (s.host.sound.hasStream())
                expected << QStringLiteral("free");
            QTest::keyClick(view, i == 0 ? Qt::Key_Home : Qt::Key_Down);
            const QString name = view->currentIndex().data().toString();
            ASSERT_FALSE(visited.contains(name));
            visited.append(name);
            const QFileInfo file(s.folder.file(name));
            if (file.isFile() &&
                (name.endsWith(QStringLiteral(".wav")) || name.endsWith(QStringLiteral(".mp3")))) {
                // The output is started by the first sound played, once.
                if (!expected.contains(QStringLiteral("init")))
                    expected << QStringLiteral("init");
                expected << QStringLiteral("create %1 once").arg(file.filePath())
                         << QStringLiteral("play");
            }
            EXPECT_EQ(s.host.sound.calls, expected) << "after moving to " << name.toStdString();
        }
        QTest::keyClick(view, Qt::Key_Escape);
    });
    click(e.btChooseSound);
    EXPECT_EQ(visited.size(), Entries);
    EXPECT_EQ(expected.filter(QStringLiteral("create")).size(), 2)
        << "bell.wav and chime.mp3, not LOUD.WAV or the folder more.wav";
    // Cancelling the dialog chooses nothing.
    EXPECT_TRUE(e.values().EditedSound.isNone());
    EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("No sound selected   "));
}

TEST(EditorSound, UntickingLeavesTheReminderWithoutSound) {
    Session s;
    s.host.translations.insert(QStringLiteral("No sound selected"),
                               QStringLiteral("Ningún sonido seleccionado"));
    s.host.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                              QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("Kettle|"), QStringLiteral("/s/bell.wav|TRUE")));
    TNewTaskForm e(s.host.context(), s.host.store.idAt(0));
    e.show();
    click(e.cboxPlaySound);
    EXPECT_FALSE(e.btChooseSound->isEnabled());
    EXPECT_FALSE(e.cBoxLoopSound->isChecked());
    EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("Ningún sonido seleccionado"));
    click(e.btSave);
    EXPECT_EQ(s.host.fileLines().at(7), QStringLiteral("none"));
}

TEST(EditorSound, ChangedReminderKeepsItsSoundWithTheNewLoopFlag) {
    Session s;
    s.host.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                              QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("Kettle|"), QStringLiteral("/s/bell.wav|FALSE")));
    TNewTaskForm e(s.host.context(), s.host.store.idAt(0));
    e.show();
    click(e.cBoxLoopSound);
    click(e.btSave);
    EXPECT_EQ(s.host.fileLines().at(7), QStringLiteral("/s/bell.wav|TRUE"));
}

TEST(EditorSound, PathsARecordCannotHoldAreRefused) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    QFile bar(s.folder.file(QStringLiteral("a|b.wav")));
    ASSERT_TRUE(bar.open(QIODevice::WriteOnly));
    bar.close();
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        ASSERT_TRUE(listed(dialog, Entries + 1));
        pick(dialog, QStringLiteral("a|b.wav"));
    });
    click(e.btChooseSound);
    EXPECT_EQ(s.host.messageBoxes.texts(),
              QStringList{QStringLiteral(
                  "The name or folder of this sound file contains a \"|\" or a line break, which "
                  "a reminder cannot keep. Please choose another one.")});
    EXPECT_TRUE(e.values().EditedSound.isNone());
}

} // namespace
