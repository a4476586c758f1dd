#include "mold/shell/DesignerApp.h"

#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/shell/Demo.h"
#include "mold/shell/FormFiles.h"
#include "mold/shell/Utility.h"
#include "mold/shell/Animate.h"
#include "mold/shell/EditCommands.h"
#include "mold/shell/Palettes.h"
#include "mold/dialogs/CoordsWindow.h"
#include "mold/shell/TimeView.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/help/HelpFile.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Window.h"

const TCommandSet FormCommands{102, 103, 106, 107, 111, 112, 113, 114, 115, 116, 117, 118,
                               119, 120, 124, 125, 127, 129, 204, 211, 219, 220, 221};

uint16_t LastCommand = 13;
bool SourceIsCpp = true;
std::string SourceMask = "*.CPP", IncludeMask = "*.H", HexCharPrefix = "\\x";
bool AnimateActive = false;
std::string FormCallStack;
std::unique_ptr<TStatusDef> AnimateStatusDef;
std::unique_ptr<TStatusDef> SavedStatusDefs;
bool StaticTextEditing = false;
TCommandSet SavedCommands;
TRect HelpBounds(12, 3, 68, 22);
bool HelpShowing = false;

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
    LastCommand = 13;
    AnimateActive = false;
    FormCallStack.clear();
    StaticTextEditing = false;
    HelpShowing = false;
    SourceIsCpp = true;
    FormColorClipboard = CForm;
    InitScreen();
    RegisterDesignerTypes();
    HelpBounds = TRect(12, 3, 68, 22);
    TRect r = GetExtent();
    TimeView = new TTimeView(TRect(r.B.X - 9, 0, r.B.X, 1));
    Insert(TimeView);
    MemoryView = new TMemoryView(TRect(r.B.X - 20, 0, r.B.X - 11, 1));
    Insert(MemoryView);
    ApplySourceType();
    if ((ScreenMode & 0xFF) == smMono) DisableCommands(TCommandSet{cmScreenBW80, cmScreenCO80, cmScreenFont8x8});
    if (!DeskTop->Current) DisableCommands(FormCommands);
    Demo->AfterAppInit();
}

void TDesignerApp::OutOfMemory() { LowMemoryMessage(); }

TDesignerApp::~TDesignerApp() {
    AnimateStatusDef.reset();
    SavedStatusDefs.reset();
}

TMenuBar* TDesignerApp::InitMenuBar(TRect r) {
    r.B.Y = r.A.Y + 1;
    auto menu = NewMenu(
        NewSubMenu("~F~orm  ", 18, NewMenu(
            NewItem("~N~ew ", "F2", kbF2, cmNewForm, 20,
            NewItem("~L~oad from .TFM  ", "F3", kbF3, cmLoadFormFile, 22,
            NewItem("L~o~ad from .TFL  ", "Ctrl F3", kbCtrlF3, cmLoadFormLibrary, 24,
            NewItem("~S~ave to .TFM    ", "F4", kbF4, cmSaveFormFile, 28,
            NewItem("Save to .TFL      ", "Ctrl F4", kbCtrlF4, cmSaveFormLibrary, 30,
            NewItem("~G~enerate source ", "Alt  G ", kbAltG, cmGenerateSource, 34,
            NewItem("Generate ~r~ecord ", "Alt  R ", kbAltR, cmGenerateRecord, 36,
            NewLine(
            NewItem("~A~bout ... ", "", kbNoKey, cmAbout, 2,
            NewItem("~C~hange dir      ", "", kbNoKey, cmChangeDirectory, 38,
            NewItem("~D~os shell ", "", kbNoKey, cmShell, 40,
            NewItem("~V~iew file", "Alt  V ", kbAltV, cmFileViewer, 150,
            NewItem("E~x~it", "Alt  X ", kbAltX, cmQuit, 42)))))))))))))),
        NewSubMenu("~T~ools   ", 44, NewMenu(
            NewSubMenu("~I~nsert ", 46, NewMenu(
                NewItem("~B~utton", "Alt B", kbAltB, cmInsertButton, 46,
                NewItem("~C~luster", "Alt C", kbAltC, cmInsertCluster, 50,
                NewItem("F~i~eld", "Alt I", kbAltI, cmInsertField, 46)))),
            NewItem("~D~elete Any Field", "F8", kbF8, cmDeleteField, 60,
            NewItem("~E~dit Field/Button", "Alt E", kbAltE, cmEditField, 62,
            NewItem("Edit ~S~tatic Text", "Alt S", kbAltS, cmEditStaticText, 84,
            NewItem("Form ~t~itle", "", kbNoKey, cmFormTitle, 88,
            NewItem("~M~ove Any Field", "Alt M", kbAltM, cmMoveItem, 90,
            NewItem("Move Field's ~L~abel", "Alt L", kbAltL, cmMoveLabel, 92,
            NewItem("~G~row flags", "Alt D", kbAltD, cmGrowFlags, 134))))))))),
        NewSubMenu("~W~indow  ", 94, NewMenu(
            NewItem("~N~ext", "F6", kbF6, cmNext, 98,
            NewItem("~P~rev", "Shift F6", kbShiftF6, cmPrev, 100,
            NewItem("~Z~oom", "F5", kbF5, cmZoom, 102,
            NewItem("~R~esize/move", "Ctrl F5", kbCtrlF5, cmResize, 96,
            NewLine(
            NewItem("~F~orm List", "Alt 0", kbAlt0, cmFormList, 154,
            NewItem("~C~oords window", "", kbNoKey, cmCoordsWindow, 156)))))))),
        NewSubMenu("~O~ptions ", 104, NewMenu(
            NewItem("~M~ouse ...", "", kbNoKey, cmMouseOptions, 106,
            NewItem("Form ~a~ttributes", " Alt A", kbAltA, cmFormAttributes, 116,
            NewSubMenu("~S~creen mode", 108, NewMenu(
                NewItem(" ~B~W80", "", kbNoKey, cmScreenBW80, 110,
                NewItem(" ~C~O80", "", kbNoKey, cmScreenCO80, 112,
                NewItem(" ~F~ont8x8        ", "", kbNoKey, cmScreenFont8x8, 114)))),
            NewSubMenu("~D~eskTop  ...", 126, NewMenu(
                NewItem(" ~B~ackground char", "", kbNoKey, cmBackgroundChar, 152,
                NewItem(" ~C~olor          ", "Alt Q", kbAltQ, cmDesktopColor, 126,
                NewItem(" ~L~oad palette", "", kbNoKey, cmLoadPalette, 130,
                NewItem(" ~S~ave palette", "", kbNoKey, cmSavePalette, 132,
                NewItem(" ~W~rite palette to text", "", kbNoKey, cmWritePalette, 128)))))),
            NewSubMenu("~F~orm color", 144, NewMenu(
                NewItem("~R~estore standard", "", kbNoKey, cmRestoreFormColor, 144,
                NewItem("~C~opy", "", kbNoKey, cmCopyFormColor, 144,
                NewItem("~P~aste", "", kbNoKey, cmPasteFormColor, 144,
                NewItem("~F~orm color", "Alt P", kbAltP, cmFormColor, 146))))),
            NewItem("Source ~t~ype", "CPP", kbCtrlPrtSc, cmSourceType, 158))))))))))));
    return new TMenuBar(r, std::move(menu));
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
    AnimateStatusDef =
        NewStatusDef(0, 65535,
            NewStatusKey("~Alt-F9~ End Animate", kbAltF9, cmEndAnimate,
            NewStatusKey("~Enter~ Call", kbNoKey, 0,
            NewStatusKey("~ESC~ Return", kbNoKey, 0,
            NewStatusKey("~F10~ Menu", kbF10, cmMenu,
            NewStatusKey("", kbAltZ, cmRepeatCommand,
            NewStatusKey("", kbCtrlF5, cmResize,
            NewStatusKey("", kbAltM, cmMoveItem,
            NewStatusKey("", kbF1, cmHelp)))))))));
    return new TStatusLine(r, std::move(defs));
}

const TPalette* TDesignerApp::GetPalette() const { return Palettes[AppPalette].data(); }

void TDesignerApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    HelpCommand(*this, event);
}

void TDesignerApp::InputEvent(TEvent& event) { Demo->InputEvent(event, Size); }

void TDesignerApp::Idle() {
    TApplication::Idle();
    Demo->Idle();
    if (TimeView) TimeView->Update();
    if (MemoryView) MemoryView->Update();
}

void TDesignerApp::HandleEvent(TEvent& event) {
    // Calibration; the right mouse button on an item and the static text editor's end;
    // Enter and Esc in Animate mode (which leaves the editor's keys alone); the layer.
    if (Demo->HandleEvent(event)) return;
    if (EditHandleEvent(event)) return;
    if (AnimateHandleEvent(event)) return;
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Message.Command == cmRepeatCommand)
        event.Message.Command = LastCommand;
    else
        LastCommand = event.Message.Command;
    if (Dispatch(event)) ClearEvent(event);
}

bool TDesignerApp::Dispatch(TEvent& event) {
    if (DispatchEditCommand(event) || DispatchAnimateCommand(event) || DispatchPaletteCommand(event))
        return true;
    switch (event.Message.Command) {
        case cmCancel:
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
    if (SourceIsCpp) {
        SourceMask = "*.CPP";
        IncludeMask = "*.H";
        HexCharPrefix = "\\x";
    } else {
        SourceMask = "*.PAS";
        IncludeMask = "*.INC";
        HexCharPrefix = "#$";
    }
    if (MenuBar) {
        TMenuItem* item = FindMenuItem(MenuBar->Menu, [](const TMenuItem& i) { return i.KeyCode == kbCtrlPrtSc; });
        if (item) item->Param = SourceMask.substr(2, 3);
        MenuBar->DrawView();
    }
}

void TDesignerApp::ToggleSourceType(TEvent& event) {
    SourceIsCpp = !SourceIsCpp;
    ApplySourceType();
    if (event.Message.InfoPtr != this) {
        ClearEvent(event);
        PutEvent(TEvent::KeyDown(kbAltO));
    }
}

void TDesignerApp::EnableFormCommands() { EnableCommands(FormCommands); }
