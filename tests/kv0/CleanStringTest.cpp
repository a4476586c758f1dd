#include <gtest/gtest.h>

#include <string>

#include "kv0/shell/CleanString.h"
#include "platform/core/Cp866.h"

namespace {

struct CleanCase {
    const char* Name;
    std::string In;
    unsigned Flags;
    std::string Out;
};

class CleanStringCases : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanStringCases, Cleans) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(CleanString(c.In, c.Flags), c.Out);
}

using namespace std::string_literals;

const CleanCase kCases[] = {
    {"NoFlagsKeepsAll", " a\t'b' \r", 0, " a\t'b' \r"},
    {"EmptyStaysEmpty", "", 0xFF, ""},
    // One bit at a time.
    {"NoBlanks", " a \t b\t ", csNoBlanks, "ab"},
    {"NoLeading", " \t a b ", csNoLeading, "a b "},
    {"NoTrailing", " a b \t ", csNoTrailing, " a b"},
    {"OneBlank", "a  \t b\t\tc d", csOneBlank, "a b c d"},
    {"OneBlankKeepsEnds", "\t a  ", csOneBlank, " a "},
    {"UpCaseLatinOnly", Cp866(u8"abz AZ эю 09"), csUpCase, Cp866(u8"ABZ AZ эю 09")},
    {"LoCaseLatinOnly", Cp866(u8"ABZ az ЭЮ"), csLoCase, Cp866(u8"abz az ЭЮ")},
    {"NoControlDropsNulAndLineEnds", "a\0b\nc\x0B" "d\x0C" "e\r\tf\x0E"s, csNoControl, "abcde\tf\x0E"},
    // The order: upper case first, then lower, so both give lower case.
    {"UpThenLo", "aB", csUpCase | csLoCase, "ab"},
    // Leading blanks go before runs are made one: nothing is left of them.
    {"LeadingThenRuns", "  a  b  ", csNoLeading | csNoTrailing | csOneBlank, "a b"},
    {"NoBlanksBeforeTrailing", " a b ", csNoBlanks | csNoTrailing, "ab"},
    // The tutorial path: blanks and control characters out.
    {"PathCleaned", "/opt/kv 0/Tut/Tutor.evt\r\n", csNoBlanks | csNoControl, "/opt/kv0/Tut/Tutor.evt"},
    // Without protection quotes are ordinary characters.
    {"QuotesUnprotected", "'a b' \"C d\"", csNoBlanks | csUpCase, "'AB'\"CD\""},
    // With it, nothing between a quote and the same quote changes.
    {"QuotedKeepsBlanks", "a b 'c  d' e", csKeepQuoted | csNoBlanks, "ab'c  d'e"},
    {"QuotedKeepsRuns", "a   'x \t  y'   b", csKeepQuoted | csOneBlank, "a 'x \t  y' b"},
    {"QuotedKeepsCase", "ab 'cd' \"ef\" gh", csKeepQuoted | csUpCase, "AB 'cd' \"ef\" GH"},
    {"QuotedKeepsLowerCase", "'IT''S' X", csKeepQuoted | csLoCase, "'IT''S' x"},
    {"QuotedKeepsControls", "'a\rb'\r", csKeepQuoted | csNoControl, "'a\rb'"},
    // The other quote inside a run is text; the run ends at its own quote.
    {"OtherQuoteInside", "a'b\"c'd\"e", csKeepQuoted | csUpCase, "A'b\"c'D\"e"},
    {"UnclosedRunToTheEnd", "x 'a b", csKeepQuoted | csNoBlanks, "x'a b"},
    // Leading and trailing blanks are not protected, even inside an open quote.
    {"TrailingNotProtected", "'a  ", csKeepQuoted | csNoTrailing, "'a"},
    {"LeadingOutsideQuotes", "  'a'", csKeepQuoted | csNoLeading, "'a'"},
    {"AllProtected", " s := 'A  b' ;\r", 0xFF & ~unsigned(csLoCase),
     "S:='A  b';"},
};

INSTANTIATE_TEST_SUITE_P(CleanString, CleanStringCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CleanCase>& i) { return std::string(i.param.Name); });

}  // namespace
