#pragma once
// Message boxes and the input box: small modal dialogs that return the command of
// the button that closed them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/ParamText.h"
#include "platform/core/Geometry.h"

// The style (the bits of mfKindMask) gives the title.
constexpr uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002,
    mfConfirmation = 0x0003;
constexpr uint16_t mfKindMask = 0x0003;
// Run on the application instead of the desktop.
constexpr uint16_t mfInsertInApp = 0x0080;
constexpr uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
    mfCancelButton = 0x0800;
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// A 40×9 box centred on the desktop (or the application). In the text a line that
// begins with byte 3 is centred and byte 13 breaks a line. Returns cmYes, cmNo, cmOK
// or cmCancel (Esc, the close icon, or no program to show it in).
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same, with the text made by FormatStr from a format and its parameters.
uint16_t MessageBox(std::string_view format, const std::vector<TFormatArg>& params, uint16_t options);
uint16_t MessageBoxRect(const TRect& r, std::string_view text, uint16_t options);
// A box at least 40x9, wider and taller where its lines need it (a file name that is the
// point of the message), as far as the desktop (or the application) allows.
uint16_t MessageBoxFitted(std::string_view text, uint16_t options);

// A 60×8 box with one input line of at most limit characters under a label, OK and
// Cancel. s is shown first and gets the text unless the box is cancelled.
uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, uint8_t limit);
uint16_t InputBoxRect(const TRect& r, std::string_view title, std::string_view label, std::string& s,
                      uint8_t limit);
