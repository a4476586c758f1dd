#pragma once
// The program: the root group that owns the desktop, the status line and the
// menu bar, runs the event loop and paints the screen.
#include <array>
#include <memory>

#include "platform/app/DeskTop.h"
#include "platform/app/EventQueue.h"
#include "platform/dialogs/Dialog.h"
#include "platform/host/Memory.h"
#include "platform/host/Shell.h"
#include "platform/screen/Driver.h"
#include "platform/views/Group.h"

class TStatusLine;
class TMenuBar;
class TProgram;

extern TProgram* Application;
extern TDeskTop* DeskTop;
extern TStatusLine* StatusLine;
extern TMenuBar* MenuBar;

// A palette of up to 255 colour entries, as the palette strings of the views.
using TAppPalette = std::array<uint8_t, 256>;

class TProgram : public TGroup {
public:
    explicit TProgram(TDriver& driver);
    ~TProgram() override;

    // Builds the desktop, status line and menu bar through the Init functions.
    // Run calls it when the program's own constructor has not. Each Init function
    // gives a new view (or null) that InitScreen takes over: raw pointers still,
    // as the programs' overrides give them.
    void InitScreen();
    virtual TDeskTop* InitDeskTop(TRect r);
    virtual TStatusLine* InitStatusLine(TRect r);
    virtual TMenuBar* InitMenuBar(TRect r);

    virtual void Run();
    void GetEvent(TEvent& event) override;
    // Each event that comes from input, and the empty event of an idle pass, before the
    // status line sees it: a program may record it or put another in its place.
    virtual void InputEvent(TEvent&) {}
    // A key a modal dialog left: an invisible status key becomes its command now.
    void EventError(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    // One pass when no input is waiting: about 450 a second.
    virtual void Idle();
    const TPalette* GetPalette() const override;

    // The owning entry points for new views. ValidView checks a new view and gives
    // it back, or destroys it and gives null when it is null, memory is low or it
    // is not valid. InsertWindow puts a valid window on the desktop and gives it
    // back, null when it was refused (and destroyed). ExecuteDialog runs a dialog
    // modally: SetData from in first (unless in is null), GetData into out after
    // unless it was cancelled or out is null; the dialog is destroyed after, and a
    // refused one gives cmCancel.
    template <class T> std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
        if (!Accepts(p.get())) p.reset();
        return p;
    }
    template <class T> T* InsertWindow(std::unique_ptr<T> w) {
        w = ValidView(std::move(w));
        if (!w || !CanMoveFocus() || !DeskTop) return nullptr;
        return &DeskTop->Insert(std::move(w));
    }
    uint16_t ExecuteDialog(std::unique_ptr<TDialog> d, const void* in, void* out);
    // The same for raw pointers, which they take over; kept while callers move to
    // the owning entry points.
    TView* ValidView(TView* p);
    TView* InsertWindow(TView* w);
    uint16_t ExecuteDialog(TView* d, void* data);
    void OutOfMemory() override {}
    bool CanMoveFocus();

    // Screen modes: smCO80, smBW80, smMono, with smFont8x8 for 43/50 rows; the
    // mode picks AppPalette (TView's, so that the views follow it too).
    void SetScreenMode(uint16_t mode);
    static uint16_t ScreenMode;
    // The three application palettes, colour, black-and-white, monochrome, indexed
    // by AppPalette; the program may change them.
    TAppPalette Palettes[3];

    // Paints what changed and shows it.
    void Redraw();
    // Paints everything again and sends every cell.
    void RedrawAll();
    // Follows a new terminal size.
    void SetScreenSize(TPoint size);

    TDriver& Driver;
    TEventQueue Events;
    TScreenBuffer Back;
    // Idle passes since the start.
    uint64_t IdleCount = 0;
    // Microseconds between idle passes when nothing happens.
    static int64_t IdleIntervalUs;
    // How long an idle program sleeps at a time; the passes due meanwhile follow at once.
    static int64_t IdleBatchUs;
    // The smallest screen the program lays itself out for (the classic 80x25); a
    // smaller terminal shows its top left part, and nothing moves while it is small.
    static TPoint MinScreenSize;
    // Raised when memory runs low; ValidView refuses new views while it is. The
    // flag is the host's (host/Memory.h), which raises it when an allocation fails.
    static inline bool& LowMemory = LowMemoryFlag;

    // Whether there is a mouse whose pointer a demonstration may place.
    static bool MousePresent;
    // Places the pointer the layer draws (a cell of inverted colours) and makes it the
    // last mouse position; a point off the screen removes it.
    void SetMousePointer(TPoint where);
    void HideMousePointer() { SetMousePointer(TPoint{-1, -1}); }
    TPoint MousePointer{-1, -1};

protected:
    // A modal group (a dialog) runs in front of the program.
    bool ModalGroup() const;
    // Whether ValidView lets p in: not null, memory not low (else OutOfMemory) and valid.
    bool Accepts(TView* p);
    uint16_t ExecuteOwned(std::unique_ptr<TView> d, const void* in, void* out);
    TEvent Pending;
    bool ScreenBuilt = false;
    int64_t NextIdle = 0;
    bool Quiet = false;
};

// The application adds tiling and cascading and the command interpreter.
class TApplication : public TProgram {
public:
    explicit TApplication(TDriver& driver) : TProgram(driver) {}
    void HandleEvent(TEvent& event) override;
    virtual TRect GetTileRect();
    void Tile();
    void Cascade();
    virtual void DosShell();
};

// The command interpreter, or one command line, run from the program (host/Shell.h):
// the terminal is given back meanwhile and the whole screen painted again after.
TExecResult RunShell(TProgram& app, std::string_view notice = ShellNotice);
TExecResult RunCommand(TProgram& app, std::string_view commandLine, std::string_view notice = {});

// The standard application palettes of the layer (71 entries each).
extern const uint8_t CAppColor[];
extern const uint8_t CAppBlackWhite[];
extern const uint8_t CAppMonochrome[];
