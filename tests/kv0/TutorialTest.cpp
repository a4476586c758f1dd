// The shipped tutorial, played as a user plays it from the Events menu: at 80x25 and
// on larger screens it runs to its end without a word of error, each caption comes
// while the screen shows what it speaks of, and the last screen holds the unit it
// compiled in the file viewer. Played again where its files are, it asks before it
// replaces them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/shell/CaptionBox.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/Startup.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/host/ProgramDir.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuBox.h"
#include "platform/textview/FileViewer.h"
#include "tests/kv0/CompilerRun.h"

namespace fs = std::filesystem;

namespace {

std::string U(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

struct TSize {
    int W, H;
};

// What the screen showed when a caption came.
struct TCaptionSeen {
    std::string Caption;   // code page 866
    std::string Screen;    // UTF-8
    bool MenuOpen = false; // a menu box was open (of the menu bar or a popup menu)
    std::string BarMenu;   // the menu bar's entry whose box was open, without "~"
};

class Tutorial : public ::testing::TestWithParam<TSize> {
protected:
    Tutorial() : R(GetParam().W, GetParam().H) {
        InitOverlaidUnit();
        RegisterCompilerTypes();
        SetProgramDirectory(ProgramDir());
        SavedCwd = fs::current_path();
        Work = fs::temp_directory_path() / ("kvtut-" + std::to_string(::getpid()));
        fs::remove_all(Work);
        fs::create_directories(Work);
        // The tutorial writes its files into the current directory.
        fs::current_path(Work);
        App = StartCompiler(R);
    }
    ~Tutorial() override {
        R.Shutdown();
        fs::current_path(SavedCwd);
        fs::remove_all(Work);
        KvProgramDir.clear();
    }

    // Starts the tutorial from its menu entry and plays it to the end, pressing Enter at
    // each caption and answering with answer a question whether files may be replaced;
    // the screen at each caption is kept, and whether these texts were ever on the screen.
    std::vector<TCaptionSeen> Play(const std::vector<std::u8string_view>& watch, std::vector<bool>& seen,
                                   TKeyCode answer = kbNoKey) {
        std::vector<TCaptionSeen> captions;
        seen.assign(watch.size(), false);
        R.Driver.Key(kbAltP);
        R.Settle();
        R.Driver.Keys("e");
        R.Settle();
        EXPECT_TRUE(App->Recorder.Playing) << R.Driver.Text();
        for (int i = 0; i < 200000 && App->Recorder.Playing; ++i) {
            R.Driver.RunIdle(1);
            for (size_t w = 0; w < watch.size(); ++w) seen[w] = seen[w] || R.Driver.Contains(U(watch[w]));
            if (App->Recorder.UserQuestions > 0) {
                // The playback waits for the user; it neither goes on nor asks to stop.
                const std::string before = R.Driver.Text();
                for (int k = 0; k < 100; ++k) R.Driver.RunIdle(1);
                EXPECT_TRUE(R.Driver.Text() == before) << "the playback went on under the question";
                EXPECT_FALSE(R.Driver.Contains(U(u8"Прервать")));
                EXPECT_NE(answer, kbNoKey) << "a question nobody answers";
                R.Driver.Key(answer);
                R.Settle();
                ++Answered;
                continue;
            }
            TCaptionBox* box = nullptr;
            TCaptionSeen c;
            R.Do([&] {
                box = dynamic_cast<TCaptionBox*>(TView::TheTopView);
                if (!box) return;
                c.Caption = App->Recorder.PlaybackCaptions->At(App->Recorder.PlaybackCaptions->Count() - 1);
                for (int v = 0; v < App->Count(); ++v) {
                    auto* m = dynamic_cast<TMenuBox*>(App->At(v));
                    if (!m) continue;
                    c.MenuOpen = true;
                    if (m->ParentMenu == MenuBar && MenuBar->Current) c.BarMenu = MenuBar->Current->Name;
                }
                std::erase(c.BarMenu, '~');
            });
            if (!box) continue;
            c.Screen = R.Driver.Text();
            captions.push_back(c);
            R.Driver.Key(kbEnter);
            R.Settle();
        }
        EXPECT_FALSE(App->Recorder.Playing);
        return captions;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The tutorial is over and shows its unit in the viewer, nothing else open.
    void ExpectTheUnitInTheViewer(const std::vector<TCaptionSeen>& captions) {
        ASSERT_FALSE(captions.empty());
        EXPECT_EQ(App->Recorder.PlaybackInterruptions->Count(), 0);
        EXPECT_EQ(TView::TheTopView, nullptr) << R.Driver.Text();
        EXPECT_FALSE(R.Ended());
        const std::string screen = R.Driver.Text();
        EXPECT_FALSE(R.Driver.Contains(U(u8"Испорченный"))) << screen;
        TFileWindow* viewer = nullptr;
        R.Do([&] { viewer = dynamic_cast<TFileWindow*>(DeskTop->Current); });
        ASSERT_NE(viewer, nullptr) << screen;
        EXPECT_TRUE(viewer->Title.ends_with("Tutor.Pas")) << viewer->Title;
        EXPECT_TRUE(R.Driver.Contains("PD := New(PDialog, Init(R,S));")) << screen;
        EXPECT_TRUE(R.Driver.Contains(U(u8"S  := 'Анкета';"))) << screen;
        // What it made: the design file and the three files of the compile.
        for (const char* f : {"Tutor.Dlg", "Tutor.Pas", "Tutor.Typ", "Tutor_D.Pas"}) EXPECT_TRUE(fs::exists(Work / f)) << f;
        const std::string unit = Read(Work / "Tutor.Pas");
        EXPECT_NE(unit.find(" procedure Anketa(var P : PView);"), std::string::npos) << unit;
        EXPECT_NE(unit.find("PCheckBoxes"), std::string::npos);
        EXPECT_NE(unit.find("PTIntNUmb"), std::string::npos);
        EXPECT_NE(unit.find("'~O~k',"), std::string::npos);
        // The elements in the order the reorder gave: the title first, from the top.
        EXPECT_LT(unit.find("PStaticText"), unit.find("PInputLine"));
        EXPECT_LT(unit.find("PInputLine"), unit.find("PTIntNUmb"));
        EXPECT_LT(unit.find("PTIntNUmb"), unit.find("PCheckBoxes"));
        EXPECT_LT(unit.find("PCheckBoxes"), unit.find("PButton"));
        EXPECT_NE(Read(Work / "Tutor.Typ").find("Surname :        string[  30];"), std::string::npos);
    }

    // Back to where the tutorial starts: no design dialog (the windows it left stay).
    void BackToTheStart() {
        R.Do([&] {
            App->Design.Modified = false;
            Message(App, evCommand, cmCloseDialog, nullptr);
        });
        R.Settle();
        // The question whether the elements may go.
        if (TView::TheTopView) {
            R.Driver.Key(kbEnter);
            R.Settle();
        }
        ASSERT_EQ(App->Design.CurrentDialog, nullptr);
    }

    // Whether the menu bar has an entry of this name (without "~").
    bool MenuFind(const std::string& name) {
        bool found = false;
        R.Do([&] {
            for (TMenuItem* i = MenuBar->Menu->Items.get(); i; i = i->Next.get()) {
                std::string n = i->Name;
                std::erase(n, '~');
                found = found || n == name;
            }
        });
        return found;
    }

    int Answered = 0;
    TStillGadgets Still;   // screens compared whole
    THeadlessRunner R;
    TCompilerApp* App = nullptr;
    fs::path Work, SavedCwd;
};

TEST_P(Tutorial, PlaysToItsEndWithCaptionsThatMatchTheScreen) {
    std::vector<bool> seen;
    auto captions = Play({u8"Будут уничтожены файлы:", u8"Файл уже есть:", u8"Готово. Созданы файлы:"}, seen);
    ExpectTheUnitInTheViewer(captions);
    // The first time there was nothing to replace.
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[1]);
    EXPECT_TRUE(seen[2]);
    // Every caption of the tutorial came.
    int inFile = 0;
    {
        TEventFile f(std::make_unique<std::ifstream>(TutorialFileName()));
        TEvent e;
        std::string caption;
        while (!f.AtEnd()) {
            ASSERT_TRUE(f.Read(e, caption)) << f.Error;
            inFile += !caption.empty();
        }
    }
    EXPECT_EQ(int(captions.size()), inFile);
    for (const TCaptionSeen& c : captions) {
        SCOPED_TRACE(Cp866ToUtf8(c.Caption));
        // A caption that names a menu comes while that menu is open: one of the menu
        // bar's, or the popup menu of what was clicked.
        const std::string menu = Cp866(u8"\x03Меню ");
        if (c.Caption.starts_with(menu)) {
            std::string named = c.Caption.substr(menu.size(), c.Caption.find('\r') - menu.size());
            EXPECT_TRUE(c.MenuOpen) << c.Screen;
            if (MenuFind(named)) {
                EXPECT_EQ(c.BarMenu, named) << c.Screen;
            }
        }
        // What some captions speak of is on the screen.
        const std::pair<std::u8string_view, std::u8string_view> shows[] = {
            {u8"Окно элемента", u8"InputLine"},          {u8"Размещение", u8"Укажите положение"},
            {u8"Целое число", u8"IntNumb"},              {u8"Независимые кнопки", u8"CheckBoxes"},
            {u8"Список команд", u8"cmCancel"},           {u8"Параметры модуля", u8"Имя процедуры"},
            {u8"Окно сведений", u8"Сведения"},           {u8"Готово", u8"Готово. Созданы файлы:"},
            {u8"Модуль на Паскале", u8" Unit Tutor;"},   {u8"Заголовок на рамке", u8" Анкета "},
            {u8"Поз.", u8"Укажите положение"},
        };
        for (const auto& [head, shown] : shows)
            if (c.Caption.starts_with("\x03" + Cp866(head) + "\r")) {
                EXPECT_NE(c.Screen.find(U(shown)), std::string::npos) << c.Screen;
            }
    }
    // It does not end by sending the user elsewhere.
    EXPECT_EQ(captions.back().Caption.find(Cp866(u8"Создайте новый диалог")), std::string::npos);
}

TEST_P(Tutorial, PlayedAgainItAsksBeforeItReplacesItsFiles) {
    std::vector<bool> seen;
    Play({}, seen);
    const std::string first = Read(Work / "Tutor.Pas");
    BackToTheStart();
    // The user lets it replace them.
    auto captions = Play({u8"Будут уничтожены файлы:", u8"Файл уже есть:"}, seen, TKeyCode('y'));
    EXPECT_TRUE(seen[0]) << "the compile asked";
    EXPECT_TRUE(seen[1]) << "the save asked";
    EXPECT_EQ(Answered, 2);
    ExpectTheUnitInTheViewer(captions);
    EXPECT_EQ(Read(Work / "Tutor.Pas"), first);
    // Refused, nothing of them is replaced, and the playback still ends in the viewer.
    for (const char* f : {"Tutor.Dlg", "Tutor.Pas"}) std::ofstream(Work / f, std::ios::binary) << "mine";
    BackToTheStart();
    Answered = 0;
    Play({}, seen, TKeyCode('n'));
    EXPECT_EQ(Answered, 2);
    EXPECT_EQ(Read(Work / "Tutor.Dlg"), "mine");
    EXPECT_EQ(Read(Work / "Tutor.Pas"), "mine");
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->Count(), 0);
    EXPECT_FALSE(App->Recorder.Playing);
}

INSTANTIATE_TEST_SUITE_P(Screens, Tutorial, ::testing::Values(TSize{80, 25}, TSize{100, 30}, TSize{132, 43}),
                         [](const auto& info) {
                             return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

}  // namespace
