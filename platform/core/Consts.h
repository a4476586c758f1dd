#pragma once
// State, option, grow, drag and window flags, help contexts, palettes.
#include <cstdint>

constexpr uint16_t sfVisible = 0x0001, sfCursorVis = 0x0002, sfCursorIns = 0x0004,
    sfShadow = 0x0008, sfActive = 0x0010, sfSelected = 0x0020, sfFocused = 0x0040,
    sfDragging = 0x0080, sfDisabled = 0x0100, sfModal = 0x0200, sfDefault = 0x0400,
    sfExposed = 0x0800;

constexpr uint16_t ofSelectable = 0x0001, ofTopSelect = 0x0002, ofFirstClick = 0x0004,
    ofFramed = 0x0008, ofPreProcess = 0x0010, ofPostProcess = 0x0020, ofBuffered = 0x0040,
    ofTileable = 0x0080, ofCenterX = 0x0100, ofCenterY = 0x0200, ofCentered = 0x0300,
    ofValidate = 0x0400;
// Set in the stored options of an input line or a cluster written by a program of the
// library's later version, whose stored form of those two differs. We write the bit clear.
constexpr uint16_t ofVersion20 = 0x1000;

constexpr uint8_t gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
    gfGrowAll = 0x0F, gfGrowRel = 0x10;

constexpr uint8_t dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
    dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;

constexpr uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
constexpr int16_t wnNoNumber = 0;
constexpr int16_t wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;

constexpr uint16_t hcNoContext = 0, hcDragging = 1;

// Application palettes and screen modes.
constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;
constexpr uint16_t smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100;

// The attribute drawn where a colour index falls outside a palette.
constexpr uint8_t ErrorAttr = 0xCF;
