#pragma once
// The commands of the dialog compiler's shell itself: context help, viewing a text
// file, the command interpreter, moving the whole design and hiding or showing the
// item windows; the answers to the input lines that ask for a file name or a value
// from a list; and the
// command groups that follow the design dialog and its selection on each idle pass.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"

class TDesign;
class TProgram;
class TView;
class TWindow;
class TValueListDialog;

// True while the help window runs, so that F1 inside it opens no second one.
extern bool HelpInUse;

// The help file: KvHelp.HLP in the program's directory.
std::string HelpFileName();

// Context help (cmHelp) for the application's current help context. Clears the event
// when help ran; a help file that cannot be read is reported and the event stays.
void ContextHelp(TProgram& app, TEvent& event);

// Answers cmGetFileName from an input line (the event's InfoPtr): a file dialog, and
// the chosen name is written into the line. Other events are left alone.
void AnswerFileNameQuery(TProgram& app, TEvent& event);

// Answers cmGetListValue from an input line: the value list dialog, and the chosen
// value is written into the line.
void AnswerListQuery(TProgram& app, TEvent& event);
// The dialog of values for cmGetListValue.
std::unique_ptr<TValueListDialog> NewValueListDialog();

// What GetEvent does for the shell once recording and playback had the event: help
// and the answers above.
void ShellGetEvent(TProgram& app, TEvent& event);

// Asks for a file and opens it in a viewer window on the desktop.
void ViewTextFile();

// Suspends the screen, runs the command interpreter and redraws everything after.
void RunCommandInterpreter(TProgram& app);

// Moves every subview of dialog but its frame by (dx, dy), without any limit.
void MoveDialogViews(TWindow* dialog, int dx, int dy);
// The same for the design dialog, which changes the design.
void MoveDesign(TDesign& design, int dx, int dy);
// Shows or hides every item window of the design.
void ShowItemWindows(TDesign& design, bool show);

// The idle pass's queries, kept in the design, and the command groups A to D
// switched from their answers.
void UpdateCommandGroups(TDesign& design);
