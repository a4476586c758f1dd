#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/FormFiles.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"
#include "tests/mold/FormBytes.h"

namespace fs = std::filesystem;

namespace {

TForm* NewForm(const std::string& title, int16_t number) {
    auto* f = new TForm(TRect(5, 3, 45, 13), title, number);
    auto* field = new TFieldByte(TRect(12, 2, 20, 3));
    f->Insert(field);
    f->Insert(new TLabel(TRect(2, 2, 11, 3), "~A~mount", field));
    return f;
}

std::vector<uint8_t> FileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// n bytes of a fixed pseudo-random sequence.
Bytes RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (uint8_t& c : b) c = uint8_t(gen());
    return b;
}

class FormFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Short, so that the messages that name a file show it on one line.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() /
              ("ff-" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::string>{}(test) % 100000));
        fs::create_directories(dir);
    }
    void TearDown() override {
        R.Shutdown();
        fs::remove_all(dir);
    }
    void Start() { R.StartApp<TDesignerApp>(); }
    // The designer with the form "Order" (number 7) on its desktop.
    void StartWithAForm() {
        Start();
        RegisterForms();
        R.Do([&] {
            DeskTop->Insert(NewForm("Order", 7));
            TDesignerApp::EnableFormCommands();
        });
    }
    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    // Types a full file name into the file dialog that is open and takes it.
    void Choose(const fs::path& p) {
        R.Driver.Keys(p.string());
        R.Driver.Key(kbEnter);
        R.Settle();
    }
    // The program thread opens files as a user they don't belong to, so that a file
    // nobody may read is refused also when the tests run as root.
    void ReadAsAnotherUser(bool on) {
        if (::geteuid() == 0) R.Do([on] { ::setfsuid(on ? 65534 : 0); });
    }
    int Forms() {
        int n = 0;
        for (int i = 0; i < DeskTop->Count(); ++i) n += dynamic_cast<TForm*>(DeskTop->At(i)) != nullptr;
        return n;
    }
    // Writes a library holding these forms and one static text under "Note".
    void WriteLibrary(const fs::path& p, std::vector<TForm*> forms) {
        TResourceFile lib(std::make_unique<TBufStream>(p.string(), stCreate, 1024));
        for (TForm* f : forms) {
            lib.Put(f, f->Title);
            delete f;
        }
        TStaticText note(TRect(0, 0, 10, 1), "note");
        lib.Put(&note, "Note");
        lib.Flush();
        ASSERT_TRUE(lib.Stream().Ok());
    }
    fs::path dir;
    THeadlessRunner R{80, 25};
};

}  // namespace

TEST_F(FormFiles, FormFileRoundTripsAndOldPalettesGetTheirLastEntry) {
    RegisterDesignerTypes();
    std::unique_ptr<TForm> f(NewForm("Order", 3));
    fs::path p = dir / "ORDER.TFM";
    ASSERT_TRUE(WriteFormFile(p.string(), *f));
    auto back = ReadFormFile(p.string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, "Order");
    EXPECT_EQ(back->Number, 3);
    EXPECT_EQ(back->Count(), f->Count());
    // Written again, the same bytes.
    fs::path p2 = dir / "AGAIN.TFM";
    ASSERT_TRUE(WriteFormFile(p2.string(), *back));
    EXPECT_EQ(FileBytes(p), FileBytes(p2));

    back->FormPalette.Len = 31;
    FixFormPalette(*back);
    EXPECT_EQ(back->FormPalette.Len, 32);
    EXPECT_EQ(uint8_t(back->FormPalette.Data[31]), 0x3F);
    // A damaged file gives no form.
    std::vector<uint8_t> bytes = FileBytes(p);
    bytes.resize(bytes.size() / 2);
    std::ofstream(dir / "CUT.TFM", std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), long(bytes.size()));
    EXPECT_EQ(ReadFormFile((dir / "CUT.TFM").string()), nullptr);
}

TEST_F(FormFiles, F3LoadsAFormWithoutItsCloseBox) {
    Start();
    {
        RegisterForms();
        std::unique_ptr<TForm> f(NewForm("Order", 3));
        ASSERT_TRUE(WriteFormFile((dir / "ORDER.TFM").string(), *f));
    }
    R.Driver.Key(kbF3);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Load from file"));
    Choose(dir / "ORDER.TFM");
    ASSERT_EQ(Forms(), 1);
    auto* form = dynamic_cast<TForm*>(DeskTop->Current);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Flags & wfClose, 0);
    EXPECT_TRUE(TView::CommandEnabled(112));
    EXPECT_TRUE(R.Driver.Contains(" Order "));
    // Esc in the form asks before erasing it.
    R.Driver.Key(kbEsc);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Current Form Will Be Erased !"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(Forms(), 0);
    EXPECT_FALSE(TView::CommandEnabled(112));
}

// A file that can't be read says which and why, apart: not found, permission denied,
// damaged; nothing is loaded. A file of zeros long enough to hold a form would read as
// a form of no size and no colours; random bytes, text and a form cut short are damaged.
TEST_F(FormFiles, AFormFileThatCantBeReadSaysWhy) {
    RegisterDesignerTypes();
    {
        std::unique_ptr<TForm> f(NewForm("Order", 3));
        ASSERT_TRUE(WriteFormFile((dir / "WHOLE.TFM").string(), *f));
    }
    Bytes whole = FileBytes(dir / "WHOLE.TFM");
    WriteFile(dir / "CUT.TFM", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
    WriteFile(dir / "ZEROS.TFM", Bytes(4096, 0));
    WriteFile(dir / "RANDOM.TFM", RandomBytes(4096, 11));
    std::ofstream(dir / "TEXT.TFM") << "not a form at all";
    WriteFile(dir / "LOCKED.TFM", whole);
    fs::permissions(dir / "LOCKED.TFM", fs::perms::none);
    // A form of no size (the file of zeros, but for its palette).
    Bytes flat = whole;
    for (int i = 4; i < 8; ++i) flat[size_t(i)] = 0;
    WriteFile(dir / "FLAT.TFM", flat);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"MISSING.TFM", "File not found."},       {"LOCKED.TFM", "Permission denied."},
                 {"ZEROS.TFM", "The file is damaged."},    {"RANDOM.TFM", "The file is damaged."},
                 {"TEXT.TFM", "The file is damaged."},     {"CUT.TFM", "The file is damaged."},
                 {"FLAT.TFM", "The file is damaged."}};
    Start();
    ReadAsAnotherUser(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Key(kbF3);
        Choose(dir / c.name);
        EXPECT_TRUE(R.Driver.Contains("Error opening file")) << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains((dir / c.name).string()));
        EXPECT_TRUE(R.Driver.Contains(c.why)) << R.Driver.Text();
        Key(kbEnter);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Forms(), 0);
    }
    ReadAsAnotherUser(false);
    Key(kbF3);
    Choose(dir / "WHOLE.TFM");
    EXPECT_EQ(Forms(), 1);
}

TEST_F(FormFiles, LibraryReadsOneByNameOrAllForms) {
    Start();
    RegisterForms();
    WriteLibrary(dir / "LIB.TFL", {NewForm("Alpha", 1), NewForm("Beta", 2)});
    R.Driver.Key(kbCtrlF3);
    R.Settle();
    Choose(dir / "LIB.TFL");
    // The names in index order, the first focused and copied into the name line.
    EXPECT_TRUE(R.Driver.Contains("Resource List"));
    EXPECT_TRUE(R.Driver.Contains("Alpha"));
    EXPECT_TRUE(R.Driver.Contains("Note"));
    R.Driver.Key(kbDown);   // Beta
    R.Driver.Key(kbEnter);  // Read, the default button
    R.Settle();
    ASSERT_EQ(Forms(), 1);
    EXPECT_EQ(dynamic_cast<TForm*>(DeskTop->Current)->Title, "Beta");

    R.Driver.Key(kbCtrlF3);
    R.Settle();
    Choose(dir / "LIB.TFL");
    R.Driver.Key(kbAltA);
    R.Settle();
    EXPECT_EQ(Forms(), 3);   // Beta again, then Alpha and Beta; the note is skipped
}

TEST_F(FormFiles, LibraryMessagesForMissingNamesAndOtherObjects) {
    Start();
    RegisterForms();
    WriteLibrary(dir / "LIB.TFL", {NewForm("Alpha", 1)});
    struct Case { std::vector<TKeyCode> keys; const char* message; } cases[] = {
        {{kbDown}, "Resource not a TForm !."},
        {{kbAltN, kbCtrlY}, "Resource not found."},
    };
    for (auto& c : cases) {
        R.Driver.Key(kbCtrlF3);
        R.Settle();
        Choose(dir / "LIB.TFL");
        for (TKeyCode k : c.keys) R.Driver.Key(k);
        R.Driver.Key(kbAltR);
        R.Settle();
        EXPECT_TRUE(R.Driver.Contains(c.message)) << c.message << "\n" << R.Driver.Text();
        R.Driver.Key(kbEnter);
        R.Settle();
        EXPECT_EQ(Forms(), 0);
    }
}

TEST_F(FormFiles, SavingAFormFileAndALibrary) {
    Start();
    RegisterForms();
    TForm* form = nullptr;
    R.Do([&] {
        form = NewForm("Order", 7);
        DeskTop->Insert(form);
        TDesignerApp::EnableFormCommands();
    });
    R.Driver.Key(kbF4);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Save to file"));
    Choose(dir / "ORDER.TFM");
    ASSERT_TRUE(fs::exists(dir / "ORDER.TFM"));
    auto back = ReadFormFile((dir / "ORDER.TFM").string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, "Order");
    // Saving again asks before replacing.
    R.Driver.Key(kbF4);
    R.Settle();
    Choose(dir / "ORDER.TFM");
    EXPECT_TRUE(R.Driver.Contains("Replace the existing file?"));
    R.Driver.Key(kbEsc);
    R.Settle();

    // Into a new library under the form's title; then deleted again.
    R.Driver.Key(kbCtrlF4);
    R.Settle();
    Choose(dir / "NEW.TFL");
    EXPECT_TRUE(R.Driver.Contains("Resource Name"));
    R.Driver.Key(kbAltS);
    R.Settle();
    {
        TResourceFile lib(std::make_unique<TBufStream>((dir / "NEW.TFL").string(), stOpenRead, 1024));
        ASSERT_EQ(lib.Count(), 1);
        EXPECT_EQ(lib.KeyAt(0), "Order");
        auto f = lib.Get<TForm>("Order");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Number, 7);
    }
    R.Driver.Key(kbCtrlF4);
    R.Settle();
    Choose(dir / "NEW.TFL");
    // Delete, by its hot letter (the dialog's, not the status line's grow flags): the
    // dialog stays.
    R.Driver.Key(kbAltD);
    R.Driver.Key(kbAltP);    // Pack, which writes the library back
    R.Settle();
    TResourceFile lib(std::make_unique<TBufStream>((dir / "NEW.TFL").string(), stOpenRead, 1024));
    EXPECT_EQ(lib.Count(), 0);
    EXPECT_TRUE(lib.Stream().Ok());
}

namespace {

uint32_t LE32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void PutLE(Bytes& b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

// A library whose index the resource file refuses can't be read whole: loading says it
// is damaged, and saving never writes into it but offers another library.
TEST_F(FormFiles, ADamagedLibraryIsReportedAndNeverWrittenInto) {
    RegisterDesignerTypes();
    WriteLibrary(dir / "GOOD.TFL", {NewForm("Alpha", 1), NewForm("Beta", 2)});
    const Bytes good = FileBytes(dir / "GOOD.TFL");
    const size_t index = LE32(good, 8);   // IndexPos: Count, Limit, Delta, then the entries
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {{"a count past the bytes", good}, {"keys out of order", good}, {"IndexPos past the end", good}};
    PutLE(cases[0].bytes, index, 0x7530, 2);
    cases[1].bytes[index + 6 + 8 + 1] = 'Z';   // "Alpha" becomes "Zlpha", before "Beta"
    PutLE(cases[2].bytes, 8, uint32_t(good.size() + 100), 4);
    Start();
    R.Do([&] {
        DeskTop->Insert(NewForm("Order", 7));
        TDesignerApp::EnableFormCommands();
    });
    const fs::path lib = dir / "DAMAGED.TFL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(lib, c.bytes);
        Key(kbCtrlF3);
        Choose(lib);
        EXPECT_TRUE(R.Driver.Contains("Can't open")) << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains("DAMAGED.TFL"));
        EXPECT_TRUE(R.Driver.Contains("The file is damaged."));
        Key(kbEnter);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Forms(), 1);

        Key(kbCtrlF4);
        Choose(lib);
        EXPECT_TRUE(R.Driver.Contains("is damaged and is left as it is.")) << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains("Save into another library?"));
        Key(kbAltN);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(FileBytes(lib), c.bytes);
    }
    // Yes asks for another library, which gets the form.
    Key(kbCtrlF4);
    Choose(lib);
    Key(kbAltY);
    EXPECT_TRUE(R.Driver.Contains("Save to Lib")) << R.Driver.Text();
    Choose(dir / "OTHER.TFL");
    Key(kbAltS);
    EXPECT_EQ(FileBytes(lib), cases[2].bytes);
    TResourceFile other(std::make_unique<TBufStream>((dir / "OTHER.TFL").string(), stOpenRead, 1024));
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.KeyAt(0), "Order");
}

// A library of which some entries are damaged lists the others after saying so; a
// damaged form in it is named when read and counted when all are loaded.
TEST_F(FormFiles, ALibraryWithDamagedEntriesSaysSoAndLoadsTheRest) {
    RegisterDesignerTypes();
    WriteLibrary(dir / "LIB.TFL", {NewForm("Alpha", 1), NewForm("Beta", 2), NewForm("Gamma", 3)});
    Bytes b = FileBytes(dir / "LIB.TFL");
    const size_t index = LE32(b, 8);
    // The entries in key order: Alpha, Beta, Gamma, Note. Beta's lies past the end;
    // Alpha's form has no size.
    size_t at = index + 6;
    std::vector<size_t> entries;
    for (int i = 0; i < 4; ++i) {
        entries.push_back(at);
        at += 8 + 1 + b[at + 8];
    }
    PutLE(b, entries[1], uint32_t(b.size() + 10), 4);
    const size_t alpha = LE32(b, entries[0]);
    PutLE(b, alpha + 2 + 4, 0, 4);   // after its type number and origin
    WriteFile(dir / "LIB.TFL", b);
    Start();
    Key(kbCtrlF3);
    Choose(dir / "LIB.TFL");
    EXPECT_TRUE(R.Driver.Contains("LIB.TFL")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("is damaged: only the forms"));
    EXPECT_TRUE(R.Driver.Contains("that can be read are listed."));
    Key(kbEnter);
    EXPECT_TRUE(R.Driver.Contains("Alpha")) << R.Driver.Text();
    EXPECT_FALSE(R.Driver.Contains("Beta"));
    EXPECT_TRUE(R.Driver.Contains("Gamma"));
    R.Driver.Key(kbAltR);   // Alpha, the first
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("The form Alpha of")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("is damaged."));
    Key(kbEnter);
    EXPECT_EQ(Forms(), 0);

    Key(kbCtrlF3);
    Choose(dir / "LIB.TFL");
    R.Driver.Key(kbEnter);
    Key(kbAltA);
    EXPECT_TRUE(R.Driver.Contains("1 form of")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("is damaged and not loaded."));
    Key(kbEnter);
    EXPECT_EQ(Forms(), 1);   // Gamma; the note is no form
}

// A file that is no library is never written into: saving a library under its name
// asks first, and replaces it whole (a second link to the old file keeps it as it was).
// Loading it as a library says what it is.
TEST_F(FormFiles, SavingALibraryOverAnotherFileAsksAndReplacesItWhole) {
    Start();
    RegisterForms();
    R.Do([&] {
        DeskTop->Insert(NewForm("Order", 7));
        TDesignerApp::EnableFormCommands();
    });
    const fs::path notes = dir / "NOTES.TFL";
    const std::string text(2000, 'n');
    std::ofstream(notes) << text;
    fs::create_hard_link(notes, dir / "NOTES.KEEP");

    Key(kbCtrlF3);
    Choose(notes);
    EXPECT_TRUE(R.Driver.Contains("It is not a form library.")) << R.Driver.Text();
    Key(kbEnter);

    Key(kbCtrlF4);
    Choose(notes);
    EXPECT_TRUE(R.Driver.Contains("is not a form library.")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("Replace it?"));
    R.Driver.Key(kbAltN);   // another name, then none
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Save to Lib")) << R.Driver.Text();
    Key(kbEsc);
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(fs::file_size(notes), text.size());

    Key(kbCtrlF4);
    Choose(notes);
    Key(kbAltY);
    EXPECT_TRUE(R.Driver.Contains("Resource Name")) << R.Driver.Text();
    Key(kbAltS);
    {
        TResourceFile lib(std::make_unique<TBufStream>(notes.string(), stOpenRead, 1024));
        ASSERT_TRUE(lib.Found());
        ASSERT_EQ(lib.Count(), 1);
        EXPECT_EQ(lib.KeyAt(0), "Order");
        EXPECT_NE(lib.Get<TForm>("Order"), nullptr);
    }
    const Bytes saved = FileBytes(notes);
    // Nothing of the old text is left after the library.
    EXPECT_LT(saved.size(), text.size());
    EXPECT_EQ(std::search(saved.begin(), saved.end(), text.begin(), text.begin() + 16), saved.end());
    EXPECT_EQ(fs::file_size(dir / "NOTES.KEEP"), text.size());
}

// Russian letters typed for a name are the file system's UTF-8 letters: the form is
// saved under them and found by them again.
TEST_F(FormFiles, NamesTypedWithRussianLettersAreTheFilesOnDisk) {
    StartWithAForm();
    R.Driver.Key(kbF4);
    R.Settle();
    R.Driver.Keys(dir.string() + "/" + Cp866(u8"тест.TFM"));
    R.Driver.Key(kbEnter);
    R.Settle();
    ASSERT_TRUE(fs::exists(dir / "тест.TFM")) << R.Driver.Text();
    R.Driver.Key(kbF3);
    R.Settle();
    R.Driver.Keys(dir.string() + "/" + Cp866(u8"тест"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(Forms(), 2) << R.Driver.Text();
}

// What can't be read or replaced is reported, and nothing waits or is destroyed: a
// named pipe, a read-only file; a save through a link writes the file it names.
TEST_F(FormFiles, PipesReadOnlyFilesAndLinksAreHandledSafely) {
    StartWithAForm();
    ASSERT_EQ(::mkfifo((dir / "PIPE.TFM").c_str(), 0644), 0);
    R.Driver.Key(kbF3);
    R.Settle();
    Choose(dir / "PIPE.TFM");
    EXPECT_TRUE(R.Driver.Contains("Error opening file")) << R.Driver.Text();
    R.Driver.Key(kbEnter);
    R.Settle();

    std::ofstream(dir / "LOCKED.TFM") << "keep";
    fs::permissions(dir / "LOCKED.TFM", fs::perms::owner_read | fs::perms::group_read);
    R.Driver.Key(kbF4);
    R.Settle();
    Choose(dir / "LOCKED.TFM");
    R.Driver.Key(kbEnter);   // yes, replace it
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Error writing file")) << R.Driver.Text();
    EXPECT_EQ(FileBytes(dir / "LOCKED.TFM"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    R.Driver.Key(kbEnter);
    R.Settle();

    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "FORM.TFM") << "old";
    fs::create_symlink("real/FORM.TFM", dir / "LINK.TFM");
    R.Driver.Key(kbF4);
    R.Settle();
    Choose(dir / "LINK.TFM");
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(fs::is_symlink(dir / "LINK.TFM"));
    auto back = ReadFormFile((dir / "real" / "FORM.TFM").string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, "Order");
}

// A form file made by hand as another program of the library would write it: a
// cluster whose item collection has its own limit and growth step, date and time
// fields stored without the overwrite bit, a string field with text and a selection,
// a label and a button. Loaded and saved unchanged, it keeps every byte.
TEST_F(FormFiles, ALoadedFormSavedUnchangedKeepsItsBytes) {
    Fixture f;
    f.View(10, 4, 60, 14, 0, 0, 0x1F, 0x20, 0, 0x0009, 0x0043, 0xFFFF);
    f.U16(7);
    // radio buttons: Value 1, Sel 1, three items, limit 5, delta 7
    f.U16(14).View(2, 8, 20, 3, 2, 1, 0, 0xF3, 33, 0x0001, 0x0035, 0x0111);
    f.U16(1).U16(1).U16(3).U16(5).U16(7).Str("~R~ed").Str("~G~reen").Str("~B~lue");
    // a button
    f.U16(12).View(40, 2, 10, 2, 0, 0, 0, 0xF3, 4, 0x0001, 0x0007, 0x0311);
    f.Str("~O~k").U16(10).U8(1).U8(1);
    // a time field without the overwrite bit, picture "hh:mm"
    f.U16(1016).View(12, 6, 7, 1, 1, 0, 0, 0xF1, 0, 0x0001, 0x0005, 0x0111);
    f.Line(5, 0, 0, 0, 0, "10:30").U8('T').Raw(CharSetBytes("0123456789"));
    f.Str("hh:mm").Raw(Bytes(15, 0));
    // a date field without the overwrite bit
    f.U16(1012).View(12, 4, 10, 1, 1, 0, 0, 0xF1, 0, 0x0001, 0x0005, 0x0111);
    f.Line(8, 0, 0, 0, 0, "03.02.91").U8('D').Raw(CharSetBytes("0123456789"));
    f.Str("dd.mm.yy").Raw(Bytes(12, 0));
    // a label naming the string field
    f.U16(18).View(2, 2, 8, 1, 0, 0, 0, 0xF1, 0, 0x0001, 0x0030, 0x0311);
    f.Str("~N~ame").U16(2);
    // a string field with its text selected
    f.U16(1001).View(12, 2, 12, 1, 1, 0, 0, 0xF3, 0, 0x0001, 0x0005, 0x0111);
    f.Line(10, 0, 0, 0, 4, "Anna").U8('S').Raw(Bytes(32, 0xFF));
    // the frame
    f.U16(2).View(0, 0, 60, 14, 0, 0, 0x0C, 0x20, 0, 0x0001, 0x0000, 0x0311);
    f.U16(0);                                // no current item
    f.U8(0x0B);
    f.U16(10).U16(5).U16(70).U16(20);
    f.U16(3);
    f.U16(0);
    f.U16(7);                                // the frame
    f.Str("Kept");
    f.U8(32).Raw(Bytes{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2F, 0x11, 0x15, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
                       0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F});
    const fs::path in = dir / "KEPT.TFM", out = dir / "AGAIN.TFM";
    {
        std::ofstream o(in, std::ios::binary);
        o.write(reinterpret_cast<const char*>(f.B.data()), std::streamsize(f.B.size()));
    }
    Start();
    R.Driver.Key(kbF3);
    R.Settle();
    Choose(in);
    ASSERT_EQ(Forms(), 1) << R.Driver.Text();
    R.Driver.Key(kbF4);
    R.Settle();
    Choose(out);
    ASSERT_TRUE(fs::exists(out));
    const Bytes again = FileBytes(out);
    ASSERT_EQ(again.size(), f.B.size());
    // Item by item, so that a difference shows where it is.
    for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(int(again[i]), int(f.B[i])) << "byte " << i;
}
