#pragma once
// Running a program headless from the command line: "--headless WxH" puts it on a
// virtual screen, "--script FILE" plays the events of a script there, and when the
// script is played the final screen is printed and the program ends.
//
// Script lines (a # starts a comment):
//   keys TEXT          types the text (UTF-8)
//   paste TEXT         pastes the text as a terminal does (\n, \r, \t, \\ for those)
//   key NAME           one key: F10, Alt+X, Ctrl+F5, Shift+Tab, Enter, 0x2D00 ...
//   click X Y [right]  press and release        dblclick X Y
//   down X Y [right]   press                    up X Y
//   move X Y           move with the buttons held (or none)
//   wheel X Y up|down  the wheel
//   wait MS            idle for that long
//   resize W H         a new screen size
#include <istream>
#include <string>

#include "platform/screen/HeadlessDriver.h"

struct THeadlessOptions {
    bool Enabled = false;
    int Width = 80, Height = 25;
    std::string Script;
    bool Attributes = false;   // also print each row's attributes
};

// Takes the headless options out of argv (leaving the rest for the program).
// Returns false and sets error for a bad option.
bool TakeHeadlessOptions(int& argc, char** argv, THeadlessOptions& options, std::string& error);
// Queues the events of a script; false with "line N: ..." in error for a bad line.
bool LoadEventScript(std::istream& in, THeadlessDriver& driver, std::string& error);
// Prints the screen and ends the process once the driver has nothing left to play, or
// prints it when the program closes the driver first (the script quit it).
void EndWhenPlayed(THeadlessDriver& driver, bool attributes);
