#pragma once

#include <QObject>

namespace varoziz {

class HelpSystem;

// F1 anywhere in the program opens the help for the window it is pressed in: the editor's
// page in the editor, the message window's in a reminder's window, Options' in Options, the
// contents elsewhere.
class HelpKey final : public QObject {
    Q_OBJECT
public:
    HelpKey(HelpSystem& help, QObject* parent);
    ~HelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpSystem& m_help;
};

} // namespace varoziz
