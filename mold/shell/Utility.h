#pragma once
// The designer's commands that edit no form: context help, the about box, the command
// interpreter, changing directory, viewing a file, the mouse options, the forms list
// and the coordinates window.
#include "platform/core/Event.h"

class TProgram;
struct TDesignerState;

// Help on F1 (cmHelp reaching the application's GetEvent): shows the help window for
// the current help context and takes the command; leaves it when the help file can't
// be opened or help is already showing.
void HelpCommand(TProgram& app, TEvent& event, TDesignerState& state);

void AboutBox();
void ShellCommand(TProgram& app);
void ChangeDirectory();
void ViewFile();
void MouseOptions();
void FormsList();
void CoordsWindow();

// The about text as the program keeps it: scrambled, but while it is shown.
struct TAboutBlock {
    uint16_t Words[128];
};
void Scramble(TAboutBlock& b);
void Unscramble(TAboutBlock& b);
