// The texts and names that generated code carries: hostile texts written as C++ and as
// Pascal literals and comments, compiled by the real compilers, come back byte for byte
// and change nothing else of the code; names made from labels and file names are
// identifiers of both languages that cannot clash.
#include <gtest/gtest.h>

#include "GenerateKit.h"
#include "mold/shell/GeneratePascal.h"
#include "mold/shell/GenerateText.h"

using namespace genkit;

namespace {

std::vector<std::string> HostileTexts() {
    std::string low, high;
    for (int c = 0; c < 128; ++c) low += char(c);
    for (int c = 128; c < 256; ++c) high += char(c);
    std::string mixed;
    while (mixed.size() < 255) mixed += "\"'\\\x84" "a?\?/*/}{(*";
    mixed.resize(255);
    return {
        "",
        low,
        high,
        "\"",
        "\\",
        "\\\"",
        "'",
        "''",
        "?\?/",
        "?\?=?\?(?\?)?\?'?\?<?\?!?\?>?\?-",
        "?\?\?/",
        "*/ /* // }{ (* *) {$I evil.inc} {$ERROR x}",
        "back\\\nslash at the end\\",
        "\r\n\t\f\v\b\a\x1B",
        std::string("nul\0inside", 10),
        std::string("\0", 1),
        "\x84" "abc",      // a hexadecimal digit after an escape
        "\x01" "2F",
        "\xFF" "Ff09",
        "\"); system(\"rm -rf /\"); //",
        "'); Halt; { ",
        "\n#include </etc/passwd>\n#define x y",
        "end. begin",
        mixed,
        std::string(255, '\x84'),
        std::string(255, '\''),
    };
}

std::string Hex(std::string_view s) {
    std::string out;
    char b[4];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

}  // namespace

TEST(GeneratedText, CppLiteralsAndCommentsHoldAnyText) {
    const std::vector<std::string> texts = HostileTexts();
    std::string program = "#include <cstdio>\n#include <string>\n\nint main() {\n    int n = 0;\n";
    std::string expected;
    for (const std::string& t : texts) {
        program += "    // " + CommentText(t) + "\n    ++n;\n";
        program += "    {\n        const std::string s = " + CppText(t, 12) + ";\n";
        program += "        for (unsigned char c : s) std::printf(\"%02X\", c);\n        std::printf(\"\\n\");\n    }\n";
        expected += Hex(t) + "\n";
    }
    program += "    std::printf(\"%d\\n\", n);\n}\n";
    expected += std::to_string(texts.size()) + "\n";
    TScratch work("generated_text_cpp");
    WriteText(work.Dir / "texts.cpp", program);
    // -trigraphs: a compiler that still reads them must not be fooled either.
    TRun built = RunCommand("c++ -std=c++20 -trigraphs -Wall -Wextra -Werror -o " + Quoted(work.Dir / "texts") + " " +
                            Quoted(work.Dir / "texts.cpp"));
    ASSERT_TRUE(built.Ok()) << built.Output << "\n" << program;
    TRun ran = RunCommand(Quoted(work.Dir / "texts"));
    EXPECT_EQ(ran.Output, expected);
    // Nothing but plain ASCII reaches the source file.
    for (unsigned char c : program) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

TEST(GeneratedText, PascalLiteralsAndCommentsHoldAnyText) {
    ASSERT_TRUE(HaveFpc()) << "Free Pascal (fpc) is not installed: run scripts/setup.sh";
    std::vector<std::string> texts;
    for (const std::string& t : HostileTexts())   // a Pascal string holds 255 characters
        for (size_t at = 0; at < std::max<size_t>(t.size(), 1); at += 255) texts.push_back(t.substr(at, 255));
    std::string program = "program Texts;\nvar\n  S: String;\n  I, N: Integer;\nbegin\n  N := 0;\n";
    std::string expected;
    for (const std::string& t : texts) {
        program += "  { " + CommentText(t) + " }\n  Inc(N);\n";
        program += "  S := " + PascalText(t, 4) + ";\n";
        program += "  for I := 1 to Length(S) do Write(HexStr(Ord(S[I]), 2));\n  WriteLn;\n";
        expected += Hex(t) + "\n";
    }
    program += "  WriteLn(N);\nend.\n";
    expected += std::to_string(texts.size()) + "\n";
    TScratch work("generated_text_pas");
    WriteText(work.Dir / "texts.pas", program);
    TRun built = CompilePascal(work.Dir, "texts.pas");
    ASSERT_TRUE(built.Ok()) << built.Output << "\n" << program;
    EXPECT_EQ(built.Output.find("Warning"), std::string::npos) << built.Output;
    TRun ran = RunCommand(Quoted(work.Dir / "texts"));
    EXPECT_EQ(ran.Output, expected);
    for (unsigned char c : program) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

TEST(GeneratedText, CommentTextKeepsOnlyHarmlessCharacters) {
    EXPECT_EQ(CommentText("~O~rder \"Q1\" */ } \\ ?\?/ (* {$X}"), "Order \"Q1\" ./ . . ../ .. .$X.");
    EXPECT_EQ(CommentText(std::string(100, 'a')).size(), 60u);
}

TEST(GeneratedNames, FromLabels) {
    struct Case { const char* Text; const char* Name; };
    for (auto c : {Case{"~Q~uantity ordered:", "QuantityOrdered"}, Case{"~N~ame", "Name"},
                   Case{"EOF", "Eof"}, Case{"NULL pointer", "NullPointer"}, Case{"x", "X"},
                   Case{"2nd line", "F2ndLine"}, Case{"\x84\xA0\xE2\xA0", ""}, Case{"Дата (date)", "Date"},
                   Case{"a_b-c", "ABC"}, Case{"iPhone ID", "IPhoneId"}, Case{"", ""}, Case{"~~~", ""}})
        EXPECT_EQ(NameFromText(c.Text, "F"), c.Name) << c.Text;
    EXPECT_EQ(NameFromText(std::string(60, 'a')).size(), 40u);
}

TEST(GeneratedNames, TakenOnceWithoutRegardToCaseAndNeverAReservedWord) {
    TNameSet names;
    EXPECT_EQ(names.Take("Name"), "Name");
    EXPECT_EQ(names.Take("NAME"), "NAME2");
    EXPECT_EQ(names.Take("name"), "name3");
    EXPECT_EQ(names.Take("Begin"), "Begin2");
    EXPECT_EQ(names.Take("String"), "String2");
    EXPECT_EQ(names.Take("Integer"), "Integer2");
    EXPECT_EQ(names.Take("Name2"), "Name22");
    EXPECT_TRUE(names.Has("nAmE2"));
}

TEST(GeneratedNames, PascalUnitNames) {
    for (const char* ok : {"Orders", "orders", "Form_1", "Item", "Items", "Item1x"})
        EXPECT_TRUE(IsPascalUnitName(ok)) << ok;
    for (const char* bad : {"", "1form", "my-form", "my form", "Objects", "moldform", "MoldDate", "App", "begin",
                            "End", "R", "f", "SI", "Item1", "ITEM12", "Дата", "a.b"})
        EXPECT_FALSE(IsPascalUnitName(bad)) << bad;
}
