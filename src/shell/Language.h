#pragma once

#include <QString>

class QObject;
class QToolBar;
class QWidget;

namespace varoziz {

class Translator;

// The main window's minimum width: the number of toolbar buttons (a separator counts as one)
// times the width of the second button, but at least 450 pixels, so the translated toolbar
// always fits.
int toolbarMinimumWidth(const QToolBar& toolbar);

// A window just made is translated for the first time; one shown before, again from its
// designed texts.
enum class Translation { First, Again };

// What the main window's SetLanguage does: makes lng the current language, translates frm and
// recomputes mainWindow's minimum width from toolbar.
void applyLanguage(Translator& translator, const QString& lng, QObject* frm, Translation how,
                   QWidget& mainWindow, const QToolBar& toolbar);

} // namespace varoziz
