#pragma once
// The dialog compiler's application object: the menu bar and status line that the
// overlaid builders make, the clock and recording lamp on the first line, the free
// memory on the last, its palettes, and the table that hands each command to its
// operation.
#include <cstdint>

#include "kv0/items/Design.h"
#include "kv0/shell/EventFile.h"
#include "platform/app/Program.h"

class TClockView;
class THeapView;
class TIndicator;

class TCompilerApp : public TApplication {
public:
    explicit TCompilerApp(TDriver& driver);

    void GetEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    TMenuBar* InitMenuBar(TRect r) override;
    TStatusLine* InitStatusLine(TRect r) override;
    void OutOfMemory() override;

    // The dialog being designed.
    TDesign Design;
    // The recording and the playback of events.
    TEventRecorder Recorder;

    // Something happened since the command groups were last worked out: an event, or
    // a change that shows on the screen. An idle pass with neither leaves them be.
    bool GroupsStale = true;
    TClockView* Clock = nullptr;
    THeapView* Heap = nullptr;
    TIndicator* Indicator = nullptr;

    // Hands a command event to its operation; false when the command has none (yet).
    virtual bool Dispatch(TEvent& event);

    // The designer's commands on the design (inserting, the design dialog, the element
    // in hand, the options, leaving the program).
    bool DesignerCommand(TEvent& event);
    bool OverlaidCommand(TEvent& event);
    // The shell's own commands: moving the design, the item windows, viewing a file and
    // the command interpreter.
    bool ShellCommand(TEvent& event);
    // Recording and playing event files, and the tutorial.
    bool EventCommand(TEvent& event);
    // The unit's settings, compiling, and reading and saving designs (UnitCommands.cpp).
    bool UnitCommand(TEvent& event);
};

// One row of the command table: an operation of the application, or none where the
// operation is still to come.
struct TCommandEntry {
    uint16_t Command;
    bool (TCompilerApp::*Operation)(TEvent&);
};
// Every command the application dispatches, in ascending order.
const TCommandEntry* FindCommand(uint16_t command);

// Entries 64 to 71 of the three application palettes: the help window's colours.
extern const uint8_t HelpColors[3][8];

// Enters every stored type the compiler reads and writes.
void RegisterCompilerTypes();
