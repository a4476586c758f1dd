#include "kv0/items/DialogItem.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/ItemViews.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/HelpScope.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"

TItemView* AsItemView(TView* view) { return dynamic_cast<TItemView*>(view); }

namespace {

// Brings the design dialog to the front.
void FrontDialog(TDesign* design) {
    if (design && design->CurrentDialog) design->CurrentDialog->Select();
}

// A line that carries data but is not shown.
void Conceal(TView* line) {
    line->SetState(sfDisabled, true);
    line->Hide();
}

}  // namespace

TDialogItem::TDialogItem(const TRect& bounds, std::string_view title, uint16_t parts)
    : TAuxDialog(bounds, title), WindowParts(parts) {
    Bounds.A = TPoint(1, 1);
    const int by = bounds.B.Y;
    if (parts & ipOkButton)
        Insert(std::make_unique<TButton>(TRect(3, by - 2, 10, by), "~O~k", cmItemOk, bfDefault));
    if (parts & ipSizeButton)
        Insert(std::make_unique<TButton>(TRect(12, by - 2, 20, by), Cp866(u8"Разм."), cmItemSize, bfNormal));
    if (parts & ipMoveButton)
        Insert(std::make_unique<TButton>(TRect(22, by - 2, 32, by), Cp866(u8"Поз."), cmItemMove, bfNormal));

    nameLine_ = &Insert(std::make_unique<TInputLine>(TRect(15, by - 4, 28, by - 3), 80));
    if (parts & ipNameLine)
        Insert(std::make_unique<TStaticText>(TRect(1, by - 4, 11, by - 3), Cp866(u8"Имя поля : ")));
    else
        Conceal(nameLine_);

    commentLine_ = &Insert(std::make_unique<TInputLine>(TRect(15, by - 3, 28, by - 2), 80));
    // The fifth character is a Latin p, as the original shows it.
    if (parts & ipCommentLine)
        Insert(std::make_unique<TStaticText>(TRect(1, by - 3, 11, by - 2), Cp866(u8"Ком-") + "p" + Cp866(u8"ий  : ")));
    else
        Conceal(commentLine_);
}

TDialogItem::TDialogItem(TStream& s) : TDialogItem(s, 0) {}

TDialogItem::TDialogItem(TStream& s, uint16_t ownDataSize) : TAuxDialog(s) {
    int ax = s.ReadI16();
    int ay = s.ReadI16();
    int bx = s.ReadI16();
    int by = s.ReadI16();
    Bounds = TRect(ax, ay, bx, by);
    s.ReadFixed(FieldName);
    WindowParts = s.ReadU16();
    s.ReadFixed(Comment);
    s.ReadFixed(KindTag);
    // The kind reads its data through fixed records: the controls must give exactly them.
    if (s.Ok() && DataSize() != ItemHeadSize + ownDataSize) s.Error(stReadError);
}

TDialogItem::~TDialogItem() {
    if (TItemView* v = AsItemView(View)) v->Item = nullptr;
    View = nullptr;
    if (Design) Design->RemoveItem(this);
}

void TDialogItem::Store(TStream& s) const {
    TAuxDialog::Store(s);
    for (int v : {Bounds.A.X, Bounds.A.Y, Bounds.B.X, Bounds.B.Y}) s.WriteI16(int16_t(v));
    s.WriteFixed(FieldName);
    s.WriteU16(WindowParts);
    s.WriteFixed(Comment);
    s.WriteFixed(KindTag);
}

uint16_t TDialogItem::OwnDataSize() {
    uint16_t all = DataSize();
    return all > ItemHeadSize ? uint16_t(all - ItemHeadSize) : 0;
}

void TDialogItem::GetData(void* rec) {
    std::vector<uint8_t> all(std::max<size_t>(DataSize(), ItemHeadSize), 0);
    TAuxDialog::GetData(all.data());
    std::memcpy(&FieldName, all.data(), sizeof FieldName);
    std::memcpy(&Comment, all.data() + sizeof FieldName, sizeof Comment);
    if (uint16_t own = OwnDataSize()) std::memcpy(rec, all.data() + ItemHeadSize, own);
}

void TDialogItem::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        switch (event.Key.KeyCode) {
            case kbDown: event.Key.KeyCode = kbTab; break;
            case kbUp: event.Key.KeyCode = kbShiftTab; break;
            case kbEsc: ClearEvent(event); break;
            default: break;
        }
    } else if (event.What == evCommand) {
        const uint16_t command = event.Message.Command;
        // A name or command that the generated code could not take is not confirmed.
        if (command == cmItemOk || command == cmOK) {
            if (std::string problem = CodeProblem(true); !problem.empty()) {
                THelpScope help(HelpCtx);
                MessageBoxFitted(problem, mfError | mfOKButton);
                ClearEvent(event);
                return;
            }
        }
        switch (command) {
            case cmCurrentItem: ClearEvent(event); break;
            case cmItemOk:
                if (!View) PlaceElement();
                if (Design && (Design->Options.ItemWindows & iwStayVisible)) Show();
                else Hide();
                break;
            case cmItemMove:
                if (View) {
                    MoveElement();
                    ClearEvent(event);
                }
                break;
            case cmClose:
            case cmCancel:
            case cmNo:
                DeleteElement(event);
                if (event.What == evNothing) return;
                break;
            default: break;
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmWhoOwnsView && View &&
               event.Message.InfoPtr == View) {
        ClearEvent(event);
    }
    TRect chosen;
    bool sized = event.What == evCommand && event.Message.Command == cmItemSize && SizeElement(chosen);
    TAuxDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmItemOk:
        case cmOK: BuildView(event.Message.Command, event); break;
        case cmItemSize:
            if (sized) ApplySize(chosen);
            ClearEvent(event);
            break;
        default: break;
    }
}

namespace {

// The design dialog in front, showing the placing hint in the status line.
TDesignDialog* StartPicking(TDesign* design) {
    TDesignDialog* dialog = design ? design->CurrentDialog : nullptr;
    if (!dialog) return nullptr;
    dialog->HelpCtx = hcPlacing;
    dialog->Select();
    return dialog;
}

}  // namespace

bool TDialogItem::PickPoint(TView& dialog, TPoint& p) {
    for (;;) {
        TEvent e;
        dialog.GetEvent(e);
        switch (e.What) {
            case evMouseDown:
                if (dialog.MouseInView(e.Mouse.Where)) {
                    p = dialog.MakeLocal(e.Mouse.Where);
                    return (e.Mouse.Buttons & mbRightButton) != 0;
                }
                break;
            case evKeyDown:
                switch (e.Key.KeyCode) {
                    case kbUp: --p.Y; return false;
                    case kbDown: ++p.Y; return false;
                    case kbLeft: --p.X; return false;
                    case kbRight: ++p.X; return false;
                    case kbEnter: return true;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void TDialogItem::PlaceElement() {
    TDesignDialog* dialog = StartPicking(Design);
    if (!dialog) return;
    auto plus = std::make_unique<TStaticText>(TRect(1, 1, 2, 2), "+");
    // Inserted so, the marker comes in the middle of the dialog.
    plus->Options |= ofCenterX | ofCenterY;
    TView& marker = dialog->Insert(std::move(plus));
    TCopyOrigin& from = Design->CopyOrigin;
    TPoint size = dialog->Size;
    if (from.Set && from.Point.X >= 0 && from.Point.Y >= 0 && from.Point.X < size.X && from.Point.Y < size.Y)
        marker.MoveTo(from.Point.X, from.Point.Y);
    from = {};
    Bounds.A = marker.Origin;
    do marker.MoveTo(Bounds.A.X, Bounds.A.Y);
    while (!PickPoint(*dialog, Bounds.A));
    dialog->HelpCtx = hcDesignDialog;
    dialog->Delete(&marker);
}

void TDialogItem::MoveElement() {
    TDesignDialog* dialog = StartPicking(Design);
    if (!dialog) return;
    if (Application) Application->Idle();
    TPoint p = View->Origin;
    do View->MoveTo(p.X, p.Y);
    while (!PickPoint(*dialog, p));
    ClearCentring(*View);
    dialog->HelpCtx = hcDesignDialog;
    Bounds = View->GetBounds();
    Changed();
}

bool TDialogItem::SizeElement(TRect& chosen) {
    TDesignDialog* dialog = Design ? Design->CurrentDialog : nullptr;
    if (dialog) dialog->Select();
    if (!View || !dialog || !DeskTop || !Design->SizeFrame || View->Owner != dialog) return false;
    TSizeFrame& frame = *Design->SizeFrame;
    // Laid over the view: the frame lives in the desktop, the view in the dialog.
    TPoint at = DeskTop->MakeLocal(View->MakeGlobal(TPoint{0, 0}));
    frame.Locate(TRect(at, at + View->Size));
    ClearCentring(*View);
    if (DeskTop->ExecView(&frame) != cmOK) return false;
    TPoint origin = dialog->MakeLocal(DeskTop->MakeGlobal(frame.Origin));
    chosen = TRect(origin, origin + frame.Size);
    return true;
}

void TDialogItem::ApplySize(const TRect& chosen) {
    if (!View) return;
    TPoint size = chosen.B - chosen.A;
    switch (SizeRule()) {
        case TSizeRule::Line: size.Y = 1; break;
        case TSizeRule::Box: break;
        case TSizeRule::None: return;
    }
    View->Locate(TRect(chosen.A, chosen.A + size));
    Bounds = View->GetBounds();
    Changed();
}

bool TDialogItem::PrepareView() {
    std::vector<uint8_t> own(OwnDataSize() + 1u);
    GetData(own.data());
    return true;
}

TRect TDialogItem::KeptViewRect(const TView& old) { return old.GetBounds(); }

TRect TDialogItem::LineRect(const TView& old) {
    return TRect(old.Origin, TPoint{old.Origin.X + old.Size.X, old.Origin.Y + 1});
}

TSizeRule TDialogItem::SizeRule() const { return TSizeRule::None; }

TView* TDialogItem::FirstField() {
    auto open = [](TView* v) { return v && (v->Options & ofSelectable) && !(v->State & sfDisabled); };
    if (open(nameLine_)) return nameLine_;
    for (int i = 0; i < Count(); ++i) {
        TView* v = At(i);
        if (v != nameLine_ && v != commentLine_ && open(v) && v->DataSize() > 0) return v;
    }
    return open(commentLine_) ? commentLine_ : nullptr;
}

void TDialogItem::BuildView(uint16_t command, TEvent& event) {
    TDesignDialog* dialog = Design ? Design->CurrentDialog : nullptr;
    if (!dialog || !PrepareView()) return;
    TRect r;
    int place = dialog->Count();
    bool wasCurrent = true;
    if (View && View->Owner == dialog) {
        r = KeptViewRect(*View);
        place = dialog->IndexOf(View);
        wasCurrent = dialog->Current == View;
        TView* old = View;
        if (TItemView* v = AsItemView(old)) v->Item = nullptr;
        View = nullptr;
        Design->Forget(old);
        // The old view may be the one whose event asked for this: it goes once it is done.
        DestroyView(old);
    } else {
        if (command == cmOK) Bounds.A = TPoint(1, 1);
        r = TRect(Bounds.A, Bounds.A + NewViewSize());
    }
    std::unique_ptr<TView> made = MakeView(r);
    if (!made) return;
    Design->BroadcastItemListChanged(Design->IndexOfItem(this));
    TView& view = dialog->InsertAt(std::move(made), place);
    dialog->Select();
    view.EventMask |= evBroadcast;
    FinishView(view, event);
    // A new element, or one that was in hand, is the one in hand.
    if (wasCurrent && (view.Options & ofSelectable)) dialog->SetCurrent(&view, normalSelect);
    Bounds = view.GetBounds();
    Changed();
}

void TDialogItem::Changed() {
    if (Design) Design->Modified = true;
}

void ClearCentring(TView& view) { view.Options &= uint16_t(~ofCentered); }

void TDialogItem::DeleteElement(TEvent& event) {
    // A close meant for another window is not ours.
    if (event.Message.InfoPtr && event.Message.InfoPtr != this) return;
    const uint16_t command = event.Message.Command;
    const bool quiet = command == cmNo;
    TDesign* design = Design;
    // Not in the dialog, the element has nothing to be taken out of.
    if (command == cmCancel && !View) {
        ClearEvent(event);
        return;
    }
    if (View) {
        if (!quiet) {
            THelpScope help(cmDeleteItem);
            std::string text = "\r\x03" + Cp866(u8"Уничтожить ?") + "\r\x03" + FieldName.str();
            if (MessageBox(text, mfWarning | mfYesButton | mfNoButton) != cmYes) {
                ClearEvent(event);
                return;
            }
        }
        TView* view = View;
        if (TItemView* v = AsItemView(view)) v->Item = nullptr;
        View = nullptr;
        if (design) {
            design->Forget(view);
            design->Modified = true;
        }
        // The view may be the one whose popup asked for this: it goes once the event is done.
        if (view->Owner) DestroyView(view);
    }
    // A cancelled element leaves the dialog but keeps its window, in its place in the
    // list like an element not yet placed: its next Ok places it again. A window
    // outside the list would build a view that no list knows.
    const bool keep = command == cmCancel;
    if (design && !keep) design->RemoveItem(this);
    if (!quiet && design) {
        FrontDialog(design);
        design->BroadcastItemListChanged(-1);
    }
    if (keep) {
        // Where its Ok can be pressed again.
        Show();
        return;
    }
    // The element is gone: its window closes even when a control of it would refuse,
    // for a window left open would build a view that no list knows.
    ClearEvent(event);
    DestroyView(this);
}

void TDialogItem::Duplicate(TDialogItem*& newItem) {
    if (!newItem) return;
    newItem->GrowTo(Size.X, Size.Y);
    newItem->Bounds = Bounds;
    newItem->FieldName = FieldName;
    newItem->Comment = Comment;
    newItem->WindowParts = WindowParts;
    newItem->HelpCtx = HelpCtx;
    if (newItem->DataSize() == DataSize()) {
        std::vector<uint8_t> rec(DataSize(), 0);
        TAuxDialog::GetData(rec.data());
        newItem->SetData(rec.data());
    }
    if (!Design) return;
    if (View)
        Design->CopyOrigin = {true, View->Origin};
    else
        Design->CopyOrigin = {};
}

void TDialogItem::DuplicateInto(TDialogItem*& newItem, std::unique_ptr<TDialogItem> fresh) {
    newItem = nullptr;
    if (!DeskTop || !fresh || !Design) return;
    fresh->Options |= ofFirstClick;
    newItem = &DeskTop->Insert(std::move(fresh));
    Design->AppendItem(newItem);
    TDialogItem::Duplicate(newItem);
    Message(newItem, evCommand, cmItemOk, nullptr);
    if (View && newItem->View) newItem->View->GrowTo(View->Size.X, View->Size.Y);
}

void TDialogItem::CenterView(uint16_t command) {
    uint16_t centre = command == cmCenterX ? ofCenterX : command == cmCenterY ? ofCenterY
                    : command == cmCenterXY ? ofCentered : 0;
    if (!View || !View->Owner || !centre) return;
    View->Options |= centre;
    TGroup* dialog = View->Owner;
    dialog->Insert(dialog->Remove(View));
    Changed();
}
