#pragma once
// The nine kinds of elements. What a kind means sits in one row of KindTable: its item
// window and item view with their stream type numbers, the command that inserts it,
// the help context of its window, the popup menu of its view, its entry in the Insert
// menu, its window's bounds, title, tag and common parts, how the sizing frame's
// rectangle is taken, and the factory of its window. Every place that needs one of
// these reads the row.
//
// Each item window class makes its window from its row, sets its KindTag (the first
// five characters of the tag) and inserts its own controls after the common ones;
// their data follow the name and the comment in the window's record, in the layout of
// the kind's data struct below. It builds its view from that data.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Button flags bits of TButtonData.
constexpr uint16_t bdNormal = 1, bdDefault = 2, bdLeftJust = 4;

// The kinds, in the order of their type numbers (1001 to 1009 and 1101 to 1109).
enum TKind : uint8_t {
    kInputLine, kStText, kCheckBoxes, kRadioButtons, kButton, kIntNumb, kRealNumb, kPoint, kRect,
    KindCount
};

struct TKindInfo {
    TKind Kind;
    uint16_t WindowType;
    const char* WindowTypeName;
    uint16_t ViewType;
    const char* ViewTypeName;
    uint16_t InsertCommand;
    uint16_t HelpContext;
    // 0 the element's menu, 1 the point's, 2 the static text's.
    uint8_t PopupType;
    std::u8string_view MenuEntry;
    std::u8string_view Title;
    std::string_view Tag;
    uint16_t WindowParts;
    TRect WindowBounds;
    TSizeRule SizeRule;
    // Whether inserting one brings its window to the front.
    bool ToFront;
    // A new item window of the kind, with its defaults.
    std::unique_ptr<TDialogItem> (*Make)();
    // Enters the kind's window and view into the stream registry.
    void (*Register)(const TKindInfo&);
};

extern const TKindInfo KindTable[KindCount];
// The order of the kinds in the Insert menus.
inline constexpr TKind InsertMenuOrder[] = {kInputLine, kIntNumb,   kRealNumb, kButton, kCheckBoxes,
                                            kRadioButtons, kStText, kPoint,    kRect};
inline const TKindInfo& KindInfo(TKind kind) { return KindTable[kind]; }
// The kind an insert command makes; null for other commands.
const TKindInfo* KindOfCommand(uint16_t command);
// Enters every kind's window and view into the stream registry.
void RegisterKinds();
// The kind of element a window is of, as the Insert menu names it ("Строка ввода"); a
// window of no kind gives its title.
std::string KindName(const TDialogItem& item);
// Whether the element is a field of the dialog's data record (its FieldName names it).
bool HasRecordField(const TDialogItem& item);

// An item window made from its kind's row (bounds, title, parts and tag).
class TKindItem : public TDialogItem {
public:
    const TKindInfo& Info() const { return KindTable[Kind]; }
    const TKind Kind;

protected:
    explicit TKindItem(TKind kind);
    TKindItem(TKind kind, TStream& s, uint16_t ownDataSize) : TDialogItem(s, ownDataSize), Kind(kind) {}
    TSizeRule SizeRule() const override { return Info().SizeRule; }
    // The kind's own data from the window.
    template <class Data>
    Data ReadData() {
        Data d{};
        GetData(&d);
        return d;
    }
    // A fresh window of this kind for Duplicate.
    template <class T>
    void DuplicateAs(TDialogItem*& newItem) {
        DuplicateInto(newItem, std::make_unique<T>());
    }
};

class TInputLineItem : public TKindItem {
public:
    TInputLineItem();
    explicit TInputLineItem(TStream& s) : TKindItem(kInputLine, s, sizeof(TInputLineData)) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TInputLineItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
    // Length 10.
    void SetDefaults() override;

protected:
    bool PrepareView() override;
    TPoint NewViewSize() override { return {Data.Length + 1, 1}; }
    TRect KeptViewRect(const TView& old) override { return LineRect(old); }
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    TInputLineData Data;
};

class TStTextItem : public TKindItem {
public:
    TStTextItem();
    explicit TStTextItem(TStream& s) : TKindItem(kStText, s, sizeof(TStTextData)) {}
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

    // Not stored: the next rebuild of the view starts with an empty text.
    bool NoText = false;

protected:
    // A kind built on this one with its own window and no text line.
    explicit TStTextItem(TKind kind) : TKindItem(kind) {}
    TStTextItem(TKind kind, TStream& s) : TKindItem(kind, s, 0) {}
    bool PrepareView() override;
    TPoint NewViewSize() override { return {int(Text.size()) + 1, 1}; }
    TRect KeptViewRect(const TView& old) override;
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    void FinishView(TView& view, TEvent& event) override;
    // The text the view is built with.
    std::string Text;
};

// The cluster kinds: sixteen item texts, each an 80-character line beside its mark.
class TClusterItem : public TKindItem {
protected:
    TClusterItem(TKind kind, std::string_view mark);
    TClusterItem(TKind kind, TStream& s) : TKindItem(kind, s, sizeof(TClusterData)) {}
    // The sixteen texts go to the design's ClusterLines; all empty builds nothing.
    bool PrepareView() override;
    TPoint NewViewSize() override;
    // The non-empty texts in order.
    std::vector<std::string> Strings() const;
    std::vector<PString<80>> Lines;
};

class TCheckBoxesItem : public TClusterItem {
public:
    TCheckBoxesItem();
    explicit TCheckBoxesItem(TStream& s) : TClusterItem(kCheckBoxes, s) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TCheckBoxesItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

protected:
    std::unique_ptr<TView> MakeView(const TRect& r) override;
};

class TRadioButtonsItem : public TClusterItem {
public:
    TRadioButtonsItem();
    explicit TRadioButtonsItem(TStream& s) : TClusterItem(kRadioButtons, s) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TRadioButtonsItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

protected:
    std::unique_ptr<TView> MakeView(const TRect& r) override;
};

class TButtonItem : public TKindItem {
public:
    TButtonItem();
    explicit TButtonItem(TStream& s) : TKindItem(kButton, s, sizeof(TButtonData)) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TButtonItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

protected:
    bool PrepareView() override;
    TPoint NewViewSize() override { return {int(Data.Title.size()) + 3, 2}; }
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    TButtonData Data;
};

class TIntNumbItem : public TKindItem {
public:
    TIntNumbItem();
    explicit TIntNumbItem(TStream& s) : TKindItem(kIntNumb, s, sizeof(TIntNumbData)) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TIntNumbItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
    // Length 10, Max -1, Min 0.
    void SetDefaults() override;

protected:
    bool PrepareView() override;
    TPoint NewViewSize() override { return {int16_t(Data.Length) + 1, 1}; }
    TRect KeptViewRect(const TView& old) override { return LineRect(old); }
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    TIntNumbData Data;
};

class TRealNumbItem : public TKindItem {
public:
    TRealNumbItem();
    explicit TRealNumbItem(TStream& s) : TKindItem(kRealNumb, s, sizeof(TRealNumbData)) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TRealNumbItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp
    // Length 10, Max -1, Min 0, Decimals 2.
    void SetDefaults() override;

protected:
    bool PrepareView() override;
    TPoint NewViewSize() override { return {int16_t(Data.Length) + 1, 1}; }
    TRect KeptViewRect(const TView& old) override { return LineRect(old); }
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    TRealNumbData Data;
};

class TStPointItem : public TStTextItem {
public:
    TStPointItem();
    explicit TStPointItem(TStream& s) : TStTextItem(kPoint, s) {}
    void Duplicate(TDialogItem*& newItem) override;
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

protected:
    bool PrepareView() override;
    TPoint NewViewSize() override { return {2, 1}; }
    TRect KeptViewRect(const TView& old) override;
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    void FinishView(TView& view, TEvent& event) override;
};

class TRectItem : public TKindItem {
public:
    TRectItem();
    explicit TRectItem(TStream& s) : TKindItem(kRect, s, 0) {}
    void Duplicate(TDialogItem*& newItem) override { DuplicateAs<TRectItem>(newItem); }
    void WriteCode(std::ostream& code, std::ostream& type) override;   // ItemCode.cpp

protected:
    TPoint NewViewSize() override { return {4, 4}; }
    // The rectangle comes back where the item says, not where the old view was.
    TRect KeptViewRect(const TView& old) override;
    std::unique_ptr<TView> MakeView(const TRect& r) override;
    void FinishView(TView& view, TEvent& event) override;
};
