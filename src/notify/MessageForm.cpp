#include "notify/MessageForm.h"

#include "calendar/DateTimeValue.h"
#include "calendar/NextRunCell.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxes.h"
#include "platform/core/SoundPlayer.h"
#include "platform/gui/RadioTabStop.h"
#include "platform/gui/WindowAttention.h"
#include "schedule/RuleWords.h"
#include "schedule/UpcomingRuns.h"
#include "store/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace varoziz {
namespace {

const QStringList MinuteItems{QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                              QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("10"),
                              QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                              QStringLiteral("30"), QStringLiteral("35"), QStringLiteral("40"),
                              QStringLiteral("45"), QStringLiteral("50"), QStringLiteral("55")};
// A snooze may reach a whole day ahead.
QStringList hourItems() {
    QStringList items;
    for (int hour = 1; hour <= 24; ++hour)
        items.append(QString::number(hour));
    return items;
}
const QStringList HourItems = hourItems();
constexpr int LastHour = 24;
// A today-only reminder never comes on a later day than its own.
const QString RepeatEndsText =
    QStringLiteral("Repeat reminder: today is over, so it is switched off");
constexpr int CaptionNameLength = 20;
constexpr int ClientWidth = 362;
constexpr int ClientHeight = 349;
constexpr int LatePanelWidth = 297;

// The unit box holds these, in this order; the unit is told by its place, so it does not
// matter which language the items are shown in.
enum Unit { MinutesUnit = 0, HoursUnit = 1, TomorrowUnit = 2 };

// The last snooze chosen, as the settings keep it: "15m", "2h" or "tomorrow".
struct SnoozeChoice {
    Unit unit = MinutesUnit;
    int number = 5;
};

SnoozeChoice snoozeChoiceOf(const QString& text) {
    if (text == QLatin1String("tomorrow"))
        return {TomorrowUnit, 0};
    bool isNumber = false;
    const int number = text.chopped(text.isEmpty() ? 0 : 1).toInt(&isNumber);
    if (isNumber && text.endsWith(QLatin1Char('m')) && number >= 1 && number <= 59)
        return {MinutesUnit, number};
    if (isNumber && text.endsWith(QLatin1Char('h')) && number >= 1 && number <= LastHour)
        return {HoursUnit, number};
    return {};
}

QString snoozeChoiceText(int unit, int number) {
    if (unit == TomorrowUnit)
        return QStringLiteral("tomorrow");
    return QString::number(number) + QLatin1Char(unit == HoursUnit ? 'h' : 'm');
}

} // namespace

TMsgForm1::TMsgForm1(DueReminder due, Context context, QWidget* parent)
    : QDialog(parent)
    , m_due(std::move(due))
    , m_ctx(context) {
    setObjectName(QStringLiteral("MsgForm1"));
    setWindowTitle(QStringLiteral("Reminder message"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // No close button and no system menu: the person leaves through one of the choices.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    buildControls();
    FormCreate();
}

TMsgForm1::~TMsgForm1() = default;

void TMsgForm1::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Message"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1, 1);

    RG1 = new QGroupBox(this);
    RG1->setObjectName(QStringLiteral("RG1"));
    auto* group = new QVBoxLayout(RG1);
    group->setContentsMargins(8, 6, 8, 6);
    const QString texts[5] = {QStringLiteral("Remind me again in "),
                              QStringLiteral("Modify reminder"),
                              QStringLiteral("Deactivate reminder but don't delete "),
                              QStringLiteral("Reminder is done - Delete from list"),
                              QStringLiteral("Repeat reminder on: ")};
    for (int i = 0; i < 5; ++i) {
        choices[i] = new QRadioButton(texts[i], RG1);
        choices[i]->setObjectName(QStringLiteral("RG1Item%1").arg(i));
        connect(choices[i], &QRadioButton::toggled, this, [this] { RG1Click(); });
    }
    cboxNum = new QComboBox(RG1);
    cboxNum->setObjectName(QStringLiteral("cboxNum"));
    cboxNum->setEditable(true);
    cboxNum->lineEdit()->setMaxLength(2);
    cboxNum->setEnabled(false);
    cboxNum->setAccessibleName(QStringLiteral("Snooze number"));
    cboxHourMin = new QComboBox(RG1);
    cboxHourMin->setObjectName(QStringLiteral("cboxHourMin"));
    cboxHourMin->setEnabled(false);
    cboxHourMin->setAccessibleName(QStringLiteral("Snooze unit"));
    // The unit is told by its place: translating the items must not reset the number.
    connect(cboxHourMin, &QComboBox::currentIndexChanged, this, [this] { cboxHourMinChange(); });
    cboxHourMin->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* first = new QHBoxLayout;
    first->addWidget(choices[0]);
    first->addWidget(cboxNum);
    first->addWidget(cboxHourMin);
    first->addStretch(1);
    group->addLayout(first);
    for (int i = 1; i < 5; ++i)
        group->addWidget(choices[i]);
    lbRepeatRule = new QLabel(RG1);
    lbRepeatRule->setObjectName(QStringLiteral("lbRepeatRule"));
    lbRepeatRule->setForegroundRole(QPalette::PlaceholderText);
    // Under the choice's caption, past its button.
    QStyleOptionButton option;
    option.initFrom(choices[Repeat]);
    lbRepeatRule->setIndent(
        style()->subElementRect(QStyle::SE_RadioButtonContents, &option, choices[Repeat]).x());
    group->addWidget(lbRepeatRule);
    layout->addWidget(RG1);

    pnBottom = new QFrame(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    // It takes the focus when the window opens, so that no key pressed then can pick a choice
    // or press a button; it has nothing to operate, so Tab passes it by.
    pnBottom->setFocusPolicy(Qt::NoFocus);
    pnBottom->setFixedHeight(36);
    auto* bottom = new QHBoxLayout(pnBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    btStopSound = new QPushButton(QStringLiteral("Stop"), pnBottom);
    btStopSound->setObjectName(QStringLiteral("btStopSound"));
    btClose = new QPushButton(QStringLiteral("Close"), pnBottom);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setEnabled(false);
    btClose->setDefault(true);
    lbHold = new QLabel(QStringLiteral("Wait a moment…"), pnBottom);
    lbHold->setObjectName(QStringLiteral("lbHold"));
    lbHold->setAlignment(Qt::AlignCenter);
    QFont holdFont = lbHold->font();
    holdFont.setItalic(true);
    lbHold->setFont(holdFont);
    lbHold->setForegroundRole(QPalette::PlaceholderText);
    lbHold->hide();
    bottom->addWidget(btStopSound);
    bottom->addStretch(1);
    bottom->addWidget(lbHold);
    bottom->addStretch(1);
    bottom->addWidget(btClose);
    layout->addWidget(pnBottom);
    connect(btStopSound, &QPushButton::clicked, this, [this] { btStopSoundClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });

    pnLateMsg = new QFrame(this);
    pnLateMsg->setObjectName(QStringLiteral("pnLateMsg"));
    pnLateMsg->setFrameShape(QFrame::Panel);
    pnLateMsg->setFrameShadow(QFrame::Raised);
    pnLateMsg->setAutoFillBackground(true);
    auto* late = new QVBoxLayout(pnLateMsg);
    late->setContentsMargins(8, 6, 8, 6);
    late->setSpacing(4);
    lbPanelCaption = new QLabel(pnLateMsg);
    lbPanelCaption->setObjectName(QStringLiteral("lbPanelCaption"));
    QFont italic(QStringLiteral("Arial"));
    italic.setItalic(true);
    lbPanelCaption->setFont(italic);
    lbPanelCaption->setAlignment(Qt::AlignCenter);
    CBoxPanel = new QCheckBox(QStringLiteral("Don't show this message again"), pnLateMsg);
    CBoxPanel->setObjectName(QStringLiteral("CBoxPanel"));
    CBoxPanel->setFont(italic);
    btPanelOK = new QPushButton(QStringLiteral("OK"), pnLateMsg);
    btPanelOK->setObjectName(QStringLiteral("btPanelOK"));
    late->addWidget(lbPanelCaption, 1);
    late->addWidget(CBoxPanel);
    late->addWidget(btPanelOK, 0, Qt::AlignHCenter);
    pnLateMsg->hide();
    // Above the message, never over it: the window grows by the notice's height instead, so
    // the message keeps all of its room.
    layout->insertWidget(0, pnLateMsg);
    connect(btPanelOK, &QPushButton::clicked, this, [this] { btPanelOKClick(); });

    InputDelay = new QTimer(this);
    InputDelay->setObjectName(QStringLiteral("InputDelay"));
    InputDelay->setSingleShot(true);
    InputDelay->setInterval(InputDelayMs);
    connect(InputDelay, &QTimer::timeout, this, &TMsgForm1::acceptInput);

    // The overdue notice lies above the message, so Tab meets it first; the snooze boxes come
    // right after their choice, and the buttons of the bottom strip last, left to right.
    const QList<QWidget*> order = {CBoxPanel,  btPanelOK,   Memo1,       choices[0],
                                   cboxNum,    cboxHourMin, choices[1],  choices[2],
                                   choices[3], choices[4],  btStopSound, btClose};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    keepTabStopOnChoice({choices[0], choices[1], choices[2], choices[3], choices[4]});

    fitToTexts();
}

// The window keeps its designed size unless the font or the language needs more room for a
// text; the message takes whatever height the choices and the buttons leave. Run again once
// the texts are final, so a long next run or a translation is not cut off.
void TMsgForm1::fitToTexts() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    QSize needed = minimumSizeHint();
    // The choices, the snooze row among them, get the room their texts ask for, not the least
    // they could be squeezed to.
    const QMargins margins = layout()->contentsMargins();
    needed.setWidth(
        std::max(needed.width(), RG1->sizeHint().width() + margins.left() + margins.right()));
    needed.setWidth(std::max(needed.width(), LatePanelWidth + margins.left() + margins.right()));
    // The overdue notice adds its own height: the message keeps what it has without it.
    const int notice =
        pnLateMsg->isHidden() ? 0 : pnLateMsg->sizeHint().height() + layout()->spacing();
    setFixedSize(std::max(ClientWidth, needed.width()),
                 std::max(ClientHeight + notice, needed.height()));
    layout()->activate();
}

QString TMsgForm1::captionFor(const QString& name, double due, const RegionalFormat& format) {
    const QString shortName = name.size() > CaptionNameLength
                                  ? name.left(CaptionNameLength) + QStringLiteral("..")
                                  : name;
    return shortName + QLatin1Char(' ') + format.formatDate(due) + QStringLiteral("  ") +
           format.locale().toString(DateTimeValue::toTime(due), format.longTimePattern());
}

void TMsgForm1::FormCreate() {
    // The snooze offered first is the one chosen last.
    const SnoozeChoice last = snoozeChoiceOf(m_ctx.settings.LastSnooze);
    {
        const QSignalBlocker block(cboxHourMin);
        // "Tomorrow" comes at the time the reminder was due, on the day after today.
        cboxHourMin->addItems(
            {QStringLiteral("Minutes"), QStringLiteral("Hours"), QStringLiteral("Tomorrow")});
        cboxHourMin->setCurrentIndex(last.unit);
    }
    cboxNum->addItems(last.unit == HoursUnit ? HourItems : MinuteItems);
    cboxNum->setCurrentText(last.unit == TomorrowUnit ? QString() : QString::number(last.number));

    QString message = m_due.record.message;
    Memo1->setPlainText(message.replace(QLatin1Char('|'), QLatin1Char('\n')));
    QString caption = captionFor(m_due.record.name, m_due.dueAt, m_ctx.format);
    if (m_due.snoozes == 1)
        caption += QLatin1Char(' ') + translated(QStringLiteral("(snoozed once)"));
    else if (m_due.snoozes > 1)
        caption +=
            QLatin1Char(' ') + translated(QStringLiteral("(snoozed %1 times)")).arg(m_due.snoozes);
    setWindowTitle(caption);

    const NextRunCell cell(m_ctx.format.locale());
    if (m_due.repeatEnds)
        choices[Repeat]->setText(translated(RepeatEndsText));
    else
        choices[Repeat]->setText(translated(QStringLiteral("Repeat reminder on: ")) +
                                 (m_due.nextRun
                                      ? cell.format(*m_due.nextRun, m_ctx.settings.Clock24, false)
                                      : QString()));
    // A one-time reminder has nothing to repeat; it can still be snoozed.
    choices[Repeat]->setEnabled(m_due.nextRun.has_value() || m_due.repeatEnds);
    const bool repeats = m_due.record.rule != Rule::RunOnce && m_due.record.rule != Rule::None;
    if (repeats) {
        const RuleWords words(m_ctx.translate, m_ctx.format, m_ctx.settings.Clock24);
        lbRepeatRule->setText(
            words.rule(m_due.record.rule, computationParameter(m_due.record), m_due.dueAt));
        choices[Repeat]->setAccessibleDescription(lbRepeatRule->text());
    }
    lbRepeatRule->setVisible(repeats);

    const ReminderSound& sound = m_due.record.sound;
    if (!sound.isNone() && m_ctx.sound)
        m_ctx.sound->BassPlaySound(sound.path, sound.loop);
    btStopSound->setVisible(!sound.isNone() && sound.loop);

    if (m_due.overdue && m_ctx.settings.ShowLateMsg) {
        lbPanelCaption->setText(QStringLiteral("This message was due to be shown over\n24 hours "
                                               "ago. Perhaps the computer was off\nat the time."));
        pnLateMsg->show();
    }
    pnBottom->setFocus();
}

QString TMsgForm1::translated(const QString& text) const {
    return m_ctx.translate ? m_ctx.translate(text) : text;
}

void TMsgForm1::showEvent(QShowEvent* event) {
    // Before the dialog centres itself on the main window, which needs the final size.
    fitToTexts();
    QDialog::showEvent(event);
    // Window managers may refuse to keep the window on top, and Wayland lets no window take
    // the focus by itself; it must still be noticed (the desktop notification helps there).
    askForAttention(this);
    holdInput();
}

// The parts that answer the reminder: the choices, the buttons and the overdue notice. The
// message itself may be read and scrolled at once.
void TMsgForm1::holdInput() {
    m_holding = true;
    for (QWidget* part : {static_cast<QWidget*>(RG1), static_cast<QWidget*>(pnBottom),
                          static_cast<QWidget*>(pnLateMsg)}) {
        part->installEventFilter(this);
        for (QWidget* child : part->findChildren<QWidget*>())
            child->installEventFilter(this);
        part->setCursor(Qt::BusyCursor);
    }
    lbHold->show();
    InputDelay->start();
}

void TMsgForm1::acceptInput() {
    InputDelay->stop();
    m_holding = false;
    for (QWidget* part : {static_cast<QWidget*>(RG1), static_cast<QWidget*>(pnBottom),
                          static_cast<QWidget*>(pnLateMsg)})
        part->unsetCursor();
    lbHold->hide();
    pnBottom->setFocus();
}

bool TMsgForm1::eventFilter(QObject* watched, QEvent* event) {
    if (!m_holding)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

int TMsgForm1::selectedChoice() const {
    for (int i = 0; i < 5; ++i)
        if (choices[i]->isChecked())
            return i;
    return -1;
}

void TMsgForm1::RG1Click() {
    const int choice = selectedChoice();
    btClose->setEnabled(choice >= 0);
    cboxNum->setEnabled(choice == RemindAgain && cboxHourMin->currentIndex() != TomorrowUnit);
    cboxHourMin->setEnabled(choice == RemindAgain);
}

void TMsgForm1::cboxHourMinChange() {
    const int unit = cboxHourMin->currentIndex();
    if (unit == HoursUnit) {
        cboxNum->clear();
        cboxNum->addItems(HourItems);
        cboxNum->setCurrentText(QStringLiteral("1"));
    } else if (unit == MinutesUnit) {
        cboxNum->clear();
        cboxNum->addItems(MinuteItems);
        cboxNum->setCurrentText(QStringLiteral("5"));
    } else if (unit == TomorrowUnit) {
        cboxNum->clear();
    }
    cboxNum->setEnabled(cboxHourMin->isEnabled() && unit != TomorrowUnit);
}

void TMsgForm1::btStopSoundClick() {
    if (m_ctx.sound)
        m_ctx.sound->releaseStream();
    btStopSound->setEnabled(false);
}

void TMsgForm1::btPanelOKClick() {
    m_ctx.settings.ShowLateMsg = !CBoxPanel->isChecked();
    pnLateMsg->hide();
    fitToTexts();
}

std::optional<int> TMsgForm1::snoozeMinutes() {
    const QString text = cboxNum->currentText().trimmed();
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    if (!isNumber) {
        m_ctx.messages.error(
            translated(QStringLiteral("'%1' is not a valid integer value")).arg(text));
        return std::nullopt;
    }
    if (cboxHourMin->currentIndex() == MinutesUnit) {
        if (n < 1 || n > 59) {
            m_ctx.messages.plain(
                translated(QStringLiteral("Please set a number between 1 and 59")));
            cboxNum->setCurrentText(QStringLiteral("5"));
            return std::nullopt;
        }
        return n;
    }
    if (n < 1 || n > LastHour) {
        m_ctx.messages.plain(translated(QStringLiteral("Please set a number between 1 and 24")));
        cboxNum->setCurrentText(QStringLiteral("1"));
        return std::nullopt;
    }
    return n * 60;
}

double TMsgForm1::tomorrowAtTheSameTime() const {
    // The same time as the reminder was due, on the day after today.
    const double today = std::floor(m_ctx.clock.now());
    const DateTimeValue::Parts due = DateTimeValue::split(m_due.dueAt);
    return today + 1 + static_cast<double>(due.msecs) / DateTimeValue::MSecsPerDay;
}

void TMsgForm1::btCloseClick() {
    Answer answer{.choice = selectedChoice()};
    if (answer.choice == RemindAgain) {
        const int unit = cboxHourMin->currentIndex();
        if (unit == TomorrowUnit) {
            answer.snoozeUntil = tomorrowAtTheSameTime();
        } else {
            const std::optional<int> minutes = snoozeMinutes();
            if (!minutes)
                return;
            answer.snoozeMinutes = *minutes;
            answer.snoozeUntil = m_ctx.clock.now() + *minutes / 1440.0;
        }
        m_ctx.settings.LastSnooze = snoozeChoiceText(
            unit, unit == HoursUnit ? answer.snoozeMinutes / 60 : answer.snoozeMinutes);
    }
    m_answer = answer;
    accept();
}

void TMsgForm1::answerWith(const Answer& answer) {
    m_answer = answer;
    accept();
}

void TMsgForm1::bringForward(const QString& activationToken) {
    if (isMinimized())
        showNormal();
    askForAttention(this, activationToken);
}

void TMsgForm1::keyPressEvent(QKeyEvent* event) {
    // There is no Cancel here: Escape must not dismiss a reminder by accident.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMsgForm1::reject() {
    // Closed by the window manager or the session: no answer, so nothing changes and the
    // reminder comes back at the next check.
    m_answer = {};
    QDialog::reject();
}

void TMsgForm1::done(int result) {
    if (m_ctx.sound)
        m_ctx.sound->releaseStream();
    QDialog::done(result);
}

} // namespace varoziz
