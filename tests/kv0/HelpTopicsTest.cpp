// The shipped help against the program: every help context the program gives its
// menus, windows, dialogs and hints has a topic, and F1 in each window and dialog the
// program opens shows the topic about it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/SettingsDialog.h"
#include "kv0/shell/CaptionBox.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/DesignerDialogs.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/ShellCommands.h"
#include "kv0/shell/SizeFrame.h"
#include "kv0/shell/Startup.h"
#include "kv0/shell/ValueListDialog.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpWindow.h"
#include "platform/host/ProgramDir.h"
#include "platform/menus/MenuBar.h"
#include "platform/stream/FileStream.h"
#include "tests/kv0/CompilerRun.h"

namespace fs = std::filesystem;

namespace {

// The compiler as main starts it, in the directory where the build put the program,
// its help file and its tutorial.
class HelpTopics : public ::testing::Test {
protected:
    HelpTopics() {
        InitOverlaidUnit();
        SetProgramDirectory(ProgramDir());
        HelpFile = FindDataFile("kv0", "KvHelp.HLP");
        Dir = fs::temp_directory_path() / ("kvhelp-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        App = StartCompiler(R);
    }
    ~HelpTopics() override {
        R.Shutdown();
        KvProgramDir.clear();
        HelpInUse = false;
        fs::remove_all(Dir);
    }

    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    // F1 shows the topic of context, which is one of the help file's; Esc closes it and
    // leaves what was in front as it was.
    void ExpectHelp(uint16_t context, const std::string& what) {
        SCOPED_TRACE(what);
        TView* before = TView::TheTopView;
        Key(kbF1);
        auto* help = dynamic_cast<THelpWindow*>(TView::TheTopView);
        ASSERT_NE(help, nullptr) << R.Driver.Text();
        EXPECT_EQ(help->Viewer->Context, context);
        EXPECT_FALSE(R.Driver.Contains(NoHelpText));
        Key(kbEsc);
        EXPECT_EQ(TView::TheTopView, before);
    }

    std::string HelpFile;
    fs::path Dir;
    THeadlessRunner R{80, 25};
    TCompilerApp* App = nullptr;
};

void MenuContexts(TMenu* menu, std::set<uint16_t>& out) {
    FindMenuItem(menu, [&](const TMenuItem& i) {
        if (!i.IsLine()) out.insert(i.HelpCtx);
        return false;
    });
}

void ViewContexts(TView* v, std::set<uint16_t>& out) {
    if (v->HelpCtx != hcNoContext) out.insert(v->HelpCtx);
    if (auto* g = dynamic_cast<TGroup*>(v))
        for (int i = 0; i < g->Count(); ++i) ViewContexts(g->At(i), out);
}

TEST_F(HelpTopics, EveryContextTheProgramGivesHasATopic) {
    ASSERT_FALSE(HelpFile.empty());
    std::set<uint16_t> contexts = {hcNoContext};
    R.Do([&] {
        MenuContexts(MenuBar->Menu, contexts);
        for (uint8_t type : {ptElement, ptPoint, ptStText, ptDialog})
            MenuContexts(NewPopupMenu(type, TRect(1, 1, 10, 14))->Menu, contexts);
        for (int k = 0; k < KindCount; ++k) {
            contexts.insert(KindTable[k].HelpContext);
            ViewContexts(KindTable[k].Make().get(), contexts);
        }
        std::vector<std::unique_ptr<TView>> views;
        views.push_back(NewViewAttributesDialog());
        views.push_back(NewOptionsDialog());
        views.push_back(NewMouseDialog());
        views.push_back(NewExitDialog());
        views.push_back(NewInfoWindow(App->Design));
        views.push_back(NewSizeFrame());
        views.push_back(std::unique_ptr<TView>(NewValueListDialog()));
        views.push_back(std::make_unique<TDesignDialog>(TRect(19, 6, 61, 21), ""));
        for (auto& v : views) ViewContexts(v.get(), contexts);
        // The hints of the status line, and the help and tip windows' context.
        for (uint16_t c = hcPlacing; c <= hcTip; ++c)
            if (!App->Recorder.SavedStatusLine->Hint(c).empty()) contexts.insert(c);
    });
    // The walk finds the contexts of the dialogs and windows, not only the menus.
    for (uint16_t c : std::initializer_list<uint16_t>{5, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 42, 49, 50, 250, 254, 2032, 4097, 4102,
                       hcDesignDialog})
        EXPECT_TRUE(contexts.count(c)) << c;
    // The contexts the commands give their windows and what they show.
    contexts.insert({hcDialogSettings, hcFileViewer, cmPlayEvents, cmReplaySettings, cmGetFileName});

    THelpFile file{std::make_unique<TDosStream>(HelpFile, stOpenRead)};
    ASSERT_TRUE(file.Ok());
    for (uint16_t c : contexts) {
        EXPECT_GE(file.Index->Position(c), 12) << "no topic for help context " << c;
        // A topic says what it is about on its first line.
        auto topic = file.GetTopic(c);
        topic->SetWidth(48);
        EXPECT_NE(topic->GetLine(0), NoHelpText) << c;
    }
}

TEST_F(HelpTopics, CrossReferencesLeadToTopicsAndEveryTopicIsReached) {
    THelpFile file{std::make_unique<TDosStream>(HelpFile, stOpenRead)};
    ASSERT_TRUE(file.Ok());
    std::set<uint16_t> reached = {hcNoContext}, todo = {hcNoContext};
    while (!todo.empty()) {
        uint16_t c = *todo.begin();
        todo.erase(todo.begin());
        auto topic = file.GetTopic(c);
        for (const TCrossRef& r : topic->CrossRefs()) {
            EXPECT_GE(file.Index->Position(r.Ref), 12) << c << " -> " << r.Ref;
            if (reached.insert(r.Ref).second) todo.insert(r.Ref);
        }
    }
    // From the contents every topic can be found by following references.
    std::set<int32_t> positions;
    for (uint16_t c : reached) positions.insert(file.Index->Position(c));
    for (int i = 0; i < file.Index->Used(); ++i)
        EXPECT_TRUE(positions.count(file.Index->PositionAt(i))) << "topic " << file.Index->ContextAt(i);
}

TEST_F(HelpTopics, F1InEveryWindowAndDialogShowsTheTopicAboutIt) {
    // With nothing open, and in the menus.
    ExpectHelp(hcNoContext, "desktop");
    Key(kbF10);
    ExpectHelp(hcFileMenu, "menu bar");
    Key(kbEnter);
    ExpectHelp(cmNewDialog, "File menu box");
    Key(kbEsc);
    Key(kbEsc);
    ASSERT_EQ(TView::TheTopView, nullptr);

    // The dialogs of the commands, closed with Esc.
    const std::pair<uint16_t, uint16_t> dialogs[] = {
        {cmViewFile, cmViewFile},           {cmChangeDirectory, cmChangeDirectory},
        {cmSaveEvents, cmSaveEvents},       {cmPlayEvents, cmPlayEvents},
        {cmReplaySettings, cmReplaySettings}, {cmOptions, hcOptions},
        {cmMouseSettings, hcMouseSettings}, {cmAbout, cmAbout},
        {cmLoadDesign, cmLoadDesign},       {cmDialogSettings, hcDialogSettings},
    };
    for (const auto& [command, context] : dialogs) {
        Command(command);
        ASSERT_NE(TView::TheTopView, nullptr) << command;
        ExpectHelp(context, "dialog of command " + std::to_string(command));
        Key(kbEsc);
        ASSERT_EQ(TView::TheTopView, nullptr) << command;
    }

    // Windows that stay, closed with Alt+F3.
    Command(cmTip);
    ExpectHelp(hcTip, "tip window");
    Key(kbAltF3);
    std::string file = (Dir / "Shown.Pas").string();
    std::ofstream(file) << "unit Shown;\n";
    Command(cmViewFile);
    R.Driver.Keys(file);
    Key(kbEnter);
    ASSERT_TRUE(R.Driver.Contains("unit Shown;"));
    ExpectHelp(hcFileViewer, "file viewer");
    Key(kbAltF3);

    // The design dialog and the windows of the elements.
    Command(cmNewDialog);
    ASSERT_NE(App->Design.CurrentDialog, nullptr);
    ExpectHelp(hcDesignDialog, "design dialog");
    for (int k = 0; k < KindCount; ++k) {
        const TKindInfo& kind = KindTable[k];
        Command(kind.InsertCommand);
        R.Do([&] { App->Design.DesignItems->At(App->Design.DesignItems->Count() - 1)->Select(); });
        ExpectHelp(kind.HelpContext, "window of kind " + std::to_string(k));
        if (kind.InsertCommand == cmInsButton) {
            // Its command line asks for a value from the list.
            R.Do([&] {
                auto* w = static_cast<TGroup*>(DeskTop->Current);
                for (int i = 0; i < w->Count(); ++i)
                    if (auto* line = dynamic_cast<TNumInputLine*>(w->At(i))) line->Focus();
            });
            Key(kbEnter);
            ASSERT_NE(dynamic_cast<TValueListDialog*>(TView::TheTopView), nullptr);
            ExpectHelp(cmGetListValue, "list of commands");
            Key(kbEsc);
        }
        Key(kbAltF3);
    }
    ASSERT_EQ(App->Design.DesignItems->Count(), 0);

    // An input line placed in the middle of the dialog; without a name its window
    // says it cannot take it.
    Command(cmInsInputLine);
    Key(kbEnter);
    ASSERT_NE(TView::TheTopView, nullptr);
    ExpectHelp(hcInputLineItem, "element window's message");
    Key(kbEnter);
    R.Driver.Keys("Name");
    // Enter presses the window's default button, "Ok".
    Key(kbEnter);
    ExpectHelp(hcPlacing, "placing");
    Key(kbEnter);
    TView* view = App->Design.DesignItems->At(0)->View;
    ASSERT_NE(view, nullptr);
    ExpectHelp(hcDesignDialog, "design dialog with an element");
    TPoint at;
    R.Do([&] { at = view->MakeGlobal(TPoint{0, 0}); });
    R.Driver.MouseDown(at.X, at.Y, mbRightButton);
    R.Driver.MouseUp(at.X, at.Y);
    R.Settle();
    ExpectHelp(cmShowItemWindow, "popup menu of the element");
    Key(kbEsc);
    R.Driver.MouseDown(at.X, at.Y + 3, mbRightButton);
    R.Driver.MouseUp(at.X, at.Y + 3);
    R.Settle();
    ExpectHelp(cmInsInputLine, "popup menu of the dialog");
    Key(kbEsc);
    ASSERT_EQ(TView::TheTopView, nullptr);

    // The selected element's commands.
    R.Do([&] { App->Design.DesignItems->At(0)->Select(); });
    Command(cmSizeItem);
    ExpectHelp(cmItemSize, "sizing frame");
    Key(kbEsc);
    R.Driver.Call([&] { Message(App->Design.DesignItems->At(0), evCommand, cmItemMove, nullptr); });
    R.Settle();
    ExpectHelp(hcPlacing, "moving");
    Key(kbEnter);
    R.Do([&] { App->Design.DesignItems->At(0)->Select(); });
    Command(cmViewAttributes);
    ExpectHelp(hcViewAttributes, "view attributes");
    Key(kbEsc);
    Command(cmDeleteItem);
    ASSERT_TRUE(R.Driver.Contains(Cp866ToUtf8(Cp866(u8"Уничтожить ?"))));
    ExpectHelp(cmDeleteItem, "delete question");
    Key(kbEsc);
    ASSERT_EQ(App->Design.DesignItems->Count(), 1);
    Command(cmInfoWindow);
    ExpectHelp(hcInfoWindow, "information window");
    Key(kbAltF3);

    // Compiling: its file dialog and its messages.
    Command(cmCompile);
    ExpectHelp(cmCompile, "compile dialog");
    R.Driver.Keys((Dir / "ABCDEF_D").string());
    Key(kbEnter);
    ASSERT_TRUE(R.Driver.Contains(Cp866ToUtf8(Cp866(u8"Имя файла не должно заканчиваться"))));
    ExpectHelp(cmCompile, "compile message");
    Key(kbEnter);
    Command(cmSaveDesign);
    ExpectHelp(cmSaveDesign, "save dialog");
    Key(kbEsc);
    Command(cmCloseDialog);
    ExpectHelp(cmCloseDialog, "close question");
    Key(kbEsc);
    ASSERT_NE(App->Design.CurrentDialog, nullptr);
    Command(cmExitProgram);
    ExpectHelp(hcExitQuestion, "exit question");
    Key(kbEsc);
    ASSERT_FALSE(R.Ended());

    // A playback's caption and its question.
    std::string played = (Dir / "c.evt").string();
    std::ofstream(played) << "caption Hi\n";
    App->Recorder.PlaybackDelay = 2;
    R.Do([&] { App->Recorder.StartPlayback(played); });
    for (int i = 0; i < 50 && !dynamic_cast<TCaptionBox*>(TView::TheTopView); ++i) R.Driver.RunIdle(1);
    ASSERT_NE(dynamic_cast<TCaptionBox*>(TView::TheTopView), nullptr);
    // Under a caption F1 tells of what it speaks of: here the design dialog in front.
    ExpectHelp(hcDesignDialog, "caption");
    Key(0x0078);
    ASSERT_TRUE(R.Driver.Contains(Cp866ToUtf8(Cp866(u8"Прервать воспроизведение ?"))));
    ExpectHelp(cmPlayEvents, "stop question");
    ASSERT_TRUE(R.Press("~N~o"));
    Key(kbEnter);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

}  // namespace
