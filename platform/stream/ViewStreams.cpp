// The stored forms of the layer's views.
#include "platform/stream/ViewStreams.h"

#include <algorithm>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/stream/Collection.h"
#include "platform/views/Frame.h"
#include "platform/views/Group.h"
#include "platform/views/ListViewer.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

void RegisterViews() {
    RegisterType<TView>(1, "TView");
    RegisterType<TFrame>(2, "TFrame");
    RegisterType<TScrollBar>(3, "TScrollBar");
    RegisterType<TScroller>(4, "TScroller");
    RegisterType<TListViewer>(5, "TListViewer");
    RegisterType<TGroup>(6, "TGroup");
    RegisterType<TWindow>(7, "TWindow");
}

void RegisterDialogs() {
    RegisterType<TDialog>(10, "TDialog");
    RegisterType<TInputLine>(11, "TInputLine");
    RegisterType<TButton>(12, "TButton");
    RegisterType<TCluster>(13, "TCluster");
    RegisterType<TRadioButtons>(14, "TRadioButtons");
    RegisterType<TCheckBoxes>(15, "TCheckBoxes");
    RegisterType<TListBox>(16, "TListBox");
    RegisterType<TStaticText>(17, "TStaticText");
    RegisterType<TLabel>(18, "TLabel");
    RegisterType<TParamText>(20, "TParamText");
}

namespace {
TPoint ReadPoint(TStream& s) {
    int x = s.ReadI16();
    int y = s.ReadI16();
    return TPoint(x, y);
}
void WritePoint(TStream& s, TPoint p) {
    s.WriteI16(int16_t(p.X));
    s.WriteI16(int16_t(p.Y));
}
// The 1-based stored index of p among the subviews of g (stored last to first), 0 for none.
uint16_t StoredIndex(const TGroup& g, const TView* p) {
    int i = p ? g.IndexOf(p) : -1;
    return i < 0 ? 0 : uint16_t(g.Count() - i);
}
}  // namespace

// ---------------------------------------------------------------- views and groups

TView::TView(TStream& s) {
    Origin = ReadPoint(s);
    Size = ReadPoint(s);
    Cursor = ReadPoint(s);
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16();
    Options = s.ReadU16();
    EventMask = s.ReadU16();
}

void TView::Store(TStream& s) const {
    WritePoint(s, Origin);
    WritePoint(s, Size);
    WritePoint(s, Cursor);
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(uint16_t(State & ~(sfActive | sfSelected | sfFocused | sfExposed)));
    s.WriteU16(Options);
    s.WriteU16(EventMask);
}

TGroup::TGroup(TStream& s) : TView(s) {
    s.BeginPeerRead();
    int count = s.ReadU16();
    std::vector<TView*> stored;
    if (s.CheckCount(count, 2)) {
        for (int i = 0; i < count && s.Ok(); ++i) {
            std::unique_ptr<TView> p = s.Get<TView>();
            if (!p) continue;   // a null subview is left out
            // Each view read goes behind the ones read before it.
            p->Owner = this;
            stored.push_back(p.get());
            Items.insert(Items.begin(), std::move(p));
        }
    }
    s.ResolvePeers(stored);
    int current = s.ReadIndex(int(stored.size()));
    if (current > 0) {
        Current = stored[size_t(current - 1)];
        Current->State |= sfSelected;   // as SetCurrent leaves it
    }
}

void TGroup::Store(TStream& s) const {
    TView::Store(s);
    std::vector<const TStreamable*> stored;
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) stored.push_back(it->get());
    s.BeginPeerWrite(stored);
    s.WriteU16(uint16_t(stored.size()));
    for (const TStreamable* p : stored) s.Put(p);
    s.WriteU16(StoredIndex(*this, Current));
    s.EndPeerWrite();
}

TFrame::TFrame(TStream& s) : TView(s) {}

TWindow::TWindow(TStream& s) : TGroup(s) {
    Flags = s.ReadU8();
    ZoomRect.A = ReadPoint(s);
    ZoomRect.B = ReadPoint(s);
    Number = s.ReadI16();
    Palette = s.ReadI16();
    int frame = s.ReadIndex(Count());
    if (frame > 0) {
        Frame = dynamic_cast<TFrame*>(At(Count() - frame));
        if (!Frame) s.Error(stReadError);   // the index names a view that is no frame
    }
    Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    s.WriteU8(Flags);
    WritePoint(s, ZoomRect.A);
    WritePoint(s, ZoomRect.B);
    s.WriteI16(Number);
    s.WriteI16(Palette);
    s.WriteU16(StoredIndex(*this, Frame));
    s.WriteStr(Title);
}

TDialog::TDialog(TStream& s) : TWindow(s) {}

// ---------------------------------------------------------------- scrolling views

TScrollBar::TScrollBar(TStream& s) : TView(s) {
    Value = s.ReadI16();
    Min = s.ReadI16();
    Max = s.ReadI16();
    PgStep = s.ReadI16();
    ArStep = s.ReadI16();
    s.Read(Chars.data(), Chars.size());
    if (s.Ok() && (Max < Min || Value < Min || Value > Max)) s.Error(stReadError);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    for (int v : {Value, Min, Max, PgStep, ArStep}) s.WriteI16(int16_t(v));
    s.Write(Chars.data(), Chars.size());
}

TScroller::TScroller(TStream& s) : TView(s) {
    s.ReadPeerIndex(HScrollBar);
    s.ReadPeerIndex(VScrollBar);
    Delta = ReadPoint(s);
    Limit = ReadPoint(s);
}

void TScroller::Store(TStream& s) const {
    TView::Store(s);
    s.WritePeerIndex(HScrollBar);
    s.WritePeerIndex(VScrollBar);
    WritePoint(s, Delta);
    WritePoint(s, Limit);
}

TListViewer::TListViewer(TStream& s) : TView(s) {
    s.ReadPeerIndex(HScrollBar);
    s.ReadPeerIndex(VScrollBar);
    NumCols = s.ReadI16();
    TopItem = s.ReadI16();
    Focused = s.ReadI16();
    Range = s.ReadI16();
    if (s.Ok() && (NumCols < 1 || TopItem < 0 || Focused < 0 || Range < 0)) s.Error(stReadError);
}

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    s.WritePeerIndex(HScrollBar);
    s.WritePeerIndex(VScrollBar);
    for (int v : {NumCols, TopItem, Focused, Range}) s.WriteI16(int16_t(v));
}

// ---------------------------------------------------------------- controls

TListBox::TListBox(TStream& s) : TListViewer(s) { list = s.Get<TStrings>(); }

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    const TStrings* l = list.get();
    if (!l || FindStreamRec(typeid(*l))) {
        s.Put(l);
        return;
    }
    // Strings in the order given have no type number of their own: they go as a string
    // collection holding them in that order, as the library's programs fill one.
    TStringCollection copy(l->Limit, l->Delta);
    for (const std::string& item : *l) copy.AtInsert(copy.Count(), item);
    s.Put(&copy);
}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Text);
}

TParamText::TParamText(TStream& s) : TStaticText(s) {
    ParamCount = s.ReadI16();
    if (s.Ok() && (ParamCount < 0 || ParamCount > 255)) s.Error(stReadError);
    if (!s.Ok()) ParamCount = 0;
}

void TParamText::Store(TStream& s) const {
    TStaticText::Store(s);
    s.WriteI16(int16_t(ParamCount));
}

TLabel::TLabel(TStream& s) : TStaticText(s) { s.ReadPeerIndex(Link); }

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    s.WritePeerIndex(Link);
}

TButton::TButton(TStream& s) : TView(s) {
    Title = s.ReadStr();
    Command = s.ReadU16();
    Flags = s.ReadU8();
    AmDefault = s.ReadU8() != 0;
    if (!CommandEnabled(Command)) State |= sfDisabled;
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Title);
    s.WriteU16(Command);
    s.WriteU8(Flags);
    s.WriteU8(AmDefault ? 1 : 0);
}

TCluster::TCluster(TStream& s) : TView(s) {
    Value = s.ReadU16();
    Sel = s.ReadI16();
    TStringItems items(s);
    Strings.assign(items.begin(), items.end());
    if (s.Ok() && (Sel < 0 || (Sel > 0 && Sel >= int(Strings.size())))) s.Error(stReadError);
    if (!s.Ok()) Sel = 0;
}

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(Value);
    s.WriteI16(int16_t(Sel));
    // The library sizes its item collection to the items, with no growth step.
    TStringItems items(int(Strings.size()), 0);
    for (const std::string& text : Strings) items.Insert(text);
    items.Store(s);
}

TInputLine::TInputLine(TStream& s) : TView(s) {
    MaxLen = s.ReadI16();
    CurPos = s.ReadI16();
    FirstPos = s.ReadI16();
    SelStart = s.ReadI16();
    SelEnd = s.ReadI16();
    if (s.Ok() && (MaxLen < 0 || MaxLen > 255)) s.Error(stReadError);
    s.ReadStr(Data, size_t(std::max(MaxLen, 0)));
    int len = int(Data.size());
    auto inText = [len](int pos) { return pos >= 0 && pos <= len; };
    if (s.Ok() && !(inText(CurPos) && inText(FirstPos) && inText(SelStart) && inText(SelEnd) && SelStart <= SelEnd))
        s.Error(stReadError);
    if (!s.Ok()) {
        MaxLen = std::clamp(MaxLen, 0, 255);
        Data.clear();
        CurPos = FirstPos = SelStart = SelEnd = 0;
    }
}

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    for (int v : {MaxLen, CurPos, FirstPos, SelStart, SelEnd}) s.WriteI16(int16_t(v));
    s.WriteStr(Data);
}
