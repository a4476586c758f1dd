#pragma once
// The routines that lived in the overlay file: the program's menus and status line,
// its start-up routine, the sizing frame, the settings only they change, the
// commands carried out by them alone, and the constructors of the ready-made windows
// the shell opens.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

class TMenuBar;
class TStatusLine;
class TSizeFrame;
class TFileDialog;
class THelpWindow;
class TFileWindow;
class TStream;

// The menu bar for the first screen line and the status line for the last one; the
// program owns them once its InitMenuBar and InitStatusLine hand them over.
TMenuBar* NewMenuBar(TRect bounds);
TStatusLine* NewStatusLine(TRect bounds);

// Runs once the application object exists, before its event loop: the commands that
// need a design dialog start disabled, those that need none enabled.
void StartUpRoutine();

// The sizing frame, made once at start-up.
std::unique_ptr<TSizeFrame> NewSizeFrame();

// Runs during program initialisation, before any other routine here.
void InitOverlaidUnit();

// The commands these routines carry out alone (about box, tip, the replay settings of
// the recorder, change directory, redrawing the screen). Returns false for a command
// that has no routine yet.
class TEventRecorder;
bool RunOverlaidCommand(uint16_t command, TEventRecorder& recorder);

// The ready-made windows.
std::unique_ptr<TFileDialog> NewFileDialog(std::string_view wildCard, std::string_view title,
                                           std::string_view inputName, uint16_t options, uint16_t histId);
// A help window on the help file read from stream, at context; null when the stream
// holds no help file (the stream is gone then too).
std::unique_ptr<THelpWindow> NewHelpWindow(std::unique_ptr<TStream> stream, uint16_t context);
std::unique_ptr<TFileWindow> NewFileViewer(std::string_view fileName);

// The event recorder's writer, reader, caption display, end of playback and
// interruption are its own (TEventRecorder, EventFile.h).
