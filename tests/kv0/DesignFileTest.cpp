// Design files: saved and read back byte for byte, damaged ones refused with nothing
// changed, Modified cleared only by a save that worked, the question before a changed
// design is dropped, and the compile of a design file without a window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "kv0/items/BatchCommand.h"
#include "kv0/items/DesignFiles.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/shell/Commands.h"
#include "platform/core/Cp866.h"
#include "platform/host/ProgramDir.h"
#include "tests/kv0/CompileFixture.h"
#include "tests/kv0/PascalBuild.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

class DesignFileTest : public CompileFixture {
protected:
    std::string P(const std::string& name) const { return (Dir / name).string(); }
    // Saves the design with every kind into name.
    void SaveEveryKind(const std::string& name) {
        FillEveryKind(NewDialog(Cp866(u8"Анкета 'A'")));
        std::string why;
        bool ok = false;
        R.Do([&] {
            Design().DialogSettings.ProcedureName = "Anketa";
            ok = WriteDesignFile(P(name), *Design().CurrentDialog, why);
        });
        ASSERT_TRUE(ok) << why;
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    // Types a name into the file dialog in front and takes it.
    void Choose(const std::string& name) {
        R.Driver.Keys(name);
        R.Driver.Key(kbEnter);
        R.Settle();
    }
    int Items() {
        int n = 0;
        R.Do([&] { n = Design().DesignItems->Count(); });
        return n;
    }
};

}  // namespace

TEST_F(DesignFileTest, ADesignSavedReadAndSavedAgainIsTheSameFile) {
    SaveEveryKind("one.Dlg");
    const std::string first = Read(Dir / "one.Dlg");
    // The design dialog as the stream holds it: its type number first.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(uint8_t(first[0]) | uint8_t(first[1]) << 8, 2000);
    std::string why;
    R.Do([&] {
        std::unique_ptr<TDesignDialog> d = ReadDesignFile(P("one.Dlg"), why);
        ASSERT_NE(d, nullptr) << why;
        DropDesign(Design());
        EXPECT_EQ(Design().DesignItems->Count(), 0);
        ASSERT_NE(Design().Open(std::move(d)), nullptr);
        EXPECT_EQ(Design().DialogSettings.ProcedureName.str(), "Anketa");
        EXPECT_TRUE(WriteDesignFile(P("two.Dlg"), *Design().CurrentDialog, why)) << why;
    });
    EXPECT_EQ(Items(), 12 - 1);   // the element never placed is not in the file
    EXPECT_EQ(Read(Dir / "two.Dlg"), first);
}

TEST_F(DesignFileTest, ADamagedFileIsRefusedAndChangesNothing) {
    SaveEveryKind("good.Dlg");
    const std::string good = Read(Dir / "good.Dlg");
    WriteFile(Dir / "cut.Dlg", good.substr(0, good.size() / 2));
    WriteFile(Dir / "more.Dlg", good + "x");
    WriteFile(Dir / "empty.Dlg", "");
    WriteFile(Dir / "other.Dlg", std::string("\x0A\x00", 2) + good.substr(2));   // a TDialog's number
    for (const char* name : {"cut.Dlg", "more.Dlg", "empty.Dlg", "other.Dlg", "missing.Dlg"}) {
        SCOPED_TRACE(name);
        std::string why;
        R.Do([&] { EXPECT_EQ(ReadDesignFile(P(name), why), nullptr); });
        EXPECT_NE(why.find(P(name)), std::string::npos) << why;
    }
    // In the program: the message, and the design as it was.
    TDesignDialog* before = nullptr;
    R.Do([&] {
        before = Design().CurrentDialog;
        Design().Modified = false;
    });
    const int items = Items();
    Command(cmLoadDesign);
    ASSERT_TRUE(R.Driver.Contains("Открыть диалог"));
    Choose(P("cut.Dlg"));
    EXPECT_TRUE(R.Driver.Contains("Испорченный файл диалога")) << R.Driver.Text();
    R.Driver.Key(kbEnter);
    R.Settle();
    R.Do([&] { EXPECT_EQ(Design().CurrentDialog, before); });
    EXPECT_EQ(Items(), items);
    // A good file takes the design's place.
    Command(cmLoadDesign);
    Choose(P("good.Dlg"));
    R.Do([&] {
        ASSERT_NE(Design().CurrentDialog, nullptr);
        EXPECT_NE(Design().CurrentDialog, before);
        EXPECT_EQ(Design().FileName, P("good.Dlg"));
        EXPECT_FALSE(Design().Modified);
    });
    EXPECT_EQ(Items(), 11);
}

TEST_F(DesignFileTest, SavingClearsModifiedOnlyWhenTheFileIsWritten) {
    FillEveryKind(NewDialog("Save"));
    R.Do([&] { Design().Modified = true; });
    Command(cmSaveDesign);
    ASSERT_TRUE(R.Driver.Contains("Сохранить диалог"));
    {
        // The disk takes no more than a few bytes.
        TFileSizeLimit limit(16);
        Choose(P("full.Dlg"));
        EXPECT_TRUE(R.Driver.Contains("Не удалось сохранить файл")) << R.Driver.Text();
        R.Driver.Key(kbEnter);
        R.Settle();
    }
    R.Do([&] { EXPECT_TRUE(Design().Modified); });
    EXPECT_FALSE(fs::exists(Dir / "full.Dlg"));
    EXPECT_TRUE(Listing().empty());

    Command(cmSaveDesign);
    // The name line offers nothing yet: the design has no file.
    Choose(P("saved"));
    R.Do([&] {
        EXPECT_FALSE(Design().Modified);
        EXPECT_EQ(Design().FileName, P("saved.Dlg"));
    });
    EXPECT_TRUE(fs::exists(Dir / "saved.Dlg"));
}

TEST_F(DesignFileTest, AnotherFileOfTheNameIsReplacedOnlyWhenTheUserSaysSo) {
    WriteFile(Dir / "mine.Dlg", "someone else's");
    FillEveryKind(NewDialog("Save"));
    Command(cmSaveDesign);
    Choose(P("mine"));
    ASSERT_TRUE(R.Driver.Contains("Файл уже есть:"));
    ASSERT_TRUE(R.Driver.Contains("Заменить его ?"));
    ASSERT_TRUE(R.Press("~N~o"));
    EXPECT_EQ(Read(Dir / "mine.Dlg"), "someone else's");
    R.Do([&] { EXPECT_TRUE(Design().FileName.empty()); });

    Command(cmSaveDesign);
    Choose(P("mine"));
    ASSERT_TRUE(R.Press("~Y~es"));
    EXPECT_NE(Read(Dir / "mine.Dlg"), "someone else's");
    // The design's own file is saved over without a word.
    R.Do([&] { Design().Modified = true; });
    Command(cmSaveDesign);
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(R.Driver.Contains("Файл уже есть:"));
    R.Do([&] { EXPECT_FALSE(Design().Modified); });
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(DesignFileTest, AChangedDesignIsNotDroppedWithoutTheQuestion) {
    SaveEveryKind("other.Dlg");
    R.Do([&] { Design().Modified = true; });
    TDesignDialog* before = nullptr;
    R.Do([&] { before = Design().CurrentDialog; });
    // Cancel keeps it.
    Command(cmLoadDesign);
    ASSERT_TRUE(R.Driver.Contains("Сохранить его ?"));
    R.Driver.Key(kbEsc);
    R.Settle();
    EXPECT_FALSE(R.Driver.Contains("Открыть диалог"));
    R.Do([&] { EXPECT_EQ(Design().CurrentDialog, before); });
    // No drops it for the file read.
    Command(cmLoadDesign);
    ASSERT_TRUE(R.Press("~N~o"));
    ASSERT_TRUE(R.Driver.Contains("Открыть диалог"));
    Choose(P("other.Dlg"));
    R.Do([&] {
        EXPECT_NE(Design().CurrentDialog, before);
        EXPECT_FALSE(Design().Modified);
    });
}

TEST_F(DesignFileTest, ADesignFileIsCompiledWithoutAWindow) {
    SaveEveryKind("EVERY.Dlg");
    fs::create_directories(Dir / "out");
    std::ostringstream out, err;
    int code = 0;
    R.Do([&] { code = BatchCompile(P("EVERY.Dlg"), P("out"), true, out, err); });
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), P("out/EVERY.Typ") + "\n" + P("out/EVERY_D.Pas") + "\n" + P("out/EVERY.Pas") + "\n");
    EXPECT_EQ(err.str(), "");
    // The same text as the program writes, its procedure named as saved.
    std::string unit = EveryKindUnit("EVERY");
    for (size_t at; (at = unit.find(" procedure Dial(")) != std::string::npos;) unit.replace(at, 16, " procedure Anketa(");
    EXPECT_EQ(Read(Dir / "out" / "EVERY.Pas"), unit);
    EXPECT_EQ(Read(Dir / "out" / "EVERY.Typ"), EveryKindType());

    // Beside the design file without --out; a damaged file is an error with its message.
    std::ostringstream out2, err2;
    R.Do([&] { code = BatchCompile(P("EVERY.Dlg"), "", false, out2, err2); });
    EXPECT_EQ(code, 0) << err2.str();
    EXPECT_TRUE(fs::exists(Dir / "EVERY.Pas"));
    WriteFile(Dir / "BAD.Dlg", "junk");
    std::ostringstream out3, err3;
    R.Do([&] { code = BatchCompile(P("BAD.Dlg"), "", false, out3, err3); });
    EXPECT_NE(code, 0);
    EXPECT_EQ(out3.str(), "");
    EXPECT_EQ(err3.str(), "kv0: Испорченный файл диалога " + P("BAD.Dlg") + "\n");
}

TEST_F(DesignFileTest, FieldsOfOneNameAreRefusedByF9AndFromTheShell) {
    FillEveryKind(NewDialog("Clash"));
    std::string why;
    bool saved = false;
    R.Do([&] {
        // The integer line named as the input line, letter case aside, as if typed.
        TDialogItem* count = Design().DesignItems->At(7);
        TItemRec<TIntNumbData> rec;
        count->TAuxDialog::GetData(&rec);
        rec.FieldName = "SURNAME";
        count->SetData(&rec);
        TIntNumbData own;
        count->GetData(&own);
        saved = WriteDesignFile(P("CLASH.Dlg"), *Design().CurrentDialog, why);
    });
    ASSERT_TRUE(saved) << why;
    R.Driver.Key(kbF9);
    R.Settle();
    Choose(P("CLASH"));
    EXPECT_TRUE(R.Driver.Contains("Два поля записи с одним именем:")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("Строка ввода \"Surname\" (2,1)"));
    EXPECT_TRUE(R.Driver.Contains("Целое число \"SURNAME\" (20,4)"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(Listing(), (std::vector<std::string>{"CLASH.Dlg"}));

    int status = 0;
    std::string out = Shell("'" + ProgramDir() + "/kv0' --compile '" + P("CLASH.Dlg") + "'", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "kv0: Два поля записи с одним именем: Строка ввода \"Surname\" (2,1) Целое число \"SURNAME\" (20,4)\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"CLASH.Dlg"}));
}

TEST(BatchKeys, TakenFromAnywhereAndListedByHelp) {
    std::vector<std::string> keys = {"oj:", "--compile", "a.Dlg", "/x", "--out", "dir"};
    TBatchRequest r;
    std::string error;
    ASSERT_TRUE(TakeBatchKeys(keys, r, error));
    EXPECT_TRUE(r.Compile);
    EXPECT_EQ(r.DesignFile, "a.Dlg");
    EXPECT_TRUE(r.HaveOutDir);
    EXPECT_EQ(r.OutDir, "dir");
    EXPECT_EQ(keys, (std::vector<std::string>{"oj:", "/x"}));
    for (std::vector<std::string> bad : {std::vector<std::string>{"--compile"}, {"--out", "d"}, {"--compile", ""}}) {
        TBatchRequest b;
        EXPECT_FALSE(TakeBatchKeys(bad, b, error));
    }
    std::string help;
    for (const std::string& l : HelpText()) help += l + "\n";
    EXPECT_NE(help.find("--compile NAME.Dlg [--out"), std::string::npos) << help;
    EXPECT_NE(help.find("--help"), std::string::npos);
}

TEST(BatchProgram, TheProgramCompilesAndExplainsFromTheShell) {
    const std::string kv0 = ProgramDir() + "/kv0";
    ASSERT_TRUE(fs::exists(kv0));
    const fs::path dir = fs::temp_directory_path() / ("kv0_batch_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int status = 0;
    std::string out = Shell("'" + kv0 + "' --help", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("--compile"), std::string::npos) << out;
    out = Shell("'" + kv0 + "' --compile '" + (dir / "none.Dlg").string() + "'", status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(out, "kv0: Не удалось открыть файл " + (dir / "none.Dlg").string() + "\n");
    out = Shell("'" + kv0 + "' --compile", status);
    EXPECT_EQ(status, 2);
    fs::remove_all(dir);
}

// An output file that is a named pipe never holds the compile: it is refused with the
// creation message, and nothing of the other files is put in place.
TEST_F(DesignFileTest, APipeWhereAnOutputGoesIsRefused) {
    SaveEveryKind("EVERY.Dlg");
    fs::create_directories(Dir / "out");
    ASSERT_EQ(::mkfifo((Dir / "out" / "EVERY.Pas").c_str(), 0644), 0);
    std::ostringstream out, err;
    int code = 0;
    R.Do([&] { code = BatchCompile(P("EVERY.Dlg"), P("out"), true, out, err); });
    EXPECT_NE(code, 0);
    EXPECT_NE(err.str().find("Ошибка при создании файла"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_fifo(Dir / "out" / "EVERY.Pas"));
    EXPECT_FALSE(fs::exists(Dir / "out" / "EVERY.Typ"));
}
