#include "kv0/items/ItemKinds.h"

#include <memory>
#include <string>

#include "kv0/shell/Commands.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"

namespace {

void AddText(TGroup& g, TRect r, std::u8string_view text) { g.Insert(new TStaticText(r, Cp866(text))); }

}  // namespace

// ---------------------------------------------------------------- input line

TInputLineItem::TInputLineItem() : TDialogItem(TRect(1, 1, 37, 10), "InputLine", 31) {
    KindTag = "InpLine";
    AddText(*this, TRect(1, 3, 25, 5), u8"Длина  : ");
    Insert(new TIntNumb(TRect(14, 3, 24, 4), 4, 255, 1));
}

TInputLineItem::TInputLineItem(TStream& s) : TDialogItem(s, sizeof(TInputLineData)) {}

void TInputLineItem::Duplicate(TDialogItem*& newItem) {
    DuplicateInto(newItem, std::make_unique<TInputLineItem>());
}

// ---------------------------------------------------------------- static text

TStTextItem::TStTextItem() : TStTextItem(TRect(1, 1, 37, 10), Cp866(u8"Текст"), 3, "StText") {
    AddText(*this, TRect(1, 3, 25, 5), u8"Строка : ");
    Insert(new TInputLine(TRect(14, 3, 24, 4), 80));
}

TStTextItem::TStTextItem(const TRect& bounds, std::string_view title, uint16_t parts, std::string_view tag)
    : TDialogItem(bounds, title, parts) {
    KindTag = tag;
}

TStTextItem::TStTextItem(TStream& s) : TDialogItem(s, sizeof(TStTextData)) {}

void TStTextItem::Duplicate(TDialogItem*& newItem) {
    auto fresh = std::make_unique<TStTextItem>();
    fresh->NoText = NoText;
    NoText = false;
    DuplicateInto(newItem, std::move(fresh));
}

// ---------------------------------------------------------------- clusters

TClusterItem::TClusterItem(std::string_view title, std::string_view tag, std::string_view mark)
    : TDialogItem(TRect(1, 1, 37, 23), title, 31) {
    KindTag = tag;
    for (int i = 1; i <= 16; ++i) {
        Insert(new TStaticText(TRect(1, i, 4, i + 1), mark));
        Insert(new TInputLine(TRect(5, i, 24, i + 1), 80));
    }
}

TClusterItem::TClusterItem(TStream& s) : TDialogItem(s, sizeof(TClusterData)) {}

TCheckBoxesItem::TCheckBoxesItem() : TClusterItem("CheckBoxes", "ChBox", "[ ]") {}

void TCheckBoxesItem::Duplicate(TDialogItem*& newItem) {
    DuplicateInto(newItem, std::make_unique<TCheckBoxesItem>());
}

TRadioButtonsItem::TRadioButtonsItem() : TClusterItem("RadioButtons", "RadBut", "( )") {}

void TRadioButtonsItem::Duplicate(TDialogItem*& newItem) {
    DuplicateInto(newItem, std::make_unique<TRadioButtonsItem>());
}

// ---------------------------------------------------------------- button

TButtonItem::TButtonItem() : TDialogItem(TRect(1, 1, 35, 17), "Button", 23) {
    KindTag = "Button";
    Insert(new TInputLine(TRect(12, 2, 23, 3), 20));
    AddText(*this, TRect(2, 2, 12, 3), u8"Заголовок");
    AddText(*this, TRect(2, 4, 10, 5), u8"Команда");
    auto* command = new TNumInputLine(TRect(12, 4, 23, 5), 20);
    command->ActivateCommand = cmGetListValue;
    command->ActivateKey = kbEnter;
    command->ActivateFlags = afRightClick;
    Insert(command);
    Insert(new TCheckBoxes(TRect(6, 7, 21, 10), {"~N~ormal", "~D~efault", "~L~eftJust"}));
    AddText(*this, TRect(10, 6, 16, 7), u8"Флаги");
}

TButtonItem::TButtonItem(TStream& s) : TDialogItem(s, sizeof(TButtonData)) {}

void TButtonItem::Duplicate(TDialogItem*& newItem) { DuplicateInto(newItem, std::make_unique<TButtonItem>()); }

// ---------------------------------------------------------------- numeric lines

TIntNumbItem::TIntNumbItem() : TDialogItem(TRect(0, 1, 34, 14), "IntNumb", 31) {
    KindTag = "IntNumb";
    AddText(*this, TRect(3, 2, 11, 3), u8"Длина :");
    AddText(*this, TRect(3, 4, 11, 5), u8"Макс. :");
    AddText(*this, TRect(3, 6, 11, 7), u8"Мин.  :");
    Insert(new TIntNumb(TRect(13, 2, 24, 3), 10, 256, 0));
    Insert(new TIntNumb(TRect(13, 4, 24, 5), 10, -1, 0));
    Insert(new TIntNumb(TRect(13, 6, 24, 7), 10, -1, 0));
}

TIntNumbItem::TIntNumbItem(TStream& s) : TDialogItem(s, sizeof(TIntNumbData)) {}

void TIntNumbItem::Duplicate(TDialogItem*& newItem) { DuplicateInto(newItem, std::make_unique<TIntNumbItem>()); }

TRealNumbItem::TRealNumbItem() : TDialogItem(TRect(0, 1, 34, 16), "RealNumb", 31) {
    KindTag = "RealNumb";
    const std::u8string_view texts[] = {u8"Длина :", u8"Макс. :", u8"Мин.  :", u8"Деситич."};
    for (int i = 0; i < 4; ++i) {
        int y = 2 + 2 * i;
        AddText(*this, TRect(3, y, i == 3 ? 12 : 11, y + 1), texts[i]);
        Insert(new TIntNumb(TRect(16, y, 27, y + 1), 10, -1, 0));
    }
}

TRealNumbItem::TRealNumbItem(TStream& s) : TDialogItem(s, sizeof(TRealNumbData)) {}

void TRealNumbItem::Duplicate(TDialogItem*& newItem) {
    DuplicateInto(newItem, std::make_unique<TRealNumbItem>());
}

// ---------------------------------------------------------------- point and rectangle

TStPointItem::TStPointItem() : TStTextItem(TRect(1, 1, 37, 7), Cp866(u8"Точка"), 19, "StPoint") {}

TStPointItem::TStPointItem(TStream& s) : TStTextItem(s, 0) {}

void TStPointItem::Duplicate(TDialogItem*& newItem) {
    auto fresh = std::make_unique<TStPointItem>();
    fresh->NoText = NoText;
    NoText = false;
    DuplicateInto(newItem, std::move(fresh));
}

TRectItem::TRectItem() : TDialogItem(TRect(1, 1, 37, 7), "TRect", 23) { KindTag = "TRect"; }

TRectItem::TRectItem(TStream& s) : TDialogItem(s, 0) {}

void TRectItem::Duplicate(TDialogItem*& newItem) { DuplicateInto(newItem, std::make_unique<TRectItem>()); }
