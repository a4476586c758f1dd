#pragma once
// Key codes by name, as event scripts and tests write them: "F10", "Alt+X",
// "Ctrl+F5", "Shift+Tab", "Enter", "0x2D00".
#include <string>
#include <string_view>

#include "platform/core/Keys.h"

// The key code for a name, or 0 when the name is unknown.
TKeyCode KeyByName(std::string_view name);
// A readable name for a key code ("Alt+X", "F2", "'a'", "0x1234").
std::string KeyName(TKeyCode code);
