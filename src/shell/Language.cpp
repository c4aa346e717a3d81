#include "shell/Language.h"

#include "platform/gui/Translator.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace varoziz {
namespace {

constexpr int MinimumWidthFloor = 450;

} // namespace

int toolbarMinimumWidth(const QToolBar& toolbar) {
    QList<QAction*> actions = toolbar.actions();
    // A button left out of this build (Buy, when nothing is sold) takes no room.
    actions.removeIf([](const QAction* action) { return !action->isVisible(); });
    int secondWidth = 0;
    if (actions.size() > 1) {
        if (const QWidget* second = toolbar.widgetForAction(actions.at(1))) {
            // The laid-out width lags behind a text change until the next layout pass; the
            // size hint already knows the new text.
            secondWidth = std::max(second->sizeHint().width(), second->minimumWidth());
        }
    }
    return std::max(static_cast<int>(actions.size()) * secondWidth, MinimumWidthFloor);
}

void applyLanguage(Translator& translator, const QString& lng, QObject* frm, Translation how,
                   QWidget& mainWindow, const QToolBar& toolbar) {
    translator.UseLanguage(lng);
    if (how == Translation::First)
        translator.TranslateComponent(frm);
    else
        translator.RetranslateComponent(frm);
    mainWindow.setMinimumWidth(toolbarMinimumWidth(toolbar));
}

} // namespace varoziz
