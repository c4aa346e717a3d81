#pragma once

#include "editor/EditingValues.h"
#include "editor/EditorContext.h"
#include "editor/RunPreview.h"
#include "platform/core/SoundPlayer.h"

#include <QDate>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace varoziz {

class SpinButton;

// The "New / Modify Reminder" dialog: creates a reminder or changes one. Open it modally with
// exec(); Save hands the reminder to the store, which writes it to the file at once, then
// closes the dialog.
class TNewTaskForm final : public QDialog {
    Q_OBJECT
public:
    // The rule items of RG1, in order.
    enum RuleItem { Yearly = 0, Monthly, Weekly, Daily, TodayOnly, RunOnce, RuleCount };
    // The longest name a reminder may have, in characters as a person counts them.
    static constexpr int MaxNameLength = 40;
    // From this length on the name field shows how many characters it holds.
    static constexpr int NameCountShownFrom = 30;

    // reminder names the reminder to change; 0 opens the editor for a new one.
    TNewTaskForm(EditorContext context, ReminderId reminder, QWidget* parent = nullptr);
    ~TNewTaskForm() override;

    // Refuses to open when the reminder to change has no record.
    int exec() override;
    void done(int result) override;

    // Places the first run on the first chosen day of the chooser mode's day list, on or after
    // the picker's date, shows that date in the picker and empties the list.
    void SetDTPicker();

    // The selected rule item, -1 when none.
    int RG1ItemIndex() const;
    // Selects a rule item as a click would.
    void selectRule(int item);
    // Whether the record to change was found (always true for a new reminder).
    bool recordFound() const { return m_recordFound; }
    // The characters of a name as a person counts them: an accented letter or an emoji is one,
    // however many bytes or code units it takes.
    static int nameLength(const QString& name);
    // The days of a day list as the editor shows them: "Mon, Thu" in the order of the
    // person's week, "15, 31" for days of the month.
    QString daysText(const QList<int>& days, bool week) const;

    EditingValues& values() { return m_values; }
    const EditingValues& values() const { return m_values; }
    const EditorContext& context() const { return m_ctx; }
    // After exec(): the reminder Save stored, 0 when the editor was left without saving.
    ReminderId savedReminder() const { return m_saved; }
    // After exec(): whether the person left with the Cancel button (not Escape or the title
    // bar), which also lets go of the reminder chosen in the list.
    bool cancelled() const { return m_cancelled; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* lbTAskName = nullptr;
    QLabel* lbMaxLength = nullptr;
    QLabel* lbNameCount = nullptr;
    QLineEdit* edTaskName = nullptr;
    QLabel* lbMsg = nullptr;
    QPlainTextEdit* MemoMsg = nullptr;
    QLabel* lbStartingOn = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    SpinButton* SpinButton1 = nullptr;
    QLabel* lbAt = nullptr;
    QLabel* lbHour = nullptr;
    QLabel* lbMinute = nullptr;
    QComboBox* cbHour = nullptr;
    QComboBox* cbHrMinutes = nullptr;
    QRadioButton* rbAM = nullptr;
    QRadioButton* rbPM = nullptr;
    QGroupBox* RG1 = nullptr;
    QButtonGroup* RG1Items = nullptr;
    QComboBox* cbMonths = nullptr;
    QPushButton* btChooseDaysOfMonth = nullptr;
    QComboBox* cbWeeks = nullptr;
    QPushButton* btChooseDaysOfWeek = nullptr;
    QComboBox* cbDays = nullptr;
    QCheckBox* cboxDayMins = nullptr;
    QComboBox* cbDayMins = nullptr;
    QCheckBox* cboxDayHrs = nullptr;
    QComboBox* cbDayHrs = nullptr;
    QLabel* lbChosenDays = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* cboxPlaySound = nullptr;
    QPushButton* btChooseSound = nullptr;
    QPushButton* btPlaySound = nullptr;
    QLabel* lbCurrentSound = nullptr;
    QLabel* lbSelectedSound = nullptr;
    QCheckBox* cBoxLoopSound = nullptr;
    // The next runs the reminder would have if saved as it stands, below the rules.
    QLabel* lbNextRuns = nullptr;
    QLabel* lbSoundProblem = nullptr;
    QWidget* pnBottom = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // NewTaskForm.cpp: building the window.
    void buildControls();
    void nameControls();
    void orderTabStops();
    void buildRuleGroup();
    void buildSoundGroup();
    void layoutControls();
    void layoutRuleGroup();
    void connectHandlers();

    // NewTaskFormFill.cpp: filling and the handlers of the controls.
    void FormCreate();
    void FillFromTask();
    void fillNewReminder();
    void SetTimeCombos(int hour, int minute);
    void RG1Click(int item);
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void twoDigits(QComboBox* box);
    void rbPMClick();
    void checkRange(QComboBox* box, int last);
    void cboxDayMinsClick();
    void cboxDayHrsClick();
    void cboxPlaySoundMouseUp();
    void btChooseSoundClick();
    void OpenDialog1SelectionChange(const QString& path);
    bool CheckSoundFile(const QString& path);
    void showNameCount();
    void showChosenDays();
    // Play and Loop are open exactly while a sound is chosen.
    void enableSoundControls();
    void btPlaySoundClick();
    void stopSound();
    void showPlaying(bool playing);
    // Says in the editor's own line what kept a sound from playing; false when nothing did.
    bool reportSoundProblem(SoundPlayer::Outcome outcome, const QString& path);
    void btChooseDaysOfMonthClick();
    void btChooseDaysOfWeekClick();
    void openDayChooser(ChooserMode mode);
    void btCancelClick();

    // NewTaskFormSave.cpp: Save.
    void btSaveClick();
    bool checkEntries(const QString& name, const QString& message);
    // Whether the name belongs to another reminder (a reminder keeps its own name).
    bool nameTaken(const QString& name) const;
    bool refuse(const QString& text, QWidget* focus);
    // The hour of the day the hour box and am/pm stand for; -1 when the box holds no hour.
    int startHour() const;
    int startMinute() const;
    QString messageFieldFromMemo() const;
    QString dayListText(int item) const;
    QString ruleParameter(int item, const QString& dayList) const;
    ReminderSound chosenSound() const;
    QString translated(const QString& text) const;

    // NewTaskFormPreview.cpp: the line of next runs.
    void buildRunPreview();
    // The height the line of next runs adds to the window: two lines, which five runs with
    // their years and a 12-hour clock need, and a gap above and below.
    int runPreviewRoom() const;
    void connectRunPreview();
    std::optional<RunPreview::Candidate> candidateAsItStands() const;
    void showNextRuns();

    EditorContext m_ctx;
    ReminderId m_reminder = 0;
    ReminderId m_saved = 0;
    bool m_cancelled = false;
    EditingValues m_values;
    bool m_clock24 = false;
    bool m_recordFound = true;
    // Watches a sound started with Play, to turn Stop back into Play when it ends.
    QTimer* m_playWatch = nullptr;
    // The sound output could not be started: nothing can be played while the editor is open.
    bool m_noOutput = false;
    // The date the last placement on chosen days put in the picker, and for which list.
    ChooserMode m_placedMode = ChooserMode::None;
    QDate m_placedOn;
};

} // namespace varoziz
