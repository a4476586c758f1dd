#include "kv0/items/DesignerCommands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ViewOrder.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/DesignerDialogs.h"
#include "platform/app/EventQueue.h"
#include "platform/app/Program.h"

TDialogItem* OwnerOf(TView* view) {
    if (!view || !DeskTop) return nullptr;
    return dynamic_cast<TDialogItem*>(Message(DeskTop, evBroadcast, cmWhoOwnsView, view));
}

TDialogItem* InsertElement(TDesign& design, const TKindInfo& kind) {
    if (!Application || !DeskTop) return nullptr;
    std::unique_ptr<TDialogItem> made = Application->ValidView(kind.Make());
    if (!made) return nullptr;
    made->Options |= ofFirstClick;
    made->HelpCtx = kind.HelpContext;
    if (TView* first = made->FirstField()) made->SetCurrent(first, normalSelect);
    // One that does not come to the front goes behind the window in front.
    TView* front = DeskTop->Current;
    TDialogItem& item = kind.ToFront || !front ? DeskTop->Insert(std::move(made))
                                               : DeskTop->InsertAt(std::move(made), DeskTop->IndexOf(front));
    design.BroadcastItemListChanged(design.AppendItem(&item));
    if (kind.ToFront) item.Select();
    return &item;
}

void NewDesignDialog(TDesign& design) {
    if (design.CurrentDialog || !Application || !DeskTop) return;
    auto made = std::make_unique<TDesignDialog>(TRect(19, 6, 61, 21), design.DialogSettings.Title.view());
    made->GrowMode = gfGrowLoX;
    made->Flags = wfMove | wfGrow | wfClose | wfZoom;
    made->CheckMode = design.CheckMode;
    made->Options |= ofFirstClick;
    made->Design = &design;
    std::unique_ptr<TDesignDialog> dialog = Application->ValidView(std::move(made));
    if (!dialog) return;
    TDesignDialog& d = DeskTop->Insert(std::move(dialog));
    d.Select();
    design.CurrentDialog = &d;
    design.Modified = false;
    design.FileName.clear();
}

void ReorderElements(TDesign& design) {
    TDesignDialog* dialog = design.CurrentDialog;
    if (!dialog) return;
    TViewOrder order(5, 5);
    auto items = std::make_unique<TItemCollection>(10, 3);
    for (TDialogItem* item : *design.DesignItems)
        if (item->View && item->View->Owner == dialog) order.Insert(dialog->Remove(item->View));
    for (auto& v : order) {
        ClearCentring(*v);
        TView& view = dialog->Insert(std::move(v));
        if (TDialogItem* item = OwnerOf(&view)) items->Insert(item);
    }
    order.FreeAll();
    for (TDialogItem* item : *design.DesignItems)
        if (std::find(items->begin(), items->end(), item) == items->end()) items->Insert(item);
    design.DesignItems = std::move(items);
    design.Modified = true;
}

void ElementCommand(TDesign& design, uint16_t command) {
    TView* selected = design.SelectedView;
    TDialogItem* current = design.CurrentItem;
    switch (command) {
        case cmDeleteItem:
        case cmSizeItem: {
            TDialogItem* target = selected ? OwnerOf(selected) : current;
            if (target) Message(target, evCommand, command == cmDeleteItem ? cmClose : cmItemSize, nullptr);
            break;
        }
        case cmDuplicate:
            if (current) {
                TDialogItem* copy = nullptr;
                current->Duplicate(copy);
            } else if (selected) {
                Message(selected, evCommand, cmDuplicateItem, nullptr);
            }
            break;
        case cmCenterX:
        case cmCenterY:
        case cmCenterXY:
            if (TDialogItem* target = current ? current : OwnerOf(selected)) target->CenterView(command);
            break;
        default: break;
    }
}

namespace {

void FillAttributes(TViewAttrRec& rec, const TView& view, const TDialogItem* item) {
    rec.Name = item ? item->FieldName.view().substr(0, 10) : std::string_view();
    rec.Comment = item ? item->Comment.view().substr(0, 10) : std::string_view();
    rec.GrowMode = view.GrowMode;
    rec.Options = view.Options;
    rec.State = view.State;
}

void ApplyAttributes(const TViewAttrRec& rec, TView& view) {
    view.GrowMode = uint8_t(rec.GrowMode);
    view.Options = rec.Options;
    for (uint16_t bit : {sfVisible, sfCursorVis, sfCursorIns, sfShadow, sfDisabled})
        if (bool(view.State & bit) != bool(rec.State & bit)) view.SetState(bit, (rec.State & bit) != 0);
    if ((rec.Options & ofCentered) && view.Owner) {
        TGroup* owner = view.Owner;
        owner->Insert(owner->Remove(&view));
    }
}

}  // namespace

void ViewAttributes(TDesign& design) {
    if (!Application || !DeskTop) return;
    TView* selected = design.SelectedView;
    TView* current = design.CurrentItem ? design.CurrentItem->View : nullptr;
    if (!selected && !current) return;
    std::unique_ptr<TDialog> dialog = Application->ValidView(NewViewAttributesDialog());
    if (!dialog) return;
    TViewAttrRec rec;
    if (selected) {
        FillAttributes(rec, *selected, OwnerOf(selected));
        dialog->SetData(&rec);
    }
    if (current) {
        FillAttributes(rec, *current, design.CurrentItem);
        dialog->SetData(&rec);
    }
    if (DeskTop->ExecView(dialog.get()) == cmCancel) return;
    dialog->GetData(&rec);
    if (current) ApplyAttributes(rec, *current);
    if (selected && selected != current) ApplyAttributes(rec, *selected);
    design.Modified = true;
}

void OptionsCommand(TDesign& design, TProgram& app) {
    if (!DeskTop) return;
    std::unique_ptr<TDialog> dialog = app.ValidView(NewOptionsDialog());
    if (!dialog) return;
    TOptionsRec rec = design.Options;
    rec.ScreenPalette = uint16_t(TProgram::AppPalette);
    rec.CheckMode = design.CheckMode;
    dialog->SetData(&rec);
    if (DeskTop->ExecView(dialog.get()) != cmOK) return;
    dialog->GetData(&rec);
    rec.ScreenPalette = std::min<uint16_t>(rec.ScreenPalette, apMonochrome);
    rec.CheckMode = std::min<uint16_t>(rec.CheckMode, 2);
    design.Options = rec;
    design.CheckMode = uint8_t(rec.CheckMode);
    if (design.CurrentDialog) design.CurrentDialog->CheckMode = design.CheckMode;
    Message(&app, evCommand, (rec.ItemWindows & iwStayVisible) ? cmShowItems : cmHideItems, nullptr);
    TProgram::AppPalette = rec.ScreenPalette;
    app.RedrawAll();
}

void MouseSettings(TProgram& app) {
    TMouseSettingsRec rec;
    rec.Reverse = TEventQueue::MouseReverse ? 1 : 0;
    rec.DoubleDelay = TEventQueue::DoubleDelay;
    rec.RepeatDelay = TEventQueue::RepeatDelay;
    if (app.ExecuteDialog(NewMouseDialog(), &rec, &rec) == cmCancel) return;
    TEventQueue::MouseReverse = (rec.Reverse & 1) != 0;
    TEventQueue::DoubleDelay = std::clamp<int32_t>(rec.DoubleDelay, 1, 99);
    TEventQueue::RepeatDelay = std::clamp<int32_t>(rec.RepeatDelay, 1, 99);
}

void LeaveProgram(TDesign& design, TProgram& app) {
    if (design.Modified && design.CurrentDialog) {
        switch (app.ExecuteDialog(NewExitDialog(), nullptr, nullptr)) {
            case cmOK:
                if (TView::CommandEnabled(cmDesignOpen)) Message(&app, evCommand, cmSaveDesign, nullptr);
                if (design.Modified) return;
                break;
            case cmYes: break;
            default: return;
        }
    }
    Message(&app, evCommand, cmQuit, nullptr);
}

void ShowInfoWindow(TDesign& design, TProgram& app) {
    if (TView* info = design.InfoWindow) {
        TView* w = info;
        while (w->Owner && w->Owner != DeskTop) w = w->Owner;
        w->Select();
        info->HelpCtx = hcInfoWindow;
        return;
    }
    std::unique_ptr<TWindow> made = NewInfoWindow(design);
    TView* view = made->Count() > 0 ? made->Last() : nullptr;
    if (app.InsertWindow(std::move(made)) && view) {
        design.InfoWindow = view;
        view->HelpCtx = hcInfoWindow;
    }
}

bool TCompilerApp::DesignerCommand(TEvent& event) {
    const uint16_t command = event.Message.Command;
    if (const TKindInfo* kind = KindOfCommand(command)) {
        if (Design.CurrentDialog) InsertElement(Design, *kind);
        return true;
    }
    switch (command) {
        case cmNewDialog: NewDesignDialog(Design); break;
        case cmCloseDialog:
            if (Design.CurrentDialog) Message(Design.CurrentDialog, evCommand, cmClose, nullptr);
            break;
        case cmReorder: ReorderElements(Design); break;
        case cmDeleteItem:
        case cmSizeItem:
        case cmDuplicate:
        case cmCenterX:
        case cmCenterY:
        case cmCenterXY: ElementCommand(Design, command); break;
        case cmViewAttributes: ViewAttributes(Design); break;
        case cmOptions: OptionsCommand(Design, *this); break;
        case cmMouseSettings: MouseSettings(*this); break;
        case cmExitProgram: LeaveProgram(Design, *this); break;
        case cmInfoWindow: ShowInfoWindow(Design, *this); break;
        default: return false;
    }
    return true;
}
