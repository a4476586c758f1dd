#include "mold/shell/Animate.h"

#include <typeinfo>
#include <vector>

#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/DesignerState.h"
#include "platform/app/Program.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/menus/StatusLine.h"

// The forms list's Delete too: the forms on the call path are the program's screens.
const TCommandSet AnimateLockedCommands{cmQuit, cmNext, cmNewForm, cmSaveFormFile, cmSaveFormLibrary,
                                        cmLoadFormFile, cmLoadFormLibrary, cmDeleteForm};

namespace {

constexpr size_t MaxCallPath = 255;

// The forms and coordinates windows of the desktop, front to back.
std::vector<TForm*> FormWindows() {
    std::vector<TForm*> forms;
    if (!DeskTop) return forms;
    for (int i = DeskTop->Count() - 1; i >= 0; --i)
        if (IsFormWindow(DeskTop->At(i))) forms.push_back(static_cast<TForm*>(DeskTop->At(i)));
    return forms;
}

uint8_t NumberOf(const TForm* f) { return uint8_t(f->Number & 0xFF); }

// Calls and returns reach plain forms only, never the coordinates window.
bool IsPlainForm(const TForm* f) { return typeid(*f) == typeid(TForm); }

// The frontmost plain form numbered n that is visible (or hidden).
TForm* FindForm(uint8_t n, bool visible) {
    for (TForm* f : FormWindows())
        if (IsPlainForm(f) && NumberOf(f) == n && f->GetState(sfVisible) == visible) return f;
    return nullptr;
}

// Sends the desktop's current window to the back until w is current, as repeated
// "previous window" would, so the windows keep their cyclic order. Bounded, and w is
// selected outright if the cycle never reaches it.
void MakeCurrent(TForm* w) {
    for (int i = 0; i < DeskTop->Count() && DeskTop->Current && DeskTop->Current != w; ++i)
        DeskTop->Current->PutInFrontOf(DeskTop->Background);
    if (DeskTop->Current != w) w->Select();
}

void Refuse(TForm* w, const char* text) {
    MakeCurrent(w);
    MessageBox(text, mfError | mfCancelButton);
}

void ShowAnimateStatus(TDesignerState& s, bool animate) {
    if (!StatusLine) return;
    if (animate)
        s.SavedStatusDefs = StatusLine->SwapDefs(std::move(s.AnimateStatusDef));
    else
        s.AnimateStatusDef = StatusLine->SwapDefs(std::move(s.SavedStatusDefs));
    StatusLine->Update();
    StatusLine->DrawView();
}

// Selecting a window enables F6 again (the window commands follow the selected
// window), so the lock is put back after anything that may select one.
void KeepLocked(const TDesignerState& s) {
    if (s.AnimateActive) TView::DisableCommands(AnimateLockedCommands);
}

bool CallForm(TEvent& event, TDesignerState& s) {
    auto* window = dynamic_cast<TGroup*>(DeskTop ? DeskTop->Current : nullptr);
    if (!window || !window->Current) return false;
    const uint16_t helpCtx = window->Current->HelpCtx;
    if (helpCtx == hcNoContext || s.FormCallStack.size() >= MaxCallPath) return false;
    const uint8_t n = uint8_t(helpCtx & 0xFF);
    TForm* called = FindForm(n, false);
    if (!called) return false;
    s.FormCallStack += char(n);
    called->Show();
    called->Select();
    KeepLocked(s);
    Application->ClearEvent(event);
    return true;
}

void ReturnFromForm(TEvent& event, TDesignerState& s) {
    if (s.FormCallStack.size() > 1) {
        if (TForm* last = FindForm(uint8_t(s.FormCallStack.back()), true)) {
            last->Hide();
            s.FormCallStack.pop_back();
            KeepLocked(s);
        }
    }
    Application->ClearEvent(event);
}

}  // namespace

void StartAnimate(TDesignerState& s) {
    if (s.AnimateActive || !DeskTop) return;
    std::vector<TForm*> forms = FormWindows();
    if (forms.empty()) return;
    for (TForm* f : forms)
        if (f->Number < 1 || f->Number > 255) {
            Refuse(f, "\x03" "Selected window must have\r"
                      "\x03" "number BETWEEN  1 and 255 !");
            return;
        }
    bool seen[256] = {};
    for (TForm* f : forms) {
        if (seen[NumberOf(f)]) {
            Refuse(f, "\x03" "Selected window and some other\r"
                      "\x03" " window has DUPLICATED numbers !");
            return;
        }
        seen[NumberOf(f)] = true;
    }
    uint8_t lowest = 255;
    for (TForm* f : forms)
        if (NumberOf(f) < lowest) lowest = NumberOf(f);
    s.FormCallStack.assign(1, char(lowest));
    ShowAnimateStatus(s, true);
    s.AnimateActive = true;
    for (TForm* f : forms)
        if (NumberOf(f) != lowest) f->Hide();
    TView::DisableCommands(AnimateLockedCommands);
}

void EndAnimate(TDesignerState& s) {
    if (!s.AnimateActive) return;
    ShowAnimateStatus(s, false);
    s.AnimateActive = false;
    for (TForm* f : FormWindows()) f->Show();
    s.FormCallStack.clear();
    TView::EnableCommands(AnimateLockedCommands);
}

bool DispatchAnimateCommand(TEvent& event, TDesignerState& s) {
    if (event.What != evCommand) return false;
    const uint16_t command = event.Message.Command;
    switch (command) {
        case cmAnimate:
            StartAnimate(s);
            return true;
        case cmEndAnimate:
            EndAnimate(s);
            return true;
        default:
            return false;
    }
}

bool AnimateHandleEvent(TEvent& event, TDesignerState& s) {
    if (!s.AnimateActive) return false;
    KeepLocked(s);
    // Alt+Z repeats the last command without asking whether it is enabled.
    if (event.What == evCommand && event.Message.Command == cmRepeatCommand &&
        AnimateLockedCommands.Has(s.LastCommand)) {
        Application->ClearEvent(event);
        return true;
    }
    if (s.StaticTextEditing || event.What != evKeyDown) return false;
    switch (event.Key.CharCode()) {
        case 13:
            return CallForm(event, s);
        case 27:
            ReturnFromForm(event, s);
            return true;
        default:
            return false;
    }
}
