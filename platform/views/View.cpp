#include "platform/views/View.h"

#include "platform/views/ViewStreams.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/views/Group.h"

TPoint TView::ShadowSize{2, 1};
uint8_t TView::ShadowAttr = 0x08;
uint8_t TView::ErrorAttrib = ErrorAttr;
TView* TView::TheTopView = nullptr;
int TView::KeyboardDrags = 0;
bool TView::CommandSetChanged = false;

namespace {
TCommandSet InitialCommands() {
    TCommandSet s;
    for (int c = 0; c <= cmLastDisablable; ++c) s.EnableCmd(uint16_t(c));
    for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
    return s;
}
}  // namespace

TCommandSet TView::CurCommandSet = InitialCommands();
TCommandSet TView::DefaultCommands() { return InitialCommands(); }

namespace Paint {
TScreenBuffer* Target = nullptr;
bool Dirty = true;
}

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    if (TheTopView == this) TheTopView = nullptr;
}

// ---------------------------------------------------------------- geometry

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.A;
    Size = bounds.B - bounds.A;
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    auto grow = [this](int& i, int s, int d) {
        if ((GrowMode & gfGrowRel) == 0)
            i += d;
        else if (s - d != 0)
            i = (i * s + ((s - d) >> 1)) / (s - d);
    };
    int s = Owner ? Owner->Size.X : 0, d = delta.X;
    if (GrowMode & gfGrowLoX) grow(bounds.A.X, s, d);
    if (GrowMode & gfGrowHiX) grow(bounds.B.X, s, d);
    s = Owner ? Owner->Size.Y : 0; d = delta.Y;
    if (GrowMode & gfGrowLoY) grow(bounds.A.Y, s, d);
    if (GrowMode & gfGrowHiY) grow(bounds.B.Y, s, d);
    TPoint mn, mx;
    SizeLimits(mn, mx);
    bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, mn.X, std::max(mn.X, mx.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, mn.Y, std::max(mn.Y, mx.Y));
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (Owner)
        max = Owner->Size;
    else
        max = {INT16_MAX, INT16_MAX};
}

void TView::Locate(TRect bounds) {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, mn.X, std::max(mn.X, mx.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, mn.Y, std::max(mn.Y, mx.Y));
    if (!(bounds == GetBounds())) {
        ChangeBounds(bounds);
        DrawView();
    }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

TPoint TView::MakeGlobal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p += v->Origin;
    return p;
}

TPoint TView::MakeLocal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p -= v->Origin;
    return p;
}

bool TView::MouseInView(TPoint globalMouse) const {
    return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& e) const {
    return (State & sfVisible) && MouseInView(e.Mouse.Where);
}

namespace {
// The view's global origin and the global rectangle it may paint; false when none.
bool PaintGeometry(const TView* view, TPoint& org, TRect& clip) {
    clip = view->GetExtent();
    org = {0, 0};
    const TView* v = view;
    while (v->Owner) {
        clip.Move(v->Origin.X, v->Origin.Y);
        org += v->Origin;
        clip.Intersect(v->Owner->GetExtent());
        if (clip.Empty()) return false;
        v = v->Owner;
    }
    clip.Move(v->Origin.X, v->Origin.Y);
    org += v->Origin;
    if (Paint::Target) clip.Intersect(TRect(0, 0, Paint::Target->Width(), Paint::Target->Height()));
    return !clip.Empty();
}
}  // namespace

TRect TView::GetClipRect() const {
    TPoint org;
    TRect clip;
    if (!PaintGeometry(this, org, clip)) return TRect();
    clip.Move(-org.X, -org.Y);
    return clip;
}

void TView::PaintedRows(int& first, int& last) const {
    TRect clip = GetClipRect();
    first = std::max(0, clip.A.Y);
    last = std::min(Size.Y, clip.B.Y);
    if (clip.Empty() || last < first) first = last = 0;
}

// ---------------------------------------------------------------- drawing

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() { Paint::Dirty = true; }

bool TView::Exposed() const {
    const TView* v = this;
    for (; v; v = v->Owner) {
        if (!(v->State & sfVisible)) return false;
        if (!v->Owner) break;
    }
    return v && (v->State & sfExposed) && !GetClipRect().Empty();
}

uint8_t TView::MapColor(uint8_t index) const {
    if (index == 0) return ErrorAttrib;
    for (const TView* v = this; v; v = v->Owner) {
        const TPalette* p = v->GetPalette();
        if (!p) continue;
        if (index > p[0]) return ErrorAttrib;
        index = p[index];
        if (index == 0) return ErrorAttrib;
    }
    return index;
}

uint16_t TView::GetColor(uint16_t color) const {
    uint16_t r = 0;
    if (color >> 8) r = uint16_t(MapColor(uint8_t(color >> 8)) << 8);
    r |= MapColor(uint8_t(color));
    return r;
}

namespace {
// Copies rows of cells into the screen, clipped to what the view may paint; row(r)
// gives the cells of row r.
template <class Row>
void PaintRows(const TView* v, int x, int y, int w, int h, Row row) {
    if (!Paint::Target) { Paint::Dirty = true; return; }
    TPoint org;
    TRect clip;
    if (!PaintGeometry(v, org, clip)) return;
    for (int r = 0; r < h; ++r) {
        int gy = org.Y + y + r;
        if (gy < clip.A.Y || gy >= clip.B.Y) continue;
        int gx0 = org.X + x;
        int from = std::max(gx0, clip.A.X), to = std::min(gx0 + w, clip.B.X);
        TCell* dst = Paint::Target->Row(gy);
        const TCell* src = row(r);
        for (int gx = from; gx < to; ++gx) dst[gx] = src[gx - gx0];
    }
}
}  // namespace

void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf) {
    PaintRows(this, x, y, w, h, [&](int r) { return buf + size_t(r) * w; });
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    PaintRows(this, x, y, std::min(w, maxViewWidth), h, [&](int) { return buf.Data; });
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, c, MapColor(color), std::min(count, maxViewWidth));
    WriteLine(x, y, std::min(count, maxViewWidth), 1, b);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
    if (str.empty()) return;
    TDrawBuffer b;
    int n = b.MoveStr(0, str, MapColor(color));
    WriteLine(x, y, n, 1, b);
}

void TView::DrawShadow() {
    if (!Owner || !Paint::Target) return;
    TPoint org;
    TRect clip;
    if (!PaintGeometry(Owner, org, clip)) return;
    TRect r = GetBounds();
    TRect parts[2] = {
        TRect(r.B.X, r.A.Y + ShadowSize.Y, r.B.X + ShadowSize.X, r.B.Y + ShadowSize.Y),
        TRect(r.A.X + ShadowSize.X, r.B.Y, r.B.X, r.B.Y + ShadowSize.Y)};
    for (TRect p : parts) {
        p.Move(org.X, org.Y);
        p.Intersect(clip);
        for (int y = p.A.Y; y < p.B.Y; ++y)
            for (int x = p.A.X; x < p.B.X; ++x) Paint::Target->At(x, y).Attr = ShadowAttr;
    }
}

void TView::PaintInto() {
    if (!(State & sfVisible)) return;
    Draw();
    if (State & sfShadow) DrawShadow();
}

// ---------------------------------------------------------------- cursor and state

void TView::SetCursor(int x, int y) {
    Cursor = {x, y};
    Paint::Dirty = true;
}

void TView::SetState(uint16_t aState, bool enable) {
    if (enable)
        State |= aState;
    else
        State &= uint16_t(~aState);
    Paint::Dirty = true;
    if (!Owner) return;
    switch (aState) {
        case sfVisible:
            if (Owner->State & sfExposed) SetState(sfExposed, enable);
            if (Options & ofSelectable) Owner->ResetCurrent();
            break;
        case sfFocused:
            Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default:
            break;
    }
}

void TView::Show() {
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect)
        MakeFirst();
    else if (Owner)
        Owner->SetCurrent(this, normalSelect);
}

bool TView::Focus() {
    bool result = true;
    if (!(State & (sfSelected | sfModal)) && Owner) {
        result = Owner->Focus();
        if (result) {
            TView* cur = Owner->Current;
            if (!cur || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
                Select();
            else
                result = false;
        }
    }
    return result;
}

void TView::MakeFirst() {
    if (Owner) PutInFrontOf(Owner->Last());
}

void TView::PutInFrontOf(TView* target) {
    if (!Owner || target == this || (target && target->Owner != Owner)) return;
    int self = Owner->IndexOf(this);
    int at = target ? Owner->IndexOf(target) + 1 : 0;
    if (self == at) return;   // already directly in front of target
    auto& items = Owner->Items;
    std::unique_ptr<TView> me = std::move(items[size_t(self)]);
    items.erase(items.begin() + self);
    if (at > self) --at;
    items.insert(items.begin() + at, std::move(me));
    Paint::Dirty = true;
    if ((State & sfVisible) && (Options & ofSelectable)) Owner->ResetCurrent();
}

TView* TView::TopView() {
    if (TheTopView) return TheTopView;
    TView* p = this;
    while (p && !(p->State & sfModal)) p = p->Owner;
    return p;
}

TView* TView::NextView() const {
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    return i + 1 < Owner->Count() ? Owner->At(i + 1) : nullptr;
}

TView* TView::PrevView() const {
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    return i > 0 ? Owner->At(i - 1) : nullptr;
}

TView* TView::Next() const {
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    return Owner->At((i + 1) % Owner->Count());
}

TView* TView::Prev() const {
    if (!Owner) return nullptr;
    int n = Owner->Count();
    int i = Owner->IndexOf(this);
    return Owner->At((i + n - 1) % n);
}

// ---------------------------------------------------------------- events

void TView::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
            if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
        }
    }
}

void TView::GetEvent(TEvent& event) {
    if (Owner)
        Owner->GetEvent(event);
    else
        event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (Owner) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.Message.InfoPtr = this;
}

bool TView::EventAvail() {
    TEvent e;
    GetEvent(e);
    if (e.What != evNothing) PutEvent(e);
    return e.What != evNothing;
}

void TView::KeyEvent(TEvent& event) {
    do GetEvent(event);
    while (event.What != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do GetEvent(event);
    while (!(event.What & (mask | evMouseUp)));
    return event.What != evMouseUp;
}

void TView::EndModal(uint16_t command) {
    TView* p = TopView();
    if (p && p != this) p->EndModal(command);
}

uint16_t TView::GetHelpCtx() {
    if (State & sfDragging) return hcDragging;
    return HelpCtx;
}

TView* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent e = TEvent::Command(what, command, infoPtr);
    receiver->HandleEvent(e);
    if (e.What == evNothing) return static_cast<TView*>(e.Message.InfoPtr);
    return nullptr;
}

// ---------------------------------------------------------------- dragging

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    auto moveGrow = [&](TPoint p, TPoint s) {
        s.X = std::min(std::max(s.X, minSize.X), maxSize.X);
        s.Y = std::min(std::max(s.Y, minSize.Y), maxSize.Y);
        p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
        p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
        if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
        if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
        if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
        if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
        Locate(TRect(p.X, p.Y, p.X + s.X, p.Y + s.Y));
    };
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        auto local = [this](TPoint g) { return Owner ? Owner->MakeLocal(g) : g; };
        if (mode & dmDragMove) {
            TPoint d = Origin - local(event.Mouse.Where);
            do {
                moveGrow(local(event.Mouse.Where) + d, Size);
            } while (MouseEvent(event, evMouseMove));
        } else {
            TPoint d = Size - local(event.Mouse.Where);
            do {
                moveGrow(Origin, local(event.Mouse.Where) + d);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        TRect saveBounds = GetBounds();
        ++KeyboardDrags;
        struct TDragEnd {
            ~TDragEnd() { --KeyboardDrags; }
        } dragEnd;
        do {
            TPoint p = Origin, s = Size;
            KeyEvent(event);
            bool shift = (event.Key.Shift & (kbLeftShift | kbRightShift)) != 0;
            auto change = [&](int dx, int dy) {
                if ((mode & dmDragMove) && !shift) {
                    p.X += dx; p.Y += dy;
                } else if ((mode & dmDragGrow) && shift) {
                    s.X += dx; s.Y += dy;
                }
            };
            switch (KeyOnly(event.Key.KeyCode)) {
                case kbLeft: change(-1, 0); break;
                case kbRight: change(1, 0); break;
                case kbUp: change(0, -1); break;
                case kbDown: change(0, 1); break;
                case kbCtrlLeft: change(-8, 0); break;
                case kbCtrlRight: change(8, 0); break;
                case kbHome: p.X = limits.A.X; break;
                case kbEnd: p.X = limits.B.X - s.X; break;
                case kbPgUp: p.Y = limits.A.Y; break;
                case kbPgDn: p.Y = limits.B.Y - s.Y; break;
                default: break;
            }
            moveGrow(p, s);
        } while (event.Key.KeyCode != kbEnter && event.Key.KeyCode != kbEsc);
        if (event.Key.KeyCode == kbEsc) Locate(saveBounds);
    }
    SetState(sfDragging, false);
}

// ---------------------------------------------------------------- commands

bool TView::CommandEnabled(uint16_t command) { return command > cmLastDisablable || CurCommandSet.Has(command); }

void TView::DisableCommands(const TCommandSet& commands) {
    if (!(CurCommandSet & commands).IsEmpty()) CommandSetChanged = true;
    CurCommandSet.DisableCmd(commands);
}

void TView::EnableCommands(const TCommandSet& commands) {
    if (!((CurCommandSet & commands) == commands)) CommandSetChanged = true;
    CurCommandSet.EnableCmd(commands);
}

void TView::DisableCommand(uint16_t command) { DisableCommands(TCommandSet{command}); }
void TView::EnableCommand(uint16_t command) { EnableCommands(TCommandSet{command}); }
void TView::GetCommands(TCommandSet& commands) { commands = CurCommandSet; }

void TView::SetCommands(const TCommandSet& commands) {
    if (!(CurCommandSet == commands)) CommandSetChanged = true;
    CurCommandSet = commands;
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
    if (enable)
        EnableCommands(commands);
    else
        DisableCommands(commands);
}

// ---------------------------------------------------------------- deferred destruction

namespace {
struct Pending {
    std::unique_ptr<TView> view;
    int depth;
};
std::vector<Pending>& Graveyard() {
    static std::vector<Pending> g;
    return g;
}
}  // namespace

int ExecDepth = 0;

void DestroyView(TView* p) {
    if (!p) return;
    std::unique_ptr<TView> owned;
    if (p->Owner)
        owned = p->Owner->Remove(p);
    else
        owned.reset(p);
    Graveyard().push_back({std::move(owned), ExecDepth});
}

void DestroyPendingViews() {
    auto& g = Graveyard();
    // A view goes only once the modal loop that was running when it was closed
    // is asking for events again, so no handler of it is still on the stack.
    for (size_t i = 0; i < g.size();) {
        if (g[i].depth >= ExecDepth) {
            auto dead = std::move(g[i].view);
            g.erase(g.begin() + long(i));
            dead.reset();
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------- stored form

namespace {
// The wheel is none of the library's events, so a stored mask holds its bit only within
// a mask of all events (the three unassigned bits 0x20, 0x40, 0x80 together, as in
// 0xFFFF), the way the library's programs wrote them. A view that wants the wheel asks
// for it again in its stream constructor.
uint16_t LibraryEventMask(uint16_t mask) {
    return (mask & 0x00E0) == 0x00E0 ? mask : uint16_t(mask & ~evMouseWheel);
}
}  // namespace

TView::TView(TStream& s) {
    Origin = ReadPoint(s);
    Size = ReadPoint(s);
    Cursor = ReadPoint(s);
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16();
    Options = s.ReadU16();
    EventMask = LibraryEventMask(s.ReadU16());
    if (s.Ok() && (Size.X < 0 || Size.Y < 0 || Size.X > maxViewSize || Size.Y > maxViewSize)) s.Error(stReadError);
}

uint16_t TView::StoredState() const { return uint16_t(State & ~(sfActive | sfSelected | sfFocused | sfExposed)); }

void TView::Store(TStream& s) const { StoreViewPart(s, Options); }

void TView::StoreViewPart(TStream& s, uint16_t options) const {
    WritePoint(s, Origin);
    WritePoint(s, Size);
    WritePoint(s, Cursor);
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(StoredState());
    s.WriteU16(options);
    s.WriteU16(LibraryEventMask(EventMask));
}
