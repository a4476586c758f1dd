#pragma once
// CleanString: a cleaned copy of a string, as the compiler tidies names, paths and
// texts before it uses them.
//
// The flag bits are applied in this order:
//   csNoBlanks      1    remove every blank and tab
//   csNoLeading     2    remove leading blanks and tabs
//   csNoTrailing    4    remove trailing blanks and tabs
//   csOneBlank      8    replace each run of blanks and tabs by one blank
//   csUpCase       32    a..z become A..Z
//   csLoCase       64    A..Z become a..z
//   csNoControl   128    remove the characters 0 and 10 to 13
// csKeepQuoted (16) protects quoted text from 1, 8, 32, 64 and 128: a quote (' or ")
// opens a run that the same character closes, and nothing between them changes.
// Only the Latin letters change case.
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint8_t csNoBlanks = 1, csNoLeading = 2, csNoTrailing = 4, csOneBlank = 8,
    csKeepQuoted = 16, csUpCase = 32, csLoCase = 64, csNoControl = 128;

std::string CleanString(std::string_view s, unsigned flags);
