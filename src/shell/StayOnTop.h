#pragma once

class QWidget;

namespace varoziz {

// Makes window a stay-on-top window or a normal one, keeping it shown (or hidden, or
// minimised) as it was: changing the flag alone would hide a shown window.
void setStayOnTop(QWidget* window, bool onTop);

// While a modal window opened from the main window is shown, the main window is not a
// stay-on-top window, so it cannot cover the dialog; it becomes one again when the guard
// goes, also when the dialog's run ends through an exception.
class StayOnTopSuspension final {
public:
    StayOnTopSuspension(QWidget* mainWindow, bool onTop);
    ~StayOnTopSuspension();
    StayOnTopSuspension(const StayOnTopSuspension&) = delete;
    StayOnTopSuspension& operator=(const StayOnTopSuspension&) = delete;

private:
    QWidget* m_window;
    bool m_onTop;
};

} // namespace varoziz
