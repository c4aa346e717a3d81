#pragma once

namespace varoziz {

// Lets every drop-down list announce the name it was given. Qt's own interface for them
// reports the current value as the name on Linux, so a screen reader says "09" where the box
// is the hour, and boxes without a caption beside them ("Snooze number", "Interval in
// months") cannot be told apart. Call once after the application object exists.
void installAccessibleComboBoxes();

} // namespace varoziz
