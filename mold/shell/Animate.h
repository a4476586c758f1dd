#pragma once
// Animate mode: the forms on the desktop become a chain of screens linked by window
// numbers. On entry only the form with the lowest number stays visible; Enter on an
// item whose help context (low byte) names a hidden form calls that form to the
// front, Esc hides the form called last. The status line shows the Animate keys and
// quitting, F6 and the new, load and save commands are locked until the mode ends.
//
// The state lives in the designer state's AnimateActive and FormCallStack (the window
// numbers on the call path, one character each, the last called last).
#include "platform/core/CommandSet.h"
#include "platform/core/Event.h"

struct TDesignerState;

// The commands locked while the mode is on: quit, next window, new, load and save, and
// the forms list's Delete.
extern const TCommandSet AnimateLockedCommands;

// cmAnimate (204) starts the mode, cmEndAnimate (205) ends it. True when it took the
// command.
bool DispatchAnimateCommand(TEvent& event, TDesignerState& state);

// The application's handling of Enter (call) and Esc (return) while the mode is on
// and no static text is being edited, before the platform and the focused form see
// the key; it also drops Alt+Z (cmRepeatCommand) while the command it would repeat
// is locked. True when it took the event (and cleared it).
bool AnimateHandleEvent(TEvent& event, TDesignerState& state);

// The operations behind the two commands; each does nothing when the mode already is
// (or is not) on.
void StartAnimate(TDesignerState& state);
void EndAnimate(TDesignerState& state);
