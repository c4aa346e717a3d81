/*
 * Tests the Translator on a Qt widget tree. UseLanguage picks a catalogue under a locale folder,
 * TranslateComponent puts the catalogue's texts on a window, and RetranslateComponent after a
 * later UseLanguage brings back the designed English or the new language. The free function _()
 * follows the last UseLanguage too. SampleWindow is the shared window built like the main one:
 * every test makes its own Translator and window and checks exact texts, ignored classes,
 * accessible names, the rejection of codes that are paths, and applyLanguage's minimum-width rule.
 * The last two tests walk every real window through test::forEachWindow to find texts missing from
 * the catalogue and any mention of "Windows".
 */
#include "shell/Language.h"
#include "platform/core/AutostartXdg.h"
#include "platform/gui/Translator.h"
#include "shell/OptionsForm.h"
#include "shell/OptionsRadioGroup.h"
#include "store/Settings.h"
#include "support/ScriptedFontChooser.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/EveryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace varoziz;

namespace {

// Comes from a compile-time macro. The Spanish catalogue lies below it at
// es/LC_MESSAGES/default.mo, as the path-check test copies it from there.
const QString CatalogueDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);

// A window built like the main window: menus, a toolbar of actions, a reminder list with a
// header and a row of data, and a few plain widgets.
struct SampleWindow {
    // Every text is set in English as designed. Some are in the catalogue and must change. Others
    // are data (the row, the edit box) or the program's name, and must stay.
    SampleWindow() {
        window.setWindowTitle(QStringLiteral("Varoziz"));
        tools = window.menuBar()->addMenu(QStringLiteral("Tools"));
        options = tools->addAction(QStringLiteral("Options"));
        stayOnTop = tools->addAction(QStringLiteral("Stay on Top"));
        language = tools->addMenu(QStringLiteral("Language"));
        english = language->addAction(QStringLiteral("English"));
        buy = window.menuBar()->addAction(QStringLiteral("Buy"));

        // Parented to the window, so the window owns and deletes it, like every widget below.
        toolBar = new QToolBar(&window);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (const char* text : {"New", "Modify", "Remove", "Active"})
            toolBar->addAction(QString::fromLatin1(text));
        toolBar->addSeparator();
        for (const char* text : {"Options", "Buy", "Help", "Exit"})
            toolBar->addAction(QString::fromLatin1(text));
        // Each tool button gets a floor of 54 pixels. The minimum-width test takes the larger of
        // this and the size hint for the second button.
        for (QAction* action : toolBar->actions())
            if (QWidget* button = toolBar->widgetForAction(action))
                button->setMinimumWidth(54);
        window.addToolBar(toolBar);

        auto* central = new QWidget(&window);
        list = new QTreeWidget(central);
        list->setHeaderLabels({QStringLiteral("Reminder"), QStringLiteral("Next run"),
                               QStringLiteral("Type"), QStringLiteral("Active")});
        // A reminder the person named like a word of the program: it is data, never translated.
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QStringLiteral("Buy"));
        row->setText(3, QStringLiteral("Yes"));
        edit = new QLineEdit(QStringLiteral("Help"), central);
        label = new QLabel(QStringLiteral("No reminders scheduled"), central);
        group = new QGroupBox(QStringLiteral("Time format"), central);
        // '&' marks the mnemonic letter. The Spanish catalogue supplies its own placement
        // ("Cam&biar"), not the English one.
        groupButton = new QPushButton(QStringLiteral("Ch&ange"), group);
        groupButton->setToolTip(QStringLiteral("Help for this section"));
        combo = new QComboBox(central);
        combo->addItems({QStringLiteral("Run Once"), QStringLiteral("Today Only")});
        window.setCentralWidget(central);
    }

    // The pointers below are owned through Qt parenting by window. They stay valid as long as the
    // SampleWindow does.
    QMainWindow window;
    QMenu* tools;
    QMenu* language;
    QAction* options;
    QAction* stayOnTop;
    QAction* english;
    QAction* buy;
    QToolBar* toolBar;
    QTreeWidget* list;
    QLineEdit* edit;
    QLabel* label;
    QGroupBox* group;
    QPushButton* groupButton;
    QComboBox* combo;
};

// Reads the header item's text column by column, so all four columns are compared in order.
QStringList headerTexts(const QTreeWidget* tree) {
    QStringList texts;
    for (int c = 0; c < tree->columnCount(); ++c)
        texts.append(tree->headerItem()->text(c));
    return texts;
}

// Separators carry no text and are skipped, so the result lines up with the eight labelled
// buttons.
QStringList toolBarTexts(const QToolBar* toolBar) {
    QStringList texts;
    for (QAction* action : toolBar->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    return texts;
}

TEST(Language, WindowTranslatedToSpanishWithTheCatalogue) {
    Translator translator(CatalogueDir);
    translator.UseLanguage(QStringLiteral("es"));
    SampleWindow w;
    translator.TranslateComponent(&w.window);

    EXPECT_EQ(w.tools->title(), QStringLiteral("Herramientas"));
    EXPECT_EQ(w.language->title(), QStringLiteral("Idioma"));
    EXPECT_EQ(w.options->text(), QStringLiteral("Opciones"));
    EXPECT_EQ(w.stayOnTop->text(), QStringLiteral("Siempre visible"));
    EXPECT_EQ(w.buy->text(), QStringLiteral("Comprar"));
    // "English" is the name of a language, so it stays as written in every language.
    EXPECT_EQ(w.english->text(), QStringLiteral("English"));
    EXPECT_EQ(toolBarTexts(w.toolBar), (QStringList{"Nuevo", "Modificar", "Eliminar", "Activo",
                                                    "Opciones", "Comprar", "Ayuda", "Salir"}));
    EXPECT_EQ(headerTexts(w.list),
              (QStringList{"Recordatorio", "Próximo aviso", "Tipo", "Activo"}));
    EXPECT_EQ(w.label->text(), QStringLiteral("Sin recordatorios"));
    EXPECT_EQ(w.group->title(), QStringLiteral("Formato de hora"));
    EXPECT_EQ(w.groupButton->text(), QStringLiteral("Cam&biar"));
    EXPECT_EQ(w.groupButton->toolTip(), QStringLiteral("Ayuda sobre esta sección"));
    EXPECT_EQ(w.combo->itemText(0), QStringLiteral("Una vez"));
    EXPECT_EQ(w.combo->itemText(1), QStringLiteral("Solo hoy"));
    // Data stays as the person entered it.
    EXPECT_EQ(w.list->topLevelItem(0)->text(0), QStringLiteral("Buy"));
    EXPECT_EQ(w.list->topLevelItem(0)->text(3), QStringLiteral("Yes"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("Help"));
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Varoziz"));
    // The tool buttons show the translated actions.
    auto* second = qobject_cast<QToolButton*>(w.toolBar->widgetForAction(w.toolBar->actions()[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("Modificar"));
    // Messages follow the language too.
    EXPECT_EQ(_("Yes"), QStringLiteral("Sí"));
    // A text the catalogue lacks comes back from _() unchanged, not empty.
    EXPECT_EQ(_("a text without translation"), QStringLiteral("a text without translation"));
}

TEST(Language, EnglishWithoutACatalogue) {
    // An empty folder has no catalogue for "es". Asking for Spanish then leaves every text and
    // message in English without failing.
    QTemporaryDir empty;
    Translator translator(empty.path());
    translator.UseLanguage(QStringLiteral("es"));
    SampleWindow w;
    translator.TranslateComponent(&w.window);
    EXPECT_EQ(w.tools->title(), QStringLiteral("Tools"));
    EXPECT_EQ(toolBarTexts(w.toolBar),
              (QStringList{"New", "Modify", "Remove", "Active", "Options", "Buy", "Help", "Exit"}));
    EXPECT_EQ(headerTexts(w.list), (QStringList{"Reminder", "Next run", "Type", "Active"}));
    EXPECT_EQ(_("Yes"), QStringLiteral("Yes"));
}

// The code comes from the settings file and becomes part of a catalogue's path: only a
// language code may choose a catalogue, never a path to one in some other folder.
TEST(Language, OnlyALanguageCodeChoosesACatalogue) {
    QTemporaryDir dir;
    const QString catalogue = CatalogueDir + QStringLiteral("/es/LC_MESSAGES/default.mo");
    // One copy sits in the catalogue's proper place. The other sits in a sibling folder that only
    // a code containing ".." could reach.
    for (const char* folder : {"locale/es/LC_MESSAGES", "elsewhere/LC_MESSAGES"}) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        ASSERT_TRUE(QFile::copy(catalogue, dir.filePath(QString::fromLatin1(folder)) +
                                               QStringLiteral("/default.mo")));
    }
    Translator translator(dir.filePath(QStringLiteral("locale")));
    translator.UseLanguage(QStringLiteral("es"));
    ASSERT_EQ(_("Yes"), QStringLiteral("Sí")) << "the catalogue in its place is read";
    // Each code is refused: two escape the locale folder, and the third carries a region and an
    // encoding. A refused code falls back to "en", and it also drops the Spanish chosen just
    // before.
    for (const char* code : {"../elsewhere", "es/../../elsewhere", "es_ES.UTF-8"}) {
        translator.UseLanguage(QString::fromLatin1(code));
        EXPECT_EQ(translator.language(), QStringLiteral("en")) << code;
        EXPECT_EQ(_("Yes"), QStringLiteral("Yes")) << code;
    }
}

TEST(Language, EnglishAsDesignedWhateverTheSessionLanguage) {
    // The session variable asks for Spanish, yet an explicit "en" must keep the designed texts.
    // The old value is put back at the end so later tests see the session as it was.
    const QByteArray saved = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "es");
    Translator translator(CatalogueDir);
    translator.UseLanguage(QStringLiteral("en"));
    SampleWindow w;
    translator.TranslateComponent(&w.window);
    EXPECT_EQ(w.tools->title(), QStringLiteral("Tools"));
    EXPECT_EQ(_("Yes"), QStringLiteral("Yes"));
    qputenv("LANGUAGE", saved);
}

TEST(Language, TranslatedAgainAfterASwitch) {
    Translator translator(CatalogueDir);
    translator.UseLanguage(QStringLiteral("es"));
    SampleWindow w;
    translator.TranslateComponent(&w.window);
    ASSERT_EQ(w.options->text(), QStringLiteral("Opciones"));

    // Switching back must restore every designed English text: menus, actions, header, combo items
    // and tool tips.
    translator.UseLanguage(QStringLiteral("en"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.tools->title(), QStringLiteral("Tools"));
    EXPECT_EQ(w.options->text(), QStringLiteral("Options"));
    EXPECT_EQ(headerTexts(w.list), (QStringList{"Reminder", "Next run", "Type", "Active"}));
    EXPECT_EQ(w.combo->itemText(1), QStringLiteral("Today Only"));
    EXPECT_EQ(w.groupButton->toolTip(), QStringLiteral("Help for this section"));
    EXPECT_EQ(_("Yes"), QStringLiteral("Yes"));

    // A text the program set after the last translation is its new designed text.
    w.label->setText(QStringLiteral("Run Once"));
    translator.UseLanguage(QStringLiteral("es"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.label->text(), QStringLiteral("Una vez"));
    EXPECT_EQ(w.tools->title(), QStringLiteral("Herramientas"));
    EXPECT_EQ(_("Yes"), QStringLiteral("Sí"));
    translator.UseLanguage(QStringLiteral("en"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.label->text(), QStringLiteral("Run Once"));
}

TEST(Language, AccessibleNamesAndDescriptionsFollowTheLanguage) {
    Translator translator(CatalogueDir);
    translator.UseLanguage(QStringLiteral("es"));
    SampleWindow w;
    // Accessible names and descriptions are looked up like visible texts. A name missing from the
    // catalogue stays as given, just as _() keeps unknown texts.
    w.combo->setAccessibleName(QStringLiteral("Hour"));
    w.combo->setAccessibleDescription(QStringLiteral("Minute"));
    w.edit->setAccessibleName(QStringLiteral("a name without translation"));
    translator.TranslateComponent(&w.window);
    EXPECT_EQ(w.combo->accessibleName(), QStringLiteral("Hora"));
    EXPECT_EQ(w.combo->accessibleDescription(), QStringLiteral("Minuto"));
    EXPECT_EQ(w.edit->accessibleName(), QStringLiteral("a name without translation"));

    translator.UseLanguage(QStringLiteral("en"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.combo->accessibleName(), QStringLiteral("Hour"));
    EXPECT_EQ(w.combo->accessibleDescription(), QStringLiteral("Minute"));

    // A name the program gave after the last translation is its new designed name.
    w.combo->setAccessibleName(QStringLiteral("Minute"));
    translator.UseLanguage(QStringLiteral("es"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.combo->accessibleName(), QStringLiteral("Minuto"));
    translator.UseLanguage(QStringLiteral("en"));
    translator.RetranslateComponent(&w.window);
    EXPECT_EQ(w.combo->accessibleName(), QStringLiteral("Minute"));
}

TEST(Language, IgnoredClassesAndPropertiesKeepTheirTexts) {
    Translator translator(CatalogueDir);
    translator.UseLanguage(QStringLiteral("es"));
    // Ignoring a class also leaves the widgets it holds: the group's button keeps "Ch&ange".
    // Ignoring a class property leaves only that property: QMenu titles stay English while the
    // actions in the menu are still translated.
    translator.TP_GlobalIgnoreClass(QStringLiteral("QGroupBox"));
    translator.TP_GlobalIgnoreClassProperty(QStringLiteral("QTreeWidget"),
                                            QStringLiteral("Columns"));
    translator.TP_GlobalIgnoreClassProperty(QStringLiteral("QMenu"), QStringLiteral("title"));
    SampleWindow w;
    translator.TranslateComponent(&w.window);
    // The ignored class and what it holds.
    EXPECT_EQ(w.group->title(), QStringLiteral("Time format"));
    EXPECT_EQ(w.groupButton->text(), QStringLiteral("Ch&ange"));
    EXPECT_EQ(headerTexts(w.list), (QStringList{"Reminder", "Next run", "Type", "Active"}));
    EXPECT_EQ(w.tools->title(), QStringLiteral("Tools"));
    // Everything else is translated.
    EXPECT_EQ(w.options->text(), QStringLiteral("Opciones"));
    EXPECT_EQ(w.label->text(), QStringLiteral("Sin recordatorios"));
}

TEST(Language, OptionsDialogInSpanishWithItsMessagesInEnglish) {
    QTemporaryDir root;
    Settings settings;
    test::ScriptedMessageBoxes messages;
    test::ScriptedFontChooser fonts;
    XdgAutostart autostart(root.path() + QStringLiteral("/autostart"));
    // The host gets scripted message boxes and a scripted font chooser, autostart inside a
    // temporary folder, no tray, and settings writes that do nothing. Clicking OK therefore
    // touches nothing outside the test.
    OptionsHost host;
    host.settings = &settings;
    host.messages = &messages;
    host.autostart = &autostart;
    host.fontChooser = &fonts;
    host.executablePath = QStringLiteral("/usr/bin/varoziz");
    host.trayAvailable = false;
    host.listFont = [] { return FontChoice{QFont(QStringLiteral("Verdana")), Qt::black}; };
    host.setListFont = [](const FontChoice&) {};
    host.writeSettings = [] {};

    Translator translator(CatalogueDir);
    QMainWindow mainWindow;
    auto* toolBar = new QToolBar(&mainWindow);
    toolBar->addAction(QStringLiteral("New"));
    toolBar->addAction(QStringLiteral("Modify"));
    TnewOpForm dialog(host, &mainWindow);
    // applyLanguage translates the dialog for the first time and adjusts the given main window
    // from its toolbar. The dialog is shown in Spanish from then on.
    applyLanguage(translator, QStringLiteral("es"), &dialog, Translation::First, mainWindow,
                  *toolBar);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opciones"));
    EXPECT_EQ(dialog.ListView1->item(0)->text(), QStringLiteral("Inicio/Minimizar"));
    EXPECT_EQ(dialog.ListView1->item(2)->text(), QStringLiteral("Formato de hora"));
    EXPECT_EQ(dialog.PageControl1->tabText(1), QStringLiteral("Fuente/Msj."));
    EXPECT_EQ(dialog.RGStartUp->item(1)->text(), QStringLiteral("No iniciar"));
    EXPECT_EQ(dialog.RGOnMinimize->title(), QStringLiteral("Al pulsar el botón Minimizar:"));
    EXPECT_EQ(dialog.rgTimeFormat->item(1)->text(), QStringLiteral("24 horas (ej.: 14:25)"));
    EXPECT_EQ(dialog.cBoxLateMsg->text(), QStringLiteral("Mostrar con 24 horas de retraso"));
    EXPECT_EQ(dialog.btOK->text(), QStringLiteral(" &Salir / Guardar"));
    EXPECT_EQ(dialog.btCancel->toolTip(),
              QStringLiteral("Cerrar esta sección sin guardar los cambios"));
    EXPECT_TRUE(dialog.lbNoTray->text().startsWith(QStringLiteral("Este escritorio")));
    // Translation may lengthen the texts; the dialog still shows them whole.
    dialog.show();
    // After show(), the dialog must be at least its size hint, so lengthened Spanish texts are not
    // cut off.
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_GE(dialog.height(), dialog.sizeHint().height());
    // Every section's name is read whole, without scrolling.
    EXPECT_GE(dialog.ListView1->viewport()->width(), dialog.ListView1->sizeHintForColumn(0));

    // Choosing the first start-up option and pressing OK produces exactly one message. It stays in
    // English although the dialog is Spanish.
    dialog.RGStartUp->setItemIndex(0);
    QTest::mouseClick(dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Varoziz will now start when you log in")});
}

TEST(Language, MinimumWidthFollowsTheToolbarButNeverBelow450) {
    Translator translator(CatalogueDir);
    SampleWindow w;
    applyLanguage(translator, QStringLiteral("en"), &w.window, Translation::First, w.window,
                  *w.toolBar);
    // Counts every action, so the window's minimum width is the count times one button's width.
    // Worked: a 60-pixel "Modify" button gives 9 × 60 = 540, above the floor of 450.
    const int count = static_cast<int>(w.toolBar->actions().size());
    ASSERT_EQ(count, 9); // the separator counts as a button
    // Measured afresh after each switch, because a translated text changes the button's size hint.
    // The larger of the hint and the 54-pixel floor is used.
    const auto secondWidth = [&] {
        const QWidget* second = w.toolBar->widgetForAction(w.toolBar->actions()[1]);
        return std::max(second->sizeHint().width(), second->minimumWidth());
    };
    const int english = w.window.minimumWidth();
    EXPECT_EQ(english, std::max(450, count * secondWidth()));

    applyLanguage(translator, QStringLiteral("es"), &w.window, Translation::Again, w.window,
                  *w.toolBar);
    const int spanish = w.window.minimumWidth();
    EXPECT_EQ(spanish, std::max(450, count * secondWidth()));
    // "Modificar" is wider than "Modify".
    EXPECT_GT(spanish, english);

    // Switching back must give exactly the English width again, so the width follows the current
    // texts and does not only grow.
    applyLanguage(translator, QStringLiteral("en"), &w.window, Translation::Again, w.window,
                  *w.toolBar);
    EXPECT_EQ(w.window.minimumWidth(), english);

    // A toolbar too small to reach the floor gives 450.
    QToolBar small;
    small.addAction(QStringLiteral("A"));
    small.addAction(QStringLiteral("B"));
    EXPECT_EQ(toolbarMinimumWidth(small), 450);
    QToolBar empty;
    EXPECT_EQ(toolbarMinimumWidth(empty), 450);
}

} // namespace

namespace {

// Every text the translation layer put in a window whose translation is the designed English
// text itself: a text the catalogue lacks. The layer keeps the designed and the applied text of
// each property it touched, so nothing is missed that a person would see in English.
QStringList untranslatedTexts(QObject& window, const QStringList& sameInBothLanguages,
                              const QStringList& notDesigned) {
    // Dynamic properties with this prefix hold what the translation layer remembered: item 0 is
    // the designed text and item 1 the text it applied. Worked: a label lbX holding ["Save",
    // "Save"] is reported as "lbX.text: Save". Texts without letters, such as "10" or ":", are
    // never reported. Entries are keyed as objectName.property so they can be excused through
    // notDesigned.
    static const QByteArray Memory = QByteArrayLiteral("varoziz_designed_");
    QStringList untranslated;
    // findChildren searches the whole tree. The window is added in front so that its own title is
    // checked as well.
    QList<QObject*> objects = window.findChildren<QObject*>();
    objects.prepend(&window);
    for (const QObject* object : objects) {
        // A tab bar's scroll buttons are Qt's own, named by Qt's translations.
        if (qobject_cast<const QTabBar*>(object->parent()))
            continue;
        for (const QByteArray& name : object->dynamicPropertyNames()) {
            if (!name.startsWith(Memory))
                continue;
            const QStringList memory = object->property(name.constData()).toStringList();
            const QString designed = memory.value(0).trimmed();
            const bool hasWords =
                std::any_of(designed.begin(), designed.end(), [](QChar c) { return c.isLetter(); });
            const QString where = object->objectName() + QLatin1Char('.') +
                                  QString::fromLatin1(name.mid(Memory.size()));
            if (hasWords && memory.value(1).trimmed() == designed &&
                !sameInBothLanguages.contains(designed) && !notDesigned.contains(where))
                untranslated.append(where + QStringLiteral(": ") + designed);
        }
    }
    return untranslated;
}

} // namespace

// Every window shown in the person's language has every text in the catalogue: a text added to
// a window and forgotten in the catalogue shows up here, not in front of a Spanish user.
TEST(Language, EveryTranslatedWindowIsWhollySpanish) {
    // The windows that stay in English by design: the day chooser, the exit question, About
    // and the help window.
    const QStringList translatedWindows = {QStringLiteral("main window"), QStringLiteral("editor"),
                                           QStringLiteral("message window"),
                                           QStringLiteral("Options")};
    // Words that read the same in both languages.
    const QStringList same = {QStringLiteral("General"), QStringLiteral("am"),
                              QStringLiteral("pm"),      QStringLiteral("OK"),
                              QStringLiteral("Varoziz"), QStringLiteral("English"),
                              QStringLiteral("español")};
    // Texts put together from a reminder (its name, times and rule), whose words are looked up
    // as the text is made, and the hidden button that switches the due check off for testers.
    const QStringList notDesigned = {QStringLiteral("MsgForm1.windowTitle"),
                                     QStringLiteral("RG1Item4.text"),
                                     QStringLiteral("RG1Item4.accessibleDescription"),
                                     QStringLiteral("lbRepeatRule.text"),
                                     QStringLiteral("lbNextRuns.text"),
                                     QStringLiteral("Button1.text")};
    // Counts the windows checked. A translated window that forEachWindow stops offering, or that
    // is renamed, fails the final count instead of passing unseen.
    int walked = 0;
    test::forEachWindow([&](const char* name, QWidget& window) {
        if (!translatedWindows.contains(QString::fromLatin1(name)))
            return;
        ++walked;
        // Made here: a window made before may have pointed the catalogues elsewhere.
        Translator translator(CatalogueDir);
        translator.UseLanguage(QStringLiteral("es"));
        translator.TranslateComponent(&window);
        const QStringList untranslated = untranslatedTexts(window, same, notDesigned);
        EXPECT_TRUE(untranslated.isEmpty())
            << name << ": " << untranslated.join(QStringLiteral(" / ")).toStdString();
        // Putting the window back into English leaves it as designed for whatever uses it after
        // this callback.
        translator.UseLanguage(QStringLiteral("en"));
        translator.RetranslateComponent(&window);
    });
    EXPECT_EQ(walked, translatedWindows.size());
}

// No window, in either language, speaks of another operating system: this program runs on a
// Linux desktop, where there is no such thing to start with or to minimise to.
TEST(Language, NoWindowNamesAnotherSystem) {
    // Each property is read through QObject::property. An object without that property gives an
    // empty string and cannot match. The search for "Windows" is case-sensitive and covers both
    // languages.
    static const char* const Properties[] = {
        "text", "title", "toolTip", "windowTitle", "accessibleName", "accessibleDescription"};
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        QStringList found;
        test::forEachWindow([&](const char* name, QWidget& window) {
            // A fresh Translator for each window and language, switched back to English
            // afterwards. Each window is examined from its designed texts and left as designed.
            Translator translator(CatalogueDir);
            translator.UseLanguage(QString::fromLatin1(language));
            translator.TranslateComponent(&window);
            QList<QObject*> objects = window.findChildren<QObject*>();
            objects.prepend(&window);
            for (const QObject* object : objects)
                for (const char* property : Properties)
                    if (object->property(property).toString().contains(QLatin1String("Windows")))
                        found.append(QString::fromLatin1(name) + QLatin1Char('/') +
                                     object->objectName() + QLatin1Char('.') +
                                     QString::fromLatin1(property));
            translator.UseLanguage(QStringLiteral("en"));
            translator.RetranslateComponent(&window);
        });
        EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(", ")).toStdString();
    }
}
