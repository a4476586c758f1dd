#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/textview/FileViewer.h"

namespace {

namespace fs = std::filesystem;

struct FileViewerTest : ::testing::Test {
    fs::path Dir = fs::temp_directory_path() / ("fileviewer_" + std::to_string(::getpid()));
    THeadlessRunner r{80, 25};
    TFileWindow* W = nullptr;

    FileViewerTest() { fs::create_directories(Dir); }
    ~FileViewerTest() override {
        r.Shutdown();
        fs::remove_all(Dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return (Dir / name).string();
    }
    // The window fills the desktop (screen rows 1 to 23); the text starts at (1, 2)
    // and is 78 columns by 21 rows.
    void Open(const std::string& path) {
        r.Start([&](TDriver& d) {
            auto app = MakeProgram(d);
            W = &DeskTop->Insert(std::make_unique<TFileWindow>(path));
            return app;
        });
    }
    std::string Row(int row) { return Cp866(r.Driver.Line(2 + row)).substr(1, 78); }
    void Key(TKeyCode k) {
        r.Driver.Key(k);
        r.Settle();
    }
};

std::string Pad(std::string s) {
    s.resize(78, ' ');
    return s;
}

std::string Numbered(int lines) {
    std::string s;
    for (int i = 1; i <= lines; ++i) {
        s += "line " + std::to_string(i);
        if (i == 3) s += std::string(100, '-') + "END";
        s += "\n";
    }
    return s;
}

}  // namespace

TEST_F(FileViewerTest, ShowsTheLinesUnderTheFileName) {
    std::string path = Write("plain.txt", "first\r\n\tindented\nx\ty\tz\n\nlast");
    Open(path);
    EXPECT_NE(r.Driver.Line(1).find(" " + path + " "), std::string::npos);
    EXPECT_EQ(Row(0), Pad("first"));
    EXPECT_EQ(Row(1), Pad("        indented"));
    EXPECT_EQ(Row(2), Pad("x       y       z"));
    EXPECT_EQ(Row(3), Pad(""));
    EXPECT_EQ(Row(4), Pad("last"));
    EXPECT_EQ(Row(5), Pad(""));
    EXPECT_EQ(W->Viewer->LinesKnown(), 5);
    EXPECT_TRUE(W->Viewer->AtEnd());
    EXPECT_EQ(W->Viewer->Limit, TPoint(17, 5));
    // The blue window's scroller text: application entry 13.
    EXPECT_EQ(r.Driver.Cell(1, 2).Attr, CAppColor[13]);
}

TEST_F(FileViewerTest, ScrollsBothWaysWithTheKeys) {
    Open(Write("long.txt", Numbered(60)));
    struct Step {
        TKeyCode Key;
        TPoint Delta;
        int Row;
        std::string Text;
    };
    const std::vector<Step> steps = {
        {kbDown, {0, 1}, 0, "line 2"},
        {kbPgDn, {0, 21}, 0, "line 22"},
        {kbCtrlPgDn, {0, 39}, 20, "line 60"},
        {kbCtrlPgUp, {0, 0}, 2, "line 3" + std::string(72, '-')},
        {kbRight, {1, 0}, 2, "ine 3" + std::string(73, '-')},
        {kbEnd, {109 - 78, 0}, 2, std::string(75, '-') + "END"},
        {kbHome, {0, 0}, 0, "line 1"},
    };
    for (const Step& s : steps) {
        Key(s.Key);
        EXPECT_EQ(W->Viewer->Delta, s.Delta) << s.Text;
        EXPECT_EQ(Row(s.Row), Pad(s.Text));
    }
}

TEST_F(FileViewerTest, ScrollsWithTheBarsAndTheWheel) {
    Open(Write("long.txt", Numbered(60)));
    r.Driver.Click(79, 22);   // the vertical bar's down arrow
    r.Settle();
    EXPECT_EQ(Row(0), Pad("line 2"));
    r.Driver.Click(77, 23);   // the horizontal bar's right arrow
    r.Settle();
    EXPECT_EQ(W->Viewer->Delta, TPoint(1, 1));
    r.Driver.Wheel(30, 10, mwDown);
    r.Settle();
    EXPECT_EQ(Row(0), Pad("ine 5"));
}

TEST_F(FileViewerTest, AFileThatCannotBeReadIsReportedAndNotShown) {
    ASSERT_EQ(::mkfifo((Dir / "pipe").c_str(), 0644), 0);
    // A pipe without a writer and an endless device would hold the program for ever.
    for (std::string name : {std::string("no-such-file.txt"), Dir.string(), (Dir / "pipe").string(),
                             std::string("/dev/zero")}) {
        THeadlessRunner run{80, 25};
        run.Start([&](TDriver& d) { return MakeProgram(d); });
        int before = DeskTop->Count();
        // Opened as the programs do: checked, then inserted.
        TView* inserted = nullptr;
        bool done = false;
        run.Do([&] {
            inserted = Application->InsertWindow(std::make_unique<TFileWindow>(name));
            done = true;
        });
        // The check before inserting says so in a message box.
        EXPECT_TRUE(run.Driver.Contains("Cannot open file")) << run.Driver.Text();
        EXPECT_TRUE(run.Driver.Contains(name)) << run.Driver.Text();
        EXPECT_TRUE(run.Driver.Contains(" Error "));
        run.Driver.Key(kbEnter);
        run.Settle();
        EXPECT_TRUE(done);
        EXPECT_EQ(inserted, nullptr);
        EXPECT_EQ(DeskTop->Count(), before);
        EXPECT_FALSE(run.Driver.Contains("Cannot open file"));
    }
}

TEST_F(FileViewerTest, AViewerInsertedWithoutTheCheckShowsWhyItIsEmpty) {
    Open((Dir / "missing.txt").string());
    EXPECT_FALSE(W->Viewer->IsValid);
    EXPECT_EQ(Row(0), Pad("Cannot open file " + (Dir / "missing.txt").string()));
    EXPECT_EQ(Row(1), Pad(""));
}

TEST_F(FileViewerTest, ShowsUtf8AndCodePage866Text) {
    const std::string russian = "Привет, мир";
    Open(Write("utf8.txt", russian + "\n" + "snow \xE2\x98\x83\n"));
    EXPECT_EQ(Row(0), Pad(Cp866(russian)));
    // What code page 866 has no byte for shows as '?'.
    EXPECT_EQ(Row(1), Pad("snow ?"));
    EXPECT_EQ(W->Viewer->Line(0), Cp866(u8"Привет, мир"));
    EXPECT_EQ(r.Driver.Line(2).find(russian), 3u);   // after the frame's "║"

    r.Shutdown();
    THeadlessRunner run{80, 25};
    TFileWindow* w = nullptr;
    std::string path = Write("cp866.txt", Cp866(u8"Привет, мир") + "\n");
    run.Start([&](TDriver& d) {
        auto app = MakeProgram(d);
        w = &DeskTop->Insert(std::make_unique<TFileWindow>(path));
        return app;
    });
    EXPECT_EQ(Cp866(run.Driver.Line(2)).substr(1, 11), Cp866(russian));
    EXPECT_EQ(w->Viewer->Line(0), Cp866(u8"Привет, мир"));
}

TEST_F(FileViewerTest, WindowsAreNumberedInTurn) {
    std::string path = Write("a.txt", "a\n");
    r.Start([&](TDriver& d) {
        auto app = MakeProgram(d);
        TFileWindow::NextNumber = 1;
        for (int i = 0; i < 3; ++i) DeskTop->Insert(std::make_unique<TFileWindow>(path));
        return app;
    });
    std::vector<int> numbers;
    for (int i = 0; i < DeskTop->Count(); ++i)
        if (auto* w = dynamic_cast<TFileWindow*>(DeskTop->At(i))) numbers.push_back(w->Number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(static_cast<TFileWindow*>(DeskTop->Last())->Options & ofTileable);
}

// A long file opens reading only what the window shows and a page ahead; the rest is
// read as the view gets there. Every line read through the index is the file's line.
TEST_F(FileViewerTest, ALongFileIsReadAsFarAsTheViewGoes) {
    std::string text;
    const int lines = 200000;
    for (int i = 0; i < lines; ++i) {
        text += "row " + std::to_string(i);
        // A few lines longer than a mark's stretch of bytes, and one with CR LF.
        if (i % 50000 == 7) text += std::string(70000, 'w') + "<";
        text += i == 3 ? "\r\n" : "\n";
    }
    Open(Write("long.txt", text));
    TFileViewer& v = *W->Viewer;
    EXPECT_FALSE(v.AtEnd());
    // One block of the file, not all of it.
    EXPECT_LT(v.LinesKnown(), 10000);
    EXPECT_EQ(Row(3), Pad("row 3"));

    Key(kbPgDn);
    EXPECT_EQ(Row(0), Pad("row 20"));
    EXPECT_FALSE(v.AtEnd());

    // To the end: the whole file is indexed, the last line is at the bottom.
    Key(kbCtrlPgDn);
    EXPECT_TRUE(v.AtEnd());
    EXPECT_EQ(v.LinesKnown(), lines);
    EXPECT_EQ(Row(20), Pad("row " + std::to_string(lines - 1)));
    r.Do([&] {
        for (int64_t i : {0, 3, 1023, 1024, 1025, 50006, 50007, 50008, 123456, 199999}) {
            std::string want = "row " + std::to_string(i);
            if (i % 50000 == 7) want = (want + std::string(70000, 'w')).substr(0, TFileViewer::MaxLineWidth);
            EXPECT_TRUE(v.Line(i) == want) << i << ": " << v.Line(i).substr(0, 20);
        }
        EXPECT_EQ(v.Line(lines), "");
    });
    EXPECT_EQ(v.Limit.X, int(TFileViewer::MaxLineWidth));

    // Back to the top, and to a line past a long one.
    Key(kbCtrlPgUp);
    EXPECT_EQ(Row(0), Pad("row 0"));
    r.Do([&] { W->Viewer->ScrollTo(0, 50007); });
    EXPECT_EQ(W->Viewer->Delta, TPoint(0, 50007));
    EXPECT_EQ(Row(0), Pad("row 50007" + std::string(69, 'w')));
    EXPECT_EQ(Row(1), Pad("row 50008"));
}

TEST_F(FileViewerTest, ALineLongerThanTheWidestIsCut) {
    const std::string huge(TFileViewer::MaxLineWidth + 5000, 'h');
    Open(Write("wide.txt", huge + "\nnext\n"));
    EXPECT_EQ(W->Viewer->Line(0).size(), TFileViewer::MaxLineWidth);
    EXPECT_EQ(W->Viewer->Line(1), "next");
    EXPECT_EQ(W->Viewer->Limit, TPoint(int(TFileViewer::MaxLineWidth), 2));
}
