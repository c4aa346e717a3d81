#pragma once

#include "editor/EditingValues.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace varoziz {

class TNewTaskForm;

// The "Choose Days" dialog of the reminder editor: the days of the week of a weekly reminder or
// the days of the month of a monthly one. OK hands the ticked days to the editor and moves its
// start date onto the first of them.
class TChooseDaysForm final : public QDialog {
    Q_OBJECT
public:
    // The mode is the editor's chooser mode, confirmed by its selected rule.
    explicit TChooseDaysForm(TNewTaskForm& editor, QWidget* parent = nullptr);

    ChooserMode mode() const { return m_mode; }
    // Each row of the list holds its day's number under this role: 1 to 31, or 1 (Sunday) to
    // 7 (Saturday), whatever the order the rows are shown in.
    static constexpr int DayRole = Qt::UserRole;
    // The row of a day, none when the list has no such day.
    QListWidgetItem* dayItem(int day) const;

    QListWidget* CLBox1 = nullptr;
    QWidget* pnBottom = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void TickChosenDays(bool week);
    void nameClicked(QListWidgetItem* item);
    void btOKClick();
    void btCancelClick();

    TNewTaskForm& m_editor;
    EditingValues& m_values;
    ChooserMode m_mode = ChooserMode::None;
    // The row a click began on, and its tick then.
    QListWidgetItem* m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

} // namespace varoziz
