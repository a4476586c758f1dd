// Generate source (Alt+G), Generate record (Alt+R) and Write palette to text in the
// designer, through their file dialogs; and mold --generate from the shell.
#include "EditTestKit.h"
#include "EveryItemForm.h"
#include "GenerateKit.h"
#include "mold/shell/FormFiles.h"
#include "platform/controls/Label.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"

using namespace genkit;

namespace {

struct GenerateCommands : editkit::Kit {
    TScratch Work{"generate_commands"};

    void Choose(const fs::path& p) {
        R.Driver.Keys(p.string());
        R.Driver.Key(kbEnter);
        R.Settle();
    }
    void SourceType(bool cpp) {
        R.Do([&] {
            if (App->Designer.SourceIsCpp != cpp) {
                TEvent e = TEvent::Command(evCommand, cmSourceType, App);
                App->ToggleSourceType(e);
            }
        });
    }
    void AddOrderForm() {
        AddForm([](TForm& f) {
            auto* field = new TField(TRect(12, 1, 34, 2), 20);
            f.Insert(field);
            f.Insert(new TLabel(TRect(2, 1, 10, 2), "~N~ame", field));
        });
    }
    fs::path At(const char* name) const { return Work.Dir / name; }
    // The message that tells the files written, each on a line of its own under "Written:".
    bool Written(std::initializer_list<const char*> names) {
        TPoint head = R.Driver.Find("Written:");
        if (head.X < 0) return false;
        int y = head.Y;
        for (const char* n : names) {
            TPoint at = R.Driver.Find(n);
            if (at.Y != ++y) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(GenerateCommands, AltGWritesTheSourceAndItsHeaderInEitherSourceType) {
    AddOrderForm();
    Key(kbAltG);
    EXPECT_TRUE(R.Driver.Contains("Generate source"));
    Choose(At("orders"));
    // The dialog gave the name the mask's extension; the files are named in its case.
    EXPECT_TRUE(Written({"orders.cpp", "orders.h"})) << R.Driver.Text();
    Key(kbEnter);
    std::string source = ReadText(At("orders.cpp")), header = ReadText(At("orders.h"));
    EXPECT_EQ(source.rfind("// orders.cpp: the form \"Test\"", 0), 0u) << source;
    EXPECT_NE(source.find("std::unique_ptr<TForm> MakeOrders() {"), std::string::npos);
    EXPECT_NE(source.find("\"~N~ame\", &item1"), std::string::npos) << source;
    EXPECT_NE(header.find("PString<20> Name;"), std::string::npos) << header;
    EXPECT_NE(header.find("static_assert(sizeof(TOrdersRec) == 21"), std::string::npos) << header;

    // A name with another extension is given the source type's.
    SourceType(false);
    Key(kbAltG);
    Choose(At("ORDERS.TXT"));
    EXPECT_TRUE(Written({"ORDERS.PAS", "ORDERS.INC"})) << R.Driver.Text();
    Key(kbEnter);
    std::string unit = ReadText(At("ORDERS.PAS"));
    EXPECT_NE(unit.find("unit ORDERS;"), std::string::npos) << unit;
    EXPECT_NE(unit.find("{$I ORDERS.INC}"), std::string::npos);
    EXPECT_NE(ReadText(At("ORDERS.INC")).find("Name: String[20];"), std::string::npos);
}

TEST_F(GenerateCommands, ReplacingAFileIsAskedAndNoKeepsEveryFile) {
    AddOrderForm();
    WriteText(At("orders.h"), "mine");
    Key(kbAltG);
    Choose(At("orders.cpp"));
    EXPECT_TRUE(R.Driver.Contains("Replace the existing file?"));
    EXPECT_TRUE(R.Press("~N~o"));
    EXPECT_EQ(ReadText(At("orders.h")), "mine");
    EXPECT_FALSE(fs::exists(At("orders.cpp")));
    Key(kbAltG);
    Choose(At("orders.cpp"));
    EXPECT_TRUE(R.Press("~Y~es"));
    EXPECT_TRUE(Written({"orders.cpp", "orders.h"}));
    Key(kbEnter);
    EXPECT_NE(ReadText(At("orders.h")), "mine");
}

TEST_F(GenerateCommands, NamesThatCannotNameTheCodeAreRefused) {
    AddOrderForm();
    SourceType(false);
    for (const char* name : {"my-form", "objects", "begin"}) {
        Key(kbAltG);
        Choose(At(name));
        EXPECT_TRUE(R.Driver.Contains("A Pascal unit's name must be")) << name << "\n" << R.Driver.Text();
        Key(kbEnter);
    }
    SourceType(true);
    Key(kbAltG);
    Choose(At("a\"b"));
    EXPECT_TRUE(R.Driver.Contains("A file of C++ code may be")) << R.Driver.Text();
    Key(kbEnter);
    EXPECT_TRUE(fs::is_empty(Work.Dir));
}

TEST_F(GenerateCommands, AltRWritesTheRecordAlone) {
    AddOrderForm();
    Key(kbAltR);
    EXPECT_TRUE(R.Driver.Contains("Generate record"));
    Choose(At("orderrec"));
    EXPECT_TRUE(Written({"orderrec.h"})) << R.Driver.Text();
    Key(kbEnter);
    std::string rec = ReadText(At("orderrec.h"));
    EXPECT_NE(rec.find("struct TOrderrecRec {"), std::string::npos) << rec;
    EXPECT_EQ(rec.find("MakeOrderrec"), std::string::npos);
    EXPECT_FALSE(fs::exists(At("orderrec.cpp")));
    SourceType(false);
    Key(kbAltR);
    Choose(At("orderrec"));
    Key(kbEnter);
    EXPECT_NE(ReadText(At("orderrec.inc")).find("TOrderrecRec = packed record"), std::string::npos);
}

TEST_F(GenerateCommands, WritePaletteWritesTheApplicationPalettesAndTheFormsOwn) {
    // Without a form: the application's three.
    Command(cmWritePalette);
    EXPECT_TRUE(R.Driver.Contains("Write palette to text"));
    Choose(At("colors"));
    Key(kbEnter);
    std::string text = ReadText(At("colors.h"));
    EXPECT_NE(text.find("inline constexpr uint8_t ColorsColor[256] = {\n    255,\n    0x71, 0x70, 0x78,"),
              std::string::npos) << text;
    EXPECT_NE(text.find("ColorsMonochrome[256]"), std::string::npos);
    EXPECT_EQ(text.find("ColorsForm"), std::string::npos);
    AddForm([](TForm& f) { f.FormPalette.Data[0] = 0x7A; });
    SourceType(false);
    Command(cmWritePalette);
    Choose(At("colors"));
    Key(kbEnter);
    text = ReadText(At("colors.inc"));
    EXPECT_NE(text.find("ColorsBlackWhite: String[255] =\n    'ppx'#$7F#$07"), std::string::npos) << text;
    EXPECT_NE(text.find("ColorsForm: String[32] =\n    'z!\"#$%/'#$11#$15"), std::string::npos) << text;
}

TEST_F(GenerateCommands, NothingToGenerateWithoutAForm) {
    Key(kbAltG);
    Key(kbAltR);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(fs::is_empty(Work.Dir));
}

// ---------------------------------------------------------------- the command line

namespace {

struct TBatch {
    TScratch Work{"generate_batch"};
    TRun Mold(const std::string& args) {
        return RunCommand("cd " + Quoted(Work.Dir) + " && " + Quoted(MoldBinary()) + " " + args);
    }
    // What it writes on stderr (stdout is dropped).
    TRun MoldErrors(const std::string& args) {
        return RunCommand("{ cd " + Quoted(Work.Dir) + " && " + Quoted(MoldBinary()) + " " + args + " 2>&1 >/dev/null; }");
    }
};

}  // namespace

TEST(GenerateBatch, FormFilesAndLibrariesIntoADirectory) {
    TBatch b;
    RegisterDesignerTypes();
    auto form = MakeEveryItemForm();
    ASSERT_TRUE(WriteFormFile((b.Work.Dir / "Every.TFM").string(), *form));
    {
        TResourceFile lib(std::make_unique<TBufStream>((b.Work.Dir / "forms.tfl").string(), stCreate, 1024));
        lib.Put(form.get(), "Order form");
        lib.Put(form.get(), "Objects");
        lib.Flush();
    }
    fs::create_directories(b.Work.Dir / "out");

    TRun r = b.Mold("--generate Every.TFM");
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(r.Output, "./Every.cpp\n./Every.h\n");
    r = b.Mold("--generate Every.TFM --lang pas --record --out out");
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(r.Output, "out/Every.inc\n");
    EXPECT_FALSE(fs::exists(b.Work.Dir / "out" / "Every.pas"));
    // A library's form by its name, which names the files as well as it can.
    r = b.Mold("--generate forms.tfl:'Order form' --out out");
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(r.Output, "out/OrderForm.cpp\nout/OrderForm.h\n");
    EXPECT_NE(ReadText(b.Work.Dir / "out" / "OrderForm.cpp").find("MakeOrderForm()"), std::string::npos);
    r = b.Mold("--generate forms.tfl:Objects --lang pas --out out");
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(r.Output, "out/ObjectsForm.pas\nout/ObjectsForm.inc\n");
}

TEST(GenerateBatch, EveryErrorIsToldAndEndsWithoutSuccess) {
    TBatch b;
    RegisterDesignerTypes();
    WriteText(b.Work.Dir / "bad.tfm", "not a form");
    WriteText(b.Work.Dir / "lib.tfl", "");
    {
        TResourceFile lib(std::make_unique<TBufStream>((b.Work.Dir / "mixed.tfl").string(), stCreate, 1024));
        TLabel label(TRect(0, 0, 5, 1), "x", nullptr);
        lib.Put(&label, "Label");
        lib.Flush();
    }
    struct Case { const char* Args; int Status; const char* Message; };
    for (auto c : {Case{"--generate", 2, "usage: mold --generate"},
                   Case{"--generate x.tfm --lang basic", 2, "usage: mold --generate"},
                   Case{"--generate x.tfm --bogus", 2, "unknown argument --bogus"},
                   Case{"--generate missing.tfm", 1, "mold: Error opening file missing.tfm"},
                   Case{"--generate bad.tfm", 1, "mold: Error opening file bad.tfm"},
                   Case{"--generate nothere.tfl:Form", 1, "mold: Can't open nothere.tfl"},
                   Case{"--generate lib.tfl:Form", 1, "mold: Resource not found: Form"},
                   Case{"--generate mixed.tfl:Label", 1, "mold: Resource not a TForm: Label"},
                   Case{"--generate bad.tfm --out nowhere", 1, "mold: no such directory: nowhere"}}) {
        TRun r = b.MoldErrors(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args << "\n" << r.Output;
        EXPECT_NE(r.Output.find(c.Message), std::string::npos) << c.Args << "\n" << r.Output;
    }
    // Nothing was written, and no half of anything.
    for (const auto& e : fs::directory_iterator(b.Work.Dir))
        EXPECT_TRUE(e.path().extension() == ".tfm" || e.path().extension() == ".tfl") << e.path();
}
