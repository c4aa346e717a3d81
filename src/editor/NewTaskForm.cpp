/*
 * Builds and lays out the reminder editor: one "General" page with the name, message, start date
 * and time, the repeat rules with their interval boxes and day buttons, a line of next runs and
 * the sound group, above a strip holding Save and Cancel. The constructor creates the controls,
 * connects their handlers, lets FormCreate load the values, and only then connects and draws the
 * run preview. Inside the page, controls are placed from their size hints, and every resize of the
 * page reruns layoutControls. The checked rule's button id, read through RG1ItemIndex, tells the
 * day chooser which list to show.
 */
#include "editor/NewTaskForm.h"

#include "calendar/RegionalFormat.h"
#include "editor/SpinButton.h"
#include "editor/TimeFieldValidator.h"
#include "platform/gui/RadioTabStop.h"
#include "store/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>

namespace varoziz {
namespace {

// The dialog's fixed client size in pixels; runPreviewRoom is added to the height for the line of
// next runs.
constexpr int ClientWidth = 469;
// Taller than the first design by the line of chosen days and room for the message.
constexpr int ClientHeight = 523;
// Height of the strip with Save and Cancel along the bottom of the dialog.
constexpr int BottomHeight = 40;
// Gap at each side of the page and between the two bottom buttons.
constexpr int Margin = 8;
// The message box keeps at least this height however little room the rest leaves.
constexpr int MinimumMemoHeight = 40;
// Blanks in the captions of the interval rules that leave room for the interval box.
constexpr int IntervalBlanks = 14;

// intervalCaption("days") is "Every", fourteen blanks, then "days"; layoutRuleGroup finds those
// blanks again with blankRun and lays the interval box over them.
QString intervalCaption(const QString& after) {
    return QStringLiteral("Every") + QString(IntervalBlanks, QLatin1Char(' ')) + after;
}

// The longest run of blanks in a caption, as [first blank, one past the last).
std::pair<int, int> blankRun(const QString& caption) {
    // Only a strictly longer run replaces the best, so ties keep the earlier one. For "Every",
    // fourteen blanks and "weeks   on day(s):", the run from 5 to 19 beats the later run of three;
    // a caption with no blank gives {0, 0}.
    int bestStart = 0;
    int bestEnd = 0;
    for (int i = 0; i < caption.size();) {
        if (caption.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < caption.size() && caption.at(end) == QLatin1Char(' '))
            ++end;
        if (end - i > bestEnd - bestStart) {
            bestStart = i;
            bestEnd = end;
        }
        i = end;
    }
    return {bestStart, bestEnd};
}

// Built once, on the first call. Each caption's index becomes its radio button's id in RG1Items,
// so this order must match the rule ids such as Monthly and Weekly that other code looks buttons
// up by.
const std::array<QString, TNewTaskForm::RuleCount>& ruleCaptions() {
    static const std::array<QString, TNewTaskForm::RuleCount> captions = {
        QStringLiteral("Once a year"),
        intervalCaption(QStringLiteral("months on day(s):")),
        intervalCaption(QStringLiteral("weeks   on day(s):")),
        intervalCaption(QStringLiteral("days")),
        QStringLiteral("Today only every: "),
        QStringLiteral("Run one time only")};
    return captions;
}

// Sets the object name and hands the widget back, so a control can be created, named and stored in
// one expression.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Only a bold label gets a font of its own, copied from its current font with bold set.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool bold = false) {
    auto* label = named(new QLabel(text, parent), name);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// An editable drop-down list that accepts only what validator lets through, at most
// maxLength characters, and never completes or adds what was typed.
QComboBox* makeCombo(QWidget* parent, const char* name, int maxLength, QValidator* validator) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setMaxLength(maxLength);
    // The box becomes the validator's parent and so owns it; digits creates its validator without
    // one.
    validator->setParent(box);
    box->setValidator(validator);
    return box;
}

// Accepts only text made of the pattern's characters: "[0-6]*" lets "5" and "" through but not
// "7".
QValidator* digits(const char* pattern) {
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)));
}

// With width 2 the numbers are zero-padded, so 1 becomes "01"; the default width of 0 leaves "1".
void fillNumbers(QComboBox* box, int first, int last, int width = 0) {
    for (int i = first; i <= last; ++i)
        box->addItem(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
}

// Where the caption of a radio button begins, in its parent's coordinates.
int captionStart(const QRadioButton* button) {
    // The style's contents rectangle lies past the round indicator, so its x plus the button's own
    // x is where the text starts in the parent.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return button->x() + contents.x();
}

// Gives a widget exactly its size hint at the given point.
void placeAt(QWidget* widget, int x, int y) {
    widget->setGeometry(x, y, widget->sizeHint().width(), widget->sizeHint().height());
}

} // namespace

TNewTaskForm::TNewTaskForm(EditorContext context, ReminderId reminder, QWidget* parent)
    : QDialog(parent)
    , m_ctx(std::move(context))
    , m_reminder(reminder) {
    // An id of 0 opens the editor on a new reminder; any other id marks a change to an existing
    // one.
    m_values.IsNewReminder = reminder == 0;
    m_clock24 = m_ctx.settings.Clock24;

    setObjectName(QStringLiteral("NewTaskForm"));
    setWindowTitle(QStringLiteral("New / Modify Reminder"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // The line of next runs below the rules gets room of its own, so the message keeps all of
    // the room it had.
    setFixedSize(ClientWidth, ClientHeight + runPreviewRoom());
    setSizeGripEnabled(false);

    // Order matters: the controls must exist before handlers are connected to them and before
    // FormCreate fills them, and the run preview is connected and drawn only once the form holds
    // its values.
    buildControls();
    connectHandlers();
    FormCreate();
    connectRunPreview();
    showNextRuns();
}

TNewTaskForm::~TNewTaskForm() = default;

void TNewTaskForm::buildControls() {
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("General"));
    // Every resize of the page comes back through eventFilter and lays the whole page out again.
    TabSheet1->installEventFilter(this);

    lbTAskName = makeLabel(TabSheet1, "lbTAskName", QStringLiteral("Reminder Name"), true);
    lbMaxLength = makeLabel(TabSheet1, "lbMaxLength", QStringLiteral("(40 chars max.)"));
    QFont small = lbMaxLength->font();
    small.setPointSize(7);
    lbMaxLength->setFont(small);
    // A longer name is let in and counted, not cut off unseen; Save refuses it.
    lbNameCount = makeLabel(TabSheet1, "lbNameCount", QString());
    lbNameCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbNameCount->hide();
    edTaskName = named(new QLineEdit(TabSheet1), "edTaskName");

    lbMsg = makeLabel(TabSheet1, "lbMsg", QStringLiteral("Message:"), true);
    MemoMsg = named(new QPlainTextEdit(TabSheet1), "MemoMsg");
    MemoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the message box instead of typing a tab character.
    MemoMsg->setTabChangesFocus(true);

    lbStartingOn = makeLabel(TabSheet1, "lbStartingOn", QStringLiteral("Starts on:"), true);
    DTPicker1 = named(new QDateEdit(TabSheet1), "DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    DTPicker1->setCalendarPopup(true);
    // The month names in the date follow the store's regional locale.
    DTPicker1->setLocale(m_ctx.store.format().locale());
    SpinButton1 = named(new SpinButton(TabSheet1), "SpinButton1");
    lbAt = makeLabel(TabSheet1, "lbAt", QStringLiteral("at:"));
    lbHour = makeLabel(TabSheet1, "lbHour", QStringLiteral("Hour"), true);
    lbMinute = makeLabel(TabSheet1, "lbMinute", QStringLiteral("Minute"), true);
    // The third character is let in so the validator can drop a leading zero (see there).
    cbHour = makeCombo(TabSheet1, "cbHour", 3, new TimeFieldValidator);
    // Set before connectHandlers runs, so twoDigits does not see this first text.
    cbHour->setEditText(QStringLiteral("6"));
    cbHrMinutes = makeCombo(TabSheet1, "cbHrMinutes", 3, new TimeFieldValidator);
    cbHrMinutes->setEditText(QStringLiteral("00"));
    rbAM = named(new QRadioButton(QStringLiteral("am"), TabSheet1), "rbAM");
    rbPM = named(new QRadioButton(QStringLiteral("pm"), TabSheet1), "rbPM");

    // The rule group is built before nameControls and orderTabStops, which both reach into its
    // buttons and boxes.
    buildRuleGroup();
    buildRunPreview();
    buildSoundGroup();

    nameControls();

    pnBottom = named(new QWidget(this), "pnBottom");
    btSave = named(new QPushButton(QStringLiteral("Save"), pnBottom), "btSave");
    btSave->setDefault(true);
    btSave->setAutoDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Cancel"), pnBottom), "btCancel");
    btCancel->setAutoDefault(false);

    const int clientHeight = ClientHeight + runPreviewRoom();
    // The tab widget fills the dialog above the bottom strip, 4 pixels in from the edges.
    PageControl1->setGeometry(4, 4, ClientWidth - 8, clientHeight - BottomHeight - 4);
    pnBottom->setGeometry(0, clientHeight - BottomHeight, ClientWidth, BottomHeight);
    // Both buttons get the larger of the two hints and at least 80 pixels of width; Cancel sits
    // Margin from the right edge and Save Margin to its left, so 80-pixel buttons put Cancel at
    // 469 - 8 - 80 = 381 and Save at 381 - 8 - 80 = 293.
    const QSize button = btSave->sizeHint().expandedTo(btCancel->sizeHint()).expandedTo({80, 0});
    const int buttonTop = (BottomHeight - button.height()) / 2;
    btCancel->setGeometry(ClientWidth - Margin - button.width(), buttonTop, button.width(),
                          button.height());
    btSave->setGeometry(btCancel->x() - Margin - button.width(), buttonTop, button.width(),
                        button.height());
    orderTabStops();
}

// Tab follows the page from top to bottom and each row from left to right: an interval box
// and its day button come right after their rule, and the buttons of the bottom strip last.
// Of the rules only the chosen one is a stop (the arrow keys move between them), and boxes
// that are switched off are passed over.
void TNewTaskForm::orderTabStops() {
    // The one page has no other to switch to, so its tab is no stop.
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> order = {edTaskName,
                                   MemoMsg,
                                   DTPicker1,
                                   cbHour,
                                   cbHrMinutes,
                                   rbAM,
                                   rbPM,
                                   RG1Items->button(Yearly),
                                   RG1Items->button(Monthly),
                                   cbMonths,
                                   btChooseDaysOfMonth,
                                   RG1Items->button(Weekly),
                                   cbWeeks,
                                   btChooseDaysOfWeek,
                                   RG1Items->button(Daily),
                                   cbDays,
                                   RG1Items->button(TodayOnly),
                                   cboxDayMins,
                                   cbDayMins,
                                   cboxDayHrs,
                                   cbDayHrs,
                                   RG1Items->button(RunOnce),
                                   cboxPlaySound,
                                   btChooseSound,
                                   btPlaySound,
                                   cBoxLoopSound,
                                   btSave,
                                   btCancel};
    // Each pair is linked in turn, so Tab runs down the list and Shift+Tab back up it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    keepTabStopOnChoice(RG1Items->buttons());
    keepTabStopOnChoice({rbAM, rbPM});
}

// Names a screen reader announces: boxes without a caption of their own say what they hold,
// and the interval rules are read without the blanks that make room for their boxes.
void TNewTaskForm::nameControls() {
    // Each bold label is tied to the field it captions.
    lbTAskName->setBuddy(edTaskName);
    lbMsg->setBuddy(MemoMsg);
    lbStartingOn->setBuddy(DTPicker1);
    lbHour->setBuddy(cbHour);
    lbMinute->setBuddy(cbHrMinutes);
    edTaskName->setAccessibleName(QStringLiteral("Reminder Name"));
    edTaskName->setAccessibleDescription(QStringLiteral("(40 chars max.)"));
    MemoMsg->setAccessibleName(QStringLiteral("Message"));
    DTPicker1->setAccessibleName(QStringLiteral("Starts on"));
    cbHour->setAccessibleName(QStringLiteral("Hour"));
    cbHrMinutes->setAccessibleName(QStringLiteral("Minute"));
    cbMonths->setAccessibleName(QStringLiteral("Interval in months"));
    cbWeeks->setAccessibleName(QStringLiteral("Interval in weeks"));
    cbDays->setAccessibleName(QStringLiteral("Interval in days"));
    cbDayMins->setAccessibleName(QStringLiteral("Minutes"));
    cbDayHrs->setAccessibleName(QStringLiteral("Hours"));
    // simplified collapses the run of blanks, so "Every", fourteen blanks and "days" is read as
    // "Every days".
    for (int item : {Monthly, Weekly, Daily})
        RG1Items->button(item)->setAccessibleName(RG1Items->button(item)->text().simplified());
}

void TNewTaskForm::buildRuleGroup() {
    RG1 = named(new QGroupBox(TabSheet1), "RG1");
    RG1Items = named(new QButtonGroup(RG1), "RG1Items");
    const auto& captions = ruleCaptions();
    // The loop index is both the caption's position and the button's id, which checkedId reports
    // back.
    for (int item = 0; item < RuleCount; ++item) {
        auto* button = new QRadioButton(captions[static_cast<std::size_t>(item)], RG1);
        button->setObjectName(QStringLiteral("RG1Item%1").arg(item));
        RG1Items->addButton(button, item);
    }

    // Each interval box takes a single digit, 0 to 6 for months and weeks and 0 to 7 for days,
    // while its list offers the values from 1 up.
    cbMonths = makeCombo(RG1, "cbMonths", 1, digits("[0-6]*"));
    fillNumbers(cbMonths, 1, 6);
    btChooseDaysOfMonth = named(new QPushButton(QStringLiteral("Choose day(s) of the month"), RG1),
                                "btChooseDaysOfMonth");
    cbWeeks = makeCombo(RG1, "cbWeeks", 1, digits("[0-6]*"));
    fillNumbers(cbWeeks, 1, 6);
    btChooseDaysOfWeek = named(new QPushButton(QStringLiteral("Choose day(s) of the week"), RG1),
                               "btChooseDaysOfWeek");
    cbDays = makeCombo(RG1, "cbDays", 1, digits("[0-7]*"));
    fillNumbers(cbDays, 1, 7);
    cboxDayMins = named(new QCheckBox(QStringLiteral("1 - 59 mns:"), RG1), "cboxDayMins");
    // Minutes and hours take up to three digits of any value here; checkRange holds them to 59 and
    // 8 as keys are released.
    cbDayMins = makeCombo(RG1, "cbDayMins", 3, digits("[0-9]*"));
    fillNumbers(cbDayMins, 1, 59);
    cboxDayHrs = named(new QCheckBox(QStringLiteral("1 - 8 hrs:"), RG1), "cboxDayHrs");
    cbDayHrs = makeCombo(RG1, "cbDayHrs", 3, digits("[0-8]*"));
    fillNumbers(cbDayHrs, 1, 8);
    // These lie over or beside the rule buttons' captions, so they are raised above the buttons to
    // take the clicks.
    for (QWidget* over :
         std::initializer_list<QWidget*>{cbMonths, btChooseDaysOfMonth, cbWeeks, btChooseDaysOfWeek,
                                         cbDays, cboxDayMins, cbDayMins, cboxDayHrs, cbDayHrs})
        over->raise();
    // Key releases in these two edits reach eventFilter, which checks their range.
    for (QComboBox* box : {cbDayMins, cbDayHrs})
        box->lineEdit()->installEventFilter(this);
    // The days a monthly or weekly reminder comes back on, under the rules.
    lbChosenDays = makeLabel(RG1, "lbChosenDays", QString());
}

void TNewTaskForm::buildSoundGroup() {
    GroupBox1 = named(new QGroupBox(TabSheet1), "GroupBox1");
    cboxPlaySound = named(new QCheckBox(QStringLiteral("Use sound for this reminder"), GroupBox1),
                          "cboxPlaySound");
    btChooseSound = named(new QPushButton(QStringLiteral("Choose"), GroupBox1), "btChooseSound");
    btChooseSound->setToolTip(QStringLiteral("Select sound"));
    // Choose, Play and the loop box start switched off.
    btChooseSound->setEnabled(false);
    btChooseSound->setAutoDefault(false);
    btPlaySound = named(new QPushButton(QStringLiteral("Play"), GroupBox1), "btPlaySound");
    btPlaySound->setToolTip(QStringLiteral("Play the chosen sound"));
    btPlaySound->setEnabled(false);
    btPlaySound->setAutoDefault(false);
    lbCurrentSound = makeLabel(GroupBox1, "lbCurrentSound", QStringLiteral("Current sound:"));
    lbSelectedSound =
        makeLabel(GroupBox1, "lbSelectedSound", QStringLiteral("No sound selected   "));
    QFont italic = lbSelectedSound->font();
    italic.setItalic(true);
    lbSelectedSound->setFont(italic);
    cBoxLoopSound = named(
        new QCheckBox(QStringLiteral("Loop sound (uncheck to play sound only once)"), GroupBox1),
        "cBoxLoopSound");
    cBoxLoopSound->setEnabled(false);
    // What kept the chosen sound from playing; shown only then.
    lbSoundProblem = makeLabel(GroupBox1, "lbSoundProblem", QString());
    // Plain text, so a problem message is never read as markup.
    lbSoundProblem->setTextFormat(Qt::PlainText);
    lbSoundProblem->setWordWrap(true);
    lbSoundProblem->hide();
    // Once started, it fires every 200 ms; its handler in connectHandlers calls showPlaying(false)
    // when the player has stopped.
    m_playWatch = new QTimer(this);
    m_playWatch->setInterval(200);
    // With auto-default off, Enter keeps pressing Save, the default button, instead of whichever
    // of these buttons has focus.
    for (QPushButton* button : {btChooseDaysOfMonth, btChooseDaysOfWeek})
        button->setAutoDefault(false);
}

bool TNewTaskForm::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the page lays it out again; a key release in the minutes or hours edit checks
    // its value against 59 or 8.
    if (watched == TabSheet1 && event->type() == QEvent::Resize)
        layoutControls();
    else if (event->type() == QEvent::KeyRelease) {
        if (watched == cbDayMins->lineEdit())
            checkRange(cbDayMins, 59);
        else if (watched == cbDayHrs->lineEdit())
            checkRange(cbDayHrs, 8);
    }
    return QDialog::eventFilter(watched, event);
}

// The page is laid out from the sizes the font gives the controls, so nothing is clipped
// whatever font stands in for Tahoma; the memo takes the height the rest leaves.
void TNewTaskForm::layoutControls() {
    // The name, its count and the message label go from the top down; memoTop is kept for the
    // message box, whose height is set only after the lower groups are placed.
    const int width = TabSheet1->width();
    const int inner = width - 2 * Margin;
    const int labelHeight = lbMsg->sizeHint().height();
    const int editHeight = edTaskName->sizeHint().height();
    const int comboHeight = std::max(cbHour->sizeHint().height(), DTPicker1->sizeHint().height());

    int y = 6;
    placeAt(lbTAskName, Margin, y);
    placeAt(lbMaxLength, lbTAskName->geometry().right() + 6,
            y + lbTAskName->height() - lbMaxLength->sizeHint().height());
    // The count stands over the end of the field, where the typing reaches the limit.
    const int countWidth =
        lbNameCount->fontMetrics().horizontalAdvance(QStringLiteral("000/00")) + 4;
    // Sized to the width of the sample text "000/00" plus 4 pixels, on the name label's row.
    lbNameCount->setGeometry(Margin + inner - countWidth, y, countWidth, labelHeight);
    y += labelHeight + 2;
    edTaskName->setGeometry(Margin, y, inner, editHeight);
    y += editHeight + 6;
    placeAt(lbMsg, Margin, y);
    y += labelHeight + 2;
    const int memoTop = y;

    // Bottom up: the sound group, the rules, the start date and time.
    layoutRuleGroup();
    // isVisibleTo asks about the label within its group, so the answer holds even before the
    // dialog is shown; a hidden problem label takes no height.
    const int problemHeight =
        lbSoundProblem->isVisibleTo(GroupBox1)
            ? std::max(labelHeight, lbSoundProblem->heightForWidth(inner - 20))
            : 0;
    // The rows are the check box or Choose button, whichever is taller, the current sound line and
    // the loop box, with two 4-pixel gaps and the problem text plus its own gap when shown; 6
    // pixels pad the top and the bottom.
    const int soundRows =
        std::max(cboxPlaySound->sizeHint().height(), btChooseSound->sizeHint().height()) +
        labelHeight + cBoxLoopSound->sizeHint().height() + 2 * 4 +
        (problemHeight > 0 ? problemHeight + 4 : 0);
    const int soundHeight = soundRows + 2 * 6;
    // The group ends 4 pixels above the page's bottom; the next-run line sits 2 pixels above it,
    // the rules 2 above that, and the time row 6 above the rules.
    const int soundTop = TabSheet1->height() - 4 - soundHeight;
    GroupBox1->setGeometry(Margin, soundTop, inner, soundHeight);
    const int previewHeight = runPreviewRoom() - 4;
    const int previewTop = soundTop - 2 - previewHeight;
    lbNextRuns->setGeometry(Margin + 2, previewTop, inner - 4, previewHeight);
    // The room decides how many runs fit.
    showNextRuns();
    const int rulesTop = previewTop - 2 - RG1->height();
    RG1->move(Margin, rulesTop);
    const int timeTop = rulesTop - 6 - comboHeight;
    const int timeLabelTop = timeTop - 2 - labelHeight;
    // The message box gets everything from its top to 6 pixels above the time labels, but never
    // less than MinimumMemoHeight; time labels at 300 and memoTop at 70 give 300 - 6 - 70 = 224.
    MemoMsg->setGeometry(Margin, memoTop, inner,
                         std::max(MinimumMemoHeight, timeLabelTop - 6 - memoTop));

    // The date box is 8 pixels wider than its hint and is followed by a 17-pixel spin button.
    const int dateWidth = DTPicker1->sizeHint().width() + 8;
    DTPicker1->setGeometry(Margin, timeTop, dateWidth, comboHeight);
    SpinButton1->setGeometry(DTPicker1->geometry().right() + 2, timeTop, 17, comboHeight);
    placeAt(lbAt, SpinButton1->geometry().right() + 10,
            timeTop + (comboHeight - lbAt->sizeHint().height()) / 2);
    // The hour and minute boxes share one width of at least 60 pixels.
    const int timeBoxWidth = std::max(60, cbHour->sizeHint().width());
    cbHour->setGeometry(lbAt->geometry().right() + 8, timeTop, timeBoxWidth, comboHeight);
    cbHrMinutes->setGeometry(cbHour->geometry().right() + 10, timeTop, timeBoxWidth, comboHeight);
    placeAt(rbAM, cbHrMinutes->geometry().right() + 12,
            timeTop + (comboHeight - rbAM->sizeHint().height()) / 2);
    placeAt(rbPM, rbAM->geometry().right() + 10, rbAM->y());
    placeAt(lbStartingOn, Margin, timeLabelTop);
    placeAt(lbHour, cbHour->x(), timeLabelTop);
    placeAt(lbMinute, cbHrMinutes->x(), timeLabelTop);

    // Positions from here on are inside GroupBox1.
    int soundY = 6;
    const int firstRow =
        std::max(cboxPlaySound->sizeHint().height(), btChooseSound->sizeHint().height());
    placeAt(cboxPlaySound, 10, soundY + (firstRow - cboxPlaySound->sizeHint().height()) / 2);
    btChooseSound->setGeometry(cboxPlaySound->geometry().right() + 16, soundY,
                               std::max(70, btChooseSound->sizeHint().width()), firstRow);
    // Play turns into Stop, so it is as wide as the wider of the two.
    const QFontMetrics buttonMetrics(btPlaySound->font());
    // A hint of 75 with "Play" 24 and "Stop" 26 pixels wide gives 75 - 24 + 26 = 77.
    const int playWidth = std::max(
        {70, btPlaySound->sizeHint().width(),
         btPlaySound->sizeHint().width() - buttonMetrics.horizontalAdvance(btPlaySound->text()) +
             buttonMetrics.horizontalAdvance(translated(QStringLiteral("Stop")))});
    btPlaySound->setGeometry(btChooseSound->geometry().right() + 7, soundY, playWidth, firstRow);
    soundY += firstRow + 4;
    placeAt(lbCurrentSound, 10, soundY);
    placeAt(lbSelectedSound, lbCurrentSound->geometry().right() + 8, soundY);
    // The sound name stretches to 10 pixels short of the group's inner width.
    lbSelectedSound->resize(inner - 10 - lbSelectedSound->x(), lbSelectedSound->height());
    soundY += labelHeight + 4;
    placeAt(cBoxLoopSound, 10, soundY);
    soundY += cBoxLoopSound->sizeHint().height() + 4;
    lbSoundProblem->setGeometry(10, soundY, inner - 20, problemHeight);
}

// The interval boxes lie in the blanks of their rule captions, the day buttons and the
// minutes and hours controls to the right of the captions.
void TNewTaskForm::layoutRuleGroup() {
    // Each row is as tall as the tallest of an interval box, a day button and a rule button, plus
    // 2.
    const int width = TabSheet1->width() - 2 * Margin;
    const int comboHeight = cbMonths->sizeHint().height();
    const int rowHeight = std::max({comboHeight, btChooseDaysOfMonth->sizeHint().height(),
                                    RG1Items->button(0)->sizeHint().height()}) +
                          2;
    constexpr int top = 6;
    const int daysHeight = lbChosenDays->fontMetrics().height() + 4;
    // The height is 6 above, RuleCount rows, the chosen-days line and 6 below; with 24-pixel rows,
    // rule i starts at 6 + 24 × i.
    RG1->resize(width, top + RuleCount * rowHeight + daysHeight + 6);

    const QFontMetrics metrics(RG1Items->button(0)->font());
    for (int item = 0; item < RuleCount; ++item) {
        QAbstractButton* button = RG1Items->button(item);
        const int rowTop = top + item * rowHeight;
        placeAt(button, 10, rowTop + (rowHeight - button->sizeHint().height()) / 2);
    }
    // Places a widget vertically centred in the row of the given rule.
    const auto centred = [&](QWidget* widget, int item, int x, int w, int h) {
        widget->setGeometry(x, top + item * rowHeight + (rowHeight - h) / 2, w, h);
    };
    // Where the given rule's caption text ends, in the group's coordinates.
    const auto captionEnd = [&](int item) {
        const auto* button = static_cast<QRadioButton*>(RG1Items->button(item));
        return captionStart(button) + metrics.horizontalAdvance(button->text());
    };

    const std::array<std::pair<int, QComboBox*>, 3> intervals = {
        {{Monthly, cbMonths}, {Weekly, cbWeeks}, {Daily, cbDays}}};
    for (const auto& [item, box] : intervals) {
        const auto* button = static_cast<QRadioButton*>(RG1Items->button(item));
        const QString caption = button->text();
        // The box covers the run of blanks but one at each end, wherever a translation puts
        // the run ("Every" and "Cada" differ in length).
        const auto [runStart, runEnd] = blankRun(caption);
        // For "Every" and fourteen blanks the run is 5 to 19: gapStart is the width of "Every "
        // and gapEnd that of "Every" with thirteen blanks, so the box covers the twelve blanks
        // between.
        const int gapStart =
            captionStart(button) + metrics.horizontalAdvance(caption.left(runStart + 1));
        const int gapEnd =
            captionStart(button) + metrics.horizontalAdvance(caption.left(runEnd - 1));
        // A caption without room still gets a box wide enough to type in.
        const int minimumWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 24;
        // The minimum of two digits' width plus 24 pixels wins when the run is narrower.
        centred(box, item, gapStart, std::max(gapEnd - gapStart, minimumWidth), comboHeight);
    }

    // Both day buttons share one column, 10 pixels past the longer of the monthly and weekly
    // captions, and one width, 12 pixels over the wider hint, so they line up.
    const int dayButtonsX = std::max(captionEnd(Monthly), captionEnd(Weekly)) + 10;
    const int dayButtonWidth =
        std::max(btChooseDaysOfMonth->sizeHint().width(), btChooseDaysOfWeek->sizeHint().width()) +
        12;
    centred(btChooseDaysOfMonth, Monthly, dayButtonsX, dayButtonWidth,
            btChooseDaysOfMonth->sizeHint().height());
    centred(btChooseDaysOfWeek, Weekly, dayButtonsX, dayButtonWidth,
            btChooseDaysOfWeek->sizeHint().height());

    // The minutes and hours boxes are 40 pixels narrower than their hint, but no narrower than 52.
    const int boxWidth = std::max(52, cbDayMins->sizeHint().width() - 40);
    // On the TodayOnly row, the minutes check box, minutes box, hours check box and hours box
    // follow the caption from left to right, with gaps of 6, 4, 12 and 4 pixels.
    int x = captionEnd(TodayOnly) + 6;
    centred(cboxDayMins, TodayOnly, x, cboxDayMins->sizeHint().width(),
            cboxDayMins->sizeHint().height());
    x = cboxDayMins->geometry().right() + 4;
    centred(cbDayMins, TodayOnly, x, boxWidth, comboHeight);
    x = cbDayMins->geometry().right() + 12;
    centred(cboxDayHrs, TodayOnly, x, cboxDayHrs->sizeHint().width(),
            cboxDayHrs->sizeHint().height());
    x = cboxDayHrs->geometry().right() + 4;
    centred(cbDayHrs, TodayOnly, x, boxWidth, comboHeight);

    // The chosen-days line starts under the monthly caption's text, just below the last rule row.
    const int daysX = captionStart(static_cast<QRadioButton*>(RG1Items->button(Monthly)));
    lbChosenDays->setGeometry(daysX, top + RuleCount * rowHeight, width - 10 - daysX, daysHeight);
}

void TNewTaskForm::connectHandlers() {
    // idClicked passes the clicked rule's id, the same index RG1ItemIndex reads.
    connect(RG1Items, &QButtonGroup::idClicked, this, &TNewTaskForm::RG1Click);
    connect(SpinButton1, &SpinButton::upClicked, this, &TNewTaskForm::SpinButton1UpClick);
    connect(SpinButton1, &SpinButton::downClicked, this, &TNewTaskForm::SpinButton1DownClick);
    // Every change of the hour or minute text, typed or picked from the list, passes through
    // twoDigits.
    connect(cbHour, &QComboBox::editTextChanged, this, [this] { twoDigits(cbHour); });
    connect(cbHrMinutes, &QComboBox::editTextChanged, this, [this] { twoDigits(cbHrMinutes); });
    // Clicks on am and on pm both go to the one handler, rbPMClick.
    connect(rbAM, &QRadioButton::clicked, this, &TNewTaskForm::rbPMClick);
    connect(rbPM, &QRadioButton::clicked, this, &TNewTaskForm::rbPMClick);
    connect(cboxDayMins, &QCheckBox::clicked, this, &TNewTaskForm::cboxDayMinsClick);
    connect(cboxDayHrs, &QCheckBox::clicked, this, &TNewTaskForm::cboxDayHrsClick);
    connect(cboxPlaySound, &QCheckBox::clicked, this, &TNewTaskForm::cboxPlaySoundMouseUp);
    connect(btChooseSound, &QPushButton::clicked, this, &TNewTaskForm::btChooseSoundClick);
    connect(btPlaySound, &QPushButton::clicked, this, &TNewTaskForm::btPlaySoundClick);
    // Polls the player; once it has stopped, the Play button is shown as not playing.
    connect(m_playWatch, &QTimer::timeout, this, [this] {
        if (!m_ctx.sound.isPlaying())
            showPlaying(false);
    });
    connect(edTaskName, &QLineEdit::textChanged, this, &TNewTaskForm::showNameCount);
    connect(btChooseDaysOfMonth, &QPushButton::clicked, this,
            &TNewTaskForm::btChooseDaysOfMonthClick);
    connect(btChooseDaysOfWeek, &QPushButton::clicked, this,
            &TNewTaskForm::btChooseDaysOfWeekClick);
    connect(btSave, &QPushButton::clicked, this, &TNewTaskForm::btSaveClick);
    connect(btCancel, &QPushButton::clicked, this, &TNewTaskForm::btCancelClick);
}

int TNewTaskForm::RG1ItemIndex() const {
    // -1 when no rule button is checked; otherwise the id given in buildRuleGroup, which is the
    // caption's index.
    return RG1Items->checkedId();
}

} // namespace varoziz
