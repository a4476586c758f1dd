#pragma once
// How the source generators write a form's texts and names into code. A text of a form
// (a title, a label, an item of a cluster, a field's value) comes from the user or from
// a form file and may hold anything: quotes, backslashes, control characters, code page
// 866 letters, comment closers. Every one is written as a literal of the language, with
// each byte that is not plain printable ASCII given by its hexadecimal code, so that no
// text can end the literal, open a comment or reach the preprocessor. Names made from
// labels or file names keep only ASCII letters and digits.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

// A C++ expression for the text: a string literal (adjacent literals where a
// hexadecimal escape is followed by a hexadecimal digit), or, for a text holding
// byte 0, a std::string of the literal and its length. Long texts are broken into
// literals on lines of their own, indented by indent.
std::string CppText(std::string_view text, int indent = 0);
// A Pascal string expression for the text: quoted runs with '' for a quote and #$XX
// for any other byte, '' for an empty text; long texts are joined with "+" on lines of
// their own, indented by indent.
std::string PascalText(std::string_view text, int indent = 0);
// A rectangle's corners as both languages list them: "a.x, a.y, b.x, b.y".
std::string Corners(const TRect& r);
// A number in hexadecimal with digits places after the language's prefix ("0x", "$").
std::string HexNumber(std::string_view prefix, unsigned value, int digits);
// The name of a state bit that generated code sets or clears (sfVisible, sfShadow,
// else sfCursorIns), the same in both languages.
const char* StateFlagName(uint16_t bit);

// A text that can stand in a comment of either language: the "~" marks go and every
// character but letters, digits, blanks and a few harmless signs becomes "."; cut to
// maxLen characters.
std::string CommentText(std::string_view text, size_t maxLen = 60);

// A name made of the words of the text (runs of ASCII letters and digits; hot key marks
// are dropped first), each starting with a capital: "~Q~uantity ordered:" gives
// QuantityOrdered. A word wholly in capitals is written as a word ("EOF" gives Eof), so
// that no name can be a macro of the C library. Empty when the text has no such word;
// a name that would start with a digit gets fallbackPrefix before it.
std::string NameFromText(std::string_view text, std::string_view fallbackPrefix = "N");
// Whether the text is an identifier of both languages (a letter, then letters, digits
// and underscores) that is neither a reserved word of Pascal nor of C++.
bool IsIdentifier(std::string_view text);
bool IsPascalReserved(std::string_view name);   // any case
bool IsCppReserved(std::string_view name);

// Names that must differ from each other as Pascal compares them (without regard to
// case).
class TNameSet {
public:
    // The name, or with 2, 3, ... after it, whichever is free and no reserved word;
    // the result is taken.
    std::string Take(std::string_view name);
    bool Has(std::string_view name) const;

private:
    std::set<std::string> Taken;
};
