#include "mold/shell/EditCommands.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/ButtonDialog.h"
#include "mold/dialogs/ClusterDialog.h"
#include "mold/dialogs/DialogParts.h"
#include "mold/dialogs/FieldDialog.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/dialogs/Modal.h"
#include "mold/dialogs/WindowDialogs.h"
#include "mold/forms/Field.h"
#include "mold/forms/FieldTypes.h"
#include "mold/forms/Form.h"
#include "mold/forms/RealFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/DesignerState.h"
#include "mold/shell/HelpContexts.h"
#include "mold/shell/StaticTextEditor.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/host/ShiftState.h"
#include "platform/views/Frame.h"

namespace {

constexpr uint8_t dmLabelDrag = dmLimitAll | dmDragMove;
constexpr uint8_t dmButtonDrag = dmLimitAll | dmDragMove | dmDragGrow;

// Runs a dialog modally with in given to it and, unless cancelled, out read back;
// the dialog goes after. A dialog refused for low memory counts as cancelled.
uint16_t RunDialog(std::unique_ptr<TDialog> d, const void* in, void* out) {
    return Application->ExecuteDialog(std::move(d), in, out);
}

TRect Interior(const TView* v) {
    TRect r = v->GetExtent();
    r.Grow(-1, -1);
    return r;
}

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// Other labels that still name a view which goes are pointed at its successor (or at
// nothing), so that no label keeps a view that no longer exists.
void Relink(TGroup* owner, TView* from, TView* to) {
    for (int i = 0; i < owner->Count(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(owner->At(i)); l && l->Link == from) l->Link = to;
}

// Puts a new item (and its label after it) into the form: at the end, or with
// "Before" directly after the focused item and its label. The item, now the form's.
template <class T>
T& Place(TForm* form, std::unique_ptr<T> item, std::unique_ptr<TLabel> label, bool before) {
    TView* anchor = before ? form->Current : nullptr;
    if (anchor) {
        if (TLabel* l = ItemLabel(anchor)) anchor = l;
        form->SelectNext(true);
        T& placed = form->InsertBefore(std::move(item), anchor);
        if (label) form->InsertBefore(std::move(label), &placed);
        return placed;
    }
    T& placed = form->Insert(std::move(item));
    if (label) form->Insert(std::move(label));
    return placed;
}

std::unique_ptr<TLabel> NewLabel(const TRect& r, std::string_view text, TView* link) {
    auto l = std::make_unique<TLabel>(r, text, link);
    l->DragMode = dmLabelDrag;
    return l;
}

TPoint MinItemSize(const TView* item) {
    return dynamic_cast<const TButton*>(item) ? TPoint(3, 2) : TPoint(1, 1);
}

// ---------------------------------------------------------------- forms

void NewForm() {
    if (!MemoryOK()) return;
    TTitleRec rec{};
    if (RunDialog(std::make_unique<TTitleDialog>("Form Title"), nullptr, &rec) == cmCancel) return;
    TRect r = Application->GetExtent();
    r.Grow(-10, -5);
    auto form = std::make_unique<TForm>(r, rec.FormTitle.view(), rec.FormNumber);
    form->Flags &= uint8_t(~wfClose);
    DeskTop->Insert(std::move(form));
    TDesignerApp::EnableFormCommands();
}

// True when it changed the form.
bool FormTitle(TForm* form) {
    if (!MemoryOK()) return false;
    TTitleRec rec{};
    rec.FormTitle = form->Title;
    rec.FormNumber = form->Number;
    if (RunDialog(std::make_unique<TTitleDialog>("Form Title"), &rec, &rec) == cmCancel) return false;
    form->Title = rec.FormTitle.str();
    form->Number = rec.FormNumber;
    if (form->Frame) form->Frame->DrawView();
    return true;
}

bool FormAttributes(TForm* form) {
    TAttrRec rec{};
    rec.AttrOptions = uint16_t(form->Options >> 6);
    rec.AttrShadow = (form->State & sfShadow) ? 1 : 0;
    rec.AttrZoom = (form->Flags & wfZoom) ? 1 : 0;
    auto d = std::make_unique<TAttrDialog>();
    d->HelpCtx = hcFormAttributes;
    if (RunDialog(std::move(d), &rec, &rec) == cmCancel) return false;
    form->Options = uint16_t((rec.AttrOptions << 6) + (ofSelectable | ofTopSelect));
    form->SetState(sfShadow, (rec.AttrShadow & 1) != 0);
    if (rec.AttrZoom & 1)
        form->Flags |= wfZoom;
    else
        form->Flags &= uint8_t(~wfZoom);
    // Inserting again is what centres a window.
    if (TGroup* owner = form->Owner) owner->Insert(owner->Remove(form));
    return true;
}

// ---------------------------------------------------------------- inserting

bool InsertField(TForm* form) {
    if (!MemoryOK()) return false;
    TFieldRec rec{};
    uint16_t result = RunDialog(std::make_unique<TFieldDialog>("Insert Field", cmInsertField), &rec, &rec);
    if (result == cmCancel) return false;
    TRect r = Interior(form);
    r.B.Y = r.A.Y + 1;
    const char letter = Upper(rec.TypeLetter);
    const TFieldType* type = FindFieldType(letter);
    if (!type || !type->Make) return false;
    if (type->Width == TWidthRule::Caller && rec.Len + 2 < r.Width()) r.B.X = r.A.X + rec.Len + 2;
    std::unique_ptr<TField> made = MakeField(letter, r, {rec.Len, rec.Dec, "hh:mm:ss"});
    made->HelpCtx = rec.HelpCtxValue;
    std::unique_ptr<TLabel> label;
    if (!rec.LabelText.empty())
        label = NewLabel(TRect(0, 0, int(rec.LabelText.size()) + 2, 1), rec.LabelText.view(), made.get());
    TField& field = Place(form, std::move(made), std::move(label), result == cmYes);
    field.EditChars = EditTextToChars(rec.EditText.view());
    return true;
}

bool InsertButton(TForm* form) {
    if (!MemoryOK()) return false;
    TButtonRec rec{};
    uint16_t result = RunDialog(std::make_unique<TButtonDialog>("Insert Button", cmInsertButton), nullptr, &rec);
    if (result == cmCancel) return false;
    // An empty text becomes one blank.
    const std::string text = rec.ButtonText.empty() ? std::string(1, ' ') : rec.ButtonText.str();
    auto made = std::make_unique<TButton>(TRect(1, 1, int(text.size()) + 5, 3), text, rec.ButtonCommand,
                                          uint8_t(rec.ButtonFlags));
    made->DragMode = dmButtonDrag;
    made->HelpCtx = rec.ButtonHelpCtx;
    Place(form, std::move(made), nullptr, result == cmYes).SetState(sfActive, true);
    return true;
}

bool InsertCluster(TForm* form) {
    auto d = std::make_unique<TClusterDialog>("Insert Cluster", nullptr);
    const uint16_t result = ExecModal(d);
    if (result == cmCancel) return false;
    TBuiltCluster built = d->BuildCluster(nullptr, nullptr);
    d.reset();
    Place(form, std::move(built.NewCluster), std::move(built.NewLabel), result == cmYes).Select();
    return true;
}

// ---------------------------------------------------------------- editing

bool EditButton(TButton* b) {
    TButtonRec rec{};
    rec.ButtonText = b->Title;
    rec.ButtonCommand = b->Command;
    rec.ButtonHelpCtx = b->HelpCtx;
    rec.ButtonFlags = b->Flags;
    if (RunDialog(std::make_unique<TButtonDialog>("Edit Button", cmEditMode), &rec, &rec) == cmCancel) return false;
    b->Title = rec.ButtonText.empty() ? std::string(" ") : rec.ButtonText.str();
    b->Command = rec.ButtonCommand;
    b->HelpCtx = rec.ButtonHelpCtx;
    b->Flags = uint8_t(rec.ButtonFlags);
    b->AmDefault = (b->Flags & bfDefault) != 0;
    // As a new button would be: unavailable while its command is.
    b->SetState(sfDisabled, !TView::CommandEnabled(b->Command));
    b->DrawView();
    return true;
}

bool EditCluster(TForm* form, TCluster* cluster) {
    auto d = std::make_unique<TClusterDialog>("Edit Cluster", cluster);
    if (ExecModal(d) == cmCancel) return false;
    TBuiltCluster built = d->BuildCluster(cluster, ItemLabel(cluster));
    if (built.NewLabel) form->InsertBefore(std::move(built.NewLabel), built.Cluster);
    built.Cluster->DrawView();
    return true;
}

bool EditField(TForm* form, TField* field) {
    TLabel* label = ItemLabel(field);
    const TFieldType* oldType = FindFieldType(field->Kind);
    TFieldRec rec{};
    rec.TypeLetter = field->Kind;
    // The length of a type that takes one is its capacity; of the others the data size.
    const bool ownLength = oldType && oldType->TakesLength;
    rec.Len = uint8_t(std::min<int>(255, ownLength ? field->MaxLen : field->DataSize()));
    if (auto* f = dynamic_cast<TFieldFloat*>(field)) {
        rec.Len = f->FieldLen;
        rec.Dec = f->Decimals;
    }
    rec.EditText = EditCharsToText(field->EditChars);
    rec.HelpCtxValue = field->HelpCtx;
    if (label) rec.LabelText = label->Text;

    // The edit dialog runs in the application, not on the desktop.
    auto d = std::make_unique<TFieldDialog>("Edit Field & Label", cmEditMode);
    d = Application->ValidView(std::move(d));
    if (!d) return false;
    d->SetData(&rec);
    if (Application->ExecView(d.get()) == cmCancel) return false;
    d->GetData(&rec);
    d.reset();
    field->HelpCtx = rec.HelpCtxValue;

    if (rec.LabelText.empty()) {
        if (label) form->Delete(label);
        label = nullptr;
    } else if (label) {
        label->Text = rec.LabelText.str();
        label->Link = field;
        WidenLabel(*label);
        label->DrawView();
    } else {
        const TRect fb = field->GetBounds();
        const int left = std::max(0, fb.A.X - int(rec.LabelText.size()) - 2);
        label = &form->InsertBefore(NewLabel(TRect(left, fb.A.Y, fb.A.X, fb.B.Y), rec.LabelText.view(), field),
                                    field);
    }

    if (!rec.EditText.empty()) field->EditChars = EditTextToChars(rec.EditText.view());

    const char letter = Upper(rec.TypeLetter);
    const TFieldType* type = FindFieldType(letter);
    const bool callerWidth = type && type->Width == TWidthRule::Caller;
    // A real-number field of the same type is made again when its length or decimals
    // change.
    auto* real = dynamic_cast<TFieldFloat*>(field);
    const bool reshaped = real && letter == field->Kind && (real->FieldLen != rec.Len || real->Decimals != rec.Dec);
    if (letter == field->Kind && !callerWidth && !reshaped) return true;
    TRect r = field->GetBounds();
    if (callerWidth) {
        r.B.X = std::min(r.A.X + rec.Len + 2, form->Size.X - 2);
        r.B.X = std::max(r.B.X, r.A.X + 1);
    }
    std::unique_ptr<TField> fresh = MakeField(letter, r, {rec.Len, rec.Dec, "hh.mm.ss"});
    if (!fresh) return true;
    if (fresh->Kind == field->Kind) {
        if (real) {
            // The value goes over as the field's record: shown with the new decimals,
            // in as few characters as the new length needs.
            std::vector<uint8_t> value(field->DataSize());
            field->GetData(value.data());
            fresh->SetData(value.data());
        } else {
            fresh->Data = field->Data.substr(0, size_t(fresh->MaxLen));
        }
        fresh->EditChars = field->EditChars;
    }
    // The place, the state and the grow flags are the item's; the focus and the
    // overwrite mode (which a date or time field needs) are settled anew.
    const uint16_t keep = uint16_t(~(sfSelected | sfFocused | sfActive | sfCursorIns));
    fresh->State = uint16_t((field->State & keep) | (fresh->State & sfCursorIns));
    fresh->GrowMode = field->GrowMode;
    fresh->HelpCtx = rec.HelpCtxValue;
    const int index = form->IndexOf(field);
    std::unique_ptr<TView> old = form->Remove(field);
    TField& placed = form->InsertAt(std::move(fresh), index);
    Relink(form, field, &placed);
    old.reset();
    placed.Hide();
    placed.Show();
    if (label) label->DrawView();
    return true;
}

bool EditItem(TForm* form) {
    TView* item = form->Current;
    if (auto* b = dynamic_cast<TButton*>(item)) return EditButton(b);
    if (auto* c = dynamic_cast<TCluster*>(item)) return EditCluster(form, c);
    if (auto* f = dynamic_cast<TField*>(item)) return EditField(form, f);
    return false;
}

void EditStaticText(TForm* form, TDesignerState& s) {
    if (s.TextEditor) return;
    auto& editor = form->Insert(std::make_unique<TStaticTextEditor>(TRect(0, 1, form->Size.X, 2), s));
    editor.HelpCtx = hcEditStaticText;
    editor.LoadRow();
    s.StaticTextEditing = true;
    TCommandSet enabled;
    TView::GetCommands(enabled);
    enabled.DisableCmd(cmHelp);
    s.SavedCommands = enabled;
    TView::DisableCommands(s.SavedCommands);
}

// ---------------------------------------------------------------- removing and moving

bool DeleteItem(TForm* form) {
    TView* item = form->Current;
    if (!item) return false;
    if (TLabel* l = ItemLabel(item)) form->Delete(l);
    Relink(form, item, nullptr);
    form->Delete(item);
    form->DrawView();
    return true;
}

bool MoveItem(TForm* form, bool itsLabel) {
    TView* item = form->Current;
    if (!item || !item->Owner) return false;
    TView* target = item;
    uint8_t mode = item->DragMode;
    if (itsLabel) {
        target = ItemLabel(item);
        if (!target) return false;
        mode = dmLimitAll | dmDragMove | dmDragGrow;
    }
    const TRect limits = Interior(target->Owner);
    const TRect before = target->GetBounds();
    TEvent e;   // the keyboard mode: anything but a mouse press
    target->DragView(e, mode, limits, MinItemSize(target), limits.B);
    return target->GetBounds() != before;
}

void MouseDrag(TEvent& event) {
    TForm* form = CurrentForm();
    TView* frame = form->Frame;
    TView* item = form->FirstThat([&](TView* v) { return v != frame && v->ContainsMouse(event); });
    if (item) {
        const TRect limits = Interior(form);
        const TRect before = item->GetBounds();
        if (GetShiftState() & (kbLeftShift | kbRightShift))
            item->DragView(event, dmLimitAll | dmDragGrow, limits, MinItemSize(item), limits.B);
        else
            item->DragView(event, dmLimitAll | dmDragMove, limits, item->Size, item->Size);
        if (item->GetBounds() != before) form->Modified = true;
    }
    Application->ClearEvent(event);
}

void StaticTextDone(TEvent& event, const TDesignerState& s) {
    auto* editor = static_cast<TStaticTextEditor*>(event.Message.InfoPtr);
    // Only the editor that is open; a stale or foreign pointer is not followed.
    if (editor && editor == s.TextEditor) {
        if (TGroup* owner = editor->Owner) owner->Delete(editor);
    }
    Application->ClearEvent(event);
}

}  // namespace

TForm* CurrentForm() { return DeskTop ? dynamic_cast<TForm*>(DeskTop->Current) : nullptr; }

TLabel* ItemLabel(TView* item) {
    if (!item) return nullptr;
    auto* l = dynamic_cast<TLabel*>(item->NextView());
    return l && (l->Link == item || !l->Link) ? l : nullptr;
}

bool DispatchEditCommand(TEvent& event, TDesignerState& s) {
    if (event.What != evCommand) return false;
    const uint16_t command = event.Message.Command;
    switch (command) {
        case cmNewForm:
            NewForm();
            return true;
        case cmDeleteField: case cmInsertField: case cmInsertCluster: case cmInsertButton:
        case cmEditField: case cmEditStaticText: case cmFormTitle: case cmMoveItem:
        case cmMoveLabel: case cmFormAttributes: case cmGrowFlags:
            break;
        default:
            return false;
    }
    TForm* form = CurrentForm();
    if (!form) return true;
    bool changed = false;
    switch (command) {
        case cmFormTitle: changed = FormTitle(form); break;
        case cmInsertField: changed = InsertField(form); break;
        case cmInsertButton: changed = InsertButton(form); break;
        case cmInsertCluster: changed = InsertCluster(form); break;
        case cmEditField: changed = EditItem(form); break;
        case cmEditStaticText: EditStaticText(form, s); break;
        case cmDeleteField: changed = DeleteItem(form); break;
        case cmMoveItem: changed = MoveItem(form, false); break;
        case cmMoveLabel: changed = MoveItem(form, true); break;
        case cmFormAttributes: changed = FormAttributes(form); break;
        case cmGrowFlags: {
            TView* item = form->Current;
            if (!item || dynamic_cast<TFrame*>(item) || dynamic_cast<TStaticText*>(item)) break;
            TGrowRec rec = item->GrowMode;
            if (RunDialog(std::make_unique<TGrowDialog>(), &rec, &rec) == cmOK && uint8_t(rec) != item->GrowMode) {
                item->GrowMode = uint8_t(rec & 0xFF);
                changed = true;
            }
            break;
        }
        default: break;
    }
    // A form is changed from its first edit until it is saved or loaded.
    if (changed) form->Modified = true;
    return true;
}

bool EditHandleEvent(TEvent& event, TDesignerState& s) {
    if (event.What == evBroadcast && event.Message.Command == cmStaticTextDone) {
        StaticTextDone(event, s);
        return true;
    }
    // While the static text editor is open its window keeps the focus: no window
    // is chosen by number or by a click.
    if (TStaticTextEditor* editor = s.TextEditor; editor && editor->Owner) {
        bool other = false;
        if (event.What == evKeyDown) {
            const char c = GetAltChar(event.Key.KeyCode);
            other = c >= '1' && c <= '9';
        } else if (event.What == evMouseDown) {
            other = DeskTop && DeskTop->MouseInView(event.Mouse.Where) &&
                    !editor->Owner->MouseInView(event.Mouse.Where);
        }
        if (other) {
            Application->ClearEvent(event);
            return true;
        }
    }
    if (event.What == evMouseDown && (event.Mouse.Buttons & mbRightButton)) {
        TForm* form = CurrentForm();
        if (!form || !form->Current) return false;
        // The editor keeps its row while it is open.
        if (s.TextEditor) {
            Application->ClearEvent(event);
            return true;
        }
        MouseDrag(event);
        return true;
    }
    return false;
}
