#pragma once
// The dialog compiler's command numbers, the command groups that follow the design
// dialog, and the help contexts with a status-line hint of their own.
#include <cstdint>

#include "platform/core/CommandSet.h"

// Design files.
constexpr uint16_t cmLoadDesign = 102, cmExitProgram = 103, cmSaveDesign = 241;
// Inserting elements.
constexpr uint16_t cmInsInputLine = 200, cmInsStaticText = 201, cmInsCheckBoxes = 202,
    cmInsRadioButtons = 203, cmInsButton = 204, cmInsIntNumb = 205, cmInsRealNumb = 207,
    cmInsPoint = 230, cmInsFrame = 231;
// The selected element.
constexpr uint16_t cmReorder = 206, cmDuplicate = 208, cmViewAttributes = 210,
    cmDeleteItem = 211, cmSizeItem = 212, cmShowItemWindow = 213, cmCenterX = 232,
    cmCenterY = 233, cmCenterXY = 234, cmInfoWindow = 2030, cmSelectView = 2021;
// The design dialog as a whole.
constexpr uint16_t cmCloseDialog = 220, cmHideItems = 221, cmDesignButton = 222,
    cmShowItems = 223, cmMoveLeft = 243, cmMoveRight = 244, cmMoveUp = 245, cmMoveDown = 246,
    cmDialogSettings = 248, cmCompile = 253, cmNewDialog = 255;
// Item windows.
constexpr uint16_t cmItemOk = 240, cmItemSize = 250, cmItemMove = 254;
// Queries and notices between the views.
constexpr uint16_t cmCurrentItem = 2000, cmWhoOwnsView = 2001, cmSelectedView = 2002,
    cmFindInfoWindow = 2003, cmItemListChanged = 2004, cmDuplicateItem = 2005,
    cmNoSaveQuery = 2015, cmGetFileName = 2022, cmGetListValue = 2032;
// Settings and the shell.
constexpr uint16_t cmMouseSettings = 2006, cmOptions = 2010, cmAbout = 2011, cmTip = 2012,
    cmReplaySettings = 2020, cmChangeDirectory = 2023, cmRefreshScreen = 2031, cmViewFile = 2033,
    cmDosShell = 2034;
// Recording and playing events.
constexpr uint16_t cmTutorial = 237, cmSaveEvents = 2026, cmPlayEvents = 2028;
// Commands that no entry sends: they stand for whether a design dialog exists, in the
// groups switched on each idle pass (the exit question asks whether there is one).
constexpr uint16_t cmNoDesign = 251, cmDesignOpen = 252;

// Groups switched on each idle pass: A while nobody forbids saving; B while an element
// is selected; C while a design dialog exists; D while none does.
inline const TCommandSet CommandSetA{cmSaveDesign};
inline const TCommandSet CommandSetB{cmReorder, cmDuplicate, cmViewAttributes, cmDeleteItem,
                                     cmCenterX, cmCenterY, cmCenterXY, cmItemSize, cmItemMove};
inline const TCommandSet CommandSetC{cmInsInputLine, cmInsStaticText, cmInsCheckBoxes,
                                     cmInsRadioButtons, cmInsButton, cmInsIntNumb,
                                     cmInsRealNumb, cmCloseDialog, cmInsPoint, cmInsFrame,
                                     cmMoveLeft, cmMoveRight, cmMoveUp, cmMoveDown, cmDesignOpen,
                                     cmCompile};
inline const TCommandSet CommandSetD{cmTutorial, cmNoDesign, cmNewDialog};

// Help contexts that the status line answers with a hint.
constexpr uint16_t hcPlacing = 4097, hcSaving = 4098, hcReading = 4099, hcCompiling = 4100,
    hcPacking = 4101, hcTip = 4102;
// The dialogs and windows of the designer.
constexpr uint16_t hcExitQuestion = 5, hcViewAttributes = 29, hcDialogSettings = 37,
    hcInfoWindow = 42, hcMouseSettings = 49, hcOptions = 50, hcDesignDialog = 1010,
    hcFileViewer = 1011;
// The item windows of the kinds.
constexpr uint16_t hcPointItem = 20, hcRectItem = 21, hcInputLineItem = 22, hcStTextItem = 23,
    hcCheckBoxesItem = 24, hcRadioButtonsItem = 25, hcButtonItem = 26, hcIntNumbItem = 27,
    hcRealNumbItem = 28;
// Menu entries carry their command as help context; the menus themselves these.
constexpr uint16_t hcFileMenu = 1001, hcInsertMenu = 1002, hcEditMenu = 1003,
    hcDialogMenu = 1004, hcEventsMenu = 1005, hcOptionsMenu = 1006, hcHelpMenu = 1007;
