#pragma once
// The designer's application object: its menus, status line, clock and memory
// figure, palettes, the commands that need a form, and the dispatch of every
// command to the operation behind it.
#include <memory>
#include <string>
#include <vector>

#include "mold/shell/Demo.h"
#include "mold/shell/DesignerState.h"
#include "platform/app/Program.h"
#include "platform/core/CommandSet.h"
#include "platform/menus/StatusLine.h"

class TTimeView;
class TMemoryView;
struct TStatusDef;
class TMenuBar;
class TStatusLine;

class TDesignerApp : public TApplication {
public:
    // The demonstration recorder records or plays back; without one the run does
    // neither.
    explicit TDesignerApp(TDriver& driver, std::unique_ptr<TDemoRecorder> demo = nullptr);
    ~TDesignerApp() override;

    void GetEvent(TEvent& event) override;
    void InputEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    void OutOfMemory() override;
    TMenuBar* InitMenuBar(TRect r) override;
    TStatusLine* InitStatusLine(TRect r) override;

    TTimeView* TimeView = nullptr;
    TMemoryView* MemoryView = nullptr;
    // The demonstration recorder of the run.
    std::unique_ptr<TDemoRecorder> Demo;
    // What the commands remember between uses.
    TDesignerState Designer;

    // Dispatches a command to its operation; false when no operation is built for it.
    virtual bool Dispatch(TEvent& event);
    // Closes the desktop's current form after the user agrees.
    void CloseCurrentForm();
    // Switches between the C++ and the Pascal source type.
    void ToggleSourceType(TEvent& event);
    void ApplySourceType();
    // Enables the form commands (an operation put a form on the desktop).
    static void EnableFormCommands();
    // While a demonstration plays, asks the user whether it may do what it is about
    // to (the lines of the question: write these files, start a shell). Only the
    // user's own key or click answers; the playback waits meanwhile, and Cancel ends
    // it. True when it may, and when no demonstration plays.
    bool DemoMay(const std::string& what);

};

// The designer's status line: "ESC-Close" shows available, and closes the form when
// clicked, while a form is the current window, whose Esc asks before erasing it.
class TDesignerStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    bool ItemEnabled(const TStatusItem& item) const override;
    // Draws the line again when what Esc does changed; the program calls it when idle.
    void Follow();
    const TDesignerState* Designer = nullptr;

private:
    bool FormEsc() const;
    bool EscShown = false;
};

// What a command that writes files or starts a shell asks first: true when it may go
// on (see TDesignerApp::DemoMay; always outside the designer).
bool DemoMayWrite(const std::vector<std::string>& paths);
bool DemoMayRunShell();

// The commands that need a form window on the desktop.
extern const TCommandSet FormCommands;

// True for the windows the designer treats as forms: forms and the coordinates window.
bool IsFormWindow(TView* v);
// Enters every stored type the designer reads and writes.
void RegisterDesignerTypes();
