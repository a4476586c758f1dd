#include "mold/dialogs/FormsList.h"

#include <algorithm>
#include <typeinfo>

#include "mold/dialogs/DialogParts.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/Program.h"
#include "platform/views/ScrollBar.h"

TFormsListBox::TFormsListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
    // The library's collection grew by three.
    Forms.reserve(3);
}

std::string TFormsListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= int(Forms.size())) return {};
    const std::string& title = Forms[size_t(item)]->Title;
    return maxLen >= 0 && title.size() > size_t(maxLen) ? title.substr(0, size_t(maxLen)) : title;
}

TForm* TFormsListBox::FocusedForm() const {
    if (Range <= 0 || Focused < 0 || Focused >= int(Forms.size())) return nullptr;
    return Forms[size_t(Focused)];
}

TFormsListDialog::TFormsListDialog() : TDialog(TRect(4, 3, 51, 18), "Forms List") {
    TScrollBar& bar = Insert(std::make_unique<TScrollBar>(TRect(44, 1, 45, 11)));
    FormsBox = &Insert(std::make_unique<TFormsListBox>(TRect(2, 1, 44, 11), 1, &bar));
    InsertButton(*this, TRect(1, 12, 23, 14), "~G~o to", cmGotoForm, bfDefault);
    InsertButton(*this, TRect(23, 12, 45, 14), "~D~elete", cmDeleteForm, bfNormal);

    if (DeskTop) {
        DeskTop->ForEach([this](TView* v) {
            const TView& view = *v;
            // A hidden form (Animate mode hides those off the call path) is not offered:
            // going to it would type into a form nobody sees.
            if (typeid(view) == typeid(TForm) && (v->State & sfVisible))
                FormsBox->Forms.push_back(static_cast<TForm*>(v));
        });
    }
    auto& forms = FormsBox->Forms;
    FormsBox->SetRange(int(forms.size()));
    auto current = std::find(forms.begin(), forms.end(), DeskTop ? DeskTop->Current : nullptr);
    if (current != forms.end()) FormsBox->FocusItem(int(current - forms.begin()));
    SelectNext(false);
}

TFormsListDialog::~TFormsListDialog() {
    FormsBox->Forms.clear();
    FormsBox->NewList(nullptr);
    // Ending the modal run gives the desktop back the window that was current before,
    // so the choice is applied here, after it.
    if (Owner || !DeskTop) return;
    if (Chosen && DeskTop->IndexOf(Chosen) >= 0) {
        Chosen->MakeFirst();
        DeskTop->SetCurrent(Chosen, normalSelect);
    }
    if (!DeskTop->Current) DeskTop->ResetCurrent();
    if (!DeskTop->Current) DisableCommands(FormCommands);
}

void TFormsListDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected &&
        event.Message.InfoPtr == FormsBox) {
        event.What = evCommand;
        event.Message.Command = cmGotoForm;
        event.Message.InfoPtr = nullptr;
    }
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmGotoForm:
            if (TForm* form = FormsBox->FocusedForm()) {
                Chosen = form;
                form->Select();
                if (State & sfModal) EndModal(cmOK);
            }
            ClearEvent(event);
            break;
        case cmDeleteForm:
            if (TForm* form = FormsBox->FocusedForm(); form && CommandEnabled(cmDeleteForm)) {
                auto& forms = FormsBox->Forms;
                forms.erase(forms.begin() + FormsBox->Focused);
                FormsBox->SetRange(int(forms.size()));
                if (form->Owner) form->Owner->Delete(form);
                // The desktop gave its selection to another window when the form went;
                // the list is what the user works in.
                if (Owner && Owner->Current != this) Owner->SetCurrent(this, normalSelect);
                FormsBox->DrawView();
            }
            ClearEvent(event);
            break;
        default:
            break;
    }
}
