/*
 * Tests the help and web-link code. HelpSystem maps context numbers to pages in a help folder,
 * opens and reuses one HelpWindow, and reports a missing folder inside that window. The help pages
 * in the source tree are checked so that every relative link between them resolves. WebLinks must
 * ask before handing an address to a launcher and report when no browser starts. openInBrowser is
 * run against throwaway xdg-open scripts placed alone on PATH. The last tests drive the help
 * window by keyboard, including F1 pressed inside a modal dialog.
 */
#include "platform/gui/BrowserLauncher.h"
#include "platform/gui/Translator.h"
#include "shell/HelpKey.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "shell/WebLinks.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// The pages are read from the source tree through the build's source-folder macro, so no install
// is needed.
const QString SourceHelpDir = QStringLiteral(VAROZIZ_SOURCE_DIR "/help");

// An unreadable file gives an empty string, so the contains() checks fail instead of the test
// stopping.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(Help, RequestsMapToTheirPages) {
    HelpSystem help(QStringLiteral("/somewhere/help"));
    EXPECT_EQ(help.contentsPage(), QStringLiteral("/somewhere/help/index.html"));
    EXPECT_EQ(help.pageForContext(20), QStringLiteral("/somewhere/help/reminders.html"));
    EXPECT_EQ(help.pageForContext(40), QStringLiteral("/somewhere/help/message.html"));
    EXPECT_EQ(help.pageForContext(60), QStringLiteral("/somewhere/help/options.html"));
    EXPECT_EQ(help.pageForContext(100), QStringLiteral("/somewhere/help/problem.html"));
    // An unknown topic opens the contents rather than nothing.
    EXPECT_EQ(help.pageForContext(7), help.contentsPage());
}

TEST(Help, ThePagesExistAndEveryLinkBetweenThemResolves) {
    HelpSystem help(SourceHelpDir);
    EXPECT_TRUE(readAll(help.contentsPage()).contains(QStringLiteral("<h2>Contents</h2>")));
    EXPECT_TRUE(readAll(help.pageForContext(60)).contains(QStringLiteral("<h1>Options</h1>")));
    EXPECT_TRUE(
        readAll(help.pageForContext(100)).contains(QStringLiteral("<h1>Reporting a problem</h1>")));

    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
    const QStringList pages = QDir(SourceHelpDir).entryList({QStringLiteral("*.html")});
    // This keeps a moved or empty folder from passing with nothing checked.
    ASSERT_GE(pages.size(), 3);
    for (const QString& page : pages) {
        const QString text = readAll(SourceHelpDir + QLatin1Char('/') + page);
        auto matches = link.globalMatch(text);
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(SourceHelpDir + QLatin1Char('/') + target))
                << page.toStdString() << " links to missing " << target.toStdString();
        }
        // Every page but the contents leads back to it.
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.html\""))) << page.toStdString();
        }
    }
}

TEST(Help, TheHelpWindowOpensAtTheTopicAndIsReused) {
    HelpSystem help(SourceHelpDir);
    // The window is created lazily, on the first request to show something.
    EXPECT_EQ(help.window(), nullptr);
    help.showContext(HelpSystem::OptionsContext);
    HelpWindow* window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->browser()->source(), QUrl::fromLocalFile(help.pageForContext(60)));
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("Start/Minimize")));

    help.showContents();
    // Later requests reuse the same window and only change its page.
    EXPECT_EQ(help.window(), window);
    EXPECT_EQ(window->browser()->source(), QUrl::fromLocalFile(help.contentsPage()));
    help.showContext(HelpSystem::ReportProblemContext);
    EXPECT_EQ(window->browser()->source(), QUrl::fromLocalFile(help.pageForContext(100)));
}

TEST(Help, AMissingHelpFolderIsReportedInTheHelpWindow) {
    QTemporaryDir empty;
    HelpSystem help(empty.path() + QStringLiteral("/help"));
    help.showContents();
    ASSERT_NE(help.window(), nullptr);
    const QString shown = help.window()->browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Help not found")));
    // The message names the page that was looked for, so a user can see which path is missing.
    EXPECT_TRUE(shown.contains(help.contentsPage()));
}

// The program looks beside itself first, then in the installed share folder.
TEST(Help, HelpAndCataloguesAreFoundBesideTheProgramOrInstalled) {
    const QString appDir = QCoreApplication::applicationDirPath();
    struct Case {
        QString folder;
        std::function<QString()> find;
        QString installed;
    };
    const Case cases[] = {
        {QStringLiteral("help"), [] { return HelpSystem::defaultHelpDir(); },
         QStringLiteral("/../share/varoziz/help")},
        {QStringLiteral("locale"), [] { return Translator::defaultLocaleDir(); },
         QStringLiteral("/../share/varoziz/locale")},
    };
    for (const Case& c : cases) {
        const QString beside = appDir + QLatin1Char('/') + c.folder;
        // The test never deletes a folder it did not make. If the beside-folder already existed,
        // the installed fallback cannot be reached, so only the first lookup is checked.
        const bool existed = QFileInfo(beside).isDir();
        if (!existed) {
            ASSERT_TRUE(QDir().mkpath(beside));
        }
        EXPECT_EQ(c.find(), beside);
        if (existed)
            continue;
        QDir(beside).removeRecursively();
        // cleanPath folds the "..": an app folder of /opt/app/bin gives /opt/app/share/…/help.
        EXPECT_EQ(c.find(), QDir::cleanPath(appDir + c.installed));
    }
}

TEST(WebLinks, AskFirstThenOpenOrReport) {
    struct Case {
        const char* name;
        bool website; // else the ordering page
        bool answerYes;
        bool browserStarts;
        QStringList opened;
        QStringList texts;
    };
    const WebLinks::Addresses addresses{QUrl(QStringLiteral("https://varoziz.example.org/")),
                                        QUrl(QStringLiteral("https://varoziz.example.org/buy"))};
    const QString site = addresses.website.toString();
    const QString order = addresses.order.toString();
    const QString siteQuestion = QStringLiteral("Go to the Varoziz Website?");
    const QString orderQuestion = QStringLiteral("Go to the Internet Ordering Page?");
    const QString failure = QStringLiteral("Unable to open browser");
    const Case cases[] = {
        {"website", true, true, true, {site}, {siteQuestion}},
        {"website cancelled", true, false, true, {}, {siteQuestion}},
        {"website without browser", true, true, false, {site}, {siteQuestion, failure}},
        {"buy", false, true, true, {order}, {orderQuestion}},
        {"buy cancelled", false, false, true, {}, {orderQuestion}},
        {"buy without browser", false, true, false, {order}, {orderQuestion, failure}},
    };
    for (const Case& c : cases) {
        test::ScriptedMessageBoxes messages;
        // This scripts the answer to the next question box: yes leads to the launcher, cancel
        // stops before it.
        messages.answerNext(c.answerYes);
        QStringList opened;
        // The launcher records every address it receives and reports start or failure as the case
        // says. A failure must add an error box after the question.
        WebLinks links(messages, addresses, [&](const QUrl& url) {
            opened.append(url.toString());
            return c.browserStarts;
        });
        if (c.website)
            links.Gotowebsite1Click();
        else
            links.Buy1Click();
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(messages.texts(), c.texts) << c.name;
        // In every case the question comes first, with Yes and Cancel buttons.
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesCancel) << c.name;
        if (messages.shown.size() > 1) {
            EXPECT_EQ(messages.shown[1].icon, MessageIcon::Error) << c.name;
        }
    }
    // A build that sells nothing asks nothing and opens nothing for Buy.
    test::ScriptedMessageBoxes messages;
    QStringList opened;
    // An empty order address makes Buy a no-op: no question and no launch.
    WebLinks free(messages, {addresses.website, {}}, [&](const QUrl& url) {
        opened.append(url.toString());
        return true;
    });
    free.Buy1Click();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // The built-in addresses are neutral examples, and a default build is a free one.
    EXPECT_EQ(WebLinks::builtIn().website.host(), QStringLiteral("varoziz.example.org"));
    EXPECT_TRUE(WebLinks::builtIn().order.isEmpty());
}

// The desktop's browser is started through xdg-open, and its failure is seen: a desktop with
// no browser, or no xdg-open at all, must not look like one that opened the page.
TEST(WebLinks, BrowserLauncherSeesWhetherABrowserStarted) {
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // The guard puts PATH back even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    struct Case {
        const char* what;
        const char* script; // empty: no xdg-open at all
        bool opened;
    };
    const Case cases[] = {
        {"a browser opens the page", "#!/bin/sh\nexit 0\n", true},
        {"no program for the address", "#!/bin/sh\nexit 3\n", false},
        {"no xdg-open", "", false},
        {"xdg-open waits for the browser it started", "#!/bin/sh\n/bin/sleep 5\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString program = bin.filePath(QStringLiteral("xdg-open"));
        // The previous case's script is removed. For the empty-script case nothing is written in
        // its place, so no xdg-open can be found.
        QFile::remove(program);
        if (*c.script) {
            QFile file(program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.script);
            file.close();
            // The script is made executable for the owner only, which is enough for the test
            // process to run it.
            ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        // Only this folder: the machine's own xdg-open must not be found instead.
        qputenv("PATH", QFile::encodeName(bin.path()));
        // Exit code 0 counts as opened, while a nonzero exit or no program counts as not opened. A
        // script still running when openInBrowser stops waiting, after the 500 passed here, also
        // counts as opened.
        EXPECT_EQ(openInBrowser(QUrl(QStringLiteral("https://varoziz.example.org/")), 500),
                  c.opened);
    }
}

} // namespace

// Without a mouse: Alt+Left and Alt+Right move through the pages seen, like a web browser.
TEST(Help, BackAndForwardByKeyboard) {
    HelpWindow window(SourceHelpDir + QStringLiteral("/index.html"));
    window.show();
    window.activateWindow();
    // Key clicks need the window to be active before they reach its shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Showing two pages in a row builds a history of two, so Alt+Left returns to the first page
    // and Alt+Right goes forward again.
    window.showPage(SourceHelpDir + QStringLiteral("/index.html"));
    window.showPage(SourceHelpDir + QStringLiteral("/options.html"));
    const auto page = [&] { return window.browser()->source().fileName(); };
    ASSERT_EQ(page(), QStringLiteral("options.html"));
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(page(), QStringLiteral("index.html"));
    QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(page(), QStringLiteral("options.html"));
}

// F1 opens the help of the window it is pressed in; the help window can then be used even
// while a dialog blocks the others, and Escape or Ctrl+W closes it.
TEST(Help, F1OpensTheWindowsOwnPageUsableOverADialogAndKeysCloseIt) {
    QWidget owner;
    owner.setWindowIcon(QIcon(QStringLiteral(":/pictures/varoziz.png")));
    HelpSystem help(SourceHelpDir, &owner);
    HelpKey key(help, nullptr);
    struct Case {
        const char* window; // its object name
        const char* page;
    };
    const Case cases[] = {{"Form1", "index.html"},
                          {"NewTaskForm", "reminders.html"},
                          {"MsgForm1", "message.html"},
                          {"newOpForm", "options.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QDialog window;
        // HelpKey picks the page from the object name of the window where F1 is pressed. Form1
        // maps to the contents, and the others to their topic pages.
        window.setObjectName(QString::fromLatin1(c.window));
        auto* field = new QLineEdit(&window);
        // Shown as the program shows its dialogs: modal, blocking every other window.
        QTimer::singleShot(0, &window, [&] {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_F1);
            HelpWindow* shown = help.window();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->browser()->source().fileName(), QString::fromLatin1(c.page));
            // The help is the window that takes input now, not the dialog that blocks the rest.
            EXPECT_EQ(QApplication::activeModalWidget(), shown);
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            QTest::keyClick(shown, Qt::Key_Escape);
            EXPECT_FALSE(shown->isVisible());
            // Rejecting ends this case's exec(), so the loop moves on to the next window.
            window.reject();
        });
        window.exec();
    }
    // Ctrl+W closes it too; opened with no dialog in the way it is an ordinary window.
    help.showContents();
    ASSERT_NE(help.window(), nullptr);
    // Opened outside any modal dialog, the help window blocks nothing.
    EXPECT_EQ(help.window()->windowModality(), Qt::NonModal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help.window()));
    QTest::keyClick(help.window(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(help.window()->isVisible());
}
