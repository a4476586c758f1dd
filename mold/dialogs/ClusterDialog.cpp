#include "mold/dialogs/ClusterDialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mold/dialogs/DialogParts.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/HelpContexts.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/core/Endian.h"
#include "platform/core/PString.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/menus/StatusLine.h"
#include "platform/views/ScrollBar.h"

namespace {

// The label that follows v in its owner's item order, if any.
TLabel* FollowingLabel(TView* v) {
    TGroup* owner = v->Owner;
    if (!owner) return nullptr;
    int i = owner->IndexOf(v) + 1;
    return i < owner->Count() ? dynamic_cast<TLabel*>(owner->At(i)) : nullptr;
}

// Runs the item dialog on text; false when it was cancelled.
bool RunItemDialog(std::string_view title, PString<40>& text) {
    if (!Application) return false;
    return Application->ExecuteDialog(std::make_unique<TItemDialog>(title), &text, &text) != cmCancel;
}

}  // namespace

// ---------------------------------------------------------------- item dialog

TItemDialog::TItemDialog(std::string_view aTitle) : TDialog(TRect(18, 17, 63, 20), aTitle) {
    HelpCtx = hcItemDialog;
    Insert(std::make_unique<TInputLine>(TRect(2, 1, 43, 2), 40)).Select();
}

void TItemDialog::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown && event.Key.KeyCode == kbEnter) {
        EndModal(cmOK);
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

void TItemDialog::SizeLimits(TPoint& min, TPoint& max) {
    min = {45, 3};
    max = {45, 3};
}

// ---------------------------------------------------------------- cluster dialog

TClusterDialog::TClusterDialog(std::string_view aTitle, TCluster* aCluster)
    : TDialog(TRect(17, 2, 62, 20), aTitle) {
    HelpCtx = hcClusterDialog;
    const bool isNew = aCluster == nullptr;
    LabelInput = &InsertLabelled(*this, std::make_unique<TInputLine>(TRect(9, 1, 33, 2), 30), hcLabelText,
                                 TRect(2, 1, 9, 2), "~L~abel");
    KindBox = &InsertLabelled(
        *this, std::make_unique<TCheckBoxes>(TRect(2, 4, 25, 5), std::vector<std::string>{"Check box/Radio"}),
        hcClusterKind, TRect(2, 3, 16, 4), "~C~luster type");
    HelpCtxInput = &InsertLabelled(*this, std::make_unique<TFieldWord>(TRect(26, 4, 35, 5)), hcHelpCtxInput,
                                   TRect(25, 3, 33, 4), "~H~elpCtx");
    TScrollBar& bar = Insert(std::make_unique<TScrollBar>(TRect(42, 7, 43, 14)));
    ItemList = &InsertLabelled(*this, std::make_unique<TListBox>(TRect(2, 7, 42, 14), 1, &bar), hcItemList,
                               TRect(2, 6, 9, 7), "I~t~ems");
    ItemList->NewList(std::make_unique<TStringCollection>(3, 3));
    InsertButton(*this, TRect(1, 15, 14, 17), "~I~nsert", cmInsertItem, bfNormal);
    InsertButton(*this, TRect(14, 15, 30, 17), "~E~dit", cmEditItem, bfNormal);
    InsertButton(*this, TRect(30, 15, 43, 17), "~D~elete", cmDeleteItem, bfNormal);
    InsertButton(*this, TRect(33, 1, 43, 3), "~O~k", cmOK, bfDefault, hcOkTitle);
    if (isNew) InsertButton(*this, TRect(33, 3, 43, 5), "~B~efore", cmYes, bfNormal, hcBefore);
    InsertButton(*this, isNew ? TRect(33, 5, 43, 7) : TRect(33, 4, 43, 6), "Cancel", cmCancel, bfNormal, hcCancel);

    if (aCluster) FillFrom(aCluster);
    LabelInput->Select();
    UpdateItemCommands();
}

TClusterDialog::~TClusterDialog() {
    if (ItemList) ItemList->NewList(nullptr);
}

void TClusterDialog::FillFrom(TCluster* c) {
    auto list = std::make_unique<TStringCollection>(3, 3);
    for (const std::string& s : c->Strings) list->AtInsert(list->Count(), s);
    ItemList->NewList(std::move(list));
    uint8_t ctx[2];
    PutLE16(ctx, c->HelpCtx);
    HelpCtxInput->SetData(ctx);
    if (TLabel* label = FollowingLabel(c)) LabelInput->SetText(label->Text);
    if (dynamic_cast<TCheckBoxes*>(c)) {
        uint8_t marked[2] = {1, 0};
        KindBox->SetData(marked);
    }
}

int TClusterDialog::ItemCount() const { return ItemList->List() ? ItemList->List()->Count() : 0; }

void TClusterDialog::UpdateItemCommands() { SetCmdState(TCommandSet{cmEditItem, cmDeleteItem}, ItemCount() > 0); }

void TClusterDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmInsertItem: InsertItem(); break;
        case cmEditItem: EditItem(); break;
        case cmDeleteItem: DeleteItem(); break;
        case cmMoveItem: MoveItem(); break;
        default: return;
    }
    ItemList->DrawView();
    UpdateItemCommands();
    ClearEvent(event);
}

void TClusterDialog::InsertItem() {
    PString<40> text;
    if (!RunItemDialog("Insert Item", text)) return;
    if (!ItemList->List()) ItemList->NewList(std::make_unique<TStringCollection>(3, 3));
    TStrings* list = ItemList->List();
    const int focused = ItemList->Focused;
    if (list->Count() == 0)
        list->AtInsert(0, text.str());
    else
        list->AtInsert(focused + 1, text.str());
    ItemList->SetRange(list->Count());
    if (list->Count() > 1) ItemList->FocusItem(focused + 1);
}

void TClusterDialog::EditItem() {
    TStrings* list = ItemList->List();
    const int focused = ItemList->Focused;
    if (!list || focused < 0 || focused >= list->Count()) return;
    PString<40> text(list->At(focused));
    if (RunItemDialog("Edit Item", text)) list->AtPut(focused, text.str());
}

void TClusterDialog::DeleteItem() {
    TStrings* list = ItemList->List();
    const int focused = ItemList->Focused;
    if (!list || focused < 0 || focused >= list->Count()) return;
    list->AtFree(focused);
    ItemList->SetRange(list->Count());
}

// The dialog reads the events itself until Esc or Enter: Up and Down carry the focused
// item through the list, Esc puts it back where it was.
void TClusterDialog::MoveItem() {
    TStrings* list = ItemList->List();
    if (!list || list->Count() <= 1) return;
    const int start = std::clamp(ItemList->Focused, 0, list->Count() - 1);
    int at = start;
    // The list takes the focus so that the moving item shows and the status line
    // offers the move keys at once, before any queued key is read.
    ItemList->Select();
    ItemList->HelpCtx = hcMovingItem;
    if (StatusLine) StatusLine->Update();
    bool cancelled = false;
    for (bool done = false; !done;) {
        TEvent e;
        GetEvent(e);
        uint16_t key = e.What == evKeyDown ? e.Key.KeyCode : kbNoKey;
        // The status line's items, when clicked, come as their commands.
        if (e.What == evCommand) {
            if (e.Message.Command == cmOK) key = kbEnter;
            else if (e.Message.Command == cmCancel || e.Message.Command == cmClose) key = kbEsc;
        }
        switch (key) {
            case kbUp:
                if (at > 0) {
                    std::swap(list->At(at), list->At(at - 1));
                    ItemList->FocusItem(--at);
                }
                break;
            case kbDown:
                if (at < list->Count() - 1) {
                    std::swap(list->At(at), list->At(at + 1));
                    ItemList->FocusItem(++at);
                }
                break;
            case kbEnter:
                done = true;
                break;
            case kbEsc:
                done = cancelled = true;
                break;
            default:
                break;
        }
    }
    if (cancelled && at != start) {
        std::string item = list->AtRemove(at);
        list->AtInsert(start, std::move(item));
        ItemList->FocusItem(start);
    }
    ItemList->HelpCtx = hcItemList;
    if (StatusLine) StatusLine->Update();
}

bool TClusterDialog::Valid(uint16_t command) {
    if (!FieldsValid(*this, command)) return false;
    if (command == cmOK || command == cmYes) {
        const int n = ItemCount();
        if (n == 0) {
            MessageBox("\x03" "Item count must be greater than 0 !", mfError | mfCancelButton);
            return false;
        }
        if ((KindBox->Value & 1) && n > MaxCheckBoxItems) {
            MessageBox("\x03" "Check Boxes may have only <= 16 items !", mfError | mfCancelButton);
            return false;
        }
    }
    return TDialog::Valid(command);
}

// ---------------------------------------------------------------- building the cluster

TBuiltCluster TClusterDialog::BuildCluster(TCluster* cluster, TLabel* label) {
    TBuiltCluster out;
    std::vector<std::string> texts;
    if (TStrings* list = ItemList->List()) texts.assign(list->begin(), list->end());
    const bool checkBoxes = (KindBox->Value & 1) != 0;
    auto makeKind = [&](const TRect& r) -> std::unique_ptr<TCluster> {
        if (checkBoxes) return std::make_unique<TCheckBoxes>(r, texts);
        return std::make_unique<TRadioButtons>(r, texts);
    };

    if (!cluster) {
        size_t w = 0;
        for (const std::string& s : texts) w = std::max(w, s.size());
        out.NewCluster = makeKind(TRect(1, 1, int(w) + 7, int(texts.size()) + 1));
        out.NewCluster->DragMode = dmLimitAll | dmDragMove | dmDragGrow;
        cluster = out.NewCluster.get();
    } else if (TGroup* owner = cluster->Owner;
               owner && checkBoxes != (dynamic_cast<TCheckBoxes*>(cluster) != nullptr)) {
        TCluster* old = cluster;
        std::unique_ptr<TCluster> fresh = makeKind(old->GetBounds());
        // The item keeps how it is dragged and grows in the form, not only its place.
        fresh->DragMode = old->DragMode;
        fresh->GrowMode = old->GrowMode;
        fresh->Options = old->Options;
        fresh->EventMask = old->EventMask;
        fresh->EnableMask = old->EnableMask;
        fresh->State = old->State;
        const int index = owner->IndexOf(old);
        TView* current = owner->Current;
        std::unique_ptr<TView> gone = owner->Remove(old);
        cluster = &owner->InsertAt(std::move(fresh), index);
        // Labels of the old cluster now name the new one instead of a destroyed view.
        for (int i = 0; i < owner->Count(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(owner->At(i)); l && l->Link == old) l->Link = cluster;
        if (current == old)
            cluster->Select();
        else if (current)
            owner->SetCurrent(current, normalSelect);
    }

    const int n = int(texts.size());
    cluster->Strings = std::move(texts);
    // The item collection is made anew: the item count as its limit, growing by one.
    cluster->StringsLimit = n;
    cluster->StringsDelta = 1;
    if (cluster->Sel >= n) cluster->Sel = 0;
    if (dynamic_cast<TCheckBoxes*>(cluster))
        cluster->Value &= n >= 16 ? 0xFFFF : uint16_t((1u << n) - 1);   // no marks of items gone

    uint8_t ctx[2];
    HelpCtxInput->GetData(ctx);
    cluster->HelpCtx = GetLE16(ctx);

    const std::string& text = LabelInput->Data;
    if (!label) {
        if (!text.empty()) {
            out.NewLabel = std::make_unique<TLabel>(TRect(0, 0, int(text.size()) + 2, 1), text, cluster);
            out.NewLabel->DragMode = dmLimitAll | dmDragMove;
            label = out.NewLabel.get();
        }
    } else if (!text.empty()) {
        label->Text = text;
        WidenLabel(*label);
        label->DrawView();
    } else if (label->Owner) {
        label->Owner->Delete(label);
        label = nullptr;
    }

    if (dynamic_cast<TRadioButtons*>(cluster)) {
        uint8_t first[2] = {0, 0};
        cluster->SetData(first);
    }
    cluster->DrawView();
    out.Cluster = cluster;
    out.Label = label;
    return out;
}
