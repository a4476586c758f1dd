// The compile command: the unit, record type and demonstration program of a design,
// the names of the files, the questions it asks, the output directory, the template's
// markers, and what is left when a file cannot be made or written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "kv0/items/Compile.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/StatusHint.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/Startup.h"
#include "platform/core/Cp866.h"
#include "tests/kv0/CompileFixture.h"

namespace fs = std::filesystem;

namespace {

std::string C(std::u8string_view s) { return Cp866(s); }

// The template with the first "$$$" and "$$1" of each line replaced, in CR LF lines.
std::string DemoFrom(const std::string& templ, const std::string& unit, const std::string& procedure) {
    std::string out, line;
    std::istringstream in(templ);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (size_t at = line.find("$$$"); at != std::string::npos) line.replace(at, 3, unit);
        if (size_t at = line.find("$$1"); at != std::string::npos) line.replace(at, 3, procedure);
        out += line + "\r\n";
    }
    return out;
}

void WriteFile(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }


class CompileTest : public CompileFixture {
protected:
    std::string P(const std::string& name) const { return (Dir / name).string(); }
};

}  // namespace

TEST_F(CompileTest, EveryKindWritesItsTemplates) {
    TDesignDialog* d = NewDialog(C(u8"Анкета 'A'"));
    FillEveryKind(d);
    TRecordingHost host;
    ASSERT_TRUE(Compile(P("EVERY.Pas"), host)) << (host.Reports.empty() ? "" : host.Reports[0]);
    EXPECT_EQ(Read(Dir / "EVERY.Pas"), EveryKindUnit("EVERY"));
    EXPECT_EQ(Read(Dir / "EVERY.Typ"), EveryKindType());
    const std::string templ = Read(fs::path(KvProgramDir) / "Base_Pro.PSS");
    EXPECT_EQ(Read(Dir / "EVERY_D.Pas"), DemoFrom(templ, "EVERY", "Dial"));
    EXPECT_NE(Read(Dir / "EVERY_D.Pas").find("program EVERY_Demo;"), std::string::npos);
    // Nothing else is left in the directory, and nothing was asked.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"EVERY.Pas", "EVERY.Typ", "EVERY_D.Pas"}));
    EXPECT_TRUE(host.Questions.empty());
    EXPECT_TRUE(host.Reports.empty());
    EXPECT_EQ(host.Files, (std::vector<std::string>{P("EVERY.Typ"), P("EVERY_D.Pas"), P("EVERY.Pas")}));
    EXPECT_EQ(host.DoneText, "\x03" + C(u8"Готово. Созданы файлы:") + "\r\x03" + P("EVERY.Typ") + "\r\x03" +
                                 P("EVERY_D.Pas") + "\r\x03" + P("EVERY.Pas"));
    EXPECT_EQ(d->UnitName, "EVERY");
    // The progress: each element in turn, then the template's lines up to its size.
    EXPECT_EQ(host.UnitFile, P("EVERY.Pas"));
    EXPECT_EQ(host.Items, 12);
    EXPECT_EQ(host.TemplateSize, int32_t(templ.size()));
    ASSERT_GE(host.Steps.size(), 14u);
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(host.Steps[size_t(i)], std::make_pair(0, i));
    EXPECT_EQ(host.Steps.back(), std::make_pair(int32_t(templ.size()), 12));
    EXPECT_FALSE(host.Running);
}

TEST_F(CompileTest, TheNamesOfTheFiles) {
    NewDialog("");
    const struct {
        const char* Chosen;
        std::vector<std::string> Made;   // empty: refused
    } cases[] = {
        {"AB_D", {"AB_D.Pas", "AB_D.Typ", "AB_D_D.Pas"}},
        {"LONGNAME.pas", {"LONGNAME.Pas", "LONGNAME.Typ", "LONGNA_D.Pas"}},
        {"ABCDEF_D.Pas", {}},
        {"my-unit.Pas", {}},
        {"begin.Pas", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        for (const std::string& f : Listing()) fs::remove(Dir / f);
        TRecordingHost host;
        bool ok = Compile(P(c.Chosen), host);
        EXPECT_EQ(ok, !c.Made.empty());
        EXPECT_EQ(Listing(), c.Made);
        if (!ok) {
            ASSERT_EQ(host.Reports.size(), 1u);
        }
    }
    TRecordingHost host;
    Compile(P("ABCDEF_D"), host);
    ASSERT_EQ(host.Reports.size(), 1u);
    EXPECT_EQ(host.Reports[0],
              "\r\x03" + C(u8"Имя файла не должно заканчиваться") + "\r\x03" + C(u8"строкой") + " \"_D\" ");
}

TEST_F(CompileTest, OptionalFilesOutputDirectoryAndTheTemplate) {
    NewDialog("");
    // Both optional files off: the unit alone, and the message names it alone.
    Design().Options.OutputFiles = 0;
    TRecordingHost host;
    ASSERT_TRUE(Compile(P("ONLY.Pas"), host));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"ONLY.Pas"}));
    EXPECT_EQ(host.Files, (std::vector<std::string>{P("ONLY.Pas")}));
    EXPECT_EQ(host.DoneText, "\x03" + C(u8"Готово. Созданы файлы:") + "\r\x03" + P("ONLY.Pas"));

    // The template is read all the same: without it nothing is made.
    fs::remove(Dir / "ONLY.Pas");
    const std::string programDir = KvProgramDir;
    KvProgramDir = (Dir / "empty").string() + "/";
    TRecordingHost missing;
    EXPECT_FALSE(Compile(P("ONLY.Pas"), missing));
    KvProgramDir = programDir;
    ASSERT_EQ(missing.Reports.size(), 1u);
    EXPECT_EQ(missing.Reports[0], "\r\x03" + C(u8"Ошибка при открытии файла") + "\r\x03" + "Base_Pro.PSS");
    EXPECT_TRUE(Listing().empty());

    // An output directory takes the place of the chosen one; its runs of blanks become
    // one, also where it is kept.
    Design().Options.OutputFiles = ofDemoProgram | ofRecordType;
    fs::create_directories(Dir / "out put");
    fs::create_directories(Dir / "chosen");
    Design().Options.OutputDir = (Dir / "out  put").string();
    TRecordingHost there;
    ASSERT_TRUE(Compile(P("chosen/DLG1.Pas"), there));
    EXPECT_EQ(Design().Options.OutputDir.str(), (Dir / "out put").string());
    EXPECT_TRUE(fs::exists(Dir / "out put" / "DLG1.Pas"));
    EXPECT_TRUE(fs::exists(Dir / "out put" / "DLG1.Typ"));
    EXPECT_TRUE(fs::exists(Dir / "out put" / "DLG1_D.Pas"));
    EXPECT_TRUE(fs::is_empty(Dir / "chosen"));
}

TEST_F(CompileTest, ElementsOutsideTheDialogAreAskedAbout) {
    // The dialog is 42 x 15.
    const struct {
        TRect Bounds;
        bool Outside;
    } cases[] = {
        {TRect(40, 1, 41, 2), true},     // in the last two columns
        {TRect(39, 1, 49, 2), false},    // starts inside, reaches beyond
        {TRect(1, 14, 2, 15), false},    // the last row
        {TRect(1, 15, 2, 16), true},     // below it
        {TRect(-1, 1, 3, 2), true},
        {TRect(1, -1, 2, 0), true},
        {TRect(1, 10, 5, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bounds.A.X << "," << c.Bounds.A.Y);
        TDesignDialog* d = NewDialog("");
        R.Do([&] { d->Insert(new TView(c.Bounds)); });
        for (bool answer : {false, true}) {
            for (const std::string& f : Listing()) fs::remove(Dir / f);
            TRecordingHost host;
            host.OutsideAnswer = answer;
            bool ok = Compile(P("OUT.Pas"), host);
            EXPECT_EQ(ok, !c.Outside || answer);
            EXPECT_EQ(host.Questions.size(), c.Outside ? 1u : 0u);
            if (c.Outside) {
                EXPECT_EQ(host.Questions[0],
                          "\r\x03" + C(u8"Есть объекты вне диалога") + "\r\x03" + C(u8"Продолжить ?"));
            }
            EXPECT_EQ(Listing().empty(), !ok);
        }
        R.Do([&] { DeskTop->Delete(d); });
    }
}

TEST_F(CompileTest, OverwritingIsAskedWithTheUnitFirst) {
    NewDialog("");
    TRecordingHost first;
    ASSERT_TRUE(Compile(P("DLG1.Pas"), first));
    EXPECT_TRUE(first.Questions.empty());
    for (const char* f : {"DLG1.Pas", "DLG1.Typ", "DLG1_D.Pas"}) WriteFile(Dir / f, "old");
    TRecordingHost no;
    no.OverwriteAnswer = false;
    EXPECT_FALSE(Compile(P("DLG1.Pas"), no));
    ASSERT_EQ(no.Questions.size(), 1u);
    EXPECT_EQ(no.Questions[0], C(u8"Будут уничтожены файлы:") + "\r\x03" + P("DLG1.Pas") + "\r\x03" +
                                   P("DLG1.Typ") + "\r\x03" + P("DLG1_D.Pas"));
    for (const char* f : {"DLG1.Pas", "DLG1.Typ", "DLG1_D.Pas"}) EXPECT_EQ(Read(Dir / f), "old") << f;
    TRecordingHost yes;
    EXPECT_TRUE(Compile(P("DLG1.Pas"), yes));
    EXPECT_NE(Read(Dir / "DLG1.Pas"), "old");
    // A file the options leave out is not asked about.
    Design().Options.OutputFiles = ofRecordType;
    TRecordingHost some;
    some.OverwriteAnswer = false;
    Compile(P("DLG1.Pas"), some);
    ASSERT_EQ(some.Questions.size(), 1u);
    EXPECT_EQ(some.Questions[0], C(u8"Будут уничтожены файлы:") + "\r\x03" + P("DLG1.Pas") + "\r\x03" + P("DLG1.Typ"));
}

TEST_F(CompileTest, OnlyTheFirstMarkersOfALineAreReplaced) {
    NewDialog("");
    R.Do([&] { Design().DialogSettings.ProcedureName = "MakeIt"; });
    fs::create_directories(Dir / "prog");
    const std::string templ = "program $$$_Demo; uses $$$;\n{ $$1 and $$1 }\nplain\n";
    WriteFile(Dir / "prog" / "Base_Pro.PSS", templ);
    const std::string programDir = KvProgramDir;
    KvProgramDir = (Dir / "prog").string() + "/";
    TRecordingHost host;
    bool ok = Compile(P("DLG1.Pas"), host);
    KvProgramDir = programDir;
    ASSERT_TRUE(ok);
    EXPECT_EQ(Read(Dir / "DLG1_D.Pas"), "program DLG1_Demo; uses $$$;\r\n{ MakeIt and $$1 }\r\nplain\r\n");
    // The template's bytes counted line by line, a line's length and one.
    std::vector<std::pair<int32_t, int32_t>> tail(host.Steps.end() - 4, host.Steps.end());
    EXPECT_EQ(tail, (std::vector<std::pair<int32_t, int32_t>>{{28, 0}, {44, 0}, {50, 0}, {50, 0}}));
}

TEST_F(CompileTest, NamesAndCommandsThatCannotStandInTheSourceAreRefused) {
    TDesignDialog* d = NewDialog("");
    FillEveryKind(d);
    const struct {
        int Item;                 // in DesignItems
        const char* FieldName;    // set as if confirmed
        const char* Command;      // a button's, in its window
        const char* Shown;
    } cases[] = {
        {0, "two words", nullptr, "two words"},
        {3, "x;y", nullptr, "x;y"},
        {5, nullptr, "cmOK));Halt;(", "cmOK));Halt;("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        std::string saved;
        R.Do([&] {
            TDialogItem* item = Design().DesignItems->At(c.Item);
            if (c.FieldName) {
                saved = item->FieldName.str();
                item->FieldName = c.FieldName;
            } else {
                TItemRec<TButtonData> rec;
                item->TAuxDialog::GetData(&rec);
                saved = rec.Data.Command.str();
                rec.Data.Command = c.Command;
                item->TAuxDialog::SetData(&rec);
            }
        });
        TRecordingHost host;
        EXPECT_FALSE(Compile(P("BAD.Pas"), host));
        ASSERT_EQ(host.Reports.size(), 1u);
        EXPECT_NE(host.Reports[0].find(std::string("\r\x03") + c.Shown), std::string::npos) << host.Reports[0];
        EXPECT_TRUE(Listing().empty());
        R.Do([&] {
            TDialogItem* item = Design().DesignItems->At(c.Item);
            if (c.FieldName) {
                item->FieldName = saved;
            } else {
                TItemRec<TButtonData> rec;
                item->TAuxDialog::GetData(&rec);
                rec.Data.Command = saved;
                item->TAuxDialog::SetData(&rec);
            }
        });
    }
    TRecordingHost good;
    EXPECT_TRUE(Compile(P("GOOD.Pas"), good));
}

TEST_F(CompileTest, NamesThatWouldClashInTheSourceAreRefusedBeforeAnythingIsWritten) {
    TDesignDialog* d = NewDialog("");
    FillEveryKind(d);
    const struct {
        const char* Unit;
        const char* Procedure;
        const char* Count;   // the integer line's field name
        std::vector<std::string> Shown;
    } cases[] = {
        // Letter case aside, one field name twice: both elements named, with their places.
        {"EVERY", "Dial", "SURNAME",
         {C(u8"Два поля записи с одним именем:"), C(u8"\r\x03Строка ввода \"Surname\" (2,1)"),
          C(u8"\r\x03Целое число \"SURNAME\" (20,4)")}},
        {"EVERY", "every", "Count", {C(u8"Процедура названа так же,"), C(u8"как модуль: every")}},
        {"Views", "Dial", "Count", {C(u8"Имя модуля Views занято:"), C(u8"так называется модуль Free Pascal")}},
        {"app", "Dial", "Count", {C(u8"Имя модуля app занято:")}},
        // What the generated unit refers to: the library's, a button's command.
        {"EVERY", "NewSItem", "Count", {C(u8"Имя процедуры NewSItem занято:"), C(u8"его использует созданный модуль")}},
        {"EVERY", "CMCANCEL", "Count", {C(u8"Имя процедуры CMCANCEL занято:")}},
        {"PButton", "Dial", "Count", {C(u8"Имя модуля PButton занято:"), C(u8"его использует созданный модуль")}},
        // What the demonstration program refers to.
        {"EVERY", "Application", "Count", {C(u8"Имя процедуры Application занято:"), C(u8"его использует программа-пример")}},
        {"KvDemoApp", "Dial", "Count", {C(u8"Имя модуля KvDemoApp занято:"), C(u8"его использует программа-пример")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Unit) + " " + c.Procedure + " " + c.Count);
        R.Do([&] {
            Design().DialogSettings.ProcedureName = c.Procedure;
            Design().DesignItems->At(7)->FieldName = c.Count;
        });
        TRecordingHost host;
        EXPECT_FALSE(Compile(P(std::string(c.Unit) + ".Pas"), host));
        ASSERT_EQ(host.Reports.size(), 1u);
        for (const std::string& part : c.Shown) EXPECT_NE(host.Reports[0].find(part), std::string::npos) << host.Reports[0];
        EXPECT_TRUE(host.Questions.empty()) << "refused before anything is asked";
        EXPECT_TRUE(Listing().empty());
    }
    // Without the demonstration program, what only the program refers to is free.
    R.Do([&] {
        Design().DialogSettings.ProcedureName = "Application";
        Design().DesignItems->At(7)->FieldName = "Count";
        Design().Options.OutputFiles = ofRecordType;
    });
    TRecordingHost host;
    EXPECT_TRUE(Compile(P("EVERY.Pas"), host)) << (host.Reports.empty() ? "" : host.Reports[0]);
}

TEST_F(CompileTest, AFileThatCannotBeMadeOrWrittenLeavesNothingHalfDone) {
    // A directory that is not there: the unit cannot be made.
    NewDialog("");
    TRecordingHost none;
    EXPECT_FALSE(Compile(P("none/DLG1.Pas"), none));
    ASSERT_EQ(none.Reports.size(), 1u);
    EXPECT_EQ(none.Reports[0], "\r\x03" + C(u8"Ошибка при создании файла") + "\r\x03" + P("none/DLG1.Pas"));
    EXPECT_TRUE(Listing().empty());

    // The demonstration program does not fit: the unit and record type written before
    // it are not put in place either.
    {
        TFileSizeLimit limit(1000);
        TRecordingHost host;
        EXPECT_FALSE(Compile(P("DLG1.Pas"), host));
        ASSERT_EQ(host.Reports.size(), 1u);
        EXPECT_EQ(host.Reports[0], "\r\x03" + C(u8"Ошибка при записи файла") + "\r\x03" + P("DLG1_D.Pas"));
        EXPECT_FALSE(host.Running);
    }
    EXPECT_TRUE(Listing().empty());

    // The unit does not fit: the files that were there stay as they were.
    FillEveryKind(Design().CurrentDialog);
    for (const char* f : {"DLG1.Pas", "DLG1.Typ", "DLG1_D.Pas"}) WriteFile(Dir / f, "old");
    {
        TFileSizeLimit limit(1500);
        TRecordingHost host;
        EXPECT_FALSE(Compile(P("DLG1.Pas"), host));
        ASSERT_EQ(host.Reports.size(), 1u);
        EXPECT_EQ(host.Reports[0], "\r\x03" + C(u8"Ошибка при записи файла") + "\r\x03" + P("DLG1.Pas"));
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"DLG1.Pas", "DLG1.Typ", "DLG1_D.Pas"}));
    for (const char* f : {"DLG1.Pas", "DLG1.Typ", "DLG1_D.Pas"}) EXPECT_EQ(Read(Dir / f), "old") << f;
}

TEST_F(CompileTest, OkRefusesANameOrCommandTheSourceCannotTake) {
    TDesignDialog* d = NewDialog("");
    FillEveryKind(d);
    const struct {
        int Item;
        const char* Name;       // typed into the window's name line
        const char* Command;    // typed into a button window's command line
        bool Refused;
    } cases[] = {
        {0, "Last Name", nullptr, true}, {0, "LastName", nullptr, false}, {3, "", nullptr, true},
        {5, nullptr, "cmOK;halt", true}, {5, nullptr, "cmUser + 1", false}, {5, nullptr, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Item << (c.Name ? c.Name : c.Command));
        bool cleared = false;
        R.Do([&] {
            TDialogItem* item = Design().DesignItems->At(c.Item);
            std::vector<uint8_t> rec(item->DataSize());
            item->TAuxDialog::GetData(rec.data());
            if (c.Name) {
                rec[0] = uint8_t(std::strlen(c.Name));
                std::memcpy(&rec[1], c.Name, rec[0]);
            } else {
                auto* b = reinterpret_cast<TItemRec<TButtonData>*>(rec.data());
                b->Data.Command = c.Command;
            }
            item->TAuxDialog::SetData(rec.data());
            R.Driver.Call([&, item] {
                TEvent e = TEvent::Command(evCommand, cmItemOk);
                item->HandleEvent(e);
                cleared = e.What == evNothing;
            });
        });
        R.Settle();
        const bool boxShown = R.Driver.Contains(c.Name ? "идентификатором Паскаля:" : "их сумма или разность");
        EXPECT_EQ(boxShown, c.Refused);
        if (boxShown) {
            R.Driver.Key(kbEnter);
            R.Settle();
            EXPECT_TRUE(cleared);
        }
    }
}

TEST_F(CompileTest, F9CompilesWithTheFileDialogAndShowsWhatItMade) {
    TDesignDialog* d = NewDialog("Demo");
    FillEveryKind(d);
    R.Driver.Key(kbF9);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains(" Compile "));
    R.Driver.Keys(P("APP1"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("Готово. Созданы файлы:")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains(P("APP1_D.Pas")));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(R.Driver.Contains("Трансляция"));
    EXPECT_TRUE(R.Driver.Contains("F9 Трансл."));
    EXPECT_EQ(Read(Dir / "APP1.Typ"), EveryKindType());
    EXPECT_EQ(Listing(), (std::vector<std::string>{"APP1.Pas", "APP1.Typ", "APP1_D.Pas"}));
}

TEST_F(CompileTest, TheStatusLineNamesTheUnitWhileCompiling) {
    std::string line;
    R.Do([&] {
        HintUnitName = "/tmp/DLG1.Pas";
        TStatusHint hint(hcCompiling);
        line = R.Driver.Line(24);
    });
    EXPECT_NE(line.find("Транслирую /tmp/DLG1.Pas"), std::string::npos) << line;
    EXPECT_EQ(R.Driver.Line(24).find("Транслирую"), std::string::npos);
}
