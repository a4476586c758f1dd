#pragma once
// Text files as the viewers take them. The screen shows code page 866; text files on
// this system are mostly UTF-8, those made by the programs code page 866. A file whose
// bytes above 0x7F all form UTF-8 sequences is taken as UTF-8 (a code page 866 text
// almost never does); any other as code page 866.
#include <cstddef>
#include <string>
#include <string_view>

// True when the text has bytes above 0x7F and all of them form UTF-8 sequences.
bool LooksLikeUtf8(std::string_view text);
// UTF-8 turned into code page 866; a character it has no byte for becomes '?'.
std::string Utf8ToCp866Text(std::string_view utf8);
// Tabs to blanks at every eighth column; the result stops at maxWidth characters.
std::string ExpandTabs(std::string_view line, size_t maxWidth = std::string::npos);
