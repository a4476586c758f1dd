#pragma once
// The Options menu's commands that change how things look: palette files (.TFP), the
// screen mode, the desktop's background character, the desktop and form colour
// dialogs, and copying, pasting and restoring form palettes.
//
// A palette file holds three strings, colour, black-and-white and monochrome, and
// nothing else: each a length byte (1 to 255) and that many entries, which replace the
// application palette's entries from 1 on; the entries after them stay.
#include <array>
#include <cstdint>
#include <string>

#include "platform/app/Program.h"
#include "platform/core/Event.h"
#include "platform/core/PString.h"
#include "platform/stream/SaveFile.h"

class TStream;
struct TDesignerState;

// Runs the operation of a colour, palette or screen command (127, 128, 200, 201, 202,
// 203, 208, 209, 219, 220, 221); true when the command was one of them. The caller
// clears the event.
bool DispatchPaletteCommand(TEvent& event, TDesignerState& state);

// The screen mode that a screen command (200, 201, 202) makes of the mode in use.
uint16_t NewScreenMode(uint16_t command, uint16_t mode);

// The three strings of a palette file, read whole; false (and strings left as they
// were) when the stream ends early or a string is empty. Bytes after the third string are
// not read.
bool ReadPaletteStrings(TStream& s, std::array<std::string, 3>& strings);
// Puts the strings into the palettes: string k over entries 1 to its length of
// palette k.
void ApplyPaletteStrings(const std::array<std::string, 3>& strings, TAppPalette (&pals)[3]);
// Reads a palette file into the palettes; false, with the palettes as they were,
// when it can't be opened or is damaged (short, an empty string, or bytes after the
// third string), with why in error (an errno, errNotRegularFile or errDamagedFile).
bool LoadPaletteFile(const std::string& path, TAppPalette (&pals)[3], int* error = nullptr);
// Writes the three palettes as a palette file, whole entries (255 each), safely.
TSaveResult SavePaletteFile(const std::string& path, const TAppPalette (&pals)[3]);

// The commands.
void LoadPaletteCommand();
void SavePaletteCommand();
void ScreenModeCommand(uint16_t command);
void BackgroundCharCommand();
void FormColorCommand();
void RestoreFormColor();
void CopyFormColor(TDesignerState& state);
void PasteFormColor(const TDesignerState& state);
