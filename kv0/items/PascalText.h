#pragma once
// The pieces of Pascal text that the compiler writes: lines ending in CR LF, numbers in
// their columns, the rectangle line, the real number form, and what the user typed made
// safe to stand in the source. Texts are code page 866 bytes and stay so.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes one line of generated source, ended by CR LF.
void PutLine(std::ostream& out, std::string_view line);

// A number right-aligned in width places (a wider number takes the room it needs);
// width 0 writes it plain.
std::string PasNum(int64_t value, int width);

// "    R.Assign(" X1 "," Y1 "," X2 "," Y2 ");" with each number right-aligned in 3.
std::string RectLine(int x1, int y1, int x2, int y2);

// A real in the form of the generated source: a sign place (blank or "-"), one digit,
// ".", one digit, "E", the exponent's sign and four digits, the mantissa rounded half up
// to two significant digits: 100 is " 1.0E+0002", 0.25 " 2.5E-0001".
std::string PasReal(double value);

// A text as a Pascal string literal: in quotes, a quote doubled, each character below
// code 32 written as #nn outside the quotes ('Line'#13'two'). A text with neither is
// just quoted; an empty one is ''.
std::string PasLiteral(std::string_view text);

// "(*" text "*)", the text kept from closing the comment early or opening another
// ("*)" and "(*" get a blank between their characters) and with each character below
// code 32 made a blank, so that a line stays one line.
std::string PasComment(std::string_view text);

// A Pascal identifier: a Latin letter or "_", then letters, digits and "_", and not a
// reserved word (in any case).
bool IsPasIdentifier(std::string_view text);

// A button's command as the source may take it: identifiers and numbers (decimal, or
// "$" and hexadecimal digits) joined by "+" and "-", blanks between them allowed.
bool IsCommandText(std::string_view text);

// The same name to Pascal: letters made small (names are Latin letters, digits and "_").
std::string PasFold(std::string_view name);

// The identifiers a piece of Pascal refers to, in order, each as written: those outside
// comments, directives and quoted text, and not the part after a dot (a field or a
// method of something named before it). Numbers ("$FF", "#13", "1.0E+0002") are none.
std::vector<std::string> PasIdentifiers(std::string_view text);
