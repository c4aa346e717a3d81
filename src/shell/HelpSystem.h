#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace varoziz {

class HelpWindow;

// Answers the program's help requests: the contents, or a topic by its context number, each
// shown in the one help window.
class HelpSystem final {
public:
    static constexpr int EditorContext = 20;
    static constexpr int MessageContext = 40;
    static constexpr int OptionsContext = 60;
    static constexpr int ReportProblemContext = 100;

    // The help window opens over owner, with its icon.
    explicit HelpSystem(QString helpDir, QWidget* owner = nullptr);
    ~HelpSystem();
    HelpSystem(const HelpSystem&) = delete;
    HelpSystem& operator=(const HelpSystem&) = delete;

    // The "help" folder beside the executable when it exists, otherwise the installed one
    // ("../share/varoziz/help" from the executable's folder).
    static QString defaultHelpDir();

    QString helpDir() const { return m_helpDir; }
    QString contentsPage() const;
    // The page of a context number; an unknown number gives the contents.
    QString pageForContext(int context) const;

    void showContents();
    void showContext(int context);

    // The help window once a request has opened it.
    HelpWindow* window() const;

    // The context of the help for a window (the editor's, the message window's, Options'); the
    // contents for any other.
    static int contextOf(const QWidget* window);

private:
    void showPage(const QString& path);

    QString m_helpDir;
    QWidget* m_owner = nullptr;
    QPointer<HelpWindow> m_window;
};

} // namespace varoziz
