// The sound of a reminder: choosing a file in the sound dialog, its preview, trying it with
// Play, and what Save keeps.
#include "EditorDriver.h"
#include "editor/SoundChoice.h"
#include "platform/gui/Translator.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// This is the exact filter the dialog must carry. FilterIsTranslated also uses it as the key
// looked up in the catalogue.
const QString Filter = QStringLiteral("Sound files (*.wav *.mp3 *.ogg *.oga *.flac)");

// A folder of sounds and other files for the dialog to show: nine files and a folder, of which
// the filter lets the dialog list the sounds, in whatever case, and the folder.
constexpr int Entries = 7;
// Each Session gets its own folder, deleted along with the QTemporaryDir. The seven listed entries
// are bell, chime, rain, brook, waves, LOUD.WAV and the folder more.wav.
class SoundFolder {
public:
    SoundFolder() {
        for (const char* name : {"bell.wav", "chime.mp3", "rain.ogg", "brook.oga", "waves.flac",
                                 "LOUD.WAV", "notes.txt", "tune.wav.bak", "song.ogg.part"})
            touch(QString::fromLatin1(name));
        // A folder named like a sound, used to check that it is listed but never treated as a file
        // to play.
        QDir(path()).mkdir(QStringLiteral("more.wav"));
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
public:
    // Writes four bytes so the file exists with content. ASSERT_TRUE here returns only from touch,
    // so a failure is recorded while the constructor goes on.
    void touch(const QString& name) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    QTemporaryDir m_dir;
};

// The widget-based dialog names its list view listView. The lookup returns null under a native
// dialog, which chooseSound checks is switched off.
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
    // Typing into fileNameEdit and pressing Return accepts the dialog through its normal path, so
    // the editor's own checks on the chosen file still run.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    replaceText(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The Session owns the editor itself, so SoundDir can point at the temporary folder before the
// editor is built.
struct Session {
    EditorFixture host;
    SoundFolder folder;
    std::unique_ptr<TNewTaskForm> editor;
    TNewTaskForm& create() {
        host.settingsValues.SoundDir = folder.path();
        // Id 0 opens the editor for a new reminder. Tests with stored records pass store.idAt
        // instead.
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
        return *editor;
    }
    void chooseSound(const QString& name) {
        // The handler is registered before the click, because the click opens the modal dialog and
        // returns only once it closes.
        whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("OpenDialog1"));
            // The dialog must be non-native so the child widgets that fileList and pick look for
            // exist.
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(dialog.nameFilters(), QStringList{Filter});
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(),
                      QDir(folder.path()).canonicalPath());
            // Waiting for all seven entries ensures the name typed next is already listed.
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
        // The full path is kept, while the label shows only the file name.
        EXPECT_EQ(e.values().EditedSound.path, s.folder.file(QStringLiteral("bell.wav")));
        // Choosing from the start folder leaves SoundDir on that same folder.
        EXPECT_EQ(s.host.settingsValues.SoundDir, s.folder.path());
        if (loop)
            click(e.cBoxLoopSound);
        click(e.btSave);
        ASSERT_EQ(s.host.fileLines().size(), 8);
        // The eighth line is the path, a bar, then TRUE or FALSE for the loop box.
        EXPECT_EQ(s.host.fileLines().at(7),
                  s.folder.file(QStringLiteral("bell.wav")) +
                      (loop ? QStringLiteral("|TRUE") : QStringLiteral("|FALSE")));
    }
}

TEST(EditorSound, OnlyLowerCaseSoundExtensionsAreAccepted) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    // The accepted names run first, so chime.mp3 ends as the chosen sound. Each refused name
    // afterwards must leave it in place.
    for (const QString& name : {QStringLiteral("rain.ogg"), QStringLiteral("brook.oga"),
                                QStringLiteral("waves.flac"), QStringLiteral("chime.mp3")}) {
        SCOPED_TRACE(name.toStdString());
        s.chooseSound(name);
        EXPECT_EQ(e.lbSelectedSound->text(), name);
        EXPECT_EQ(e.values().EditedSound.path, s.folder.file(name));
    }
    EXPECT_TRUE(s.host.messageBoxes.shown.isEmpty());

    // LOUD.WAV is listed by the dialog's filter yet refused once picked. So are names whose sound
    // extension is not the last one.
    for (const QString& name : {QStringLiteral("LOUD.WAV"), QStringLiteral("notes.txt"),
                                QStringLiteral("tune.wav.bak"), QStringLiteral("song.ogg.part")}) {
        SCOPED_TRACE(name.toStdString());
        s.host.messageBoxes.shown.clear();
        s.chooseSound(name);
        EXPECT_EQ(s.host.messageBoxes.texts(),
                  QStringList{QStringLiteral("You can only use .wav, .mp3, .ogg, .oga or .flac "
                                             "sound files. Please choose another one.")});
        // The sound chosen before stays.
        EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("chime.mp3"));
        EXPECT_EQ(e.values().EditedSound.path, s.folder.file(QStringLiteral("chime.mp3")));
    }
}

// The filter names the kinds of sound in the window's language, from the catalogue.
TEST(EditorSound, FilterIsTranslated) {
    // The catalogue is loaded from the test locale folder and switched to Spanish, so _() returns
    // the Spanish filter.
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    translator.UseLanguage(QStringLiteral("es"));
    Session s;
    // The fixture's translations map the English filter to the catalogue text, which is what the
    // editor looks up.
    s.host.translations.insert(Filter, _(Filter));
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    QStringList filters;
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        EXPECT_TRUE(listed(dialog, Entries));
        saveScreenshot(dialog, QStringLiteral("sound-chooser-es.png"));
        // Rejecting closes the dialog without a choice.
        dialog.reject();
    });
    click(e.btChooseSound);
    translator.UseLanguage(QStringLiteral("en"));
    EXPECT_EQ(filters,
              QStringList{QStringLiteral("Archivos de sonido (*.wav *.mp3 *.ogg *.oga *.flac)")});
}

TEST(EditorSound, EveryMoveOfTheSelectionStopsThePreviewAndPlaysSoundFilesOnce) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    // Calls made while ticking the box are dropped, so the list compared below starts empty.
    s.host.sound.calls.clear();
    QStringList visited;
    QStringList expected;
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        ASSERT_TRUE(listed(dialog, Entries));
        QListView* view = fileList(dialog);
        view->setFocus();
        const int rows = view->model()->rowCount(view->rootIndex());
        for (int i = 0; i < rows; ++i) {
            // A stream left from the previous row must be freed before the move, so free is
            // expected ahead of whatever the new row adds.
            if (s.host.sound.hasStream())
                expected << QStringLiteral("free");
            // Home reaches the first row, then Down moves one row at a time. visited makes sure no
            // row is reached twice.
            QTest::keyClick(view, i == 0 ? Qt::Key_Home : Qt::Key_Down);
            const QString name = view->currentIndex().data().toString();
            ASSERT_FALSE(visited.contains(name));
            visited.append(name);
            const QFileInfo file(s.folder.file(name));
            // Only regular files with a lower-case extension are previewed. Moving from a sound
            // onto the folder more.wav, for example, expects nothing beyond free.
            if (file.isFile() && !name.startsWith(QStringLiteral("LOUD"))) {
                // The output is started by the first sound played, once.
                if (!expected.contains(QStringLiteral("init")))
                    expected << QStringLiteral("init");
                // Each preview creates the file's stream to play once, then plays it.
                expected << QStringLiteral("create %1 once").arg(file.filePath())
                         << QStringLiteral("play");
            }
            EXPECT_EQ(s.host.sound.calls, expected) << "after moving to " << name.toStdString();
        }
        QTest::keyClick(view, Qt::Key_Escape);
    });
    click(e.btChooseSound);
    // All seven rows were visited.
    EXPECT_EQ(visited.size(), Entries);
    EXPECT_EQ(expected.filter(QStringLiteral("create")).size(), 5)
        << "the five sounds in lower case, not LOUD.WAV or the folder more.wav";
    // Cancelling the dialog chooses nothing.
    EXPECT_TRUE(e.values().EditedSound.isNone());
    // The label shows this text, trailing spaces included, when no sound is chosen.
    EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("No sound selected   "));
}

TEST(EditorSound, UntickingLeavesTheReminderWithoutSound) {
    Session s;
    // The label text goes through translations, so the Spanish string shows the no-sound text is
    // translated.
    s.host.translations.insert(QStringLiteral("No sound selected"),
                               QStringLiteral("Ningún sonido seleccionado"));
    s.host.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                              QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("Kettle|"), QStringLiteral("/s/bell.wav|TRUE")));
    // The stored id opens the record for changing, and it starts with its sound ticked.
    TNewTaskForm e(s.host.context(), s.host.store.idAt(0));
    e.show();
    // Unticking the box drops the sound: the chooser is disabled, loop is unticked and the label
    // shows the no-sound text.
    click(e.cboxPlaySound);
    EXPECT_FALSE(e.btChooseSound->isEnabled());
    EXPECT_FALSE(e.cBoxLoopSound->isChecked());
    EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("Ningún sonido seleccionado"));
    click(e.btSave);
    // The reminder is saved as none, discarding /s/bell.wav.
    EXPECT_EQ(s.host.fileLines().at(7), QStringLiteral("none"));
}

TEST(EditorSound, ChangedReminderKeepsItsSoundWithTheNewLoopFlag) {
    Session s;
    s.host.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                              QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("Kettle|"), QStringLiteral("/s/bell.wav|FALSE")));
    TNewTaskForm e(s.host.context(), s.host.store.idAt(0));
    e.show();
    // This toggles the stored FALSE to TRUE. The path is kept as stored, even though no such file
    // exists here.
    click(e.cBoxLoopSound);
    click(e.btSave);
    EXPECT_EQ(s.host.fileLines().at(7), QStringLiteral("/s/bell.wav|TRUE"));
}

TEST(EditorSound, PathsARecordCannotHoldAreRefused) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    // A file whose name holds | is created, so the list now has Entries + 1 rows.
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
    // The refused path is not taken, and no sound was chosen before, so none remains.
    EXPECT_TRUE(e.values().EditedSound.isNone());
}

// Where the chooser starts: the folder of the last sound (at first the data folder's sounds)
// while it holds sounds, else the sounds that come with the program, else the music folder,
// else the desktop's sounds, else home.
TEST(EditorSound, ChooserStartsInTheFirstFolderWorthBrowsing) {
    QTemporaryDir root;
    const auto folder = [&](const char* name) { return root.filePath(QString::fromLatin1(name)); };
    const auto make = [&](const char* name, const char* file = nullptr) {
        QDir().mkpath(folder(name));
        if (file) {
            QFile f(folder(name) + QLatin1Char('/') + QString::fromLatin1(file));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
    };
    // The full folders hold a sound. data-sounds-text holds only a non-sound file, and music and
    // system stay empty.
    make("data-sounds-full", "gong.flac");
    make("data-sounds-empty");
    make("data-sounds-text", "readme.txt");
    make("bundled", "bell.ogg");
    make("bundled-empty");
    make("music");
    make("system");
    struct Case {
        const char *last, *bundled, *music, *system, *expected;
    };
    // The last and bundled folders must hold a sound to be chosen, and a .txt does not count.
    // Music and system need only exist, since empty ones are still chosen. With all four missing
    // the chooser falls back to home.
    const Case cases[] = {
        {"data-sounds-full", "bundled", "music", "system", "data-sounds-full"},
        {"data-sounds-empty", "bundled", "music", "system", "bundled"},
        {"data-sounds-text", "bundled", "music", "system", "bundled"},
        {"missing", "bundled", "music", "system", "bundled"},
        {"data-sounds-empty", "bundled-empty", "music", "system", "music"},
        {"data-sounds-empty", "missing", "missing", "system", "system"},
        {"missing", "missing", "missing", "missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " " + c.bundled + " " + c.music + " " + c.system);
        const SoundChoice::Folders folders{
            .last = folder(c.last),
            .bundled = folder(c.bundled),
            .music = folder(c.music),
            .system = folder(c.system),
        };
        // A null expected entry stands for the home folder.
        const QString expected = c.expected ? folder(c.expected) : QDir::homePath();
        EXPECT_EQ(SoundChoice::startFolder(folders), expected);

        // The editor opens the chooser there, taking the last folder from the settings.
        EditorFixture host;
        host.settingsValues.SoundDir = folders.last;
        host.soundFolders = folders;
        // Clearing soundFolders.last leaves SoundDir in the settings as the editor's only source
        // for the last folder.
        host.soundFolders.last.clear();
        TNewTaskForm& e = host.create();
        click(e.cboxPlaySound);
        QString opened;
        whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
            opened = dialog.directory().absolutePath();
            dialog.reject();
        });
        click(e.btChooseSound);
        // Paths are compared canonically, since the dialog may report the temporary folder through
        // another spelling, such as a symbolic link.
        EXPECT_EQ(QDir(opened).canonicalPath(), QDir(expected).canonicalPath());
    }
}

TEST(EditorSound, TheBuildsSoundsAreThereToChooseFrom) {
    const QDir sounds(QStringLiteral(VAROZIZ_TEST_SOUNDS_DIR));
    EXPECT_TRUE(SoundChoice::holdsSounds(sounds.path()));
    // The build folder must hold exactly these three .ogg files.
    EXPECT_EQ(sounds.entryList({QStringLiteral("*.ogg")}, QDir::Files),
              (QStringList{"bell.ogg", "soft-chime.ogg", "two-tone.ogg"}));
}

// Loop only means something for a sound: it is open exactly while one is chosen.
TEST(EditorSound, LoopAndPlayWaitForASound) {
    Session s;
    TNewTaskForm& e = s.create();
    // Before the box is ticked, both controls are off.
    EXPECT_FALSE(e.cBoxLoopSound->isEnabled());
    EXPECT_FALSE(e.btPlaySound->isEnabled());
    click(e.cboxPlaySound);
    EXPECT_FALSE(e.cBoxLoopSound->isEnabled()) << "ticked, but nothing chosen yet";
    EXPECT_FALSE(e.btPlaySound->isEnabled());
    s.chooseSound(QStringLiteral("bell.wav"));
    EXPECT_TRUE(e.cBoxLoopSound->isEnabled());
    EXPECT_TRUE(e.btPlaySound->isEnabled());
    click(e.cBoxLoopSound);
    // Unticking the play-sound box while loop is ticked also unticks loop.
    click(e.cboxPlaySound);
    EXPECT_FALSE(e.cBoxLoopSound->isEnabled());
    EXPECT_FALSE(e.cBoxLoopSound->isChecked());
    EXPECT_FALSE(e.btPlaySound->isEnabled());

    // A reminder with a sound opens with both open; one without, with both shut.
    for (const QString& sound : {QStringLiteral("/s/bell.wav|TRUE"), QStringLiteral("none")}) {
        SCOPED_TRACE(sound.toStdString());
        EditorFixture host;
        TNewTaskForm& m = host.modify(record(
            QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"), QStringLiteral("Daily"),
            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Kettle|"), sound));
        const bool has = sound != QStringLiteral("none");
        EXPECT_EQ(m.cBoxLoopSound->isEnabled(), has);
        EXPECT_EQ(m.cBoxLoopSound->isChecked(), has);
        EXPECT_EQ(m.btPlaySound->isEnabled(), has);
    }
}

// Play tries the chosen sound as the reminder will play it and turns into Stop while it sounds;
// Stop, the end of the sound and the closing of the editor turn it back.
TEST(EditorSound, PlayTurnsIntoStopWhileTheSoundPlays) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    s.chooseSound(QStringLiteral("rain.ogg"));
    const QString rain = s.folder.file(QStringLiteral("rain.ogg"));
    FakeSoundOutput& out = s.host.sound;
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Play"));

    out.calls.clear();
    click(e.btPlaySound);
    // The first Play starts the output with init, then creates a stream that plays once.
    EXPECT_EQ(out.calls, (QStringList{QStringLiteral("init"), "create " + rain + " once",
                                      QStringLiteral("play")}));
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Stop"));
    EXPECT_EQ(e.btPlaySound->toolTip(), QStringLiteral("Stop the sound"));
    out.calls.clear();
    click(e.btPlaySound);
    // Stop frees the stream.
    EXPECT_EQ(out.calls, QStringList{QStringLiteral("free")});
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Play"));

    // With Loop ticked it loops; a sound that ends by itself gives Play back.
    click(e.cBoxLoopSound);
    out.calls.clear();
    click(e.btPlaySound);
    // The output has already started, so there is no init. With loop ticked the stream is created
    // looping.
    EXPECT_EQ(out.calls, (QStringList{"create " + rain + " loop", QStringLiteral("play")}));
    // The output now reports the sound as ended. The editor only notices later, so the check waits
    // with EXPECT_EVENTUALLY.
    out.playing = false;
    EXPECT_EVENTUALLY(e.btPlaySound->text() == QStringLiteral("Play"));

    // Closing the editor stops the sound, whichever way it is closed.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        Session t;
        TNewTaskForm& f = t.create();
        // fillBasics makes the form savable, so the Save pass really stores and closes.
        fillBasics(f, TNewTaskForm::RunOnce);
        click(f.cboxPlaySound);
        t.chooseSound(QStringLiteral("bell.wav"));
        click(f.btPlaySound);
        ASSERT_TRUE(t.host.sound.playing);
        click(save ? f.btSave : f.btCancel);
        EXPECT_FALSE(f.isVisible());
        // Either way of closing must free the stream; the recorded calls are joined into the
        // failure message.
        EXPECT_FALSE(t.host.sound.hasStream()) << t.host.sound.calls.join(' ').toStdString();
        EXPECT_EQ(t.host.store.count(), save ? 1 : 0);
    }
}

// Without a sound device the editor says so once, in its own line, and shows no message box:
// not for Play, and not for the previews in the chooser.
TEST(EditorSound, MissingDeviceIsSaidOnceInTheEditorsLine) {
    Session s;
    // failInit makes starting the output fail.
    s.host.sound.failInit = true;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    s.chooseSound(QStringLiteral("bell.wav"));
    // After a choice the line is still hidden. The first Play reveals it.
    EXPECT_FALSE(e.lbSoundProblem->isVisible());
    click(e.btPlaySound);
    EXPECT_TRUE(e.lbSoundProblem->isVisible());
    EXPECT_EQ(e.lbSoundProblem->text(),
              QStringLiteral("No sound device could be opened (error code 2)."));
    EXPECT_FALSE(e.btPlaySound->isEnabled()) << "nothing can be played until the program restarts";
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Play"));
    s.chooseSound(QStringLiteral("chime.mp3"));
    EXPECT_TRUE(s.host.messageBoxes.shown.isEmpty());
    // Only one init is attempted despite the later choice.
    EXPECT_EQ(s.host.sound.calls.count(QStringLiteral("init")), 1);
    EXPECT_FALSE(e.btPlaySound->isEnabled());
    // The line takes its room from the message, never from the sound controls.
    EXPECT_TRUE(e.GroupBox1->rect().contains(e.lbSoundProblem->geometry()));
    // The line is tall enough for its wrapped text at its current width.
    EXPECT_GE(e.lbSoundProblem->height(),
              e.lbSoundProblem->heightForWidth(e.lbSoundProblem->width()));
    // The memo's bottom edge stays above lbStartingOn.
    EXPECT_LE(e.MemoMsg->geometry().bottom(), e.lbStartingOn->y());
    saveScreenshot(e, QStringLiteral("editor-no-sound-device.png"));

    // The device missing from the first preview on is said the same way.
    Session t;
    t.host.sound.failInit = true;
    TNewTaskForm& f = t.create();
    click(f.cboxPlaySound);
    whenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        ASSERT_TRUE(listed(dialog, Entries));
        QListView* view = fileList(dialog);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home);
        // This walks every row as the preview test does. With the device failing, the only call
        // made is a single init.
        for (int i = 1; i < Entries; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Escape);
    });
    click(f.btChooseSound);
    EXPECT_TRUE(t.host.messageBoxes.shown.isEmpty());
    EXPECT_EQ(t.host.sound.calls, QStringList{QStringLiteral("init")});
    EXPECT_EQ(f.lbSoundProblem->text(),
              QStringLiteral("No sound device could be opened (error code 2)."));
    // A later choice leaves Play disabled.
    t.chooseSound(QStringLiteral("bell.wav"));
    EXPECT_FALSE(f.btPlaySound->isEnabled());
}

// A file that cannot be played is named in the line; Play stays, and a sound that plays clears
// the line.
TEST(EditorSound, FileThatCannotBePlayedIsNamedInTheLine) {
    Session s;
    TNewTaskForm& e = s.create();
    click(e.cboxPlaySound);
    s.chooseSound(QStringLiteral("waves.flac"));
    // failCreate is set after the choice, so only Play's stream creation fails.
    s.host.sound.failCreate = true;
    click(e.btPlaySound);
    EXPECT_TRUE(s.host.messageBoxes.shown.isEmpty());
    // The line names the file, not its folder.
    EXPECT_EQ(e.lbSoundProblem->text(),
              QStringLiteral("waves.flac cannot be played (error code 3)."));
    // A bad file leaves Play usable, unlike a missing device.
    EXPECT_TRUE(e.btPlaySound->isEnabled());
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Play"));
    s.host.sound.failCreate = false;
    click(e.btPlaySound);
    // A successful play hides the line and turns the button into Stop.
    EXPECT_FALSE(e.lbSoundProblem->isVisible());
    EXPECT_EQ(e.btPlaySound->text(), QStringLiteral("Stop"));
}

} // namespace
