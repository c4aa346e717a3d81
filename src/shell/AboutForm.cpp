/*
 * Builds the About dialog: a band with the icon, a bold navy title and an OK button, above a
 * read-only memo filled from numbered texts. The constructor creates the widgets and layouts, then
 * calls FormCreate to fill the memo. On the first show, setVisible measures every memo line in the
 * memo's font, sizes the dialog to fit but never below the designed size, and centres it over the
 * main window. A click on the icon closes the dialog the same way OK does, through the event
 * filter installed on the icon.
 */
#include "shell/AboutForm.h"

#include "shell/DialogPlacement.h"
#include "shell/Resources.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varoziz {
namespace {

// The smallest client size the box takes; setVisible only grows it when the measured lines need
// more room.
constexpr QSize DesignedClientSize(266, 221);
const QColor Navy(0x00, 0x00, 0x80);

// The size is set in pixels, not points, so the title and memo keep the same pixel size whatever
// the screen's dot density.
QFont arial(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

// Any number outside 103 to 107 gives an empty string.
QString TAboutForm::aboutText(int number) {
    switch (number) {
    case 103:
        return QStringLiteral("Reminders with a message and a sound,");
    case 104:
        return QStringLiteral("once or repeated by the year, month,");
    case 105:
        return QStringLiteral("week, day, hour or minute.");
    case 106:
        return QStringLiteral("Made by Ruvidez-Uver.");
    case 107:
        return QStringLiteral("Varoziz Reminder");
    default:
        return {};
    }
}

// Eight lines: text 107 opens the list with the version after it and closes it again; the empty
// string and the lone space give the two blank rows between the groups.
QStringList TAboutForm::aboutLines() {
    const QString indent = QStringLiteral("   ");
    return {QStringLiteral("  ") + aboutText(107) + QStringLiteral(" 1.3"),
            QString(),
            indent + aboutText(103),
            indent + aboutText(104),
            indent + aboutText(105),
            QStringLiteral(" "),
            indent + aboutText(106),
            indent + aboutText(107)};
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual close and
// minimise buttons, so OK or the icon must close the box.
TAboutForm::TAboutForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mainWindow(mainWindow) {
    ensureResources();
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFixedHeight(53);

    Img1 = new QLabel(Panel1);
    Img1->setObjectName(QStringLiteral("Img1"));
    Img1->setPixmap(picture(QStringLiteral("varoziz")).pixmap(32, 32));
    Img1->setFixedSize(32, 32);
    Img1->setCursor(Qt::PointingHandCursor);
    // Mouse releases on the icon now reach eventFilter, which closes the dialog.
    Img1->installEventFilter(this);

    lbTitle = new QLabel(QStringLiteral("Varoziz Reminder"), Panel1);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setFont(arial(19, true));
    QPalette titlePalette = lbTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Navy);
    lbTitle->setPalette(titlePalette);

    btOK = new QPushButton(QStringLiteral("&OK"), Panel1);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setMinimumSize(35, 25);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TAboutForm::btOKClick);

    // The title takes the band's spare width (stretch 1), which keeps the icon at the left and OK
    // at the right.
    auto* band = new QHBoxLayout(Panel1);
    band->setContentsMargins(8, 0, 8, 0);
    band->addWidget(Img1);
    band->addWidget(lbTitle, 1);
    band->addWidget(btOK);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("About Varoziz"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(arial(13));
    // Each about line stays on one row; the width worked out in setVisible counts on that.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, Navy);
    Memo1->setPalette(memoPalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1, 1);

    // Runs last, because it needs both btOK and Memo1 to exist.
    FormCreate();
}

void TAboutForm::FormCreate() {
    btOK->setFocus();
    for (const QString& line : aboutLines())
        Memo1->appendPlainText(line);
    // Appending leaves the cursor at the end; moving it to the start keeps the first lines in
    // view.
    Memo1->moveCursor(QTextCursor::Start);
}

void TAboutForm::setVisible(bool visible) {
    // m_placed limits sizing and centring to the first show; later shows keep the size and place
    // the box already has.
    if (visible && !m_placed) {
        m_placed = true;
        // Tall and wide enough for every line of the memo, however the fonts measure.
        const QFontMetrics metrics(Memo1->font());
        int widest = 0;
        for (const QString& line : aboutLines())
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int lines = static_cast<int>(aboutLines().size());
        // Adds 24 pixels of width and 16 of height for frame and margins; with a line spacing of
        // 16 the eight lines need 16*8+16 = 144.
        const QSize memoNeeds(widest + 24, metrics.lineSpacing() * lines + 16);
        // The width is the wider of the memo and the band; the height stacks the band's fixed 53
        // over the memo, e.g. 53+144 = 197.
        const QSize needed(std::max(memoNeeds.width(), Panel1->sizeHint().width()),
                           Panel1->height() + memoNeeds.height());
        // expandedTo keeps the designed minimum: a need of 250x197 becomes 266x221.
        setFixedSize(needed.expandedTo(DesignedClientSize));
        placeCentredOver(this, m_mainWindow);
        btOK->setFocus();
    }
    QDialog::setVisible(visible);
}

void TAboutForm::btOKClick() {
    accept();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the release, so the label does nothing else with it.
    if (watched == Img1 && event->type() == QEvent::MouseButtonRelease) {
        btOKClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varoziz
