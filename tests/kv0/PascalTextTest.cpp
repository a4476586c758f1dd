// The pieces of generated Pascal: columns, the rectangle line, the real form, the
// literals and comments that keep typed text from changing the code, and the checks of
// identifiers and button commands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kv0/items/PascalText.h"
#include "platform/core/Cp866.h"

TEST(PascalText, NumbersAndTheRectangleLine) {
    EXPECT_EQ(PasNum(10, 4), "  10");
    EXPECT_EQ(PasNum(-1, 4), "  -1");
    EXPECT_EQ(PasNum(123456, 4), "123456");
    EXPECT_EQ(PasNum(2, 0), "2");
    EXPECT_EQ(PasNum(-2147483648LL, 0), "-2147483648");
    EXPECT_EQ(RectLine(5, 3, 16, 4), "    R.Assign(  5,  3, 16,  4);");
    EXPECT_EQ(RectLine(19, 6, 61, 21), "    R.Assign( 19,  6, 61, 21);");
    EXPECT_EQ(RectLine(-3, 1000, 0, -12), "    R.Assign( -3,1000,  0,-12);");
}

TEST(PascalText, RealsInTheExponentForm) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {100, " 1.0E+0002"}, {-1, "-1.0E+0000"}, {0, " 0.0E+0000"},  {155, " 1.6E+0002"},
        {0.25, " 2.5E-0001"}, {145, " 1.5E+0002"}, {9.96, " 1.0E+0001"}, {-0.000125, "-1.3E-0004"},
        {1.7e38, " 1.7E+0038"}, {2.9e-39, " 2.9E-0039"}, {99999, " 1.0E+0005"},
    };
    for (const auto& c : cases) EXPECT_EQ(PasReal(c.Value), c.Text) << c.Value;
}

TEST(PascalText, LinesEndWithCrLf) {
    std::ostringstream out;
    PutLine(out, "end;");
    PutLine(out, "");
    EXPECT_EQ(out.str(), "end;\r\n\r\n");
}

TEST(PascalText, TypedTextBecomesALiteral) {
    const std::string cyrillic = Cp866(u8"Привет");
    const struct {
        std::string Text, Literal;
    } cases[] = {
        {"~O~k", "'~O~k'"},
        {"", "''"},
        {"Don't", "'Don''t'"},
        {"'", "''''"},
        {"a\rb", "'a'#13'b'"},
        {"\x07", "#7"},
        {"\x01\x1F", "#1#31"},
        {"end';halt;s:='", "'end'';halt;s:='''"},
        {"x\tY", "'x'#9'Y'"},
        {cyrillic, "'" + cyrillic + "'"},
    };
    for (const auto& c : cases) EXPECT_EQ(PasLiteral(c.Text), c.Literal) << c.Text;
}

TEST(PascalText, CommentsStayComments) {
    EXPECT_EQ(PasComment("family name"), "(*family name*)");
    EXPECT_EQ(PasComment(""), "(**)");
    EXPECT_EQ(PasComment("*) halt; (*"), "(** ) halt; ( **)");
    EXPECT_EQ(PasComment("a(*b*)c"), "(*a( *b* )c*)");
    EXPECT_EQ(PasComment("ends in ("), "(*ends in ( *)");
    EXPECT_EQ(PasComment(")starts"), "(* )starts*)");
    EXPECT_EQ(PasComment("two\r\nlines\x1A"), "(*two  lines *)");
    EXPECT_EQ(PasComment("{ braces }"), "(*{ braces }*)");
}

TEST(PascalText, IdentifiersAndCommands) {
    for (const char* ok : {"Surname", "_x", "a1", "Field_2", "BEGINNER", "cmOK"})
        EXPECT_TRUE(IsPasIdentifier(ok)) << ok;
    for (const char* bad : {"", "1abc", "two words", "a-b", "x;", "begin", "End", "RECORD", "string", "x.y"})
        EXPECT_FALSE(IsPasIdentifier(bad)) << bad;
    EXPECT_FALSE(IsPasIdentifier(Cp866(u8"Имя")));

    for (const char* ok : {"cmOK", "10", "$FF", "cmUser+1", "cmUser + 1 - cmBase", " 100 ", "a-1+$1A"})
        EXPECT_TRUE(IsCommandText(ok)) << ok;
    for (const char* bad : {"", " ", "+", "cmOK+", "-1", "cmOK;halt", "12ab", "$", "$G", "a*2", "(1)",
                            "cmOK or 1", "begin", "1 2", "cmOK,bfDefault"})
        EXPECT_FALSE(IsCommandText(bad)) << bad;
}

TEST(PascalText, TheIdentifiersAPieceOfPascalRefersTo) {
    const struct {
        const char* Text;
        std::vector<std::string> Names;
    } cases[] = {
        {"uses Objects, Views,\r\n  Dial;", {"uses", "Objects", "Views", "Dial"}},
        // Not in comments, directives or quoted text (a quote doubled inside).
        {"{$F+} x { Dial } (* Dial *) // Dial\r\ny 'it''s Dial' z", {"x", "y", "z"}},
        // Members after a dot are the thing's own, blanks or not.
        {"KvDemoApp.Init; PGroup(D)^. SelectNext(False)", {"KvDemoApp", "PGroup", "D", "False"}},
        // Numbers and markers are no names.
        {"$FFFF #13#$0A 1.0E+0002 12 $$1(A) program $$$_Demo;", {"A", "program", "_Demo"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PasIdentifiers(c.Text), c.Names) << c.Text;
    EXPECT_EQ(PasFold("NewSItem_2"), "newsitem_2");
}
