#include "mold/shell/Utility.h"

#include <cstring>
#include <memory>
#include <string>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/dialogs/FormsList.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/DesignerState.h"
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
    THelpWindow* w = OpenHelpWindow(name.empty() ? std::string("MOLD.HLP") : name, app.GetHelpCtx());
    if (!w) {
        MessageBox("\x03" "Could not open help file.", mfError | mfOKButton);
        return;
    }
    s.HelpShowing = true;
    w->Options &= uint16_t(~ofCentered);
    w->Locate(s.HelpBounds);
    if (app.ValidView(w)) {
        app.ExecView(w);
        s.HelpBounds = w->GetBounds();
        delete w;
    }
    s.HelpShowing = false;
    app.ClearEvent(event);
}

void AboutBox() {
    uint16_t saveCtx = DeskTop->HelpCtx;
    DeskTop->HelpCtx = 2;
    TAboutBlock about = MakeScrambled();
    Unscramble(about);
    const auto* bytes = reinterpret_cast<const uint8_t*>(about.Words);
    std::string text(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
    Scramble(about);
    MessageBox(text, mfInformation);
    std::fill(text.begin(), text.end(), '\0');
    DeskTop->HelpCtx = saveCtx;
}

void ShellCommand(TProgram& app) { RunShell(app, "Type EXIT to return to Mold ..."); }

void ChangeDirectory() {
    auto* d = new TChDirDialog(cdNormal, 101);
    if (Application->ValidView(d)) {
        DeskTop->ExecView(d);
        delete d;
    }
}

void ViewFile() {
    auto* d = new TFileDialog("*.*", "View a File", "~N~ame", fdOpenButton | fdHelpButton, 100);
    d->HelpCtx = 150;
    if (!Application->ValidView(d)) return;
    std::string name;
    if (DeskTop->ExecView(d) != cmCancel) name = d->GetFileName();
    delete d;
    if (name.size() > 79) name.resize(79);
    if (name.empty()) return;
    auto* w = new TFileWindow(name);
    if (Application->ValidView(w)) DeskTop->Insert(w);
}

void MouseOptions() {
    auto* d = new TMouseDialog();
    d->HelpCtx = 106;
    if (!Application->ValidView(d)) return;
    TMouseDialogRec rec;
    rec.Reverse = TEventQueue::MouseReverse ? 1 : 0;
    d->SetData(&rec);
    if (DeskTop->ExecView(d) != cmCancel) {
        d->GetData(&rec);
        TEventQueue::MouseReverse = (rec.Reverse & 1) != 0;
    }
    delete d;
}

void FormsList() {
    auto* d = new TFormsListDialog();
    d->HelpCtx = 154;
    DeskTop->ExecView(d);
    delete d;
}

void CoordsWindow() {
    TDesignerApp::EnableFormCommands();
    DeskTop->Insert(new TCoordsWindow());
}
