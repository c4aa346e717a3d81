#pragma once

#include "editor/EditingValues.h"

#include <QDialog>

class QListWidget;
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

    QListWidget* CLBox1 = nullptr;
    QWidget* pnBottom = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void FormCreate();
    void TickChosenDays(bool week);
    void btOKClick();
    void btCancelClick();

    TNewTaskForm& m_editor;
    EditingValues& m_values;
    ChooserMode m_mode = ChooserMode::None;
};

} // namespace varoziz
