#pragma once

namespace varoziz {

// Runs the program: one copy per user, the main window, the event loop. Returns the exit code.
int runApplication(int argc, char** argv);

} // namespace varoziz
