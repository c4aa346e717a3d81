// Filling the reminder editor and the handlers of its controls.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "editor/ChooseDaysForm.h"
#include "editor/DayList.h"
#include "editor/NewTaskForm.h"
#include "editor/SoundChoice.h"
#include "editor/SpinButton.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxes.h"
#include "platform/core/SoundPlayer.h"
#include "store/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <array>

namespace varoziz {
namespace {

// Pads to at least two digits with leading zeros: 7 gives "07", while 12 and 59 are left as they
// are.
QString twoDigitText(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The short names of the days of the week, Sunday first, as the catalogue knows them.
const std::array<QString, 7>& shortDayNames() {
    // Built once, on the first call. Index 0 is Sunday, so daysText looks up day number d at d -
    // 1: 1 is "Sun" and 7 is "Sat".
    static const std::array<QString, 7> names = {
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    return names;
}

} // namespace

// The reset comes first, so every interval box, day button and Today-only check box starts empty
// and closed. The fill that follows then opens only the controls of the rule it selects. Sound
// controls, the chosen-days line and focus are set last, once the rule and sound are known.
void TNewTaskForm::FormCreate() {
    cbHrMinutes->clear();
    for (int minute = 0; minute < 60; ++minute)
        cbHrMinutes->addItem(twoDigitText(minute));
    cbHour->clear();
    // On a 12-hour clock the list runs 00 to 12, thirteen entries, since SetTimeCombos shows
    // midnight and noon as 12.
    for (int hour = 0; hour <= (m_clock24 ? 23 : 12); ++hour)
        cbHour->addItem(twoDigitText(hour));
    rbAM->setVisible(!m_clock24);
    rbPM->setVisible(!m_clock24);

    for (QComboBox* box : {cbMonths, cbWeeks, cbDays, cbDayMins, cbDayHrs}) {
        box->setEditText(QString());
        box->setEnabled(false);
    }
    btChooseDaysOfMonth->setEnabled(false);
    btChooseDaysOfWeek->setEnabled(false);
    for (QCheckBox* box : {cboxDayMins, cboxDayHrs}) {
        box->setChecked(false);
        box->setEnabled(false);
    }

    // A new reminder gets a time five minutes ahead and no rule. A change reads the stored record,
    // or falls back to the new-reminder fill when no record is found.
    if (m_values.IsNewReminder)
        fillNewReminder();
    else
        FillFromTask();
    enableSoundControls();
    showChosenDays();
    edTaskName->setFocus();
}

void TNewTaskForm::fillNewReminder() {
    // No rule is chosen yet. The parameter "0" stands until the person picks a rule.
    m_values.rule = Rule::None;
    m_values.ruleParameter = QStringLiteral("0");
    m_values.messageField.clear();
    m_values.EditedSound = {};
    // Five minutes from now, with the date of that moment: late in the evening the
    // suggestion is tomorrow's, so Save does not refuse it as past.
    const double suggested = m_ctx.clock.now() + 5.0 / 1440.0;
    // The clock counts days, so 5.0 / 1440.0 adds five of a day's 1440 minutes. Date and time come
    // from the same sum: at 23:58 the picker gets tomorrow's date and the combos 00:03.
    DTPicker1->setDate(DateTimeValue::toDate(suggested));
    const QTime time = DateTimeValue::toTime(suggested);
    SetTimeCombos(time.hour(), time.minute());
}

void TNewTaskForm::FillFromTask() {
    const std::optional<ReminderRecord> found = m_ctx.store.find(m_reminder);
    // With no record, m_recordFound turns false, which makes exec() refuse to open. The fields are
    // still filled, as for a new reminder.
    if (!found) {
        m_recordFound = false;
        fillNewReminder();
        return;
    }
    const ReminderRecord& record = *found;
    edTaskName->setText(record.name);

    const std::optional<double> nextRun = m_ctx.store.format().parseDateTime(record.nextRun);
    // A next run that cannot be read leaves the suggestion of a new reminder to correct.
    const double start = nextRun.value_or(m_ctx.clock.now() + 5.0 / 1440.0);
    DTPicker1->setDate(DateTimeValue::toDate(start));

    m_values.EditedSound = record.sound;
    m_values.rule = record.rule;
    m_values.ruleParameter = record.parameter;
    const QString& parameter = m_values.ruleParameter;
    // selectRule runs RG1Click, which writes "1" into the rule's interval box. So each stored
    // value must be set after selectRule, or it would be overwritten.
    if (record.rule == Rule::Yearly) {
        selectRule(Yearly);
    } else if (record.rule == Rule::Monthly) {
        selectRule(Monthly);
        // Only the first character of the stored parameter goes into the interval box.
        cbMonths->setEditText(parameter.left(1));
    } else if (record.rule == Rule::Weekly) {
        selectRule(Weekly);
        cbWeeks->setEditText(parameter.left(1));
    } else if (record.rule == Rule::Daily) {
        selectRule(Daily);
        cbDays->setEditText(parameter.left(1));
    } else if (record.rule == Rule::TodayOnly) {
        selectRule(TodayOnly);
        // The parameter counts minutes. Above 59 it is shown in the hours box, rounded: 90 ticks
        // hours and shows qRound(1.5) = 2. A value of 45 ticks minutes and shows 45. Text that is
        // not a number reads as 0 and lands in the minutes box.
        const int minutes = parameter.toInt();
        QCheckBox* ticked = minutes > 59 ? cboxDayHrs : cboxDayMins;
        QComboBox* box = minutes > 59 ? cbDayHrs : cbDayMins;
        ticked->setChecked(true);
        box->setEnabled(true);
        box->setEditText(QString::number(minutes > 59 ? qRound(minutes / 60.0) : minutes));
    } else if (record.rule == Rule::RunOnce) {
        selectRule(RunOnce);
    }

    m_values.messageField = record.message;

    // A stored sound ticks Play Sound, opens Choose and restores the Loop tick. The label shows
    // just the file name, not the folder.
    if (!record.sound.isNone()) {
        cboxPlaySound->setChecked(true);
        btChooseSound->setEnabled(true);
        cBoxLoopSound->setChecked(record.sound.loop);
        lbSelectedSound->setText(QFileInfo(record.sound.path).fileName());
    } else {
        cboxPlaySound->setChecked(false);
        btChooseSound->setEnabled(false);
    }

    const QTime time = DateTimeValue::toTime(start);
    SetTimeCombos(time.hour(), time.minute());
    // The record keeps the message on one line, with "|" standing for each line break. The copy
    // turns them back into real lines for the memo, while messageField keeps the "|" form.
    MemoMsg->setPlainText(
        QString(m_values.messageField).replace(QLatin1Char('|'), QLatin1Char('\n')));
}

// hour is 0 to 23. On a 12-hour clock, 13 shows "01" with pm ticked, and 0 shows "12" with am
// ticked.
void TNewTaskForm::SetTimeCombos(int hour, int minute) {
    cbHrMinutes->setEditText(twoDigitText(minute));
    if (m_clock24) {
        cbHour->setEditText(twoDigitText(hour));
        return;
    }
    rbAM->show();
    rbPM->show();
    // Midnight is 12 am and noon 12 pm, as Save reads them back.
    (hour < 12 ? rbAM : rbPM)->setChecked(true);
    cbHour->setEditText(twoDigitText(hour % 12 == 0 ? 12 : hour % 12));
}

// The button is looked up by its id in RG1Items. An item with no button, such as -1 or RuleCount,
// changes nothing. The button is checked before RG1Click so that RG1ItemIndex already reports the
// new item.
void TNewTaskForm::selectRule(int item) {
    if (QAbstractButton* button = RG1Items->button(item)) {
        button->setChecked(true);
        RG1Click(item);
    }
}

// Only the chosen rule's interval box opens, set to "1"; the other two are emptied and closed. The
// Today-only check boxes are unticked on every click, so switching rules drops any minutes or
// hours entered earlier.
void TNewTaskForm::RG1Click(int item) {
    const struct {
        QComboBox* box;
        int item;
    } intervals[] = {{cbMonths, Monthly}, {cbWeeks, Weekly}, {cbDays, Daily}};
    for (const auto& interval : intervals) {
        const bool own = interval.item == item;
        interval.box->setEditText(own ? QStringLiteral("1") : QString());
        interval.box->setEnabled(own);
    }
    btChooseDaysOfMonth->setEnabled(item == Monthly);
    btChooseDaysOfWeek->setEnabled(item == Weekly);
    showChosenDays();
    // The minutes and hours boxes only open up once their check box is ticked.
    for (QCheckBox* box : {cboxDayMins, cboxDayHrs}) {
        box->setChecked(false);
        box->setEnabled(item == TodayOnly);
    }
    for (QComboBox* box : {cbDayMins, cbDayHrs}) {
        box->setEditText(QString());
        box->setEnabled(false);
    }
}

// QDate::addDays crosses month and year ends: 31 Jan + 1 gives 1 Feb.
void TNewTaskForm::SpinButton1UpClick() {
    DTPicker1->setDate(DTPicker1->date().addDays(1));
}

void TNewTaskForm::SpinButton1DownClick() {
    DTPicker1->setDate(DTPicker1->date().addDays(-1));
}

// A single digit gains a leading zero, so "5" becomes "05". Empty text, two digits or a non-digit
// are left untouched.
void TNewTaskForm::twoDigits(QComboBox* box) {
    const QString text = box->currentText();
    if (text.size() == 1 && text.front().isDigit())
        box->setEditText(QLatin1Char('0') + text);
}

// am is set by hand to the opposite of pm, so one of the two always stays ticked.
void TNewTaskForm::rbPMClick() {
    if (rbPM->isChecked())
        rbAM->setChecked(false);
    else
        rbAM->setChecked(true);
}

// Empty text becomes "1" before the check. Text that is not a number reads as 0, falls outside the
// range, brings up the message and is reset to "1". With last = 12, "13" is refused the same way.
void TNewTaskForm::checkRange(QComboBox* box, int last) {
    if (box->currentText().isEmpty())
        box->setEditText(QStringLiteral("1"));
    const int value = box->currentText().toInt();
    if (value >= 1 && value <= last)
        return;
    // The box stands over the upper part of the editor, near the box it is about, not in the
    // middle of the screen.
    MessageRequest request;
    request.caption = QStringLiteral("Varoziz");
    request.text = QStringLiteral("Please choose a number between 1 and %1").arg(last);
    request.icon = MessageIcon::Information;
    request.topLeft = frameGeometry().topLeft() + QPoint(80, 110);
    m_ctx.messages.show(request);
    box->setEditText(QStringLiteral("1"));
}

// Ticking minutes opens its box at "1" and clears and closes hours. Unticking returns early,
// leaving the box open with its number.
void TNewTaskForm::cboxDayMinsClick() {
    if (!cboxDayMins->isChecked())
        return;
    cbDayMins->setEnabled(true);
    cbDayMins->setEditText(QStringLiteral("1"));
    cbDayHrs->setEditText(QString());
    cboxDayHrs->setChecked(false);
    cbDayHrs->setEnabled(false);
}

// The mirror of the minutes handler: hours and minutes are never both ticked by these two
// handlers.
void TNewTaskForm::cboxDayHrsClick() {
    if (!cboxDayHrs->isChecked())
        return;
    cbDayHrs->setEnabled(true);
    cbDayHrs->setEditText(QStringLiteral("1"));
    cbDayMins->setEditText(QString());
    cboxDayMins->setChecked(false);
    cbDayMins->setEnabled(false);
}

// Unticking throws away the chosen sound as well as stopping it. Ticking again therefore starts
// with no sound until one is chosen.
void TNewTaskForm::cboxPlaySoundMouseUp() {
    if (cboxPlaySound->isChecked()) {
        btChooseSound->setEnabled(true);
        enableSoundControls();
        return;
    }
    stopSound();
    btChooseSound->setEnabled(false);
    cBoxLoopSound->setChecked(false);
    lbSelectedSound->setText(translated(QStringLiteral("No sound selected")));
    m_values.EditedSound = {};
    enableSoundControls();
}

void TNewTaskForm::enableSoundControls() {
    const bool chosen = cboxPlaySound->isChecked() && !m_values.EditedSound.isNone();
    cBoxLoopSound->setEnabled(chosen);
    // Without an output there is nothing to play on; the line below says why.
    btPlaySound->setEnabled(chosen && !m_noOutput);
}

// An active m_playWatch means Play is showing as Stop, so the same button ends the sound.
void TNewTaskForm::btPlaySoundClick() {
    if (m_playWatch->isActive()) {
        stopSound();
        return;
    }
    // The sound is heard as the reminder will play it: once, or over and over until Stop.
    const QString& path = m_values.EditedSound.path;
    // reportSoundProblem returns true when the sound did not start; the button then stays "Play".
    if (reportSoundProblem(m_ctx.sound.playQuietly(path, cBoxLoopSound->isChecked()), path))
        return;
    showPlaying(true);
}

// The release happens only for a sound started with Play. The file dialog's preview releases the
// stream itself.
void TNewTaskForm::stopSound() {
    if (!m_playWatch->isActive())
        return;
    m_ctx.sound.releaseStream();
    showPlaying(false);
}

// The watch timer runs exactly while the button reads "Stop", so btPlaySoundClick and stopSound
// can use isActive() as the playing state.
void TNewTaskForm::showPlaying(bool playing) {
    if (playing)
        m_playWatch->start();
    else
        m_playWatch->stop();
    btPlaySound->setText(translated(playing ? QStringLiteral("Stop") : QStringLiteral("Play")));
    btPlaySound->setToolTip(translated(playing ? QStringLiteral("Stop the sound")
                                               : QStringLiteral("Play the chosen sound")));
}

bool TNewTaskForm::reportSoundProblem(SoundPlayer::Outcome outcome, const QString& path) {
    QString problem;
    switch (outcome) {
    case SoundPlayer::Outcome::Playing:
        // The line is hidden and the window laid out again only when an earlier problem is still
        // shown, giving its room back to the controls.
        if (lbSoundProblem->isVisibleTo(this)) {
            lbSoundProblem->hide();
            layoutControls();
        }
        return false;
    case SoundPlayer::Outcome::NoOutput:
        // The player stays without output for the rest of the run, so this is said once and
        // Play stays off.
        m_noOutput = true;
        problem = translated(QStringLiteral("No sound device could be opened (error code %1)."))
                      .arg(m_ctx.sound.errorCode());
        break;
    case SoundPlayer::Outcome::CannotOpen:
    case SoundPlayer::Outcome::CannotPlay:
        problem = translated(QStringLiteral("%1 cannot be played (error code %2)."))
                      .arg(QFileInfo(path).fileName(), QString::number(m_ctx.sound.errorCode()));
        break;
    }
    lbSoundProblem->setText(problem);
    // The tooltip repeats the text, so it can still be read if the line is too narrow for it.
    lbSoundProblem->setToolTip(lbSoundProblem->text());
    lbSoundProblem->show();
    layoutControls();
    // After NoOutput this turns Play off for good, since m_noOutput stays set.
    enableSoundControls();
    return true;
}

void TNewTaskForm::btChooseSoundClick() {
    QFileDialog OpenDialog1(this);
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    // The remembered SoundDir from settings takes the place of the last folder; startFolder picks
    // where the dialog opens.
    SoundChoice::Folders folders = m_ctx.soundFolders;
    folders.last = m_ctx.settings.SoundDir;
    OpenDialog1.setDirectory(SoundChoice::startFolder(folders));
    OpenDialog1.setNameFilter(
        translated(QStringLiteral("Sound files (*.wav *.mp3 *.ogg *.oga *.flac)")));
    connect(&OpenDialog1, &QFileDialog::currentChanged, this,
            &TNewTaskForm::OpenDialog1SelectionChange);
    // Cancelling, or ending with no file, leaves the current sound as it was.
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    // The path is stored with the platform's separators, and the folder in SoundDir below is
    // stored the same way.
    const QString path = QDir::toNativeSeparators(OpenDialog1.selectedFiles().first());
    if (!CheckSoundFile(path))
        return;
    m_values.EditedSound = {path, false};
    const QFileInfo file(path);
    lbSelectedSound->setText(file.fileName());
    m_ctx.settings.SoundDir = QDir::toNativeSeparators(file.absolutePath());
    enableSoundControls();
}

// Every move of the selection stops the sound playing; a sound file is then played once. A
// missing output is said in the editor's line like Play's; a file that cannot be played is
// reported at once, while the person is looking at it.
void TNewTaskForm::OpenDialog1SelectionChange(const QString& path) {
    // The button is turned back to "Play" and the stream released on every move, even one onto a
    // folder. This way a preview never keeps playing under the next.
    SoundPlayer& player = m_ctx.sound;
    showPlaying(false);
    player.releaseStream();
    // Only existing files with a sound extension are previewed.
    if (!QFileInfo(path).isFile() || !SoundChoice::hasSoundExtension(QFileInfo(path).fileName()))
        return;
    switch (player.playQuietly(path, false)) {
    case SoundPlayer::Outcome::Playing:
        break;
    case SoundPlayer::Outcome::NoOutput:
        reportSoundProblem(SoundPlayer::Outcome::NoOutput, path);
        break;
    case SoundPlayer::Outcome::CannotOpen:
        player.BassError(QStringLiteral("Error creating stream!"));
        break;
    case SoundPlayer::Outcome::CannotPlay:
        m_ctx.messages.plain(QStringLiteral("Bass init error"));
        break;
    }
}

// The extension is checked first. Then any "|", control character (tab, carriage return, line
// feed) or Unicode line or paragraph separator anywhere in the path refuses the file.
bool TNewTaskForm::CheckSoundFile(const QString& path) {
    if (!SoundChoice::hasSoundExtension(QFileInfo(path).fileName())) {
        m_ctx.messages.plain(translated(
            QStringLiteral("You can only use .wav, .mp3, .ogg, .oga or .flac sound files. Please "
                           "choose another one.")));
        return false;
    }
    // The sound line of a record keeps the path before its first "|" and is one line long.
    for (QChar c : path) {
        if (c == QLatin1Char('|') || c.category() == QChar::Other_Control ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            m_ctx.messages.plain(QStringLiteral(
                "The name or folder of this sound file contains a \"|\" or a line break, which "
                "a reminder cannot keep. Please choose another one."));
            return false;
        }
    }
    return true;
}

void TNewTaskForm::btChooseDaysOfMonthClick() {
    openDayChooser(ChooserMode::MonthDays);
}

void TNewTaskForm::btChooseDaysOfWeekClick() {
    openDayChooser(ChooserMode::WeekDays);
}

// The mode is set before the chooser is built, since the chooser is given this form. The next runs
// and the days line are refreshed after it closes, whether it was accepted or not.
void TNewTaskForm::openDayChooser(ChooserMode mode) {
    m_values.chooserMode = mode;
    TChooseDaysForm chooser(*this, this);
    chooser.exec();
    showNextRuns();
    showChosenDays();
}

// The palette and font are rebuilt from the dialog's own every time, so dropping back under the
// limit undoes the colour. At 35 characters the label shows "35/40" plainly; at 41 it shows
// "41/40" in red and bold; below 30 it is hidden.
void TNewTaskForm::showNameCount() {
    const int length = nameLength(edTaskName->text());
    lbNameCount->setVisible(length >= NameCountShownFrom);
    lbNameCount->setText(QStringLiteral("%1/%2").arg(length).arg(MaxNameLength));
    // Past the limit the count takes the colour desktops give to errors.
    QPalette colours = palette();
    if (length > MaxNameLength)
        colours.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
    lbNameCount->setPalette(colours);
    QFont font = lbNameCount->font();
    font.setBold(length > MaxNameLength);
    lbNameCount->setFont(font);
}

// Each toNextBoundary call moves to the end of the next character and returns -1 past the last
// one. "ab" counts boundaries 1 and 2, giving 2. An empty name gives 0. An "e" followed by a
// combining accent is two code units but counts as 1.
int TNewTaskForm::nameLength(const QString& name) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    while (characters.toNextBoundary() > 0)
        ++count;
    return count;
}

// Week days are gathered by walking the week in the locale's order and keeping those in the list,
// so the list's own order and repeats do not matter. Month days keep the list's order as given.
QString TNewTaskForm::daysText(const QList<int>& days, bool week) const {
    QStringList names;
    if (week) {
        const QLocale& locale = m_ctx.store.format().locale();
        for (int day : DayList::weekInOrder(locale.firstDayOfWeek())) {
            if (days.contains(day))
                names.append(translated(shortDayNames().at(static_cast<std::size_t>(day - 1))));
        }
    } else {
        for (int day : days)
            names.append(QString::number(day));
    }
    return names.join(QStringLiteral(", "));
}

// The days Save would store for the rule chosen, under the rules.
void TNewTaskForm::showChosenDays() {
    // Only Monthly and Weekly have day lists. The text is parsed against the last day allowed for
    // its kind, and an empty result shows the "No days chosen yet" line.
    const int item = RG1ItemIndex();
    if (item != Monthly && item != Weekly) {
        lbChosenDays->clear();
        return;
    }
    const bool week = item == Weekly;
    const QList<int> days =
        DayList::parse(dayListText(item), week ? DayList::LastWeekDay : DayList::LastMonthDay);
    lbChosenDays->setText(days.isEmpty()
                              ? translated(QStringLiteral("No days chosen yet"))
                              : translated(QStringLiteral("Days: %1")).arg(daysText(days, week)));
}

void TNewTaskForm::btCancelClick() {
    // The flag is set before reject(), so it is already true when done() runs.
    m_cancelled = true;
    reject();
}

QString TNewTaskForm::translated(const QString& text) const {
    // Without a translate function the English text is used as it is.
    return m_ctx.translate ? m_ctx.translate(text) : text;
}

int TNewTaskForm::exec() {
    // The editor is never shown in this case, and savedReminder() stays 0.
    if (!m_recordFound) {
        m_ctx.messages.error(QStringLiteral("The reminder to change could not be found."));
        return Rejected;
    }
    return QDialog::exec();
}

void TNewTaskForm::done(int result) {
    // A sound tried with Play does not outlive the editor.
    stopSound();
    m_values.clearAtClose();
    QDialog::done(result);
}

} // namespace varoziz
