#pragma once
// Code page 866 text. Strings inside the programs are bytes of this code page;
// the terminal speaks UTF-8, and the bytes 0x00-0x1F and 0x7F show as the PC's
// graphics characters.
#include <cstdint>
#include <string>
#include <string_view>

// The character the screen shows for a byte.
char32_t Cp866ToUnicode(uint8_t c);
// The byte that shows this character, or -1 when code page 866 has none.
// Plain ASCII maps to itself; the graphics characters map to 0x01-0x1F and 0x7F.
int UnicodeToCp866(char32_t u);
// Turns UTF-8 text (a source literal) into code page 866; what has no byte is dropped.
std::string Cp866(std::u8string_view utf8);
std::string Cp866(std::string_view utf8);
// Turns code page 866 bytes into UTF-8 as the screen shows them.
std::string Cp866ToUtf8(std::string_view cp866);
void AppendUtf8(std::string& out, char32_t u);
// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a bad sequence.
char32_t DecodeUtf8(std::string_view s, size_t& i);

// File names: the file system spells them in UTF-8, the screen in code page 866.
// A name as the screen shows it: what code page 866 has no byte for, and bytes that
// are not UTF-8, show as '?'; control bytes stay as they are.
std::string FileNameForScreen(std::string_view name);
// A name typed on the screen as the file system spells it (control bytes as they are).
std::string FileNameFromScreen(std::string_view cp866);

// Letter case for code page 866 (Latin and Cyrillic).
uint8_t UpCase866(uint8_t c);
uint8_t LoCase866(uint8_t c);
