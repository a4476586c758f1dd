#pragma once
// The library's command numbers. Numbers below 100 belong to the library.
#include <cstdint>

constexpr uint16_t cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
    cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12,
    cmNo = 13, cmDefault = 14;
constexpr uint16_t cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24,
    cmTile = 25, cmCascade = 26;
constexpr uint16_t cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
    cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
    cmListItemSelected = 56;
constexpr uint16_t cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
// Only the commands up to this one can be disabled; higher ones are always enabled.
constexpr uint16_t cmLastDisablable = 255;
// Broadcast by the program after the screen size changed (a resized terminal).
constexpr uint16_t cmScreenChanged = 90;
// The file dialog's own command.
constexpr uint16_t cmFileOpen = 800, cmFileReplace = 801, cmFileClear = 802,
    cmFileInit = 803, cmChangeDir = 804, cmRevert = 805, cmFileFocused = 806,
    cmFileDoubleClicked = 807;
