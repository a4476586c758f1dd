#pragma once
// Every escape sequence the terminal driver sends, and the few it listens for by name.
// Sequences with numbers in them (cursor position, colours, window size) are built
// from the prefix and final bytes named here.
#include <string_view>

namespace TermSeq {

inline constexpr std::string_view Csi = "\x1b[";

// Modes taken at start-up and given back at the end.
inline constexpr std::string_view AltScreenOn = "\x1b[?1049h";
inline constexpr std::string_view AltScreenOff = "\x1b[?1049l";
inline constexpr std::string_view AutowrapOff = "\x1b[?7l";
inline constexpr std::string_view AutowrapOn = "\x1b[?7h";
inline constexpr std::string_view CursorHide = "\x1b[?25l";
inline constexpr std::string_view CursorShow = "\x1b[?25h";
// Press and release (1000), motion while a button is held (1002), SGR coordinates (1006).
inline constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
inline constexpr std::string_view FocusOff = "\x1b[?1004l";
inline constexpr std::string_view PasteOn = "\x1b[?2004h";
inline constexpr std::string_view PasteOff = "\x1b[?2004l";
inline constexpr std::string_view CursorKeysNormal = "\x1b[?1l";

// Frames.
inline constexpr std::string_view SyncBegin = "\x1b[?2026h";
inline constexpr std::string_view SyncEnd = "\x1b[?2026l";
inline constexpr std::string_view ResetAttr = "\x1b[0m";
inline constexpr std::string_view ClearScreen = "\x1b[2J";
inline constexpr char CupFinal = 'H';    // CSI row ; col H, 1-based
inline constexpr char CufFinal = 'C';    // CSI n C, n columns right
inline constexpr char CubFinal = 'D';    // CSI n D, n columns left
inline constexpr char CudFinal = 'B';    // CSI n B, n rows down
inline constexpr char CuuFinal = 'A';    // CSI n A, n rows up
inline constexpr char ChaFinal = 'G';    // CSI col G, the column of this row
inline constexpr char VpaFinal = 'd';    // CSI row d, the row, keeping the column
inline constexpr std::string_view CarriageReturn = "\r";
inline constexpr std::string_view LineFeed = "\n";      // one row down, the same column
inline constexpr std::string_view Backspace = "\b";
inline constexpr std::string_view ReverseIndex = "\x1bM";   // one row up
inline constexpr char SgrFinal = 'm';    // CSI fg ; bg m
inline constexpr int SgrFg = 30, SgrFgBright = 90, SgrBg = 40, SgrBgBright = 100;

// Cursor shape: DECSCUSR, and the Linux console's own form.
inline constexpr std::string_view CursorBlock = "\x1b[2 q";
inline constexpr std::string_view CursorUnderline = "\x1b[4 q";
inline constexpr std::string_view CursorDefault = "\x1b[0 q";
inline constexpr std::string_view LinuxCursorBlock = "\x1b[?6c";
inline constexpr std::string_view LinuxCursorUnderline = "\x1b[?2c";
inline constexpr std::string_view LinuxCursorDefault = "\x1b[?0c";

inline constexpr std::string_view Bell = "\a";
// CSI 8 ; rows ; cols t asks the terminal for a window of that size.
inline constexpr std::string_view ResizeWindowPrefix = "\x1b[8;";
inline constexpr char ResizeWindowFinal = 't';

// What the terminal sends around pasted text.
inline constexpr std::string_view PasteBegin = "\x1b[200~";
inline constexpr std::string_view PasteEnd = "\x1b[201~";

// Taking the terminal, in this order.
inline constexpr std::string_view Setup[] = {AltScreenOn, AutowrapOff, CursorHide, MouseOn,
                                             PasteOn};
// Giving it back, in this order (an unfinished synchronized frame is closed first).
inline constexpr std::string_view Restore[] = {SyncEnd,          MouseOff,   FocusOff,
                                               PasteOff,         CursorKeysNormal,
                                               AutowrapOn,       AltScreenOff,
                                               CursorShow,       CursorDefault,
                                               ResetAttr};

}  // namespace TermSeq
