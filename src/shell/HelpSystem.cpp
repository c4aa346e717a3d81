#include "shell/HelpSystem.h"

#include "shell/DialogPlacement.h"
#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace varoziz {

HelpSystem::HelpSystem(QString helpDir, QWidget* owner)
    : m_helpDir(std::move(helpDir))
    , m_owner(owner) {}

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
    case EditorContext:
        return m_helpDir + QStringLiteral("/reminders.html");
    case MessageContext:
        return m_helpDir + QStringLiteral("/message.html");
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

int HelpSystem::contextOf(const QWidget* window) {
    const QString name = window ? window->objectName() : QString();
    if (name == QStringLiteral("NewTaskForm") || name == QStringLiteral("ChooseDaysForm"))
        return EditorContext;
    if (name == QStringLiteral("MsgForm1"))
        return MessageContext;
    if (name == QStringLiteral("newOpForm"))
        return OptionsContext;
    return 0;
}

void HelpSystem::showPage(const QString& path) {
    if (!m_window) {
        m_window = new HelpWindow(contentsPage());
        if (m_owner) {
            m_window->setWindowIcon(m_owner->windowIcon());
            placeCentredOver(m_window, m_owner);
        }
    }
    m_window->showPage(path);
    // Asked for from a dialog (Options, the editor), the help must be usable while the dialog
    // is open, which blocks every other window: it is then modal itself until closed. Asked
    // for from the main window it stays an ordinary window beside it.
    QWidget* dialog = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        dialog && dialog != m_window ? Qt::ApplicationModal : Qt::NonModal;
    if (m_window->windowModality() != modality) {
        m_window->hide();
        m_window->setWindowModality(modality);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace varoziz
