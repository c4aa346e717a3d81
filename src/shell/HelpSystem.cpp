#include "shell/HelpSystem.h"

#include "shell/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace varoziz {

HelpSystem::HelpSystem(QString helpDir)
    : m_helpDir(std::move(helpDir)) {}

// The help window is a window of its own, not a child of the main window, so it can stay
// open beside it; it goes with the program.
HelpSystem::~HelpSystem() {
    delete m_window;
}

QString HelpSystem::defaultHelpDir() {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString beside = appDir + QStringLiteral("/help");
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(appDir + QStringLiteral("/../share/varoziz/help"));
}

HelpWindow* HelpSystem::window() const {
    return m_window;
}

QString HelpSystem::contentsPage() const {
    return m_helpDir + QStringLiteral("/index.html");
}

QString HelpSystem::pageForContext(int context) const {
    switch (context) {
    case OptionsContext:
        return m_helpDir + QStringLiteral("/options.html");
    case ReportProblemContext:
        return m_helpDir + QStringLiteral("/problem.html");
    default:
        return contentsPage();
    }
}

void HelpSystem::showContents() {
    showPage(contentsPage());
}

void HelpSystem::showContext(int context) {
    showPage(pageForContext(context));
}

void HelpSystem::showPage(const QString& path) {
    if (!m_window)
        m_window = new HelpWindow(contentsPage());
    m_window->showPage(path);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace varoziz
