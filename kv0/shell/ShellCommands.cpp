#include "kv0/shell/ShellCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/DialogItem.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/DesignerDialogs.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/Startup.h"
#include "kv0/shell/ValueListDialog.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpWindow.h"
#include "platform/host/Shell.h"
#include "platform/stream/FileStream.h"
#include "platform/textview/FileViewer.h"
#include "platform/views/Frame.h"

bool HelpInUse = false;

std::string HelpFileName() { return KvProgramDir + "KvHelp.HLP"; }

void ContextHelp(TProgram& app, TEvent& event) {
    if (event.What != evCommand || event.Message.Command != cmHelp || HelpInUse) return;
    // A file that opens but holds no help file is as useless as a missing one.
    std::unique_ptr<THelpWindow> w(OpenHelpWindow(HelpFileName(), app.GetHelpCtx()));
    if (!w) {
        MessageBox("Could not open help file.", mfError | mfOKButton);
        return;
    }
    HelpInUse = true;
    if ((w = app.ValidView(std::move(w)))) {
        w->HelpCtx = hcTip;
        app.ExecView(w.get());
    }
    HelpInUse = false;
    app.ClearEvent(event);
}

namespace {

constexpr uint16_t hcGetFileName = cmGetFileName;

// Runs a file dialog in group and returns the chosen name; empty when cancelled.
std::string ChooseFile(TGroup& group, std::string_view title, uint16_t helpCtx) {
    std::unique_ptr<TFileDialog> d = NewFileDialog("*.Pas", title, "~N~ame", fdOpenButton | fdHelpButton, 100);
    if (!d) return {};
    d->HelpCtx = helpCtx;
    d = Application->ValidView(std::move(d));
    if (!d) return {};
    std::string name;
    if (group.ExecView(d.get()) != cmCancel) name = d->GetFileName();
    return name;
}

// Writes a text into an asking line. The record is never shorter than the line's own,
// whatever its size, and the text never longer than the line holds.
void PutIntoLine(TView* line, std::string_view text) {
    if (!line) return;
    std::vector<uint8_t> rec(std::max<size_t>(line->DataSize(), 256), 0);
    size_t limit = line->DataSize() > 0 ? size_t(line->DataSize() - 1) : 255;
    size_t n = std::min<size_t>({text.size(), limit, 255});
    rec[0] = uint8_t(n);
    std::copy_n(text.begin(), n, rec.begin() + 1);
    line->SetData(rec.data());
}

}  // namespace

void AnswerFileNameQuery(TProgram& app, TEvent& event) {
    if (event.What != evBroadcast || event.Message.Command != cmGetFileName) return;
    auto* line = static_cast<TView*>(event.Message.InfoPtr);
    app.ClearEvent(event);
    std::string name = ChooseFile(app, "Get", hcGetFileName);
    if (!name.empty()) PutIntoLine(line, name);
    app.ClearEvent(event);
}

void AnswerListQuery(TProgram& app, TEvent& event) {
    if (event.What != evBroadcast || event.Message.Command != cmGetListValue) return;
    auto* line = static_cast<TView*>(event.Message.InfoPtr);
    app.ClearEvent(event);
    std::unique_ptr<TValueListDialog> d = app.ValidView(NewValueListDialog());
    if (!d) return;
    if (app.ExecView(d.get()) != cmCancel) {
        uint8_t rec[TValueListDialog::RecSize] = {};
        d->GetData(rec);
        PutIntoLine(line, std::string_view(reinterpret_cast<const char*>(rec + 1), rec[0]));
    }
    app.ClearEvent(event);
}

std::unique_ptr<TValueListDialog> NewValueListDialog() { return std::make_unique<TValueListDialog>(); }

void ShellGetEvent(TProgram& app, TEvent& event) {
    ContextHelp(app, event);
    AnswerFileNameQuery(app, event);
    AnswerListQuery(app, event);
}

void ViewTextFile() {
    if (!DeskTop) return;
    std::string name = ChooseFile(*DeskTop, Cp866(u8"Просмотр файла"), hcNoContext);
    if (name.empty()) return;
    std::unique_ptr<TFileWindow> w = NewFileViewer(name);
    if (!w) return;
    w->HelpCtx = hcFileViewer;
    if ((w = Application->ValidView(std::move(w)))) DeskTop->Insert(std::move(w));
}

void RunCommandInterpreter(TProgram& app) { RunShell(app, ShellNotice); }

void MoveDialogViews(TWindow* dialog, int dx, int dy) {
    if (!dialog) return;
    for (int i = 0; i < dialog->Count(); ++i) {
        TView* v = dialog->At(i);
        if (v == dialog->Frame) continue;
        v->MoveTo(v->Origin.X + dx, v->Origin.Y + dy);
    }
}

void MoveDesign(TDesign& design, int dx, int dy) {
    if (!design.CurrentDialog) return;
    MoveDialogViews(design.CurrentDialog, dx, dy);
    design.Modified = true;
}

void ShowItemWindows(TDesign& design, bool show) {
    for (TDialogItem* item : *design.DesignItems) {
        if (!item) continue;
        if (show && !item->GetState(sfVisible)) item->Show();
        if (!show && item->GetState(sfVisible)) item->Hide();
    }
}

void UpdateCommandGroups(TDesign& design) {
    if (!DeskTop) return;
    TView* noSave = Message(DeskTop, evBroadcast, cmNoSaveQuery, nullptr);
    design.InfoWindow = Message(DeskTop, evBroadcast, cmFindInfoWindow, nullptr);
    if (auto* info = dynamic_cast<TInfoView*>(design.InfoWindow)) info->Refresh();
    design.CurrentItem = dynamic_cast<TDialogItem*>(Message(DeskTop, evCommand, cmCurrentItem, nullptr));
    TDesignDialog* dialog = design.CurrentDialog;
    design.SelectedView = dialog ? Message(dialog, evBroadcast, cmSelectedView, nullptr) : nullptr;

    TCommandSet off, on;
    (noSave ? off : on) += CommandSetA;
    bool noneSelected = !design.SelectedView && (!design.CurrentItem || !design.CurrentItem->View);
    (noneSelected ? off : on) += CommandSetB;
    (dialog ? on : off) += CommandSetC;
    (dialog ? off : on) += CommandSetD;
    if (!off.IsEmpty()) TView::DisableCommands(off);
    if (!on.IsEmpty()) TView::EnableCommands(on);
}

bool TCompilerApp::ShellCommand(TEvent& event) {
    switch (event.Message.Command) {
        case cmHideItems: ShowItemWindows(Design, false); break;
        case cmShowItems: ShowItemWindows(Design, true); break;
        case cmMoveLeft: MoveDesign(Design, -1, 0); break;
        case cmMoveRight: MoveDesign(Design, 1, 0); break;
        case cmMoveUp: MoveDesign(Design, 0, -1); break;
        case cmMoveDown: MoveDesign(Design, 0, 1); break;
        case cmViewFile: ViewTextFile(); break;
        case cmDosShell: RunCommandInterpreter(*this); break;
        default: return false;
    }
    return true;
}
