#include "platform/app/Program.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/InputLine.h"
#include "platform/host/HostDriver.h"
#include "platform/host/WriteSignals.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"

TProgram* Application = nullptr;
TDeskTop* DeskTop = nullptr;
TStatusLine* StatusLine = nullptr;
TMenuBar* MenuBar = nullptr;

uint16_t TProgram::ScreenMode = smCO80;
int64_t TProgram::IdleIntervalUs = 1'000'000 / 450;
// Each wake-up of an idle program costs far more than the passes it runs (the
// processor's caches are cold again, and half of it is the kernel's), so an idle
// program wakes 15 times a second. A batch is a whole number of passes (30) and a
// second a whole number of batches, so the passes between two ticks of the clock stay
// 450, as a calibration counts them. Input still wakes the program at once.
int64_t TProgram::IdleBatchUs = 1'000'000 / 15;
TPoint TProgram::MinScreenSize{80, 25};
bool TProgram::MousePresent = true;

extern int ExecDepth;

const uint8_t CAppColor[] = {
    71,
    0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x17, 0x1F, 0x1A, 0x31, 0x31, 0x17, 0x71, 0x07, 0x37,
    0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x07, 0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x07, 0x70,
    0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30, 0x3F,
    0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x07, 0x07, 0x30,
    0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
const uint8_t CAppBlackWhite[] = {
    71,
    0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x07, 0x70,
    0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78, 0x07, 0x0F,
    0x0F, 0x0F, 0x70, 0x0F, 0x07, 0x70, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
const uint8_t CAppMonochrome[] = {
    71,
    0x70, 0x07, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x70,
    0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70, 0x0F, 0x07, 0x07, 0x0F, 0x70, 0x0F, 0x70, 0x07, 0x0F,
    0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};

namespace {
// A raw attribute as a black-and-white or monochrome screen shows it.
uint8_t MonoAttr(uint8_t a, bool mono) {
    int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    if (bg < 4) return fg < 8 ? 0x07 : fg < 12 ? 0x08 : 0x0F;
    if (mono) return 0x70;
    return fg < 4 ? 0x70 : fg < 8 ? 0x77 : fg < 12 ? 0x78 : 0x7F;
}

// 255 entries: the 71 given, 0x07 up to 127, then the raw-attribute region.
void BuildPalette(TAppPalette& p, const uint8_t* base, int kind) {
    p.fill(0x07);
    p[0] = 255;
    std::memcpy(&p[1], base + 1, base[0]);
    p[128] = kind == apColor ? 0x01 : 0x07;
    for (int n = 1; n <= 127; ++n)
        p[size_t(128 + n)] = kind == apColor ? uint8_t(n) : MonoAttr(uint8_t(n), kind == apMonochrome);
}
}  // namespace

namespace {
// The view at the end of the focus chain.
TView* FocusedLeaf(TGroup* root) {
    TView* v = root;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->Current || !(g->Current->State & sfFocused)) break;
        v = g->Current;
    }
    return v;
}
}  // namespace

TProgram::TProgram(TDriver& driver)
    : TGroup(TRect(0, 0, std::max(driver.Size().X, MinScreenSize.X), std::max(driver.Size().Y, MinScreenSize.Y))),
      Driver(driver), Events(driver) {
    Application = this;
    TopGroups = {nullptr, this};
    SetHostDriver(&driver);
    IgnoreWriteSignals();
    CurCommandSet = DefaultCommands();
    CommandSetChanged = false;
    TheTopView = nullptr;
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    BuildPalette(Palettes[apColor], CAppColor, apColor);
    BuildPalette(Palettes[apBlackWhite], CAppBlackWhite, apBlackWhite);
    BuildPalette(Palettes[apMonochrome], CAppMonochrome, apMonochrome);
    Back.Resize(Size.X, Size.Y);
    Paint::Dirty = true;
}

TProgram::~TProgram() {
    DestroyPendingViews();
    // The subviews go while the globals still name them.
    while (Count() > 0) Delete(Last());
    DeskTop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
    if (Application == this) Application = nullptr;
    if (TopGroups.Program == this) TopGroups = {};
    if (HostDriver() == &Driver) SetHostDriver(nullptr);
}

void TProgram::InitScreen() {
    if (ScreenBuilt) return;
    ScreenBuilt = true;
    TRect r = GetExtent();
    DeskTop = InitDeskTop(r);
    StatusLine = InitStatusLine(r);
    MenuBar = InitMenuBar(r);
    TopGroups.DeskTop = DeskTop;
    // The raw entry point takes over what the Init functions made.
    if (DeskTop) Insert(static_cast<TView*>(DeskTop));
    if (StatusLine) Insert(static_cast<TView*>(StatusLine));
    if (MenuBar) Insert(static_cast<TView*>(MenuBar));
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
    r.A.Y++;
    r.B.Y--;
    return new TDeskTop(r);   // InitScreen takes it over
}

void TProgram::Run() {
    InitScreen();
    Execute();
}

const TPalette* TProgram::GetPalette() const { return Palettes[AppPalette].data(); }

void TProgram::PutEvent(const TEvent& event) { Pending = event; }

void TProgram::GetEvent(TEvent& event) {
    if (ExecDepth > 0) DestroyPendingViews();
    if (Pending.What != evNothing) {
        event = Pending;
        Pending.What = evNothing;
    } else {
        Redraw();
        // Idle passes keep their pace of 450 a second on average but come in small
        // batches, so that an idle program wakes about 15 times a second.
        // Right after a wait that timed out, or while a batch is being caught up,
        // there is no input to look at.
        bool got = !Quiet && Events.Get(event, 0);
        if (!got) {
            Idle();
            ++IdleCount;
            Redraw();
            int64_t now = Driver.NowUs();
            NextIdle += IdleIntervalUs;
            if (NextIdle < now - IdleBatchUs || NextIdle > now + IdleBatchUs) NextIdle = now + IdleIntervalUs;
            if (NextIdle <= now) {
                Quiet = true;
            } else {
                got = Events.Get(event, NextIdle + IdleBatchUs - IdleIntervalUs - now);
                Quiet = !got;
            }
            if (!got) event.What = evNothing;
        } else {
            Quiet = false;
        }
        TPoint size;
        if (Driver.TakeResize(size)) SetScreenSize(size);
        // Pasted text is for an input line; anywhere else it could only be taken
        // for keys (a hot letter, a space on a button).
        if (event.What == evKeyDown && event.Key.Pasted && !dynamic_cast<TInputLine*>(FocusedLeaf(this)))
            event.What = evNothing;
        InputEvent(event);
    }
    if (StatusLine && !(event.What == evKeyDown && event.Key.Pasted)) {
        TView* sl = StatusLine;
        // In a modal dialog a key of an invisible status item is the dialog's first (its
        // hot letters win); the status line gets it only when the dialog leaves it.
        const bool dialogFirst = event.What == evKeyDown && ModalGroup() && StatusLine->HasHiddenKey(event.Key.KeyCode);
        if (((event.What & evKeyDown) && !dialogFirst && TView::KeyboardDrags == 0) ||
            ((event.What & evMouseDown) && FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == sl))
            sl->HandleEvent(event);
    }
}

bool TProgram::ModalGroup() const { return TheTopView && TheTopView != this && dynamic_cast<TGroup*>(TheTopView); }

void TProgram::EventError(TEvent& event) {
    if (event.What != evKeyDown || event.Key.Pasted || !StatusLine || !StatusLine->HasHiddenKey(event.Key.KeyCode)) return;
    StatusLine->HandleEvent(event);
    if (event.What == evCommand) PutEvent(event);
}

void TProgram::Idle() {
    // Memory came back after an allocation failed: the safety pool is taken again.
    if (LowMemory && SafetyPoolSpent()) RestoreSafetyPool();
    if (StatusLine) StatusLine->Update();
    if (CommandSetChanged) {
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
        CommandSetChanged = false;
    }
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.Key.KeyCode);
        if (c >= '1' && c <= '9') {
            if (Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(intptr_t(c - '0'))))
                ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

bool TProgram::Accepts(TView* p) {
    if (!p) return false;
    if (IsLowMemory()) {
        OutOfMemory();
        return false;
    }
    return p->Valid(cmValid);
}

TView* TProgram::ValidView(TView* p) {
    if (Accepts(p)) return p;
    delete p;   // the raw entry point owns what it refuses
    return nullptr;
}

bool TProgram::CanMoveFocus() { return !DeskTop || DeskTop->Valid(cmReleasedFocus); }

TView* TProgram::InsertWindow(TView* w) {
    return InsertWindow(std::unique_ptr<TView>(w));   // the raw entry point owns w
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TDialog> d, const void* in, void* out) {
    return ExecuteOwned(std::move(d), in, out);
}

uint16_t TProgram::ExecuteDialog(TView* d, void* data) {
    return ExecuteOwned(std::unique_ptr<TView>(d), data, data);   // the raw entry point owns d
}

uint16_t TProgram::ExecuteOwned(std::unique_ptr<TView> d, const void* in, void* out) {
    d = ValidView(std::move(d));
    if (!d) return cmCancel;
    if (in) d->SetData(in);
    uint16_t r = DeskTop ? DeskTop->ExecView(d.get()) : ExecView(d.get());
    if (r != cmCancel && out) d->GetData(out);
    return r;
}

void TProgram::SetScreenMode(uint16_t mode) {
    ScreenMode = mode;
    switch (mode & 0xFF) {
        case smMono: AppPalette = apMonochrome; break;
        case smBW80: AppPalette = apBlackWhite; break;
        default: AppPalette = apColor; break;
    }
    Driver.SetRows((mode & smFont8x8) ? 50 : 25);
    SetScreenSize(Driver.Size());
    RedrawAll();
}

void TProgram::SetScreenSize(TPoint size) {
    size.X = std::max(size.X, MinScreenSize.X);
    size.Y = std::max(size.Y, MinScreenSize.Y);
    if (!(size == Size)) {
        Back.Resize(size.X, size.Y);
        ChangeBounds(TRect(0, 0, size.X, size.Y));
        Message(this, evBroadcast, cmScreenChanged, nullptr);
    }
    RedrawAll();
}

void TProgram::RedrawAll() {
    Driver.Invalidate();
    Paint::Dirty = true;
    Redraw();
}

namespace {
// Where the focused view's cursor shows on the screen, if it shows.
bool FindCursor(TGroup* root, TPoint& where, TCursorShape& shape) {
    TView* v = FocusedLeaf(root);
    if (!(v->State & sfCursorVis) || (v->State & sfVisible) == 0) return false;
    TPoint p = v->Cursor;
    if (!v->GetExtent().Contains(p)) return false;
    for (TView* w = v; w->Owner; w = w->Owner) {
        if (!(w->State & sfVisible)) return false;
        p += w->Origin;
        TGroup* o = w->Owner;
        if (!o->GetExtent().Contains(p)) return false;
        for (int i = o->IndexOf(w) + 1; i < o->Count(); ++i) {
            TView* front = o->At(i);
            if ((front->State & sfVisible) && front->GetBounds().Contains(p)) return false;
        }
    }
    where = p + root->Origin;
    shape = (v->State & sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline;
    return true;
}
}  // namespace

void TProgram::Redraw() {
    if (!Paint::Dirty) return;
    Paint::Dirty = false;
    Back.Fill(TCell{' ', 0x07});
    Paint::Target = &Back;
    PaintInto();
    Paint::Target = nullptr;
    if (MousePointer.X >= 0 && MousePointer.Y >= 0 && MousePointer.X < Back.Width() &&
        MousePointer.Y < Back.Height()) {
        // As the mouse driver's text pointer: the cell's colours inverted.
        TCell& c = Back.At(MousePointer.X, MousePointer.Y);
        c.Attr ^= 0x77;
    }
    TPoint cursor;
    TCursorShape shape = TCursorShape::Hidden;
    if (!FindCursor(this, cursor, shape)) shape = TCursorShape::Hidden;
    TPoint term = Driver.Size();
    if (term.X == Back.Width() && term.Y == Back.Height()) {
        Driver.Flush(Back, cursor, shape);
    } else {
        // The terminal is smaller than the least the program lays out for.
        TScreenBuffer part(term.X, term.Y);
        for (int y = 0; y < std::min(term.Y, Back.Height()); ++y)
            for (int x = 0; x < std::min(term.X, Back.Width()); ++x) part.At(x, y) = Back.At(x, y);
        if (cursor.X >= term.X || cursor.Y >= term.Y) shape = TCursorShape::Hidden;
        Driver.Flush(part, cursor, shape);
    }
}

void TProgram::SetMousePointer(TPoint where) {
    if (where.X >= 0 && where.Y >= 0) Events.MouseWhere = where;
    if (!(where == MousePointer)) {
        MousePointer = where;
        Paint::Dirty = true;
    }
}

// ---------------------------------------------------------------- TApplication

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmTile: Tile(); break;
        case cmCascade: Cascade(); break;
        default: return;
    }
    ClearEvent(event);
}

TRect TApplication::GetTileRect() { return DeskTop ? DeskTop->GetExtent() : GetExtent(); }

void TApplication::Tile() {
    if (DeskTop) DeskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (DeskTop) DeskTop->Cascade(GetTileRect());
}

namespace {
TExecResult Repainted(TProgram& app, TExecResult r) {
    if (r.Status != TExecStatus::NotFound) app.RedrawAll();   // the terminal was given away
    return r;
}
}  // namespace

TExecResult RunShell(TProgram& app, std::string_view notice) { return Repainted(app, RunShell(app.Driver, notice)); }

TExecResult RunCommand(TProgram& app, std::string_view commandLine, std::string_view notice) {
    return Repainted(app, RunCommand(app.Driver, commandLine, notice));
}

// The library's command interpreter command; its exit status is not looked at.
void TApplication::DosShell() { RunShell(*this); }
