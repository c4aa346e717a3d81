#pragma once

#include <QWidget>

class QTextBrowser;
class QToolBar;

namespace varoziz {

// The help viewer: the program's HTML help pages in a browser window of their own, with
// back, forward and contents.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString contentsPage, QWidget* parent = nullptr);

    // Shows a page; a page that does not exist is reported in the window itself.
    void showPage(const QString& path);

    QTextBrowser* browser() const { return m_browser; }

private:
    QString m_contentsPage;
    QToolBar* m_toolBar = nullptr;
    QTextBrowser* m_browser = nullptr;
};

} // namespace varoziz
