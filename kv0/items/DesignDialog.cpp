#include "kv0/items/DesignDialog.h"

#include <typeinfo>

#include "kv0/items/Design.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/Popup.h"
#include "kv0/shell/DesignerDialogs.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/HelpScope.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Speaker.h"

TDesignDialog::TDesignDialog(const TRect& bounds, std::string_view title) : TAuxDialog(bounds, title) {
    FixedViews = uint16_t(Count());
    HelpCtx = hcDesignDialog;
}

TDesignDialog::THead TDesignDialog::ReadHead(TStream& s) {
    THead h;
    int x = s.ReadI16();
    int y = s.ReadI16();
    int w = s.ReadI16();
    int ht = s.ReadI16();
    if (s.Ok() && (w < 0 || ht < 0)) s.Error(stReadError);
    h.Title = s.ReadStr();
    if (s.Ok()) h.Bounds = TRect(x, y, x + w, y + ht);
    return h;
}

TDesignDialog::TDesignDialog(TStream& s) : TDesignDialog(ReadHead(s), s) {}

TDesignDialog::TDesignDialog(const THead& head, TStream& s) : TDesignDialog(head.Bounds, head.Title) {
    if (!s.Ok()) return;
    if (TProgram::LowMemory) {
        if (Application) Application->OutOfMemory();
        return;
    }
    Flags = wfMove | wfGrow | wfClose | wfZoom;
    auto settings = std::make_unique<TDialogSettings>();
    settings->Read(s);
    int fixed = s.ReadU16();
    int count = s.ReadU16();
    if (!s.Ok()) return;
    if (fixed > Count()) {
        s.Error(stReadError);
        return;
    }
    FixedViews = uint16_t(fixed);
    LoadedSettings = std::move(settings);
    if (!s.CheckCount(count, 2)) return;
    TView* last = nullptr;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TView> p = s.Get<TView>();
        if (!s.Ok() || !p) break;
        if (!AsItemView(p.get())) {
            const TView& view = *p;
            const TStreamRec* rec = FindStreamRec(typeid(view));
            s.Error(stGetError, rec ? rec->ObjType : 0);
            break;
        }
        if (Application) p = Application->ValidView(std::move(p));
        if (!p) break;
        last = &Insert(std::move(p));
    }
    // The last element is in hand, as it was when it had just been placed, whatever
    // its kind: a frame or a text is never chosen by the focus itself.
    if (last) SetCurrent(last, normalSelect);
}

TDesignDialog::~TDesignDialog() {
    if (Design && Design->CurrentDialog == this) Design->CurrentDialog = nullptr;
}

std::vector<TView*> TDesignDialog::ItemViews() const {
    std::vector<TView*> views;
    if (Design) {
        for (TDialogItem* item : *Design->DesignItems)
            if (item->View && item->View->Owner == this) views.push_back(item->View);
    } else {
        for (int i = 0; i < Count(); ++i)
            if (AsItemView(At(i))) views.push_back(At(i));
    }
    return views;
}

void TDesignDialog::Store(TStream& s) const {
    for (int v : {Origin.X, Origin.Y, Size.X, Size.Y}) s.WriteI16(int16_t(v));
    s.WriteStr(Title);
    if (Design)
        Design->DialogSettings.Write(s);
    else if (LoadedSettings)
        LoadedSettings->Write(s);
    else
        TDialogSettings().Write(s);
    s.WriteU16(FixedViews);
    std::vector<TView*> views = ItemViews();
    s.WriteU16(uint16_t(views.size()));
    for (TView* v : views) s.Put(v);
}

bool TDesignDialog::CloseElements() {
    if (Count() > FixedViews) {
        THelpScope help(cmCloseDialog);
        std::string text = "\r\x03" + Cp866(u8"Диалог не пуст.") + "\r\x03" + Cp866(u8"Уничтожить ?");
        if (MessageBox(text, mfWarning | mfOKButton | mfCancelButton) != cmOK) return false;
        if (Design) {
            // Each window takes itself out of the list and closes.
            TItemCollection& items = *Design->DesignItems;
            for (int n = items.Count(); n > 0 && items.Count() > 0; --n)
                Message(items.At(0), evCommand, cmNo, nullptr);
            Design->Modified = false;
        }
    }
    if (Design && Design->CurrentDialog == this) Design->CurrentDialog = nullptr;
    return true;
}

bool TDesignDialog::InItemView(TPoint where) const {
    if (!Design) return false;
    for (TDialogItem* item : *Design->DesignItems)
        if (item->View && item->View->Owner == this && item->View->MouseInView(where)) return true;
    return false;
}

void TDesignDialog::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown && (event.Mouse.Buttons & mbRightButton) && Design &&
        MouseInView(event.Mouse.Where) && !InItemView(event.Mouse.Where)) {
        RunPopup(*Design, ptDialog, nullptr, nullptr, event.Mouse.Where);
        ClearEvent(event);
        return;
    }
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmClose:
                if (!event.Message.InfoPtr || event.Message.InfoPtr == this) {
                    TDesign* design = Design;
                    bool wasCurrent = design && design->CurrentDialog == this;
                    if (!CloseElements()) {
                        ClearEvent(event);
                        return;
                    }
                    TDialog::HandleEvent(event);
                    // A close the dialog's own check refused leaves it the design dialog.
                    if (wasCurrent && Owner && !design->CurrentDialog) design->CurrentDialog = this;
                    return;
                }
                break;
            case cmDesignButton:
                Tone(440, 50);
                ClearEvent(event);
                return;
            default:
                break;
        }
    }
    if (CheckMode == 2)
        TAuxDialog::HandleEvent(event);
    else
        TDialog::HandleEvent(event);
}

bool TDesignDialog::Valid(uint16_t command) {
    switch (CheckMode) {
        case 0: return true;
        case 1:
        case 2: return TDialog::Valid(command);
        default: return false;
    }
}
