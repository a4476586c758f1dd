#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Cp866.h"
#include "platform/dialogs/ChDirDialog.h"
#include "platform/host/Directory.h"
#include "tests/platform/ControlTestKit.h"

namespace {

namespace fs = std::filesystem;

// The tree's lines in code page 866.
const std::string kPath = "\xC0\xC4\xC2", kFirst = "\xC0\xC2\xC4", kLast = " \xC0\xC4", kOnly = "\xC0\xC4\xC4";

// A directory with a/b, a/c and d; the test starts in a, and the current directory is
// put back afterwards.
struct ChDirDialogTest : kit::Kit {
    std::string Dir, OldCwd;
    TChDirDialog* Dlg = nullptr;

    ChDirDialogTest() {
        OldCwd = GetCurDir();
        char tmpl[] = "/tmp/chdirdlgXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        char real[PATH_MAX];
        if (!realpath(tmpl, real)) std::abort();
        Dir = real;
        fs::create_directories(Dir + "/a/b");
        fs::create_directories(Dir + "/a/c");
        fs::create_directories(Dir + "/d");
        ChDir(Dir + "/a");
    }
    ~ChDirDialogTest() override {
        r.Shutdown();
        ChDir(OldCwd);
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }

    void Run(uint16_t options = cdNormal) {
        StartEmpty();
        Do([this, options] {
            auto d = std::make_unique<TChDirDialog>(options, 101);
            Dlg = d.get();
            uint16_t result = DeskTop->ExecView(d.get());
            Dlg = nullptr;
            App->Results.push_back(result);
        });
        ASSERT_NE(Dlg, nullptr);
        Bounds = Dlg->GetBounds();
    }
    std::vector<std::string> Tree() const {
        std::vector<std::string> out;
        for (int i = 0; i < Dlg->DirList->Count(); ++i) out.push_back(Dlg->DirList->GetText(i, 255));
        return out;
    }
    // How deep a directory of the test lies below the root.
    int Depth(const std::string& rel) const {
        std::string full = Dir + "/" + rel;
        return int(std::count(full.begin(), full.end(), '/'));
    }
    static std::string Indent(int level) { return std::string(size_t(level) * 2, ' '); }
    void Retype(std::string_view text) {
        Key(kbCtrlY);
        Type(text);
    }
};

TEST_F(ChDirDialogTest, ShowsThePathFromTheRootDownAndTheSubdirectories) {
    Run();
    EXPECT_EQ(Dlg->CurDir, Dir + "/a");
    EXPECT_EQ(Dlg->DirInput->Data, Dir + "/a");
    std::vector<std::string> tree = Tree();
    int n = Depth("a");
    ASSERT_EQ(tree.size(), size_t(n + 3));
    EXPECT_EQ(tree[0], kPath + "/");
    EXPECT_EQ(tree[size_t(n)], Indent(n) + kPath + "a");
    EXPECT_EQ(tree[size_t(n + 1)], Indent(n + 1) + kFirst + "b");
    EXPECT_EQ(tree[size_t(n + 2)], Indent(n + 1) + kLast + "c");
    EXPECT_EQ(Dlg->DirList->Cur, n);
    EXPECT_EQ(Dlg->DirList->Focused, n);
    EXPECT_EQ(Dlg->DirList->DirOf(n + 2), Dir + "/a/c");
    EXPECT_EQ(Dlg->DirList->DirOf(1), "/" + Dir.substr(1, Dir.find('/', 1) - 1));
    // The directory shown stands out from the others while the tree has no focus.
    TPoint list = Dlg->DirList->Origin;
    EXPECT_NE(Attr(list.X + 1, list.Y + n), Attr(list.X + 1, list.Y + n + 1));
    EXPECT_TRUE(r.Driver.Contains("Change Directory"));
    EXPECT_TRUE(r.Driver.Contains("Directory tree"));
}

TEST_F(ChDirDialogTest, ADirectoryWithoutSubdirectoriesEndsTheTree) {
    ChDir(Dir + "/d");
    Run();
    std::vector<std::string> tree = Tree();
    int n = Depth("d");
    ASSERT_EQ(tree.size(), size_t(n + 1));
    EXPECT_EQ(tree.back(), Indent(n) + kOnly + "d");
}

TEST_F(ChDirDialogTest, ChdirShowsTheDirectoryFocusedInTheTreeAndRevertGoesBack) {
    Run();
    Key(kbTab);    // into the tree: Enter now means Chdir
    Key(kbDown);   // b
    Key(kbEnter);
    EXPECT_TRUE(App->Results.empty());
    EXPECT_EQ(Dlg->CurDir, Dir + "/a/b");
    EXPECT_EQ(Dlg->DirInput->Data, Dir + "/a/b");
    EXPECT_EQ(Tree().back(), Indent(Depth("a/b")) + kOnly + "b");
    EXPECT_EQ(GetCurDir(), Dir + "/a");   // only OK changes the process's directory
    Key(kbUp);     // a
    Key(kbUp);     // the test's directory
    Key(kbEnter);
    EXPECT_EQ(Dlg->CurDir, Dir);
    EXPECT_EQ(Tree().size(), size_t(Depth("a") + 2));   // a and d below it
    Key(kbAltR);
    EXPECT_EQ(Dlg->CurDir, Dir + "/a");
    EXPECT_EQ(Dlg->DirInput->Data, Dir + "/a");
}

TEST_F(ChDirDialogTest, ADoubleClickInTheTreeShowsThatDirectory) {
    Run();
    TPoint list = Dlg->DirList->Origin;
    TPoint c = At(list.X + 4, list.Y + Depth("a") + 2);
    r.Driver.Click(c.X, c.Y);
    r.Driver.Click(c.X, c.Y);
    r.Settle();
    EXPECT_EQ(Dlg->CurDir, Dir + "/a/c");
    EXPECT_TRUE(App->Results.empty());
}

TEST_F(ChDirDialogTest, ChdirShowsATypedDirectoryAndRefusesOneThatIsNotThere) {
    Run();
    Retype("../d");
    Key(kbAltC);
    EXPECT_EQ(Dlg->CurDir, Dir + "/d");
    EXPECT_EQ(Dlg->DirInput->Data, Dir + "/d");
    Key(kbAltN);   // back to the line
    Retype("nowhere");
    Key(kbAltC);
    EXPECT_TRUE(r.Driver.Contains("Invalid directory."));
    Key(kbEnter);
    EXPECT_FALSE(r.Driver.Contains("Invalid directory."));
    EXPECT_EQ(Dlg->CurDir, Dir + "/d");
    EXPECT_TRUE(App->Results.empty());
}

struct OkCase {
    const char* typed;   // into the line; null: Chdir to the first subdirectory in the tree
    const char* result;  // the current directory afterwards, relative to the test's
};

struct ChDirOkTest : ChDirDialogTest, ::testing::WithParamInterface<OkCase> {};

TEST_P(ChDirOkTest, OKChangesTheCurrentDirectory) {
    Run();
    if (GetParam().typed) {
        Retype(GetParam().typed);
        Key(kbEnter);
    } else {
        Key(kbTab);
        Key(kbDown);
        Key(kbEnter);   // Chdir
        Key(kbAltK);
    }
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(GetCurDir(), Dir + GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Targets, ChDirOkTest,
                         ::testing::Values(OkCase{"../d", "/d"}, OkCase{"c/", "/a/c"}, OkCase{"", "/a"},
                                           OkCase{nullptr, "/a/b"}));

TEST_F(ChDirDialogTest, OKOnADirectoryThatCannotBeEnteredSaysSoAndStays) {
    Run();
    Retype(Dir + "/nowhere");
    Key(kbEnter);
    EXPECT_TRUE(r.Driver.Contains("Invalid directory."));
    Key(kbEnter);
    EXPECT_TRUE(App->Results.empty());
    EXPECT_EQ(GetCurDir(), Dir + "/a");
    Key(kbEsc);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(GetCurDir(), Dir + "/a");
}

TEST_F(ChDirDialogTest, ADirectoryLongerThanTheLineIsStillTheOneOKEnters) {
    std::string deep = Dir + "/d";
    for (int i = 0; i < 10; ++i) deep += "/" + std::string(30, char('k' + i));
    fs::create_directories(deep);
    ChDir(deep);
    Run();
    EXPECT_EQ(Dlg->CurDir, deep);
    EXPECT_LT(Dlg->DirInput->Data.size(), deep.size());
    ChDir(Dir);
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(GetCurDir(), deep);
}

TEST_F(ChDirDialogTest, TheOptionsLeaveOutTheListingOrAddHelp) {
    Run(cdNoLoadDir | cdHelpButton);
    EXPECT_EQ(Dlg->DirList->Count(), 0);
    EXPECT_TRUE(Dlg->DirInput->Data.empty());
    EXPECT_TRUE(r.Driver.Contains("Help"));
    Do([this] { Dlg->SetUpDialog(); });
    EXPECT_EQ(Dlg->CurDir, Dir + "/a");
    EXPECT_EQ(Tree().size(), size_t(Depth("a") + 3));
}

}  // namespace

TEST_F(ChDirDialogTest, ADirectoryWithRussianLettersIsShownAndEntered) {
    fs::create_directories(Dir + "/a/каталог");
    Run();
    Retype(Cp866(u8"каталог"));
    Key(kbAltC);
    EXPECT_EQ(Dlg->CurDir, Dir + "/a/каталог");
    EXPECT_EQ(Dlg->DirInput->Data, Cp866(Dir + "/a/каталог"));
    EXPECT_TRUE(r.Driver.Contains("каталог")) << r.Driver.Text();
    // Untouched, the line still means that directory: OK enters it.
    Key(kbAltN);
    Key(kbEnter);
    EXPECT_EQ(GetCurDir(), Dir + "/a/каталог");
}
