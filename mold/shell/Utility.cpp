#include "mold/shell/Utility.h"

#include <cstring>
#include <memory>
#include <string>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/dialogs/FormsList.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/dialogs/Modal.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerState.h"
#include "mold/shell/HelpContexts.h"
#include "platform/app/Program.h"
#include "platform/dialogs/ChDirDialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MouseDlg.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpWindow.h"
#include "platform/host/ProgramDir.h"
#include "platform/host/Shell.h"
#include "platform/stream/FileStream.h"
#include "platform/textview/FileViewer.h"

namespace {

constexpr uint16_t kScrambleKey = 0x4D6F;

// The about text: a length byte and the characters, 256 bytes in all.
constexpr char kAbout[] =
    "\x03" "MOLD\r"
    "\x03" "the form designer\r"
    "\r"
    "\x03" "Design the dialogs of text-mode\r"
    "\x03" "applications and try them out.";
static_assert(sizeof(kAbout) - 1 <= 255);

// The block is scrambled when the program is built; the plain text never stays in memory.
constexpr TAboutBlock MakeScrambled() {
    uint8_t bytes[256] = {};
    bytes[0] = uint8_t(sizeof(kAbout) - 1);
    for (size_t i = 0; i + 1 < sizeof(kAbout); ++i) bytes[i + 1] = uint8_t(kAbout[i]);
    TAboutBlock b{};
    for (int i = 0; i < 128; ++i) {
        uint16_t plain = uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        b.Words[i] = uint16_t(plain + kScrambleKey - i);
    }
    return b;
}

}  // namespace

void Scramble(TAboutBlock& b) {
    for (int i = 0; i < 128; ++i) b.Words[i] = uint16_t(b.Words[i] + kScrambleKey - i);
}

void Unscramble(TAboutBlock& b) {
    for (int i = 0; i < 128; ++i) b.Words[i] = uint16_t(b.Words[i] - kScrambleKey + i);
}

void HelpCommand(TProgram& app, TEvent& event, TDesignerState& s) {
    if (event.What != evCommand || event.Message.Command != cmHelp) return;
    if (s.HelpShowing || !MemoryOK()) return;
    std::string name = FindDataFile("mold", "MOLD.HLP");
    std::unique_ptr<THelpWindow> w(OpenHelpWindow(name.empty() ? std::string("MOLD.HLP") : name, app.GetHelpCtx()));
    if (!w) {
        MessageBox("\x03" "Could not open help file.", mfError | mfOKButton);
        return;
    }
    s.HelpShowing = true;
    w->Options &= uint16_t(~ofCentered);
    w->Locate(s.HelpBounds);
    if ((w = app.ValidView(std::move(w)))) {
        app.ExecView(w.get());
        s.HelpBounds = w->GetBounds();
    }
    s.HelpShowing = false;
    app.ClearEvent(event);
}

void AboutBox() {
    uint16_t saveCtx = DeskTop->HelpCtx;
    DeskTop->HelpCtx = hcAbout;
    TAboutBlock about = MakeScrambled();
    Unscramble(about);
    const auto* bytes = reinterpret_cast<const uint8_t*>(about.Words);
    std::string text(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
    Scramble(about);
    MessageBoxFitted(text, mfInformation);
    std::fill(text.begin(), text.end(), '\0');
    DeskTop->HelpCtx = saveCtx;
}

void ShellCommand(TProgram& app) {
    if (DemoMayRunShell()) RunShell(app, "Type EXIT to return to Mold ...");
}

void ChangeDirectory() {
    auto d = std::make_unique<TChDirDialog>(cdNormal, hlDirectories);
    ExecModal(d);
}

void ViewFile() {
    auto d = std::make_unique<TFileDialog>("*.*", "View a File", "~N~ame", fdOpenButton | fdHelpButton,
                                           hlViewFile);
    d->HelpCtx = hcFileViewer;
    std::string name;
    if (ExecModal(d) != cmCancel) name = d->GetFileName();
    d.reset();
    if (name.size() > 79) name.resize(79);
    if (name.empty()) return;
    if (auto w = Application->ValidView(std::make_unique<TFileWindow>(name))) DeskTop->Insert(std::move(w));
}

void MouseOptions() {
    auto d = std::make_unique<TMouseDialog>();
    d->HelpCtx = hcMouseOptions;
    TMouseDialogRec rec;
    rec.Reverse = TEventQueue::MouseReverse ? 1 : 0;
    if (Application->ExecuteDialog(std::move(d), &rec, &rec) != cmCancel)
        TEventQueue::MouseReverse = (rec.Reverse & 1) != 0;
}

void FormsList() {
    auto d = std::make_unique<TFormsListDialog>();
    d->HelpCtx = hcFormList;
    DeskTop->ExecView(d.get());
}

void CoordsWindow() {
    TDesignerApp::EnableFormCommands();
    DeskTop->Insert(std::make_unique<TCoordsWindow>());
}
