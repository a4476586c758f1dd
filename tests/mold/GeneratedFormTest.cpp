// Code generated from a form, built by the real compilers and run: the C++ through the
// MoldForms package of the build directory, as an outside project builds it, shows the
// form cell for cell as mold shows it and gives the same data record; the Pascal, with
// the shipped units and Free Vision, builds its record to the same bytes and shows the
// form in a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EveryItemForm.h"
#include "GenerateKit.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/FormFiles.h"
#include "mold/shell/GenerateCommands.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/app/HeadlessRunner.h"

using namespace genkit;

namespace {

constexpr int Width = 80, Height = 25;

// What mold shows of the form: the screen of the designer with the form on its desktop.
TScreenDump MoldScreen() {
    TScreenDump d;
    {
        THeadlessRunner r(Width, Height);
        r.StartApp<TDesignerApp>();
        r.Do([] {
            DeskTop->Insert(MakeEveryItemForm().release());
            TDesignerApp::EnableFormCommands();
        });
        for (int y = 0; y < Height; ++y) {
            d.Text.push_back(r.Driver.Line(y));
            d.Attrs.push_back(r.Driver.Attrs(y));
        }
        r.Shutdown();
    }
    return d;
}

std::vector<uint8_t> MoldRecord() {
    auto form = MakeEveryItemForm();
    std::vector<uint8_t> rec(form->DataSize());
    form->GetData(rec.data());
    return rec;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X", v);
        s += b;
    }
    return s;
}

// The form as a form file in dir, and the code mold generates from it there.
void Generate(const fs::path& dir, const char* lang) {
    RegisterDesignerTypes();
    auto form = MakeEveryItemForm();
    ASSERT_TRUE(WriteFormFile((dir / "every.tfm").string(), *form));
    TRun r = RunCommand(Quoted(MoldBinary()) + " --generate " + Quoted(dir / "every.tfm") + " --lang " + lang +
                        " --out " + Quoted(dir));
    ASSERT_TRUE(r.Ok()) << r.Output;
}

const char* kCppMain = R"(#include <cstdio>
#include <cstdlib>
#include <utility>

#include "every.h"
#include "mold/forms/FormRunner.h"

int main(int argc, char** argv) {
    auto form = MakeEvery();
    TEveryRec rec{};
    if (form->DataSize() != sizeof rec) return 3;
    form->GetData(&rec);
    if (FILE* f = std::fopen(std::getenv("RECORD_OUT"), "w")) {
        for (size_t i = 0; i < sizeof rec; ++i) std::fprintf(f, "%02X", reinterpret_cast<unsigned char*>(&rec)[i]);
        std::fprintf(f, "\n%s|%u|%u|%d|%d|%d|%g|%g|%g|%g|%lld|%d|%d|%d|%u|%u|%u\n", rec.NameX.str().c_str(),
                     rec.Byte2, rec.Word2, rec.Short, rec.Integer2, rec.Long, double(rec.Single2),
                     double(rec.Real2.Value()), rec.Double2, double(rec.Extended2.Value()), (long long)rec.Comp2,
                     rec.Date, rec.Time, rec.Char2, rec.Logical, rec.Options, rec.Kind);
        std::fclose(f);
    }
    return RunForm(argc, argv, std::move(form));
}
)";

const char* kCMakeLists = R"(cmake_minimum_required(VERSION 3.25)
project(every CXX)
find_package(MoldForms REQUIRED)
add_executable(every main.cpp every.cpp)
target_compile_options(every PRIVATE -Wall -Wextra -Werror)
target_link_libraries(every PRIVATE MoldForms::moldforms)
)";

}  // namespace

TEST(GeneratedForm, CppBuildsAsAnOutsideProjectAndShowsTheFormAsMoldDoes) {
    TScratch work("generated_cpp");
    Generate(work.Dir, "cpp");
    ASSERT_TRUE(fs::exists(work.Dir / "every.cpp") && fs::exists(work.Dir / "every.h"));
    WriteText(work.Dir / "main.cpp", kCppMain);
    WriteText(work.Dir / "CMakeLists.txt", kCMakeLists);
    TRun configure = RunCommand("cmake -S " + Quoted(work.Dir) + " -B " + Quoted(work.Dir / "build") +
                                " -DCMAKE_BUILD_TYPE=Release -DMoldForms_DIR=" + Quoted(BuildDir()));
    ASSERT_TRUE(configure.Ok()) << configure.Output;
    TRun build = RunCommand("cmake --build " + Quoted(work.Dir / "build"));
    ASSERT_TRUE(build.Ok()) << build.Output;

    WriteText(work.Dir / "none.txt", "");
    TRun run = RunCommand("RECORD_OUT=" + Quoted(work.Dir / "record.txt") + " " + Quoted(work.Dir / "build" / "every") +
                          " --headless 80x25 --script " + Quoted(work.Dir / "none.txt") + " --attributes");
    ASSERT_TRUE(run.Ok()) << run.Output;
    TScreenDump program = SplitDump(run.Output, Height);
    TScreenDump mold = MoldScreen();
    ASSERT_EQ(program.Text.size(), size_t(Height));
    ASSERT_EQ(program.Attrs.size(), size_t(Height));
    // The desktop rows: the menu bars and status lines of the two programs differ.
    for (int y = 1; y < Height - 1; ++y) {
        EXPECT_EQ(program.Text[size_t(y)], mold.Text[size_t(y)]) << "row " << y;
        EXPECT_EQ(program.Attrs[size_t(y)], mold.Attrs[size_t(y)]) << "attributes of row " << y;
    }
    EXPECT_NE(mold.Text[1].find("Order \"Q1\""), std::string::npos) << mold.Text[1];

    std::string record = ReadText(work.Dir / "record.txt");
    EXPECT_EQ(record.substr(0, record.find('\n')), Hex(MoldRecord()));
    // The record's fields, by the names their labels gave them.
    EXPECT_EQ(record.substr(record.find('\n') + 1),
              "It's \"me\" \\ ?\?= */ }|200|65535|-5|-1234|123456|3.25|-12.5|1234.57|-0.125|42|730544|47109|-124|1|5|2\n");
}

namespace {

const char* kPascalCheck = R"(program EveryCheck;
uses Objects, Views, MoldForm, every;
var
  F: PForm;
  Rec: TEveryRec;
  B: array[0..SizeOf(TEveryRec) - 1] of Byte absolute Rec;
  I: Integer;
  S: String;
begin
  F := MakeEvery;
  if F^.DataSize <> SizeOf(TEveryRec) then WriteLn('FAIL the record is ', SizeOf(TEveryRec),
    ' bytes, the form''s data ', F^.DataSize);
  F^.GetData(Rec);
  S := '';
  for I := 0 to SizeOf(Rec) - 1 do S := S + HexStr(B[I], 2);
  WriteLn(S);
  WriteLn(Rec.NameX, '|', Rec.Byte2, '|', Rec.Word2, '|', Rec.Short, '|', Rec.Kind);
  if ParamCount > 0 then RunForm(F, nil);
end.
)";

}  // namespace

TEST(GeneratedForm, PascalBuildsWithFreeVisionGivesTheRecordAndShowsTheForm) {
    ASSERT_TRUE(HaveFpc()) << "Free Pascal (fpc) is not installed: run scripts/setup.sh";
    TScratch work("generated_pascal");
    Generate(work.Dir, "pas");
    ASSERT_TRUE(fs::exists(work.Dir / "every.pas") && fs::exists(work.Dir / "every.inc"));
    WriteText(work.Dir / "everycheck.pas", kPascalCheck);
    TRun built = CompilePascal(work.Dir, "everycheck.pas");
    ASSERT_TRUE(built.Ok()) << built.Output;
    EXPECT_EQ(built.Output.find("every.pas("), std::string::npos) << "warnings in the generated unit:\n"
                                                                   << built.Output;

    TRun ran = RunCommand(Quoted(work.Dir / "everycheck"));
    ASSERT_TRUE(ran.Ok()) << ran.Output;
    EXPECT_EQ(ran.Output, Hex(MoldRecord()) + "\nIt's \"me\" \\ ?\?= */ }|200|65535|-5|2\n");

    // In a terminal: the title, labels, texts and controls of the form.
    const std::string tmux = "tmux -L genform" + std::to_string(::getpid());
    TRun started = RunCommand(tmux + " new-session -d -x 80 -y 25 " + "\"" + Quoted(work.Dir / "everycheck") + " show\"");
    ASSERT_TRUE(started.Ok()) << started.Output;
    std::string screen;
    const std::vector<std::string> wanted = {
        "Order \"Q1\" \\ it's", "Name \"x\"\\", "It's \"me\" \\ ?\?= */ }", "Byte */", "200", "Word }", "65535",
        "-12.500", "29.02.2000", "13:05:09", "[X] First", "[ ] Sec\"ond\"", "(*) ", "Ok", "Can\"cel\\",
        "Tab", "here \"quoted\" 'single' \\ back", "Centred ?\?/ */ } (* *)"};
    for (int i = 0; i < 50; ++i) {
        screen = RunCommand(tmux + " capture-pane -p").Output;
        bool all = true;
        for (const std::string& w : wanted) all = all && screen.find(w) != std::string::npos;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const std::string& w : wanted) EXPECT_NE(screen.find(w), std::string::npos) << w << "\n" << screen;
    EXPECT_EQ(screen.find("hidden"), std::string::npos) << screen;
    RunCommand(tmux + " send-keys Escape");
    RunCommand(tmux + " kill-server");
}

namespace {

// Generates the code of a form with the generator itself, into dir, named "small".
void GenerateSmall(TForm& form, bool cpp, const fs::path& dir) {
    TGeneratedFiles files;
    std::string error;
    ASSERT_TRUE(GenerateFormFiles(form, cpp, false, (dir / "small.x").string(), files, error)) << error;
    for (const auto& [path, text] : files) WriteText(path, text);
}

}  // namespace

// Forms at the edges of the record: none at all, and a string field of no characters
// (its record is its length byte alone). Both languages compile them and check the size.
TEST(GeneratedForm, RecordsWithoutDataAndOfAnEmptyStringCompile) {
    ASSERT_TRUE(HaveFpc()) << "Free Pascal (fpc) is not installed: run scripts/setup.sh";
    for (int withField = 0; withField < 2; ++withField) {
        TScratch work("generated_small");
        TForm form(TRect(0, 0, 40, 10), "Small", 1);
        form.Insert(new TButton(TRect(2, 2, 12, 4), "~O~k", cmOK, bfDefault));
        if (withField) form.Insert(new TField(TRect(2, 5, 12, 6), 0));
        GenerateSmall(form, true, work.Dir);
        TRun cpp = RunCommand("c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I" + Quoted(SourceDir()) + " " +
                              Quoted(work.Dir / "small.cpp"));
        EXPECT_TRUE(cpp.Ok()) << cpp.Output << ReadText(work.Dir / "small.h");
        GenerateSmall(form, false, work.Dir);
        WriteText(work.Dir / "usesmall.pas",
                  "program UseSmall;\nuses MoldForm, small;\nvar R: TSmallRec;\nbegin\n"
                  "  if MakeSmall^.DataSize = SizeOf(R) then WriteLn('same') else WriteLn('differs');\nend.\n");
        TRun pas = CompilePascal(work.Dir, "usesmall.pas");
        ASSERT_TRUE(pas.Ok()) << pas.Output << ReadText(work.Dir / "small.inc");
        EXPECT_EQ(RunCommand(Quoted(work.Dir / "usesmall")).Output, "same\n");
    }
}

TEST(GeneratedForm, AnItemMoldDoesNotMakeIsRefused) {
    TForm form(TRect(0, 0, 40, 10), "Odd", 1);
    form.Insert(new TInputLine(TRect(2, 2, 20, 3), 10));
    TGeneratedFiles files;
    std::string error;
    EXPECT_FALSE(GenerateFormFiles(form, true, false, "/tmp/odd.cpp", files, error));
    EXPECT_NE(error.find("an item that mold does not make (item 1)"), std::string::npos) << error;
    EXPECT_TRUE(files.empty());
}
