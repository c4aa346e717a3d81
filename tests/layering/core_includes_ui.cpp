// Compiled with the core library's include paths only; it must not find the window header.
#include "shell/MainWindow.h"
