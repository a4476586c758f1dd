#pragma once
// The nine kinds of item windows. Each makes its window with fixed bounds, title and
// common parts, sets its KindTag (the first five characters of its tag) and inserts its
// own controls after the common ones; their data follow the name and the comment in
// the window's record, in the layout of the kind's data struct below.
//
//   kind           window type        title           tag        parts  help
//   input line     TInputLineItem     "InputLine"     InpLine     31     22
//   static text    TStTextItem        "Текст"         StText       3     23
//   check boxes    TCheckBoxesItem    "CheckBoxes"    ChBox       31     24
//   radio buttons  TRadioButtonsItem  "RadioButtons"  RadBut      31     25
//   button         TButtonItem        "Button"        Button      23     26
//   integer line   TIntNumbItem       "IntNumb"       IntNumb     31     27
//   real line      TRealNumbItem      "RealNumb"      RealNumb    31     28
//   point          TStPointItem       "Точка"         StPoint     19     20
//   rectangle      TRectItem          "TRect"         TRect       23     21
//
// The help context is set by the command that inserts the item (HelpContext below).
#include <cstdint>

#include "kv0/items/DialogItem.h"

#pragma pack(push, 1)
struct TInputLineData {
    int32_t Length = 0;
};
struct TIntNumbData {
    int32_t Length = 0, Max = 0, Min = 0;
};
struct TRealNumbData {
    int32_t Length = 0, Max = 0, Min = 0, Decimals = 0;
};
// Flags: bit 0 "~N~ormal", bit 1 "~D~efault", bit 2 "~L~eftJust".
struct TButtonData {
    PString<20> Title;
    PString<20> Command;
    uint16_t Flags = 0;
};
struct TClusterData {
    PString<80> Lines[16];
};
struct TStTextData {
    PString<80> Text;
};
#pragma pack(pop)
static_assert(sizeof(TInputLineData) == 4 && sizeof(TIntNumbData) == 12 && sizeof(TRealNumbData) == 16);
static_assert(sizeof(TButtonData) == 44 && sizeof(TClusterData) == 1296 && sizeof(TStTextData) == 81);

class TInputLineItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 22;
    TInputLineItem();
    explicit TInputLineItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TStTextItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 23;
    TStTextItem();
    explicit TStTextItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

    // Not stored: the next rebuild of the view starts with an empty text.
    bool NoText = false;

protected:
    // A kind built on this one with its own window and no text line.
    TStTextItem(const TRect& bounds, std::string_view title, uint16_t parts, std::string_view tag);
    TStTextItem(TStream& s, uint16_t ownDataSize) : TDialogItem(s, ownDataSize) {}
};

// The cluster kinds: sixteen item texts, each an 80-character line beside its mark.
class TClusterItem : public TDialogItem {
public:

protected:
    TClusterItem(std::string_view title, std::string_view tag, std::string_view mark);
    explicit TClusterItem(TStream& s);
};

class TCheckBoxesItem : public TClusterItem {
public:
    static constexpr uint16_t HelpContext = 24;
    TCheckBoxesItem();
    explicit TCheckBoxesItem(TStream& s) : TClusterItem(s) {}
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TRadioButtonsItem : public TClusterItem {
public:
    static constexpr uint16_t HelpContext = 25;
    TRadioButtonsItem();
    explicit TRadioButtonsItem(TStream& s) : TClusterItem(s) {}
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TButtonItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 26;
    TButtonItem();
    explicit TButtonItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TIntNumbItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 27;
    TIntNumbItem();
    explicit TIntNumbItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TRealNumbItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 28;
    TRealNumbItem();
    explicit TRealNumbItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TStPointItem : public TStTextItem {
public:
    static constexpr uint16_t HelpContext = 20;
    TStPointItem();
    explicit TStPointItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};

class TRectItem : public TDialogItem {
public:
    static constexpr uint16_t HelpContext = 21;
    TRectItem();
    explicit TRectItem(TStream& s);
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
};
