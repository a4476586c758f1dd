#pragma once
// What every program's main does first: a terminal driver for a real terminal, or a
// headless one when the command line asks for it (see HeadlessMain.h).
#include <memory>

#include "platform/screen/Driver.h"

// Takes the driver options out of argv. Returns null, with the exit code set and a
// message written to stderr, when the program cannot start.
std::unique_ptr<TDriver> OpenDriver(int& argc, char** argv, const char* programName, int& exitCode);
