/*
 * The exit confirmation dialog offers three buttons (exit, minimise, or go back), each beside a
 * wrapped explanation, plus a tick to stop showing it. Exit accepts the dialog and sets
 * m_exitChosen. Minimise and Cancel both reject it with m_exitChosen false, and Minimise first
 * runs the supplied callback. The caller reads the choice and m_showNextTime after the dialog
 * closes, and done sets m_showNextTime from the tick. The size and position are fixed only at the
 * first show.
 */
#include "shell/ExitForm.h"

#include "shell/DialogPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace varoziz {
namespace {

// The size the dialog was designed at; fitAndPlaceCentredOver never makes it smaller than this
// unless the screen is smaller.
constexpr QSize DesignedClientSize(352, 195);

QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// Drawn as ordinary buttons: flat ones read as plain text on today's desktops, and the
// person must see at once which three things can be pressed.
QPushButton* choiceButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, and Cancel when the focus is elsewhere.
    button->setAutoDefault(true);
    // The button is at least 90 pixels wide, or its text hint plus 12 when that is wider; a hint
    // of 100 gives 112.
    button->setMinimumSize(std::max(90, button->sizeHint().width() + 12), 25);
    return button;
}

} // namespace

// minimizeApplication may be empty; then Minimize only closes the dialog. mainWindow is both the
// parent and the window the dialog is centred over.
TExitForm::TExitForm(std::function<void()> minimizeApplication, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_minimizeApplication(std::move(minimizeApplication))
    , m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("ExitForm"));
    setWindowTitle(QStringLiteral("What to do?"));
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setPixelSize(13);
    setFont(designFont);

    imgCaution = new QLabel(this);
    imgCaution->setObjectName(QStringLiteral("imgCaution"));
    imgCaution->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgCaution->setFixedSize(32, 32);

    btExit = choiceButton(QStringLiteral("I want to exit"), "btExit", this);
    lbExit = wrappedLabel(QStringLiteral("If you exit, all task notifications will be canceled "
                                         "until you start the program again."),
                          "lbExit", this);
    btMinimize = choiceButton(QStringLiteral("Minimize"), "btMinimize", this);
    lbCancel = wrappedLabel(QStringLiteral("Minimize to keep your task notifications active."),
                            "lbCancel", this);
    btCancel = choiceButton(QStringLiteral("Cancel"), "btCancel", this);
    Label3 = wrappedLabel(QStringLiteral("Go back to the main screen"), "Label3", this);

    cBoxDontShowAgain = new QCheckBox(QStringLiteral("Don't show this screen again."), this);
    cBoxDontShowAgain->setObjectName(QStringLiteral("cBoxDontShowAgain"));
    QFont checkFont = designFont;
    checkFont.setPixelSize(12);
    checkFont.setItalic(true);
    cBoxDontShowAgain->setFont(checkFont);
    cBoxDontShowAgain->setChecked(false);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // The icon spans the three button rows of column 0. The tick spans all columns below them.
    // Column 2 stretches, so the wrapped texts take any extra width.
    grid->addWidget(imgCaution, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(btExit, 0, 1, Qt::AlignTop);
    grid->addWidget(lbExit, 0, 2);
    grid->addWidget(btMinimize, 1, 1, Qt::AlignTop);
    grid->addWidget(lbCancel, 1, 2);
    grid->addWidget(btCancel, 2, 1, Qt::AlignTop);
    grid->addWidget(Label3, 2, 2);
    grid->addWidget(cBoxDontShowAgain, 3, 0, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);

    btCancel->setDefault(true);

    connect(btExit, &QPushButton::clicked, this, &TExitForm::btExitClick);
    connect(btMinimize, &QPushButton::clicked, this, &TExitForm::btMinimizeClick);
    connect(btCancel, &QPushButton::clicked, this, &TExitForm::btCancelClick);
}

void TExitForm::setVisible(bool visible) {
    // m_placed limits fitting to the first show, when translation has already set the texts; later
    // shows keep the fixed size and are not centred again.
    if (visible && !m_placed) {
        m_placed = true;
        fitAndPlaceCentredOver(this, DesignedClientSize, m_mainWindow);
    }
    QDialog::setVisible(visible);
}

void TExitForm::keyPressEvent(QKeyEvent* event) {
    // Escape is the keyboard's Cancel, not the close button: it also clears the confirmation.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TExitForm::btExitClick() {
    m_exitChosen = true;
    accept();
}

void TExitForm::btMinimizeClick() {
    // Minimise leaves m_exitChosen false just like Cancel, so the caller cannot tell the two
    // apart; the minimising happens here through the callback.
    m_exitChosen = false;
    if (m_minimizeApplication)
        m_minimizeApplication();
    reject();
}

void TExitForm::btCancelClick() {
    m_exitChosen = false;
    reject();
}

// However the dialog closes, also through its close button, the tick decides whether it is
// shown next time.
void TExitForm::done(int result) {
    // The tick starts unchecked, so the dialog is shown next time unless the person ticks it
    // before closing.
    m_showNextTime = !cBoxDontShowAgain->isChecked();
    QDialog::done(result);
}

} // namespace varoziz
