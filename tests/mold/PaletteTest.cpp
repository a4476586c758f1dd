#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/Palettes.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/host/Memory.h"
#include "platform/menus/StatusLine.h"
#include "platform/stream/MemoryStream.h"

namespace fs = std::filesystem;

namespace {

// A palette string as a file holds it: the length byte and the entries.
std::string Str(size_t n, uint8_t first) {
    std::string s(1, char(n));
    for (size_t i = 0; i < n; ++i) s += char(first + i);
    return s;
}

std::vector<uint8_t> FileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// n bytes of a fixed pseudo-random sequence.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(gen() & 0xFF);
    return s;
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), long(bytes.size()));
}


struct Palettes : ::testing::Test {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;
    fs::path Dir;

    void SetUp() override {
        Dir = fs::temp_directory_path() / ("palettes-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override {
        for (int i = 0; i < 4 && TView::TheTopView; ++i) Key(kbEsc);
        R.Shutdown();
        SetLowMemory(false);
        TProgram::ScreenMode = smCO80;
        TProgram::AppPalette = apColor;
        fs::remove_all(Dir);
    }
    void Start() { App = R.StartApp<TDesignerApp>(); }
    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    // Types a full file name into the file dialog that is open and takes it.
    void Choose(const fs::path& p) {
        R.Driver.Keys(p.string());
        Key(kbEnter);
    }
    TAppPalette& Pal(int k) { return R.Program->Palettes[k]; }
    std::array<TAppPalette, 3> AllPalettes() { return {Pal(0), Pal(1), Pal(2)}; }
    // The text inside a window's side borders on rows y0 to y1, each row trimmed.
    std::string BoxText(int y0, int y1) {
        std::string out;
        for (int y = y0; y <= y1; ++y) {
            std::string line = R.Driver.Line(y);
            size_t a = line.find("\u2551"), b = line.rfind("\u2551");
            if (a == std::string::npos || b <= a) continue;
            std::string inner = line.substr(a + 3, b - a - 3);
            size_t from = inner.find_first_not_of(' '), to = inner.find_last_not_of(' ');
            if (from != std::string::npos) out += inner.substr(from, to - from + 1);
        }
        return out;
    }
    // The program thread opens files as a user they don't belong to, so that a file
    // nobody may read is refused also when the tests run as root.
    void ReadAsAnotherUser(bool on) {
        if (::geteuid() == 0) R.Do([on] { ::setfsuid(on ? 65534 : 0); });
    }
    TForm* AddForm(const char* title, TRect bounds) {
        TForm* f = nullptr;
        R.Do([&] {
            f = new TForm(bounds, title, 1);
            f->Insert(new TStaticText(TRect(2, 2, 12, 3), "Sample"));
            DeskTop->Insert(f);
            TDesignerApp::EnableFormCommands();
        });
        return f;
    }
};

// ---------------------------------------------------------------- palette files

TEST(PaletteFile, StringsReplaceTheEntriesTheyHoldAndBadFilesChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        size_t lengths[3];
    } cases[] = {
        {"63 colour entries", Str(63, 0x01) + Str(5, 0x40) + Str(7, 0x50), true, {63, 5, 7}},
        {"whole palettes", Str(255, 0x00) + Str(255, 0x10) + Str(255, 0x20), true, {255, 255, 255}},
        {"whole palettes, then more bytes", Str(255, 0x00) + Str(255, 0x10) + Str(255, 0x20) + "tail", false, {}},
        {"an empty file", "", false, {}},
        {"two strings", Str(63, 0x01) + Str(5, 0x40), false, {}},
        {"the third string cut short", Str(63, 0x01) + Str(5, 0x40) + Str(7, 0x50).substr(0, 4), false, {}},
        {"a length byte alone", std::string(1, '\x10'), false, {}},
        {"an empty second string", Str(63, 0x01) + Str(0, 0) + Str(7, 0x50), false, {}},
        {"an empty first string", Str(0, 0) + Str(5, 0x40) + Str(7, 0x50), false, {}},
    };
    const fs::path p = fs::temp_directory_path() / ("palette-file-" + std::to_string(::getpid()) + ".TFP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAppPalette pals[3];
        for (int k = 0; k < 3; ++k) {
            pals[k].fill(uint8_t(0xA0 + k));
            pals[k][0] = 255;
        }
        WriteBytes(p, c.bytes);
        EXPECT_EQ(LoadPaletteFile(p.string(), pals), c.ok);
        size_t at = 0;
        for (int k = 0; k < 3; ++k) {
            const size_t n = c.ok ? c.lengths[k] : 0;
            ++at;   // the length byte
            EXPECT_EQ(pals[k][0], 255);
            for (size_t i = 1; i <= 255; ++i) {
                uint8_t want = i <= n ? uint8_t(c.bytes[at + i - 1]) : uint8_t(0xA0 + k);
                ASSERT_EQ(pals[k][i], want) << "palette " << k << " entry " << i;
            }
            at += n;
        }
    }
    fs::remove(p);
    TAppPalette pals[3] = {};
    EXPECT_FALSE(LoadPaletteFile("/nonexistent/dir/X.TFP", pals));
}

TEST(PaletteFile, ReadingStopsAfterTheThirdString) {
    TMemoryStream s;
    std::string bytes = Str(3, 1) + Str(2, 9) + Str(1, 7) + "more";
    s.Write(bytes.data(), bytes.size());
    s.Seek(0);
    std::array<std::string, 3> strings;
    ASSERT_TRUE(ReadPaletteStrings(s, strings));
    EXPECT_EQ(strings, (std::array<std::string, 3>{"\x01\x02\x03", "\x09\x0A", "\x07"}));
    EXPECT_EQ(s.GetPos(), 9);
}

TEST_F(Palettes, LoadingA63EntryFileKeepsTheHelpColoursAndTheTranslations) {
    Start();
    const auto before = AllPalettes();
    std::string colour = Str(63, 0x01);
    colour[1] = '\x4E';   // entry 1, the desktop's colour
    WriteBytes(Dir / "NEW.TFP", colour + Str(2, 0x70) + Str(1, 0x0F));
    Command(cmLoadPalette);
    EXPECT_TRUE(R.Driver.Contains("Load palette"));
    EXPECT_TRUE(R.Driver.Contains("Load palette from"));
    ASSERT_NE(TView::TheTopView, nullptr);
    EXPECT_EQ(TView::TheTopView->HelpCtx, 130);
    Choose(Dir / "NEW.TFP");
    EXPECT_TRUE(R.Driver.Contains("DeskTop Palette Loaded ...")) << R.Driver.Text();
    // The screen is drawn again in the new colours at once.
    EXPECT_EQ(R.Driver.Cell(0, 5).Attr, 0x4E);
    for (size_t i = 1; i <= 63; ++i) EXPECT_EQ(Pal(0)[i], uint8_t(colour[i])) << i;
    for (size_t i = 64; i <= 255; ++i) ASSERT_EQ(Pal(0)[i], before[0][i]) << i;
    EXPECT_EQ(Pal(1)[1], 0x70);
    EXPECT_EQ(Pal(1)[2], 0x71);
    for (size_t i = 3; i <= 255; ++i) ASSERT_EQ(Pal(1)[i], before[1][i]) << i;
    EXPECT_EQ(Pal(2)[1], 0x0F);
    EXPECT_EQ(Pal(2)[0], 255);
    Key(kbEnter);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

// Files that can't be read say why under their name: not found, permission denied,
// damaged (cut short, an empty string, random bytes), and nothing changes.
TEST_F(Palettes, AFileThatCantBeReadIsReportedAndChangesNothing) {
    Start();
    WriteBytes(Dir / "SHORT.TFP", Str(63, 0x01) + Str(5, 0x40));
    WriteBytes(Dir / "EMPTY.TFP", Str(0, 0) + Str(5, 0x40) + Str(5, 0x40));
    WriteBytes(Dir / "RANDOM.TFP", RandomBytes(1024, 7));
    WriteBytes(Dir / "LOCKED.TFP", Str(3, 0x01) + Str(3, 0x01) + Str(3, 0x01));
    fs::permissions(Dir / "LOCKED.TFP", fs::perms::none);
    const auto before = AllPalettes();
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"MISSING.TFP", "File not found."},
                 {"LOCKED.TFP", "Permission denied."},
                 {"SHORT.TFP", "The file is damaged."},
                 {"EMPTY.TFP", "The file is damaged."},
                 {"RANDOM.TFP", "The file is damaged."}};
    ReadAsAnotherUser(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(cmLoadPalette);
        Choose(Dir / c.name);
        TPoint at = R.Driver.Find("Error opening file");
        ASSERT_GE(at.X, 0) << R.Driver.Text();
        // The full name from the line below on, centred, and why under it.
        EXPECT_EQ(BoxText(at.Y + 1, at.Y + 3), (Dir / c.name).string() + c.why);
        EXPECT_TRUE(R.Driver.Contains("Cancel"));
        EXPECT_FALSE(R.Driver.Contains("OK"));
        Key(kbEsc);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(AllPalettes(), before);
        EXPECT_FALSE(R.Driver.Contains("DeskTop Palette Loaded"));
    }
    ReadAsAnotherUser(false);
    // Cancel in the file dialog reads nothing.
    Command(cmLoadPalette);
    Key(kbEsc);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(Palettes, SavedPalettesLoadBackAsTheyWere) {
    Start();
    R.Do([&] {
        for (int k = 0; k < 3; ++k) Pal(k)[70] = uint8_t(0x11 * (k + 1));
    });
    const auto saved = AllPalettes();
    Command(cmSavePalette);
    EXPECT_TRUE(R.Driver.Contains("Save palette to"));
    EXPECT_EQ(TView::TheTopView->HelpCtx, 132);
    Choose(Dir / "MINE.TFP");
    ASSERT_EQ(TView::TheTopView, nullptr) << R.Driver.Text();
    std::vector<uint8_t> bytes = FileBytes(Dir / "MINE.TFP");
    ASSERT_EQ(bytes.size(), 3u * 256u);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(std::equal(saved[size_t(k)].begin(), saved[size_t(k)].end(), bytes.begin() + 256 * k)) << k;

    // Saving over it asks first; No leaves the file.
    R.Do([&] { Pal(0)[70] = 0x5A; });
    Command(cmSavePalette);
    Choose(Dir / "MINE.TFP");
    EXPECT_TRUE(R.Driver.Contains("Replace the existing file?"));
    Key(kbAltN);
    EXPECT_EQ(FileBytes(Dir / "MINE.TFP"), bytes);

    Command(cmLoadPalette);
    Choose(Dir / "MINE.TFP");
    Key(kbEnter);
    EXPECT_EQ(AllPalettes(), saved);
}

TEST_F(Palettes, LowMemoryRefusesThePaletteDialogs) {
    Start();
    AddForm("A", TRect(42, 1, 78, 12));
    for (uint16_t c : {cmFormColor, cmDesktopColor, cmLoadPalette, cmSavePalette}) {
        SCOPED_TRACE(c);
        R.Do([] { SetLowMemory(true); });
        Command(c);
        EXPECT_TRUE(R.Driver.Contains("Low Memory !"));
        Key(kbEsc);
        EXPECT_EQ(TView::TheTopView, nullptr);
        R.Do([] { SetLowMemory(false); });
    }
}

// ---------------------------------------------------------------- screen modes

TEST(ScreenMode, CommandsMakeTheNewMode) {
    struct Case {
        uint16_t command, from, to;
    } cases[] = {
        {cmScreenBW80, smCO80, smBW80},
        {cmScreenBW80, smCO80 | smFont8x8, smBW80 | smFont8x8},
        {cmScreenCO80, smBW80, smCO80},
        {cmScreenCO80, smBW80 | smFont8x8, smCO80 | smFont8x8},
        {cmScreenFont8x8, smCO80, smCO80 | smFont8x8},
        {cmScreenFont8x8, smCO80 | smFont8x8, smCO80},
        {cmScreenFont8x8, smBW80, smBW80 | smFont8x8},
        {cmScreenFont8x8, smBW80 | smFont8x8, smBW80},
    };
    for (const Case& c : cases) EXPECT_EQ(NewScreenMode(c.command, c.from), c.to) << c.command << " " << c.from;
}

TEST_F(Palettes, ScreenModesSelectThePalettesAndTheRows) {
    Start();
    auto desktopAttr = [&] { return R.Driver.Cell(0, 5).Attr; };
    EXPECT_EQ(desktopAttr(), Pal(apColor)[1]);
    Command(cmScreenBW80);
    EXPECT_EQ(TProgram::ScreenMode, smBW80);
    EXPECT_EQ(TProgram::AppPalette, apBlackWhite);
    EXPECT_EQ(desktopAttr(), Pal(apBlackWhite)[1]);
    ASSERT_NE(Pal(apBlackWhite)[1], Pal(apColor)[1]);

    Command(cmScreenFont8x8);
    EXPECT_EQ(TProgram::ScreenMode, smBW80 | smFont8x8);
    EXPECT_EQ(R.Driver.Size().Y, 50);
    EXPECT_NE(R.Driver.Line(49).find("F1"), std::string::npos);   // the status line moved down
    Command(cmScreenCO80);   // the font stays
    EXPECT_EQ(TProgram::ScreenMode, smCO80 | smFont8x8);
    EXPECT_EQ(R.Driver.Size().Y, 50);
    EXPECT_EQ(desktopAttr(), Pal(apColor)[1]);
    Command(cmScreenFont8x8);
    EXPECT_EQ(TProgram::ScreenMode, smCO80);
    EXPECT_EQ(R.Driver.Size().Y, 25);
    EXPECT_NE(R.Driver.Line(24).find("F1"), std::string::npos);
}

TEST_F(Palettes, AMonochromeScreenKeepsItsMode) {
    TProgram::ScreenMode = smMono;
    TProgram::AppPalette = apMonochrome;
    Start();
    for (uint16_t c : {cmScreenBW80, cmScreenCO80, cmScreenFont8x8}) {
        EXPECT_FALSE(TView::CommandEnabled(c));
        Command(c);
        EXPECT_EQ(TProgram::ScreenMode, smMono);
        EXPECT_EQ(TProgram::AppPalette, apMonochrome);
    }
}

// ---------------------------------------------------------------- the background

TEST_F(Palettes, BackgroundCharacterDialog) {
    Start();
    const uint8_t pattern = DeskTop->Background->Pattern;
    ASSERT_EQ(pattern, 0xB0);
    struct Case {
        std::vector<TKeyCode> keys;
        uint8_t want;
    } cases[] = {
        {{'x', kbEnter}, 'x'},
        {{'y', kbEsc}, 'x'},                      // cancelled
        {{kbDel, kbEnter}, 'x'},                  // emptied: no character
        {{0x84, kbAltO}, 0x84},                   // Д, and Ok by its letter
        {{kbRight, kbBack, ' ', kbEnter}, ' '},
    };
    for (const Case& c : cases) {
        Command(cmBackgroundChar);
        auto* d = dynamic_cast<TDialog*>(TView::TheTopView);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetBounds(), TRect(30, 0, 62, 6));
        EXPECT_EQ(d->HelpCtx, 152);
        EXPECT_EQ(d->Title, "");
        EXPECT_TRUE(R.Driver.Contains("DeskTop BackGround Char"));
        // The field shows the pattern and has the focus.
        TPoint label = R.Driver.Find("DeskTop BackGround Char");
        EXPECT_EQ(R.Driver.Cell(label.X + 25, label.Y).Ch, DeskTop->Background->Pattern);
        for (TKeyCode k : c.keys) R.Driver.Key(k);
        R.Settle();
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(DeskTop->Background->Pattern, c.want);
        EXPECT_EQ(R.Driver.Cell(0, 5).Ch, c.want);
    }
}

// ---------------------------------------------------------------- form palettes

TEST_F(Palettes, CopyOnOneFormPasteOnAnotherRestoreTheStandard) {
    Start();
    EXPECT_EQ(App->Designer.FormColorClipboard, CForm.view());
    TForm* a = AddForm("A", TRect(0, 1, 38, 12));
    TForm* b = AddForm("B", TRect(40, 1, 78, 12));
    R.Do([&] {
        a->FormPalette.Data[5] = char(0xFF);   // A's static text in entry 255
        a->Select();
    });
    Command(cmCopyFormColor);
    EXPECT_EQ(App->Designer.FormColorClipboard, a->FormPalette.view());
    R.Do([&] { b->Select(); });
    const uint8_t plain = R.Driver.Cell(42, 4).Attr;
    EXPECT_EQ(plain, Pal(0)[0x25]);
    Command(cmPasteFormColor);
    EXPECT_EQ(b->FormPalette, a->FormPalette.view());
    EXPECT_EQ(R.Driver.Cell(42, 4).Attr, Pal(0)[255]);
    Command(cmRestoreFormColor);
    EXPECT_EQ(b->FormPalette, CForm.view());
    EXPECT_EQ(R.Driver.Cell(42, 4).Attr, plain);
    EXPECT_NE(a->FormPalette, CForm.view());
}

TEST_F(Palettes, FormPaletteCommandsLeaveTheCoordinatesWindowAlone) {
    Start();
    Command(cmCoordsWindow);
    auto* coords = dynamic_cast<TCoordsWindow*>(DeskTop->Current);
    ASSERT_NE(coords, nullptr);
    PString<32> odd;
    odd.Len = 32;
    for (int i = 0; i < 32; ++i) odd.Data[i] = char(0x90 + i);
    R.Do([&] { App->Designer.FormColorClipboard = odd; });
    for (uint16_t c : {cmCopyFormColor, cmPasteFormColor, cmRestoreFormColor}) {
        Command(c);
        EXPECT_EQ(App->Designer.FormColorClipboard, odd.view()) << c;
        EXPECT_EQ(coords->FormPalette, CForm.view()) << c;
    }
}

}  // namespace
