/*
 * Builds a help viewer: a toolbar of Back, Forward and Contents above a QTextBrowser that keeps
 * the page history, with Escape and Ctrl+W closing the window. showPage is the one way pages are
 * loaded, both from outside and from the Contents button. A path that is not an existing file gets
 * a notice written into the page instead.
 */
#include "shell/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace varoziz {

HelpWindow::HelpWindow(QString contentsPage, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_contentsPage(std::move(contentsPage)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Varoziz Help"));
    resize(720, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help page"));
    // Links to the web leave the help window for the browser.
    m_browser->setOpenExternalLinks(true);

    m_toolBar = new QToolBar(this);
    QAction* back = m_toolBar->addAction(QStringLiteral("Back"));
    QAction* forward = m_toolBar->addAction(QStringLiteral("Forward"));
    QAction* contents = m_toolBar->addAction(QStringLiteral("Contents"));
    // Both start disabled: the browser's backwardAvailable and forwardAvailable signals turn them
    // on once it has history to step through.
    back->setEnabled(false);
    forward->setEnabled(false);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Without a mouse the buttons must be reachable too: Tab goes from the page to them.
    for (QAction* action : {back, forward, contents})
        if (QWidget* button = m_toolBar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(contents, &QAction::triggered, this, [this] { showPage(m_contentsPage); });
    // Closed from the keyboard as other viewers are: Escape, or Ctrl+W.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // With the window context the keys work wherever the focus is inside this window, not only on
    // the browser.
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_browser);
}

void HelpWindow::showPage(const QString& path) {
    // A directory or a missing path would otherwise leave the browser blank; the path is
    // HTML-escaped so characters such as < show as text.
    if (!QFileInfo(path).isFile()) {
        m_browser->setHtml(
            QStringLiteral("<h2>Help not found</h2><p>The help file <b>%1</b> cannot be found. "
                           "Reinstalling Varoziz puts it back.</p>")
                .arg(path.toHtmlEscaped()));
        return;
    }
    // setSource enters the page in the browser's history, which Back and Forward follow.
    m_browser->setSource(QUrl::fromLocalFile(path));
}

} // namespace varoziz
