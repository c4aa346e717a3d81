#pragma once

#include <QIcon>

namespace varoziz::optionsicons {

// Pictures of the Options dialog, drawn from vector images kept in the code.
QIcon startMinimize();
QIcon fontMessages();
QIcon timeFormat();
QIcon help();
QIcon save();
QIcon cancel();

} // namespace varoziz::optionsicons
