#pragma once
// The designer's command numbers.
#include <cstdint>

constexpr uint16_t cmNewForm = 101, cmSaveFormFile = 102, cmSaveFormLibrary = 103,
    cmLoadFormFile = 104, cmLoadFormLibrary = 105, cmGenerateSource = 106,
    cmGenerateRecord = 107, cmShell = 108, cmAbout = 109, cmChangeDirectory = 110,
    cmDeleteField = 111, cmInsertField = 112, cmInsertCluster = 113, cmInsertButton = 115,
    cmEditField = 116, cmEditStaticText = 118, cmFormTitle = 120, cmMoveItem = 124,
    cmMoveLabel = 125, cmMouseOptions = 126, cmFormColor = 127, cmDesktopColor = 128,
    cmFormAttributes = 129;
constexpr uint16_t cmScreenBW80 = 200, cmScreenCO80 = 201, cmScreenFont8x8 = 202,
    cmBackgroundChar = 203, cmAnimate = 204, cmEndAnimate = 205, cmLoadPalette = 208,
    cmSavePalette = 209, cmFileViewer = 210, cmGrowFlags = 211, cmFormList = 214,
    cmCoordsWindow = 216, cmWritePalette = 217, cmRepeatCommand = 218,
    cmRestoreFormColor = 219, cmCopyFormColor = 220, cmPasteFormColor = 221,
    cmSourceType = 222;
// Enabled and disabled with the form commands, though nothing sends them.
constexpr uint16_t cmReserved114 = 114, cmReserved117 = 117;
// What the edit variants of the field and button dialogs are built with (the insert
// variants get their insert command); also one of the form commands.
constexpr uint16_t cmEditMode = 119;
// The forms list's buttons.
constexpr uint16_t cmGotoForm = 212, cmDeleteForm = 213;
// The cluster dialog's item editor.
constexpr uint16_t cmEditItem = 223, cmDeleteItem = 224, cmInsertItem = 225;
// The time view's broadcast to the application, about once a second.
constexpr uint16_t cmClockTick = 215;
// The field dialog's type input tells the dialog that a type letter was typed;
// InfoPtr is the type input (as a TView*).
constexpr uint16_t cmFieldTypeChanged = 1024;
// The static text editor ended; InfoPtr is the editor.
constexpr uint16_t cmStaticTextDone = 1025;
// The history lists of the file dialogs.
constexpr uint16_t hlViewFile = 100, hlDirectories = 101, hlFormFiles = 102, hlFormLibraries = 103,
    hlGenerateSource = 104, hlGenerateRecord = 105, hlWritePalette = 106, hlLoadPalette = 110,
    hlSavePalette = 111;
// The resource list dialog's commands.
constexpr uint16_t cmResourceFocused = 1199, cmResourceRead = 1200, cmResourceSave = 1201,
    cmResourcePack = 1202, cmResourceAll = 1203, cmResourceDelete = 1204;
