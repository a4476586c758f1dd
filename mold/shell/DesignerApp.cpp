#include "mold/shell/DesignerApp.h"


#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/shell/Demo.h"
#include "mold/shell/FileMessages.h"
#include "mold/shell/HelpContexts.h"
#include "mold/shell/FormFiles.h"
#include "mold/shell/GenerateCommands.h"
#include "mold/shell/Utility.h"
#include "mold/shell/Animate.h"
#include "mold/shell/EditCommands.h"
#include "mold/shell/Palettes.h"
#include "mold/dialogs/CoordsWindow.h"
#include "mold/shell/StaticTextEditor.h"
#include "mold/shell/TimeView.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpFile.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Window.h"

const TCommandSet FormCommands{
    cmSaveFormFile, cmSaveFormLibrary, cmGenerateSource, cmGenerateRecord, cmDeleteField, cmInsertField,
    cmInsertCluster, cmReserved114, cmInsertButton, cmEditField, cmReserved117, cmEditStaticText, cmEditMode,
    cmFormTitle, cmMoveItem, cmMoveLabel, cmFormColor, cmFormAttributes, cmAnimate, cmGrowFlags,
    cmRestoreFormColor, cmCopyFormColor, cmPasteFormColor};

bool IsFormWindow(TView* v) { return dynamic_cast<TForm*>(v) != nullptr; }  // the coordinates window is one

void RegisterDesignerTypes() {
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterHelpFile();
    RegisterForms();
    RegisterCoordsWindow();
}

TDesignerApp::TDesignerApp(TDriver& driver, std::unique_ptr<TDemoRecorder> demo)
    : TApplication(driver), Demo(demo ? std::move(demo) : std::make_unique<TDemoRecorder>()) {
    InitScreen();
    RegisterDesignerTypes();
    TRect r = GetExtent();
    TimeView = &Insert(std::make_unique<TTimeView>(TRect(r.B.X - 9, 0, r.B.X, 1)));
    MemoryView = &Insert(std::make_unique<TMemoryView>(TRect(r.B.X - 20, 0, r.B.X - 11, 1)));
    ApplySourceType();
    if ((ScreenMode & 0xFF) == smMono) DisableCommands(TCommandSet{cmScreenBW80, cmScreenCO80, cmScreenFont8x8});
    if (!DeskTop->Current) DisableCommands(FormCommands);
    Demo->AfterAppInit();
    // Neither a playback nor a recording runs: say why, before the user starts.
    if (Demo->OpenError)
        MessageBox(std::string("\x03") + (Demo->PlaybackMode ? "Can't play back " : "Can't record into ") +
                       "molddemo.dat\r\x03" + FileTrouble(Demo->OpenError),
                   mfError | mfOKButton);
}

void TDesignerApp::OutOfMemory() { LowMemoryMessage(); }

TDesignerApp::~TDesignerApp() {
    // An open static text editor goes while the state it gives the commands back to
    // is still there.
    if (TStaticTextEditor* editor = Designer.TextEditor; editor && editor->Owner) editor->Owner->Delete(editor);
}

TMenuBar* TDesignerApp::InitMenuBar(TRect r) {
    r.B.Y = r.A.Y + 1;
    auto menu = NewMenu(
        NewSubMenu("~F~orm  ", hcFormMenu, NewMenu(
            NewItem("~N~ew ", "F2", kbF2, cmNewForm, hcNewForm,
            NewItem("~L~oad from .TFM  ", "F3", kbF3, cmLoadFormFile, hcLoadFormFile,
            NewItem("L~o~ad from .TFL  ", "Ctrl F3", kbCtrlF3, cmLoadFormLibrary, hcLoadFormLibrary,
            NewItem("~S~ave to .TFM    ", "F4", kbF4, cmSaveFormFile, hcSaveFormFile,
            NewItem("Save to .TFL      ", "Ctrl F4", kbCtrlF4, cmSaveFormLibrary, hcSaveFormLibrary,
            NewItem("~G~enerate source ", "Alt  G ", kbAltG, cmGenerateSource, hcGenerateSource,
            NewItem("Generate ~r~ecord ", "Alt  R ", kbAltR, cmGenerateRecord, hcGenerateRecord,
            NewLine(
            NewItem("~A~bout ... ", "", kbNoKey, cmAbout, hcAbout,
            NewItem("~C~hange dir      ", "", kbNoKey, cmChangeDirectory, hcChangeDirectory,
            NewItem("~D~os shell ", "", kbNoKey, cmShell, hcShell,
            NewItem("~V~iew file", "Alt  V ", kbAltV, cmFileViewer, hcFileViewer,
            NewItem("E~x~it", "Alt  X ", kbAltX, cmQuit, hcQuit)))))))))))))),
        NewSubMenu("~T~ools   ", hcToolsMenu, NewMenu(
            NewSubMenu("~I~nsert ", hcInsert, NewMenu(
                NewItem("~B~utton", "Alt B", kbAltB, cmInsertButton, hcInsert,
                NewItem("~C~luster", "Alt C", kbAltC, cmInsertCluster, hcInsertCluster,
                NewItem("F~i~eld", "Alt I", kbAltI, cmInsertField, hcInsert)))),
            NewItem("~D~elete Any Field", "F8", kbF8, cmDeleteField, hcDeleteField,
            NewItem("~E~dit Field/Button", "Alt E", kbAltE, cmEditField, hcEditField,
            NewItem("Edit ~S~tatic Text", "Alt S", kbAltS, cmEditStaticText, hcEditStaticText,
            NewItem("Form ~t~itle", "", kbNoKey, cmFormTitle, hcFormTitle,
            NewItem("~M~ove Any Field", "Alt M", kbAltM, cmMoveItem, hcMoveItem,
            NewItem("Move Field's ~L~abel", "Alt L", kbAltL, cmMoveLabel, hcMoveLabel,
            NewItem("~G~row flags", "Alt D", kbAltD, cmGrowFlags, hcGrowFlags))))))))),
        NewSubMenu("~W~indow  ", hcWindowMenu, NewMenu(
            NewItem("~N~ext", "F6", kbF6, cmNext, hcNext,
            NewItem("~P~rev", "Shift F6", kbShiftF6, cmPrev, hcPrev,
            NewItem("~Z~oom", "F5", kbF5, cmZoom, hcZoom,
            NewItem("~R~esize/move", "Ctrl F5", kbCtrlF5, cmResize, hcResize,
            NewLine(
            NewItem("~F~orm List", "Alt 0", kbAlt0, cmFormList, hcFormList,
            NewItem("~C~oords window", "", kbNoKey, cmCoordsWindow, hcCoordsWindow)))))))),
        NewSubMenu("~O~ptions ", hcOptionsMenu, NewMenu(
            NewItem("~M~ouse ...", "", kbNoKey, cmMouseOptions, hcMouseOptions,
            NewItem("Form ~a~ttributes", " Alt A", kbAltA, cmFormAttributes, hcFormAttributes,
            NewSubMenu("~S~creen mode", hcScreenMode, NewMenu(
                NewItem(" ~B~W80", "", kbNoKey, cmScreenBW80, hcScreenBW80,
                NewItem(" ~C~O80", "", kbNoKey, cmScreenCO80, hcScreenCO80,
                NewItem(" ~F~ont8x8        ", "", kbNoKey, cmScreenFont8x8, hcScreenFont8x8)))),
            NewSubMenu("~D~eskTop  ...", hcDesktopColor, NewMenu(
                NewItem(" ~B~ackground char", "", kbNoKey, cmBackgroundChar, hcBackgroundChar,
                NewItem(" ~C~olor          ", "Alt Q", kbAltQ, cmDesktopColor, hcDesktopColor,
                NewItem(" ~L~oad palette", "", kbNoKey, cmLoadPalette, hcLoadPalette,
                NewItem(" ~S~ave palette", "", kbNoKey, cmSavePalette, hcSavePalette,
                NewItem(" ~W~rite palette to text", "", kbNoKey, cmWritePalette, hcWritePalette)))))),
            NewSubMenu("~F~orm color", hcFormColorMenu, NewMenu(
                NewItem("~R~estore standard", "", kbNoKey, cmRestoreFormColor, hcFormColorMenu,
                NewItem("~C~opy", "", kbNoKey, cmCopyFormColor, hcFormColorMenu,
                NewItem("~P~aste", "", kbNoKey, cmPasteFormColor, hcFormColorMenu,
                NewItem("~F~orm color", "Alt P", kbAltP, cmFormColor, hcFormColor))))),
            NewItem("Source ~t~ype", "CPP", kbCtrlPrtSc, cmSourceType, hcSourceType))))))))))));
    return new TMenuBar(r, std::move(menu));   // the layer's Init functions hand over a new view
}

TStatusLine* TDesignerApp::InitStatusLine(TRect r) {
    r.A.Y = r.B.Y - 1;
    auto defs =
        NewStatusDef(0, 499,
            NewStatusKey("~F1~-Help", kbF1, cmHelp,
            NewStatusKey("~F10~-Menu", kbF10, cmMenu,
            NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
            NewStatusKey("~ESC~-Close", kbEsc, cmClose,
            NewStatusKey("~F2~-New", kbF2, cmNewForm,
            NewStatusKey("~F3~-Load", kbF3, cmLoadFormFile,
            NewStatusKey("~F4~-Save", kbF4, cmSaveFormFile,
            NewStatusKey("~F9~-Animate", kbF9, cmAnimate,
            NewStatusKey("", kbAltD, cmGrowFlags,
            NewStatusKey("", kbAltQ, cmDesktopColor,
            NewStatusKey("", kbAltZ, cmRepeatCommand,
            NewStatusKey("", kbAltM, cmMoveItem,
            NewStatusKey("", kbCtrlF5, cmResize))))))))))))),
        NewStatusDef(500, 500,
            NewStatusKey("~F1~ Help   ", kbF1, cmHelp,
            NewStatusKey("~\x19\x18~ Move   ", kbNoKey, cmNo,
            NewStatusKey("~Esc~ Cancel", kbNoKey, cmCancel,
            NewStatusKey("~Enter~ Ok  ", kbNoKey, cmOK))))));
    Designer.AnimateStatusDef =
        NewStatusDef(0, 65535,
            NewStatusKey("~Alt-F9~ End Animate", kbAltF9, cmEndAnimate,
            NewStatusKey("~Enter~ Call", kbNoKey, 0,
            NewStatusKey("~ESC~ Return", kbNoKey, 0,
            NewStatusKey("~F10~ Menu", kbF10, cmMenu,
            NewStatusKey("", kbAltZ, cmRepeatCommand,
            NewStatusKey("", kbCtrlF5, cmResize,
            NewStatusKey("", kbAltM, cmMoveItem,
            NewStatusKey("", kbF1, cmHelp)))))))));
    auto* line = new TDesignerStatusLine(r, std::move(defs));   // handed over, as the menu bar
    line->Designer = &Designer;
    return line;
}

const TPalette* TDesignerApp::GetPalette() const { return Palettes[AppPalette].data(); }

void TDesignerApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    HelpCommand(*this, event, Designer);
}

void TDesignerApp::InputEvent(TEvent& event) { Demo->InputEvent(event, Size); }

void TDesignerApp::Idle() {
    TApplication::Idle();
    if (auto* line = dynamic_cast<TDesignerStatusLine*>(StatusLine)) line->Follow();
    Demo->Idle();
    if (TimeView) TimeView->Update();
    if (MemoryView) MemoryView->Update();
}

void TDesignerApp::HandleEvent(TEvent& event) {
    // Calibration; the right mouse button on an item and the static text editor's end;
    // Enter and Esc in Animate mode (which leaves the editor's keys alone); the layer.
    if (Demo->HandleEvent(event)) return;
    if (EditHandleEvent(event, Designer)) return;
    if (AnimateHandleEvent(event, Designer)) return;
    if (event.What == evCommand && event.Message.Command == cmQuit && !SaveChangesBeforeQuit()) {
        ClearEvent(event);
        return;
    }
    // Moving, sizing or zooming a form (by its frame, Ctrl+F5 or F5) is an edit of it.
    TForm* form = event.What & (evMouseDown | evCommand) ? CurrentForm() : nullptr;
    const TRect before = form ? form->GetBounds() : TRect();
    TApplication::HandleEvent(event);
    if (form && DeskTop && DeskTop->IndexOf(form) >= 0 && form->GetBounds() != before) form->Modified = true;
    if (event.What != evCommand) return;
    if (event.Message.Command == cmRepeatCommand)
        event.Message.Command = Designer.LastCommand;
    else
        Designer.LastCommand = event.Message.Command;
    if (Dispatch(event)) ClearEvent(event);
}

bool TDesignerApp::Dispatch(TEvent& event) {
    if (DispatchEditCommand(event, Designer) || DispatchAnimateCommand(event, Designer) ||
        DispatchPaletteCommand(event, Designer) || DispatchGenerateCommand(event, Designer))
        return true;
    switch (event.Message.Command) {
        case cmCancel:
        case cmClose:   // Esc on the status line, which a form (with no close icon) leaves
            CloseCurrentForm();
            return true;
        case cmSourceType:
            ToggleSourceType(event);
            return true;
        case cmLoadFormFile:
            LoadFormFile();
            return true;
        case cmLoadFormLibrary:
            LoadFormLibrary();
            return true;
        case cmSaveFormFile:
            SaveFormFile();
            return true;
        case cmSaveFormLibrary:
            SaveFormLibrary();
            return true;
        case cmShell:
            ShellCommand(*this);
            return true;
        case cmAbout:
            AboutBox();
            return true;
        case cmChangeDirectory:
            ChangeDirectory();
            return true;
        case cmMouseOptions:
            MouseOptions();
            return true;
        case cmFileViewer:
            ViewFile();
            return true;
        case cmFormList:
            FormsList();
            return true;
        case cmCoordsWindow:
            CoordsWindow();
            return true;
        default:
            return false;
    }
}

void TDesignerApp::CloseCurrentForm() {
    TView* cur = DeskTop->Current;
    if (!cur || !IsFormWindow(cur)) return;
    if (MessageBox("\x03" "Current Form Will Be Erased !", mfWarning | mfOKButton | mfCancelButton) != cmOK)
        return;
    DestroyView(cur);
    if (!DeskTop->Current) DisableCommands(FormCommands);
}

void TDesignerApp::ApplySourceType() {
    TDesignerState& d = Designer;
    if (d.SourceIsCpp) {
        d.SourceMask = "*.CPP";
        d.IncludeMask = "*.H";
        d.HexCharPrefix = "\\x";
    } else {
        d.SourceMask = "*.PAS";
        d.IncludeMask = "*.INC";
        d.HexCharPrefix = "#$";
    }
    if (MenuBar) {
        TMenuItem* item = FindMenuItem(MenuBar->Menu, [](const TMenuItem& i) { return i.KeyCode == kbCtrlPrtSc; });
        if (item) item->Param = d.SourceMask.substr(2, 3);
        MenuBar->DrawView();
    }
}

void TDesignerApp::ToggleSourceType(TEvent& event) {
    Designer.SourceIsCpp = !Designer.SourceIsCpp;
    ApplySourceType();
    if (event.Message.InfoPtr != this) {
        ClearEvent(event);
        PutEvent(TEvent::KeyDown(kbAltO));
    }
}

void TDesignerApp::EnableFormCommands() { EnableCommands(FormCommands); }

bool TDesignerApp::DemoMay(const std::string& what) {
    if (!Demo->Driving()) return true;
    // Nothing of the recording may answer: the player waits, and an event of it put
    // back for later comes back only after the answer.
    Demo->Held = true;
    const TEvent later = Pending;
    Pending.What = evNothing;
    const uint16_t r = MessageBoxFitted("\x03" "The demonstration being played\r" + what +
                                            "\r\x03" "Let it? (Cancel ends the demonstration.)",
                                        mfConfirmation | mfYesNoCancel);
    Demo->Held = false;
    if (Pending.What == evNothing) Pending = later;
    if (r == cmCancel) Demo->StopPlayback();
    return r == cmYes;
}

namespace {

TDesignerApp* Designer() { return dynamic_cast<TDesignerApp*>(Application); }

}  // namespace

bool DemoMayWrite(const std::vector<std::string>& paths) {
    std::string what = "\x03" "would write";
    for (const std::string& p : paths) what += "\r\x03" + FileNameForScreen(p);
    TDesignerApp* app = Designer();
    return !app || app->DemoMay(what);
}

bool DemoMayRunShell() {
    TDesignerApp* app = Designer();
    return !app || app->DemoMay("\x03" "would start a shell.");
}

bool TDesignerStatusLine::FormEsc() const {
    // The program's own loop only (a dialog has its close command), and not while the
    // static text editor takes Esc for itself.
    return !TView::TheTopView && DeskTop && IsFormWindow(DeskTop->Current) &&
           !(Designer && Designer->StaticTextEditing);
}

bool TDesignerStatusLine::ItemEnabled(const TStatusItem& item) const {
    // Esc closes a form through the form (it has no close icon, so the close command
    // stays disabled and Esc reaches it as a key): the item shows available then.
    if (item.KeyCode == kbEsc && item.Command == cmClose && FormEsc()) return true;
    return TStatusLine::ItemEnabled(item);
}

void TDesignerStatusLine::Follow() {
    const bool shown = FormEsc();
    if (shown == EscShown) return;
    EscShown = shown;
    DrawView();
}
