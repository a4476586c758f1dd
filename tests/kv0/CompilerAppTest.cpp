#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/Gadgets.h"
#include "kv0/shell/Indicator.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/host/Clock.h"
#include "platform/host/Memory.h"
#include "platform/menus/StatusLine.h"
#include "platform/views/Window.h"
#include "tests/GreedyView.h"
#include "tests/kv0/CompilerRun.h"

namespace {

// The compiler with a record of the commands that reach its table.
class TProbeApp : public TCompilerApp {
public:
    explicit TProbeApp(TDriver& d) : TCompilerApp(d) {}
    bool Dispatch(TEvent& e) override {
        Dispatched.push_back(e.Message.Command);
        return TCompilerApp::Dispatch(e);
    }
    bool Saw(uint16_t command) const {
        return std::find(Dispatched.begin(), Dispatched.end(), command) != Dispatched.end();
    }
    std::vector<uint16_t> Dispatched;
};

// The compiler as main starts it, at 12:34:56 with 123456 bytes free.
class Shell : public ::testing::Test {
protected:
    Shell() {
        SetFixedTime(2024, 5, 6, 12, 34, 56);
        SetMemorySource([&] { return uint64_t(123456); });
        InitOverlaidUnit();
        App = StartCompiler<TProbeApp>(R);
    }
    ~Shell() override {
        R.Shutdown();
        TProgram::AppPalette = apColor;
        SetMemorySource(nullptr);
        ClearFixedTime();
    }

    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    // Text typed as it comes from the terminal (UTF-8).
    void Type(std::string_view utf8) {
        R.Driver.Keys(Cp866(utf8));
        R.Settle();
    }
    // n cells of row y from column x, as UTF-8.
    std::string Text(int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(R.Driver.Cell(x + i, y).Ch);
        return Cp866ToUtf8(s);
    }
    uint8_t Attr(int x, int y) { return R.Driver.Cell(x, y).Attr; }

    THeadlessRunner R{80, 25};
    TProbeApp* App = nullptr;
};

constexpr uint8_t kMenuNormal = 0x70;   // entry 2 of the colour palette

}  // namespace

TEST_F(Shell, StartsWithMenuBarClockLampHeapViewAndStatusLine) {
    EXPECT_EQ(Text(0, 0, 71), "  Файл  Вставка  Правка  Диалог  Запись  Настройки  Помощь" + std::string(13, ' '));
    EXPECT_EQ(Text(71, 0, 9), "12:34:56 ");
    EXPECT_EQ(Text(0, 24, 71),
              " F1 Помощь  F2 Сохранить  F3 Открыть  F9 Трансл.  Alt-X Выход" + std::string(10, ' '));
    EXPECT_EQ(Text(71, 24, 9), "   123456");
    // The clock, the unlit lamp and the heap view in the colour of their rows.
    for (int x = 69; x < 80; ++x) EXPECT_EQ(Attr(x, 0), kMenuNormal) << x;
    for (int x = 71; x < 80; ++x) EXPECT_EQ(Attr(x, 24), kMenuNormal) << x;
    EXPECT_EQ(App->Clock->GetBounds(), TRect(71, 0, 80, 1));
    EXPECT_EQ(App->Indicator->GetBounds(), TRect(69, 0, 70, 1));
    EXPECT_EQ(App->Heap->GetBounds(), TRect(71, 24, 80, 25));
    EXPECT_EQ(App->Indicator->Text, "R");
    EXPECT_FALSE(App->Indicator->On);
    EXPECT_EQ(static_cast<TStatusLine*>(App->Recorder.SavedStatusLine), StatusLine);
    // Without a design dialog its commands are greyed: F9 differs from F1.
    TPoint f9 = R.Driver.Find("F9 Трансл.");
    ASSERT_GE(f9.X, 0);
    EXPECT_NE(Attr(f9.X + 3, 24), Attr(4, 24));
}

TEST_F(Shell, ClockAndHeapViewFollowTheSystemAndTheScreen) {
    SetFixedTime(2024, 5, 6, 9, 5, 7);
    SetMemorySource([&] { return uint64_t(3) * 1024 * 1024 * 1024 * 1024; });
    // The memory is asked again once a second of the program's clock has passed.
    R.Driver.Wait(1100);
    R.Settle();
    EXPECT_EQ(Text(71, 0, 9), "09:05:07 ");
    EXPECT_EQ(Text(71, 24, 9), " 3145728M");
    R.Driver.Resize(100, 30);
    R.Settle();
    EXPECT_EQ(Text(91, 0, 9), "09:05:07 ");
    EXPECT_EQ(App->Indicator->GetBounds(), TRect(89, 0, 90, 1));
    EXPECT_EQ(App->Heap->GetBounds(), TRect(91, 29, 100, 30));
}

TEST_F(Shell, LampShowsPlaybackAndRecording) {
    struct Case {
        bool recording, playing;
        char shown;
        uint8_t attr;
    } cases[] = {
        {false, true, 'R', TView::ErrorAttrib},
        // App->Recorder.Recording wins, even while the lamp stays lit.
        {true, true, 'S', TView::ErrorAttrib},
        {true, false, 'S', TView::ErrorAttrib},
        {false, true, 'R', TView::ErrorAttrib},
        {false, false, ' ', kMenuNormal},
    };
    for (const Case& c : cases) {
        R.Do([&] {
            App->Recorder.Recording = c.recording;
            App->Recorder.Playing = c.playing;
        });
        R.Driver.RunIdle(1);
        EXPECT_EQ(R.Driver.Cell(69, 0), (TCell{uint8_t(c.shown), c.attr}))
            << "recording " << c.recording << " playing " << c.playing;
        EXPECT_EQ(App->Indicator->Shown, c.recording || c.playing);
        // The columns beside it are untouched.
        EXPECT_EQ(R.Driver.Cell(70, 0), (TCell{' ', kMenuNormal}));
    }
}

TEST(Indicator, KeepsAtMostEightyCharactersOfText) {
    TIndicator i(TRect(0, 0, 1, 1), std::string(100, 'x'));
    EXPECT_EQ(i.Text.size(), 80u);
    EXPECT_FALSE(i.On);
    EXPECT_FALSE(i.Shown);
}

TEST_F(Shell, PalettesHoldTheHelpColoursAfterTheStandardEntries) {
    const uint8_t* standard[] = {CAppColor, CAppBlackWhite, CAppMonochrome};
    const uint8_t help[3][8] = {{0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E},
                                {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
                                {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}};
    for (int k : {apColor, apBlackWhite, apMonochrome}) {
        TProgram::AppPalette = k;
        const TPalette* p = App->GetPalette();
        ASSERT_EQ(p[0], 71) << k;
        for (int i = 1; i <= 63; ++i) EXPECT_EQ(p[i], standard[k][i]) << k << " entry " << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(p[64 + i], help[k][i]) << k << " entry " << 64 + i;
        EXPECT_EQ(App->MapColor(64), help[k][0]);
        // Past the last entry: the error attribute.
        EXPECT_EQ(App->MapColor(72), TView::ErrorAttrib);
    }
}

TEST_F(Shell, AltWithTheKeyOfACyrillicHotLetterOpensItsMenu) {
    // F10 enters the bar, Enter opens its first menu.
    Key(kbF10);
    Key(kbEnter);
    EXPECT_TRUE(R.Driver.Contains("│ Новый диалог        │"));
    EXPECT_TRUE(R.Driver.Contains("│ Транслировать    F9 │"));
    EXPECT_TRUE(R.Driver.Contains("│ Выход         Alt-X │"));
    Key(kbEsc);
    Key(kbEsc);
    struct Case {
        TKeyCode key;
        const char* entry;
    } cases[] = {
        {kbAltA, "Новый диалог"},    {kbAltD, "Строка ввода"},  {kbAltG, "Дублировать"},
        {kbAltL, "Сдвиг влево"},     {kbAltP, "Запись событий"}, {kbAltY, "Параметры..."},
        {kbAltJ, "О программе..."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(R.Driver.Contains(c.entry)) << c.entry;
        Key(c.key);
        EXPECT_TRUE(R.Driver.Contains(c.entry)) << c.entry << "\n" << R.Driver.Text();
        Key(kbEsc);
        EXPECT_FALSE(R.Driver.Contains(c.entry)) << c.entry;
    }
    // Another Alt key while a menu is open goes over to that menu.
    Key(kbAltA);
    Key(kbAltD);
    EXPECT_TRUE(R.Driver.Contains("Строка ввода"));
    EXPECT_FALSE(R.Driver.Contains("Новый диалог"));
    Key(kbEsc);
}

TEST_F(Shell, AltXQuits) {
    Key(kbAltX);
    EXPECT_TRUE(R.Ended());
    EXPECT_EQ(R.Result, cmQuit);
}

TEST_F(Shell, ALetterTypedInAnOpenMenuChoosesItsEntry) {
    // "В~ы~ход": the Cyrillic letter, or the Latin letter on its key.
    Key(kbAltA);
    Type("s");
    EXPECT_TRUE(R.Ended());
    EXPECT_TRUE(App->Saw(cmExitProgram));
}

TEST_F(Shell, AboutBoxFromTheHelpMenu) {
    for (const char* letter : {"о", "j"}) {
        Key(kbAltJ);
        Type(letter);
        EXPECT_TRUE(R.Driver.Contains("Kv0 v1.5")) << letter << "\n" << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains("Программа для создания"));
        Key(kbEnter);
        EXPECT_FALSE(R.Driver.Contains("Kv0 v1.5"));
    }
    EXPECT_TRUE(App->Saw(cmAbout));
}

TEST_F(Shell, DisabledCommandsReachNothing) {
    // Inserting needs a design dialog: its entries and F9 are dead at start.
    Key(kbAltD);
    Key(kbEnter);
    Key(kbEsc);
    Key(kbF9);
    EXPECT_FALSE(App->Saw(cmInsInputLine));
    EXPECT_FALSE(App->Saw(cmCompile));
    // A new dialog, saving and loading are open; their operations come later.
    Key(kbF2);
    Key(kbF3);
    EXPECT_TRUE(App->Saw(cmSaveDesign));
    EXPECT_TRUE(App->Saw(cmLoadDesign));
    for (uint16_t c : {cmTutorial, cmNewDialog, cmSaveDesign}) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    for (uint16_t c : {cmInsButton, cmCompile, cmMoveLeft, cmItemMove, cmDuplicate, cmDesignOpen})
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST(CommandTable, HoldsEveryCommandTheApplicationDispatches) {
    for (uint16_t c : {102, 103, 200, 201, 202, 203, 204, 205, 206, 207, 208, 210, 211, 212, 220,
                       221, 223, 230, 231, 232, 233, 234, 237, 241, 243, 244, 245, 246, 248, 253,
                       255, 2006, 2010, 2011, 2012, 2020, 2023, 2026, 2028, 2030, 2031, 2033, 2034}) {
        const TCommandEntry* e = FindCommand(c);
        ASSERT_NE(e, nullptr) << c;
        EXPECT_EQ(e->Command, c);
    }
    // Help goes by GetEvent; the item windows' own commands are theirs.
    for (uint16_t c : {0, 1, 9, 101, 213, 222, 240, 250, 251, 252, 254, 2000, 2021, 2035, 65535})
        EXPECT_EQ(FindCommand(c), nullptr) << c;
}

TEST_F(Shell, CommandsWithoutAnOperationAreLeftForOthers) {
    struct Case {
        uint16_t command;
        bool handled;
    } cases[] = {{cmNewDialog, true}, {cmCompile, false}, {cmRefreshScreen, true}, {cmItemOk, false}};
    for (const Case& c : cases) {
        TEvent e = TEvent::Command(evCommand, c.command);
        bool r = false;
        R.Do([&] {
            r = App->Dispatch(e);
            App->HandleEvent(e);
        });
        EXPECT_EQ(r, c.handled) << c.command;
        EXPECT_EQ(e.What, c.handled ? evNothing : evCommand) << c.command;
    }
}

TEST_F(Shell, StatusLineGivesWayToTheHints) {
    // The tip window has the tip context.
    Key(kbAltJ);
    Type("с");
    EXPECT_EQ(Text(0, 24, 8), "│ Совет ");
    EXPECT_FALSE(R.Driver.Contains("F2 Сохранить"));
    Key(kbAltF3);
    EXPECT_EQ(Text(0, 24, 10), " F1 Помощь");

    struct Case {
        uint16_t ctx;
        std::string hint;
    } cases[] = {
        {hcPlacing, Cp866("Укажите положение.Движение: лв.кнопка,") + "\x1B\x1A\x18\x19" +
                        Cp866(" Выход: пр.кнопка,<Enter>")},
        {hcSaving, Cp866("Сохраняю ")},
        {hcReading, Cp866("Читаю ")},
        {hcCompiling, Cp866("Транслирую DLG1.PAS")},
        {hcPacking, Cp866("Сжимаю")},
    };
    for (const Case& c : cases) {
        TWindow* w = nullptr;
        R.Do([&] {
            HintUnitName = "DLG1.PAS";
            w = new TWindow(TRect(5, 5, 30, 10), "w", wnNoNumber);
            w->HelpCtx = c.ctx;
            DeskTop->Insert(w);
        });
        R.Driver.RunIdle(1);
        std::string cells;
        for (size_t i = 0; i < c.hint.size(); ++i) cells += char(R.Driver.Cell(2 + int(i), 24).Ch);
        EXPECT_EQ(R.Driver.Cell(0, 24).Ch, 0xB3) << c.ctx;
        EXPECT_EQ(cells, c.hint) << c.ctx;
        R.Do([&] { DeskTop->Delete(w); });
        R.Driver.RunIdle(1);
        EXPECT_EQ(Text(0, 24, 10), " F1 Помощь") << c.ctx;
    }
}

TEST_F(Shell, OutOfMemorySaysSoInAnErrorBox) {
    bool done = false;
    R.Driver.Call([&] {
        App->OutOfMemory();
        done = true;
    });
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Error"));
    EXPECT_TRUE(R.Driver.Contains("║  Недостаточно памяти для выполнения  ║")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("║  операции                            ║"));
    EXPECT_FALSE(done);
    Key(kbEnter);
    EXPECT_TRUE(done);
    EXPECT_FALSE(R.Driver.Contains("Недостаточно"));
}

TEST_F(Shell, ReplaySettingsAreChangedOnlyByOk) {
    struct Case {
        const char* typed;
        bool toggleSound;
        TKeyCode end;
        int16_t delay;
        uint16_t sound;
    } cases[] = {
        {"5", true, kbEnter, 5, 1},
        {"-3", true, kbEnter, -3, 0},
        {"77", true, kbEsc, -3, 0},
        {"abc", false, kbEnter, -3, 0},
        {"99999", true, kbEnter, -3, 1},
        {" 40 ", false, kbEnter, 40, 1},
    };
    for (const Case& c : cases) {
        Key(kbAltP);
        Type("с");
        ASSERT_TRUE(R.Driver.Contains("Воспроизведение")) << R.Driver.Text();
        Type(c.typed);
        if (c.toggleSound) {
            Key(kbTab);
            Key(kbSpace);
        }
        Key(c.end);
        EXPECT_FALSE(R.Driver.Contains("Воспроизведение")) << c.typed;
        EXPECT_EQ(App->Recorder.PlaybackDelay, c.delay) << c.typed;
        EXPECT_EQ(App->Recorder.SoundOn, c.sound) << c.typed;
    }
}

// The sizing frame run modally on the desktop from (10,5)-(20,8).
class SizingFrame : public Shell {
protected:
    void Open() {
        Ended = false;
        R.Driver.Call([this] {
            App->Design.SizeFrame->Locate(TRect(10, 5, 20, 8));
            Result = DeskTop->ExecView(App->Design.SizeFrame.get());
            Ended = true;
        });
        R.Settle();
        ASSERT_FALSE(Ended);
    }
    uint16_t Result = 0;
    bool Ended = false;
};

TEST_F(SizingFrame, KeysSizeAndMoveTheFrameWithinTheDesktop) {
    struct Case {
        std::vector<TKeyCode> keys;
        TRect bounds;
        uint16_t result;
    } cases[] = {
        {{kbRight, kbRight, kbDown, kbEnter}, TRect(10, 5, 22, 9), cmOK},
        {std::vector<TKeyCode>(20, kbLeft), TRect(10, 5, 11, 8), cmOK},
        {std::vector<TKeyCode>(20, kbUp), TRect(10, 5, 20, 6), cmOK},
        {{kbCtrlRight, kbCtrlDown, kbEnter}, TRect(11, 6, 21, 9), cmOK},
        {std::vector<TKeyCode>(20, kbCtrlLeft), TRect(0, 5, 10, 8), cmOK},
        {std::vector<TKeyCode>(30, kbCtrlDown), TRect(10, 20, 20, 23), cmOK},
        {std::vector<TKeyCode>(80, kbRight), TRect(0, 5, 80, 8), cmOK},
        {{kbRight, kbCtrlDown, kbEsc}, TRect(10, 5, 20, 8), cmCancel},
    };
    for (const Case& c : cases) {
        Open();
        for (TKeyCode k : c.keys) R.Driver.Key(k);
        if (c.keys.back() != kbEnter && c.keys.back() != kbEsc) R.Driver.Key(kbEnter);
        R.Settle();
        EXPECT_TRUE(Ended);
        EXPECT_EQ(Result, c.result);
        EXPECT_EQ(App->Design.SizeFrame->GetBounds(), c.bounds);
        EXPECT_EQ(App->Design.SizeFrame->Owner, nullptr);
    }
}

TEST_F(SizingFrame, ShowsOnlyItsBorderOverWhatLiesBelow) {
    Open();
    // Desktop row 5 is screen row 6.
    EXPECT_EQ(R.Driver.Cell(10, 6), (TCell{0xDA, 0x1F}));
    EXPECT_EQ(R.Driver.Cell(15, 6), (TCell{0xC4, 0x1F}));
    EXPECT_EQ(R.Driver.Cell(19, 8), (TCell{0xD9, 0x1F}));
    EXPECT_EQ(R.Driver.Cell(19, 7), (TCell{0xB3, 0x1F}));
    // Inside, the desktop's pattern.
    EXPECT_EQ(R.Driver.Cell(15, 7).Ch, 0xB0);
    Key(kbEsc);
}

TEST_F(SizingFrame, MouseDragsTheCornerOrTheFrameAndTheRightButtonAccepts) {
    Open();
    // The bottom right corner is at desktop (19,7), screen (19,8).
    R.Driver.MouseDown(19, 8);
    R.Driver.MouseMove(25, 10);
    R.Driver.MouseUp(25, 10);
    R.Settle();
    EXPECT_EQ(App->Design.SizeFrame->GetBounds(), TRect(10, 5, 26, 10));
    R.Driver.MouseDown(12, 6);
    R.Driver.MouseMove(14, 9);
    R.Driver.MouseUp(14, 9);
    R.Settle();
    EXPECT_EQ(App->Design.SizeFrame->GetBounds(), TRect(12, 8, 28, 13));
    EXPECT_FALSE(Ended);
    R.Driver.Click(40, 15, mbRightButton);
    R.Settle();
    EXPECT_TRUE(Ended);
    EXPECT_EQ(Result, cmOK);
    EXPECT_EQ(App->Design.SizeFrame->GetBounds(), TRect(12, 8, 28, 13));
}


TEST_F(Shell, RunningOutOfMemoryIsToldAndTheProgramGoesOn) {
    R.Do([&] { DeskTop->Insert(std::make_unique<TGreedy>()); });
    R.Driver.Push(TEvent::Command(evBroadcast, cmGreedy));
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Недостаточно памяти для выполнения")) << R.Driver.Text();
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(R.Driver.Contains("Недостаточно памяти"));
    EXPECT_FALSE(R.Ended());
}
