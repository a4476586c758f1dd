#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/controls/Button.h"
#include "platform/controls/HistList.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/host/Directory.h"
#include "tests/platform/ControlTestKit.h"

namespace {

namespace fs = std::filesystem;

// A directory of a few files and two subdirectories:
//   alpha.txt (5 bytes, changed 14 Mar 2021 15:09)  Beta.TXT (1234)  gamma.dat  notes
//   .hidden.txt  sub/inner.txt  Zeta/
struct FileDialogTest : kit::Kit {
    std::string Dir;
    TFileDialog* Dlg = nullptr;
    std::string Chosen;

    FileDialogTest() {
        char tmpl[] = "/tmp/filedlgXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        char real[PATH_MAX];
        if (!realpath(tmpl, real)) std::abort();
        Dir = real;
        Write("alpha.txt", "hello");
        Write("Beta.TXT", std::string(1234, 'b'));
        Write("gamma.dat", "g");
        Write("notes", "n");
        Write(".hidden.txt", "h");
        Write("sub/inner.txt", "i");
        fs::create_directories(Dir + "/Zeta");
        struct tm tm {};
        tm.tm_year = 2021 - 1900;
        tm.tm_mon = 2;
        tm.tm_mday = 14;
        tm.tm_hour = 15;
        tm.tm_min = 9;
        tm.tm_isdst = -1;
        struct timeval tv[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
        utimes((Dir + "/alpha.txt").c_str(), tv);
    }
    ~FileDialogTest() override {
        r.Shutdown();
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(Dir + "/" + rel).parent_path());
        std::ofstream(Dir + "/" + rel, std::ios::binary) << text;
    }

    // Runs the dialog modally on the desktop; its result lands in App->Results and
    // the name it gives in Chosen.
    void Run(const std::string& wildCard, uint16_t options = fdOpenButton) {
        StartEmpty();
        Do([this, wildCard, options] {
            auto d = std::make_unique<TFileDialog>(wildCard, "Open a File", "~N~ame", options, 100);
            Dlg = d.get();
            uint16_t result = DeskTop->ExecView(d.get());
            Chosen = d->GetFileName();
            Dlg = nullptr;
            App->Results.push_back(result);
        });
        ASSERT_NE(Dlg, nullptr);
        Bounds = Dlg->GetBounds();
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < Dlg->FileList->Count(); ++i) out.push_back(Dlg->FileList->GetText(i, 255));
        return out;
    }
    // A row of the information pane, between its edges.
    std::string Pane(int row) const { return Chars(2, 16 + row, 45); }
    void Enter(std::string_view typed) {
        Type(typed);
        Key(kbEnter);
    }
    // Empties the name line (it has the focus) and types into it.
    void Retype(std::string_view typed) {
        Key(kbCtrlY);
        Type(typed);
    }
};

using Names = std::vector<std::string>;

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesThenTheParent) {
    Run(Dir + "/*.txt");
    EXPECT_EQ(Dlg->Directory, Dir + "/");
    EXPECT_EQ(Dlg->WildCard, "*.txt");
    // The mask takes "Beta.TXT" too; hidden names and other extensions stay out.
    EXPECT_EQ(Listed(), (Names{"alpha.txt", "Beta.TXT", "sub/", "Zeta/", "../"}));
    EXPECT_EQ(Dlg->FileName->Data, "*.txt");
    EXPECT_EQ(Chars(3, 6, 12), " alpha.txt  ");
    EXPECT_EQ(Chars(3, 10, 6), " ../  ");
    EXPECT_EQ(Ch(18, 6), 0xB3);   // the column divider

    // The pane: the directory and mask, then the focused file's name, size and time.
    EXPECT_EQ(Pane(0).substr(0, Dir.size() + 6), Dir + "/*.txt");
    EXPECT_EQ(Pane(1).substr(0, 10), "alpha.txt ");
    EXPECT_EQ(Chars(24, 17, 1), "5");
    EXPECT_EQ(Chars(27, 17, 20), "Mar 14,2021   3:09pm");
    EXPECT_EQ(Attr(2, 16), 0x13);   // the information pane's colour
}

TEST_F(FileDialogTest, TheLineAndThePaneFollowTheListWhileTheUserIsNotTyping) {
    Run(Dir + "/*.txt");
    Key(kbTab);   // into the list: the line shows what Enter would open
    EXPECT_EQ(Dlg->FileName->Data, "alpha.txt");
    Key(kbDown);
    EXPECT_EQ(Dlg->FileName->Data, "Beta.TXT");
    EXPECT_EQ(Pane(1).substr(0, 9), "Beta.TXT ");
    EXPECT_NE(Pane(1).find("1234"), std::string::npos);
    Key(kbDown);
    EXPECT_EQ(Dlg->FileName->Data, "sub/*.txt");
    EXPECT_EQ(Pane(1).substr(0, 5), "sub/ ");
    // The second column: Right moves a column (eight rows) on, as far as the list goes.
    Key(kbUp);
    Key(kbUp);
    Key(kbRight);
    EXPECT_EQ(Dlg->FileList->Focused, 4);
}

struct MaskCase {
    const char* typed;
    const char* wildCard;
    const char* dir;   // the directory listed, relative to the test's
    Names listed;
};

struct FileDialogMaskTest : FileDialogTest, ::testing::WithParamInterface<MaskCase> {};

TEST_P(FileDialogMaskTest, AMaskTypedInTheLineIsListedAndBecomesTheWildcard) {
    Run(Dir + "/*.txt");
    Retype(GetParam().typed);
    Key(kbEnter);
    EXPECT_TRUE(App->Results.empty());   // still open
    EXPECT_EQ(Dlg->WildCard, GetParam().wildCard);
    EXPECT_EQ(Dlg->Directory, Dir + "/" + GetParam().dir);
    EXPECT_EQ(Listed(), GetParam().listed);
    EXPECT_EQ(Dlg->FileName->Data, GetParam().wildCard);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FileDialogMaskTest,
    ::testing::Values(MaskCase{"*.DAT", "*.DAT", "", {"gamma.dat", "sub/", "Zeta/", "../"}},
                      MaskCase{"N?TES", "N?TES", "", {"notes", "sub/", "Zeta/", "../"}},
                      MaskCase{"*.dat;b*", "*.dat;b*", "", {"Beta.TXT", "gamma.dat", "sub/", "Zeta/", "../"}},
                      MaskCase{"*.*", "*.*", "", {"alpha.txt", "Beta.TXT", "gamma.dat", "notes", "sub/", "Zeta/", "../"}},
                      MaskCase{"sub/*.TXT", "*.TXT", "sub/", {"inner.txt", "../"}}));

TEST_F(FileDialogTest, EnterOnADirectoryInTheListEntersItAndTheParentLeadsBack) {
    Run(Dir + "/*.txt");
    Key(kbTab);
    Type("s");   // finds "sub/"
    EXPECT_EQ(Dlg->FileList->Focused, 2);
    Key(kbEnter);
    EXPECT_TRUE(App->Results.empty());
    EXPECT_EQ(Dlg->Directory, Dir + "/sub/");
    EXPECT_EQ(Listed(), (Names{"inner.txt", "../"}));
    EXPECT_EQ(Pane(0).substr(0, Dir.size() + 10), Dir + "/sub/*.txt");
    // The list keeps the focus, so the walk goes on from the keyboard.
    EXPECT_TRUE(Dlg->FileList->GetState(sfFocused));
    Key(kbEnd);
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/");
    EXPECT_EQ(Listed().size(), 5u);
    Type("ze");
    EXPECT_EQ(Dlg->FileList->Focused, 3);
    Key(kbBack);   // back to "z"; still Zeta, the only name with z
    Type("q");     // no name begins "zq": the focus stays
    EXPECT_EQ(Dlg->FileList->Focused, 3);
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/Zeta/");
    EXPECT_EQ(Listed(), (Names{"../"}));
}

TEST_F(FileDialogTest, ADirectoryTypedInTheLineIsEntered) {
    Run(Dir + "/*.txt");
    Retype("SUB");   // found whatever its case
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/sub/");
    EXPECT_EQ(Dlg->FileName->Data, "*.txt");
    Retype("..");
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/");
    Retype(Dir + "/Zeta/");
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/Zeta/");
    EXPECT_TRUE(App->Results.empty());
}

struct ChoiceCase {
    uint16_t options;
    const char* typed;
    TKeyCode key;
    uint16_t result;
    const char* name;   // relative to the directory
};

struct FileDialogChoiceTest : FileDialogTest, ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FileDialogChoiceTest, ChoosingAFileEndsWithItsButtonsCommandAndGivesTheFullName) {
    const ChoiceCase& c = GetParam();
    Run(Dir + "/*.txt", c.options);
    Retype(c.typed);
    Key(c.key);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{c.result});
    EXPECT_EQ(Chosen, Dir + "/" + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FileDialogChoiceTest,
    ::testing::Values(ChoiceCase{fdOpenButton, "alpha.txt", kbEnter, cmFileOpen, "alpha.txt"},
                      ChoiceCase{fdOkButton, "alpha.txt", kbEnter, cmOK, "alpha.txt"},
                      // The wildcard's extension for a name without one, unless it exists so.
                      ChoiceCase{fdOkButton, "alpha", kbEnter, cmOK, "alpha.txt"},
                      ChoiceCase{fdOkButton, "notes", kbEnter, cmOK, "notes"},
                      ChoiceCase{fdOkButton, "new", kbEnter, cmOK, "new.txt"},
                      // Names are found without regard to case.
                      ChoiceCase{fdOkButton, "BETA.txt", kbEnter, cmOK, "Beta.TXT"},
                      ChoiceCase{fdOkButton, "sub/Inner", kbEnter, cmOK, "sub/inner.txt"},
                      ChoiceCase{fdOkButton, "sub/../gamma.dat", kbEnter, cmOK, "gamma.dat"},
                      ChoiceCase{fdOpenButton | fdReplaceButton, "new.txt", kbAltR, cmFileReplace, "new.txt"},
                      ChoiceCase{fdOpenButton | fdClearButton, "*.txt", kbAltC, cmFileClear, "*.txt"},
                      ChoiceCase{fdOpenButton, "alpha.txt", kbEsc, cmCancel, "alpha.txt"}));

TEST_F(FileDialogTest, TheNameChosenGoesIntoTheHistory) {
    Run(Dir + "/*.txt");
    Retype("alpha.txt");
    Key(kbEnter);
    EXPECT_EQ(HistoryStr(100, 0), "alpha.txt");
}

TEST_F(FileDialogTest, ADoubleClickChoosesAFileAndEntersADirectory) {
    Run(Dir + "/*.txt");
    TPoint zeta = At(5, 9);
    r.Driver.Click(zeta.X, zeta.Y);
    r.Driver.Click(zeta.X, zeta.Y);
    r.Settle();
    EXPECT_TRUE(App->Results.empty());
    EXPECT_EQ(Dlg->Directory, Dir + "/Zeta/");
    TPoint parent = At(5, 6);
    r.Driver.Click(parent.X, parent.Y);
    r.Driver.Click(parent.X, parent.Y);
    r.Settle();
    EXPECT_EQ(Dlg->Directory, Dir + "/");
    TPoint beta = At(5, 7);
    r.Driver.Click(beta.X, beta.Y);
    r.Driver.Click(beta.X, beta.Y);
    r.Settle();
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmFileOpen});
    EXPECT_EQ(Chosen, Dir + "/Beta.TXT");
}

struct UnreadableCase {
    const char* dir;   // relative to the test's directory
    const char* why;
};

struct FileDialogUnreadableTest : FileDialogTest, ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(FileDialogUnreadableTest, ADirectoryThatCannotBeReadListsNothingAndSaysWhy) {
    Run(Dir + "/" + GetParam().dir + "/*.txt");
    EXPECT_EQ(Dlg->FileList->Count(), 0);
    EXPECT_EQ(Chars(3, 6, 8), " <empty>");
    EXPECT_EQ(Pane(1).substr(0, 12 + std::strlen(GetParam().why)), std::string("Can't read: ") + GetParam().why);
    // Another directory typed in the line lists again.
    Retype(Dir + "/*.dat");
    Key(kbEnter);
    EXPECT_EQ(Listed(), (Names{"gamma.dat", "sub/", "Zeta/", "../"}));
    EXPECT_EQ(Pane(1).substr(0, 10), "gamma.dat ");
}

INSTANTIATE_TEST_SUITE_P(Unreadable, FileDialogUnreadableTest,
                         ::testing::Values(UnreadableCase{"gone", "No such file or directory"},
                                           UnreadableCase{"notes", "Not a directory"}));

TEST_F(FileDialogTest, ANameInADirectoryThatDoesNotExistIsRefused) {
    Run(Dir + "/*.txt", fdOkButton);
    Retype("nowhere/x.txt");
    Key(kbEnter);
    EXPECT_TRUE(r.Driver.Contains("Invalid drive or directory."));
    Key(kbEnter);   // closes the message
    EXPECT_FALSE(r.Driver.Contains("Invalid drive or directory."));
    EXPECT_TRUE(App->Results.empty());
    Retype("nowhere/*.txt");
    Key(kbEnter);
    EXPECT_TRUE(r.Driver.Contains("Invalid drive or directory."));
    Key(kbEnter);
    EXPECT_EQ(Dlg->Directory, Dir + "/");
    EXPECT_EQ(Dlg->WildCard, "*.txt");
    Retype("gamma.dat");
    Key(kbEnter);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmOK});
}

TEST_F(FileDialogTest, AllButtonsFitBesideTheListTheFirstBeingTheDefault) {
    Run(Dir + "/*.txt", fdOpenButton | fdOkButton | fdReplaceButton | fdClearButton | fdHelpButton);
    std::vector<TButton*> buttons;
    for (int i = 0; i < Dlg->Count(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Dlg->At(i))) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 6u);
    std::vector<std::string> titles;
    for (size_t i = 0; i < buttons.size(); ++i) {
        titles.push_back(buttons[i]->Title);
        EXPECT_LE(buttons[i]->GetBounds().B.Y, Dlg->InfoPane->Origin.Y) << buttons[i]->Title;
        if (i > 0) {
            EXPECT_GE(buttons[i]->Origin.Y, buttons[i - 1]->GetBounds().B.Y);
        }
    }
    EXPECT_EQ(titles, (Names{"O~p~en", "O~K~", "~R~eplace", "~C~lear", "Cancel", "~H~elp"}));
    EXPECT_TRUE(buttons[0]->Flags & bfDefault);
    EXPECT_FALSE(buttons[1]->Flags & bfDefault);
    Key(kbAltH);   // help is the program's business: the dialog stays
    EXPECT_TRUE(App->Results.empty());
}

TEST_F(FileDialogTest, DataInIsANameToShowAndDataOutTheFullName) {
    StartEmpty();
    TFileDialogRec rec;
    rec.FileName = Dir + "/sub/";
    Do([&] {
        auto d = std::make_unique<TFileDialog>("*.txt", "Open", "~N~ame", fdOkButton, 100);
        Dlg = d.get();
        EXPECT_EQ(d->DataSize(), sizeof(TFileDialogRec));
        App->Results.push_back(Application->ExecuteDialog(std::move(d), &rec, &rec));
        Dlg = nullptr;
    });
    ASSERT_NE(Dlg, nullptr);
    EXPECT_EQ(Dlg->Directory, Dir + "/sub/");
    EXPECT_EQ(Listed(), (Names{"inner.txt", "../"}));
    Bounds = Dlg->GetBounds();
    Retype("inner");
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.FileName.str(), Dir + "/sub/inner.txt");
}

TEST_F(FileDialogTest, WithoutAWildcardDirectoryItListsTheCurrentOne) {
    std::string old = GetCurDir();
    ASSERT_EQ(ChDir(Dir + "/sub"), 0);
    Run("*.TXT");
    ChDir(old);
    EXPECT_EQ(Dlg->Directory, Dir + "/sub/");
    EXPECT_EQ(Listed(), (Names{"inner.txt", "../"}));
}

}  // namespace

// Names on disk are UTF-8, on the screen code page 866: the list shows them in the
// screen's letters, a name typed with them is found and made in UTF-8, and one the
// screen can't show exactly is still the one chosen from the list.
TEST_F(FileDialogTest, NamesWithNonAsciiLettersAreTurnedBothWays) {
    Write("форма.TFM", "f");
    Write("\xE6\x97\xA5\xE6\x9C\xAC.TFM", "j");   // two characters code page 866 lacks
    Write("caf\xE9.TFM", "l");                     // a name that is not UTF-8
    Run(Dir + "/*.TFM");
    EXPECT_EQ(Listed(), (Names{"caf?.TFM", Cp866(u8"форма.TFM"), "??.TFM", "sub/", "Zeta/", "../"}));
    // Typed: Russian letters as the keyboard gives them (code page 866).
    Retype(Cp866(u8"форма"));
    EXPECT_EQ(Dlg->GetFileName(), Dir + "/форма.TFM");
    Retype(Cp866(u8"тест.TFM"));
    EXPECT_EQ(Dlg->GetFileName(), Dir + "/тест.TFM");
    // From the list, the name that shows as "??.TFM" and the one that is not UTF-8.
    Key(kbTab);
    for (int item : {2, 0}) {
        Do([&] { Dlg->FileList->FocusItem(item); });
        EXPECT_TRUE(fs::exists(Dlg->GetFileName())) << item << ": " << Dlg->GetFileName();
    }
    EXPECT_EQ(Dlg->GetFileName(), Dir + "/caf\xE9.TFM");
    // Searching the list by typing goes by the letters shown.
    Type(Cp866(u8"ф"));
    EXPECT_EQ(Dlg->FileList->Focused, 1);
}
