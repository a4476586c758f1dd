// The layer's demonstration program: a desktop with a few windows that move, resize,
// zoom, close and switch with the keyboard and the mouse, and a modal dialog.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/Main.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/History.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/ChDirDialog.h"
#include "platform/dialogs/ColorSel.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MouseDlg.h"
#include "platform/help/HelpWindow.h"
#include "platform/host/ProgramDir.h"
#include "platform/stream/FileStream.h"
#include "platform/textview/FileViewer.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/host/Memory.h"
#include "platform/host/Shell.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/PopupMenu.h"
#include "platform/menus/StatusLine.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Window.h"

namespace {

constexpr uint16_t cmNewWin = 1000, cmModal = 1001, cmControls = 1002, cmMessage = 1003,
    cmInput = 1004, cmPopup = 1005, cmAbout = 1006, cmDosShell = 1007, cmOpenFile = 1008,
    cmChDir = 1009, cmViewFile = 1010, cmColors = 1011, cmMouse = 1012;
// Help contexts, numbered as in the help file.
constexpr uint16_t hcWindows = 2, hcControls = 3, hcFiles = 4;

// A few lines of text on the window's background.
class TTextView : public TView {
public:
    TTextView(const TRect& r, std::vector<std::string> lines) : TView(r), Lines(std::move(lines)) {
        GrowMode = gfGrowHiX | gfGrowHiY;
    }
    void Draw() override {
        uint8_t color = uint8_t(GetColor(6));
        for (int y = 0; y < Size.Y; ++y) {
            TDrawBuffer b;
            b.MoveChar(0, ' ', color, Size.X);
            if (y < int(Lines.size())) b.MoveStr(1, Lines[size_t(y)], color, Size.X - 1);
            WriteLine(0, y, Size.X, 1, b);
        }
    }
    std::vector<std::string> Lines;
};

// A control text without its "~" marks.
std::string Plain(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '~'), s.end());
    return s;
}

class TDemoApp : public TApplication {
public:
    explicit TDemoApp(TDriver& d) : TApplication(d) {
        InitScreen();
        for (int i = 0; i < 3; ++i) NewWindow();
    }

    void NewWindow() {
        ++Count;
        int n = Count;
        TRect r(2 + (n - 1) * 6 % 40, 1 + (n - 1) * 3 % 12, 0, 0);
        r.B = r.A + TPoint(40, 12);
        auto w = std::make_unique<TWindow>(r, "Window " + std::to_string(n), int16_t(n <= 9 ? n : 0));
        w->HelpCtx = hcWindows;
        w->Palette = int16_t((n - 1) % 2 == 0 ? wpBlueWindow : wpCyanWindow);
        w->Options |= ofTileable;
        TRect in = w->GetExtent();
        in.Grow(-1, -1);
        w->Insert(std::make_unique<TTextView>(in, std::vector<std::string>{
            "Drag the title bar to move me,",
            "the corner to resize me.",
            "",
            Cp866(u8"F5 zoom   Ctrl+F5 move/resize by keys"),
            "F6 / Shift+F6 next / previous window",
            "Alt+1..9 window by number",
            "Alt+F3 or the [\xFE] icon closes, F10 menu",
            "F3 new window   F4 dialog   F7 controls",
            "Alt+X quits",
        }));
        InsertWindow(std::move(w));
    }

    TMenuBar* InitMenuBar(TRect r) override {
        r.B.Y = r.A.Y + 1;
        return new TMenuBar(r, NewMenu(   // InitScreen takes it over
            NewSubMenu("~F~ile", 0, NewMenu(
                NewItem("~N~ew window", "F3", kbF3, cmNewWin, 0,
                NewItem("~M~odal dialog", "F4", kbF4, cmModal, 0,
                NewItem("~C~ontrols...", "F7", kbF7, cmControls, hcControls,
                NewLine(
                NewItem("~O~pen file...", "", kbNoKey, cmOpenFile, hcFiles,
                NewItem("~V~iew file...", "", kbNoKey, cmViewFile, hcFiles,
                NewItem("C~h~ange dir...", "", kbNoKey, cmChDir, hcFiles,
                NewItem("~D~os shell", "", kbNoKey, cmDosShell, 0,
                NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 0)))))))))),
            NewSubMenu("~W~indow", 0, NewMenu(
                NewItem("~T~ile", "", kbNoKey, cmTile, 0,
                NewItem("C~a~scade", "", kbNoKey, cmCascade, 0,
                NewLine(
                NewItem("~N~ext", "F6", kbF6, cmNext, 0,
                NewItem("~P~revious", "Shift+F6", kbShiftF6, cmPrev, 0,
                NewItem("~Z~oom", "F5", kbF5, cmZoom, 0,
                NewItem("~R~esize/move", "Ctrl+F5", kbCtrlF5, cmResize, 0,
                NewItem("~C~lose", "Alt+F3", kbAltF3, cmClose, 0))))))))),
            NewSubMenu("~O~ptions", 0, NewMenu(
                NewItem("~C~olors...", "", kbNoKey, cmColors, 0,
                NewItem("~M~ouse...", "", kbNoKey, cmMouse, 0))),
            NewSubMenu("~H~elp", 0, NewMenu(
                NewItem("~H~elp", "F1", kbF1, cmHelp, 0,
                NewItem("~M~essage box...", "", kbNoKey, cmMessage, 0,
                NewItem("~I~nput box...", "", kbNoKey, cmInput, 0,
                NewItem("~P~opup menu...", "", kbNoKey, cmPopup, 0,
                NewLine(
                NewItem("~A~bout...", "", kbNoKey, cmAbout, 0)))))))))))));
    }

    TStatusLine* InitStatusLine(TRect r) override {
        r.A.Y = r.B.Y - 1;
        return new TStatusLine(r, NewStatusDef(0, 0xFFFF,   // InitScreen takes it over
            NewStatusKey("~F1~ Help", kbF1, cmHelp,
            NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
            NewStatusKey("~F3~ New", kbF3, cmNewWin,
            NewStatusKey("~F4~ Dialog", kbF4, cmModal,
            NewStatusKey("~F7~ Controls", kbF7, cmControls,
            NewStatusKey("~Alt+F3~ Close", kbAltF3, cmClose,
            NewStatusKey("~F10~ Menu", kbF10, cmMenu,
            StdStatusKeys())))))))));
    }

    void ModalWindow() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 44, 10), "Modal");
        d->Options |= ofCentered;
        d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 42, 4),
                                  "\x03" "A modal dialog: the rest waits.\r\x03" "Esc, Enter or a button ends it."));
        d->Insert(std::make_unique<TButton>(TRect(8, 6, 20, 8), "O~K~", cmOK, bfDefault));
        d->Insert(std::make_unique<TButton>(TRect(24, 6, 36, 8), "Cancel", cmCancel, bfNormal));
        d->SelectNext(false);
        ExecuteDialog(std::move(d), nullptr, nullptr);
    }

    // A dialog with one control of every kind; what it held is shown afterwards.
    void ControlsDialog() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 62, 20), "Controls");
        d->HelpCtx = hcControls;
        d->Options |= ofCentered;
        auto* name = &d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 27, 4), 40));
        d->Insert(std::make_unique<TLabel>(TRect(2, 2, 20, 3), "~N~ame", name));
        d->Insert(std::make_unique<THistory>(TRect(27, 3, 30, 4), name, 1));
        auto* checks = &d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 6, 20, 9), std::vector<std::string>{"~B~old", "~I~talic", "~U~nderline"}));
        d->Insert(std::make_unique<TLabel>(TRect(2, 5, 12, 6), "~S~tyle", checks));
        auto* radios = &d->Insert(std::make_unique<TRadioButtons>(
            TRect(22, 6, 58, 9),
            std::vector<std::string>{"~L~eft", "~C~entre", "~R~ight", "~J~ustified", "~D~ecimal", "~T~abbed"}));
        d->Insert(std::make_unique<TLabel>(TRect(21, 5, 34, 6), "~A~lignment", radios));
        auto vbar = std::make_unique<TScrollBar>(TRect(28, 11, 29, 16));
        auto words = std::make_unique<TListBox>(TRect(3, 11, 28, 16), 1, vbar.get());
        auto items = std::make_unique<TStringCollection>(10, 5);
        for (const char* w : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india"})
            items->Insert(std::string(w));
        words->NewList(std::move(items));
        d->Insert(std::move(vbar));
        auto* list = &d->Insert(std::move(words));
        d->Insert(std::make_unique<TLabel>(TRect(2, 10, 10, 11), "~W~ords", list));
        d->Insert(std::make_unique<TStaticText>(TRect(31, 11, 59, 14),
                                  "Static text wraps at the width of its view.\r\x03" "A line may be centred."));
        auto counter = std::make_unique<TParamText>(TRect(31, 14, 59, 15), "Windows open: %d", 1);
        counter->SetParams({int32_t(Count)});
        d->Insert(std::move(counter));
        d->Insert(std::make_unique<TButton>(TRect(31, 16, 43, 18), "O~K~", cmOK, bfDefault));
        d->Insert(std::make_unique<TButton>(TRect(45, 16, 57, 18), "Cancel", cmCancel, bfNormal));
        d->SelectNext(false);
        d = ValidView(std::move(d));
        if (!d) return;
        uint16_t r = DeskTop->ExecView(d.get());
        if (r == cmOK) {
            std::string text = "Name: " + name->Data + "\rStyle bits: " + std::to_string(checks->Value) +
                               "\rAlignment: " + Plain(radios->Strings[radios->Value]) + "\rWord: " +
                               list->GetText(list->Focused, 20);
            MessageBox(text, mfInformation | mfOKButton);
        }
    }

    std::string AskFile(std::string_view title, uint16_t options) {
        auto d = ValidView(std::make_unique<TFileDialog>("*.*", title, "~N~ame", options, 3));
        if (!d) return {};
        std::string name;
        if (DeskTop->ExecView(d.get()) != cmCancel) name = d->GetFileName();
        return name;
    }

    void OpenFile() {
        std::string name = AskFile("Open a File", fdOpenButton);
        if (!name.empty()) MessageBox("\x03" "You chose\r\x03" + name, mfInformation | mfOKButton);
    }

    void ViewFile() {
        std::string name = AskFile("View a File", fdOpenButton);
        if (name.empty()) return;
        if (auto w = ValidView(std::make_unique<TFileWindow>(name))) DeskTop->Insert(std::move(w));
    }

    void Colors() {
        std::vector<TColorGroup> groups = {
            {"Desktop", 0, {{"Color", 1}}, 0},
            {"Menus", 0, {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5},
                          {"Selected disabled", 6}, {"Shortcut selected", 7}}, 0},
            {"Blue windows", 0, {{"Frame passive", 8}, {"Frame active", 9}, {"Frame icons", 10},
                                 {"Scroll bar page", 11}, {"Scroll bar icons", 12}, {"Text", 13}}, 0},
            {"Dialogs", 0, {{"Frame passive", 32}, {"Frame active", 33}, {"Frame icons", 34},
                            {"Static text", 37}, {"Label normal", 38}, {"Label selected", 39},
                            {"Button normal", 42}, {"Button default", 43}, {"Button selected", 44}}, 0},
        };
        TAppPalette& pal = Palettes[AppPalette];
        if (ExecuteDialog(std::make_unique<TColorDialog>(nullptr, groups), pal.data(), pal.data()) != cmCancel)
            RedrawAll();
    }

    void Help() {
        std::string name = FindDataFile("tvdemo", "TVDEMO.HLP");
        std::unique_ptr<THelpWindow> w(OpenHelpWindow(name.empty() ? std::string("TVDEMO.HLP") : name, GetHelpCtx()));
        if (!w) {
            MessageBox("\x03" "Could not open help file.", mfError | mfOKButton);
            return;
        }
        if ((w = ValidView(std::move(w)))) ExecView(w.get());
    }

    void PopupDemo() {
        auto menu = NewMenu(NewItem("~T~ile", "", kbNoKey, cmTile, 0,
                            NewItem("~C~ascade", "", kbNoKey, cmCascade, 0,
                            NewItem("~N~ew window", "", kbNoKey, cmNewWin, 0))));
        uint16_t c = PopupMenu(TPoint(20, 5), *menu);
        if (c) PutEvent(TEvent::Command(evCommand, c));
    }

    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What != evCommand) return;
        switch (e.Message.Command) {
            case cmNewWin: NewWindow(); break;
            case cmModal: ModalWindow(); break;
            case cmControls: ControlsDialog(); break;
            case cmMessage:
                MessageBox("\x03" "A message box.\r\x03" "Its lines are centred.",
                           mfWarning | mfYesButton | mfNoButton | mfCancelButton);
                break;
            case cmInput: {
                std::string s = "text";
                if (InputBox("Input", "~T~ext", s, 40) == cmOK)
                    MessageBox("You typed: " + s, mfInformation | mfOKButton);
                break;
            }
            case cmPopup: PopupDemo(); break;
            case cmAbout:
                MessageBox("\x03" "tvdemo\r\x03" "shows the windowing layer.", mfInformation | mfOKButton);
                break;
            case cmDosShell: DosShell(); break;
            case cmOpenFile: OpenFile(); break;
            case cmViewFile: ViewFile(); break;
            case cmChDir: {
                if (auto d = ValidView(std::make_unique<TChDirDialog>(cdHelpButton, 2))) DeskTop->ExecView(d.get());
                break;
            }
            case cmColors: Colors(); break;
            case cmMouse: {
                TMouseDialogRec rec;
                rec.Reverse = TEventQueue::MouseReverse;
                if (ExecuteDialog(std::make_unique<TMouseDialog>(), &rec, &rec) != cmCancel)
                    TEventQueue::MouseReverse = rec.Reverse & 1;
                break;
            }
            case cmHelp: Help(); break;
            default: return;
        }
        ClearEvent(e);
    }

    int Count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    InitSafetyPool();
    auto driver = OpenDriver(argc, argv, "tvdemo", code);
    if (!driver) return code;
    {
        TDemoApp app(*driver);
        app.Run();
    }
    driver->Close();
    return 0;
}
