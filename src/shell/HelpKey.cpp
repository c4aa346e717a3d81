#include "shell/HelpKey.h"

#include "shell/HelpSystem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace varoziz {

HelpKey::HelpKey(HelpSystem& help, QObject* parent)
    : QObject(parent)
    , m_help(help) {
    qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
    qApp->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Every key press passes here once for each widget it is offered to; only the one meant
    // for a widget of a window counts, so one F1 opens the help once.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    const int context = HelpSystem::contextOf(window);
    if (context == 0)
        m_help.showContents();
    else
        m_help.showContext(context);
    return true;
}

} // namespace varoziz
