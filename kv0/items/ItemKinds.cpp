#include "kv0/items/ItemKinds.h"

#include <algorithm>
#include <memory>
#include <string>

#include "kv0/items/Design.h"
#include "kv0/items/ItemViews.h"
#include "kv0/shell/CleanString.h"
#include "kv0/shell/Commands.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"

namespace {

template <class W>
std::unique_ptr<TDialogItem> MakeItem() {
    auto w = std::make_unique<W>();
    w->SetDefaults();
    return w;
}

template <class W, class V>
void RegisterKind(const TKindInfo& k) {
    RegisterType<W>(k.WindowType, k.WindowTypeName);
    RegisterType<V>(k.ViewType, k.ViewTypeName);
}

constexpr uint16_t ipAll = ipOkButton | ipMoveButton | ipSizeButton | ipNameLine | ipCommentLine;

void AddText(TGroup& g, TRect r, std::u8string_view text) { g.Insert(std::make_unique<TStaticText>(r, Cp866(text))); }

}  // namespace

constexpr TKindInfo KindTable[KindCount] = {
    {kInputLine, 1001, "TInputLineItem", 1101, "TInputLineView", cmInsInputLine, hcInputLineItem, 0,
     u8"~С~трока ввода", u8"InputLine", "InpLine", ipAll, TRect(1, 1, 37, 10), TSizeRule::Line, true,
     &MakeItem<TInputLineItem>, &RegisterKind<TInputLineItem, TInputLineView>},
    {kStText, 1002, "TStTextItem", 1102, "TStTextView", cmInsStaticText, hcStTextItem, 2, u8"~Т~екст",
     u8"Текст", "StText", ipOkButton | ipMoveButton, TRect(1, 1, 37, 10), TSizeRule::None, true,
     &MakeItem<TStTextItem>, &RegisterKind<TStTextItem, TStTextView>},
    {kCheckBoxes, 1003, "TCheckBoxesItem", 1103, "TCheckBoxesView", cmInsCheckBoxes, hcCheckBoxesItem, 0,
     u8"~Н~езависимые кнопки", u8"CheckBoxes", "ChBox", ipAll, TRect(1, 1, 37, 23), TSizeRule::Box, true,
     &MakeItem<TCheckBoxesItem>, &RegisterKind<TCheckBoxesItem, TCheckBoxesView>},
    {kRadioButtons, 1004, "TRadioButtonsItem", 1104, "TRadioButtonsView", cmInsRadioButtons,
     hcRadioButtonsItem, 0, u8"~З~ависимые кнопки", u8"RadioButtons", "RadBut", ipAll, TRect(1, 1, 37, 23),
     TSizeRule::Box, true, &MakeItem<TRadioButtonsItem>, &RegisterKind<TRadioButtonsItem, TRadioButtonsView>},
    {kButton, 1005, "TButtonItem", 1105, "TButtonView", cmInsButton, hcButtonItem, 0, u8"~К~нопка",
     u8"Button", "Button", ipOkButton | ipMoveButton | ipSizeButton | ipCommentLine, TRect(1, 1, 35, 17),
     TSizeRule::Box, false, &MakeItem<TButtonItem>, &RegisterKind<TButtonItem, TButtonView>},
    {kIntNumb, 1006, "TIntNumbItem", 1106, "TIntNumbView", cmInsIntNumb, hcIntNumbItem, 0, u8"~Ц~елое число",
     u8"IntNumb", "IntNumb", ipAll, TRect(0, 1, 34, 14), TSizeRule::Line, true, &MakeItem<TIntNumbItem>,
     &RegisterKind<TIntNumbItem, TIntNumbView>},
    {kRealNumb, 1007, "TRealNumbItem", 1107, "TRealNumbView", cmInsRealNumb, hcRealNumbItem, 0,
     u8"~В~ещественное число", u8"RealNumb", "RealNumb", ipAll, TRect(0, 1, 34, 16), TSizeRule::Line, true,
     &MakeItem<TRealNumbItem>, &RegisterKind<TRealNumbItem, TRealNumbView>},
    {kPoint, 1008, "TStPointItem", 1108, "TStPointView", cmInsPoint, hcPointItem, 1, u8"Т~о~чка", u8"Точка",
     "StPoint", ipOkButton | ipMoveButton | ipCommentLine, TRect(1, 1, 37, 7), TSizeRule::None, true,
     &MakeItem<TStPointItem>, &RegisterKind<TStPointItem, TStPointView>},
    {kRect, 1009, "TRectItem", 1109, "TRectView", cmInsFrame, hcRectItem, 0, u8"~П~рямоугольник", u8"TRect",
     "TRect", ipOkButton | ipMoveButton | ipSizeButton | ipCommentLine, TRect(1, 1, 37, 7), TSizeRule::Box,
     true, &MakeItem<TRectItem>, &RegisterKind<TRectItem, TRectView>},
};

const TKindInfo* KindOfCommand(uint16_t command) {
    for (const TKindInfo& k : KindTable)
        if (k.InsertCommand == command) return &k;
    return nullptr;
}

void RegisterKinds() {
    for (const TKindInfo& k : KindTable) k.Register(k);
}

std::string KindName(const TDialogItem& item) {
    auto* k = dynamic_cast<const TKindItem*>(&item);
    if (!k) return item.Title;
    std::string name = Cp866(k->Info().MenuEntry);
    std::erase(name, '~');
    return name;
}

bool HasRecordField(const TDialogItem& item) {
    auto* k = dynamic_cast<const TKindItem*>(&item);
    if (!k) return false;
    switch (k->Kind) {
        case kInputLine:
        case kIntNumb:
        case kRealNumb:
        case kCheckBoxes:
        case kRadioButtons: return true;
        default: return false;
    }
}

TKindItem::TKindItem(TKind kind)
    : TDialogItem(KindTable[kind].WindowBounds, Cp866(KindTable[kind].Title), KindTable[kind].WindowParts),
      Kind(kind) {
    KindTag = Info().Tag;
}

// ---------------------------------------------------------------- input line

TInputLineItem::TInputLineItem() : TKindItem(kInputLine) {
    AddText(*this, TRect(1, 3, 25, 5), u8"Длина  : ");
    Insert(std::make_unique<TIntNumb>(TRect(14, 3, 24, 4), 4, 255, 1));
}

void TInputLineItem::SetDefaults() {
    TItemRec<TInputLineData> rec;
    rec.Data = {10};
    SetData(&rec);
}

bool TInputLineItem::PrepareView() {
    Data = ReadData<TInputLineData>();
    Data.Length = int16_t(Data.Length);
    return true;
}

std::unique_ptr<TView> TInputLineItem::MakeView(const TRect& r) {
    return std::make_unique<TInputLineView>(r, Data.Length, this);
}

// ---------------------------------------------------------------- static text and point

TStTextItem::TStTextItem() : TKindItem(kStText) {
    AddText(*this, TRect(1, 3, 25, 5), u8"Строка : ");
    Insert(std::make_unique<TInputLine>(TRect(14, 3, 24, 4), 80));
}

bool TStTextItem::PrepareView() {
    Text = CleanString(ReadData<TStTextData>().Text.view(), csNoTrailing);
    FieldName = Text;
    if (NoText) Text.clear();
    return true;
}

TRect TStTextItem::KeptViewRect(const TView& old) {
    return TRect(old.Origin, old.Origin + NewViewSize());
}

std::unique_ptr<TView> TStTextItem::MakeView(const TRect& r) { return std::make_unique<TStTextView>(r, Text, this); }

void TStTextItem::FinishView(TView& view, TEvent&) {
    view.Options &= uint16_t(~ofSelectable);
    NoText = false;
}

void TStTextItem::Duplicate(TDialogItem*& newItem) {
    auto fresh = std::make_unique<TStTextItem>();
    fresh->NoText = NoText;
    NoText = false;
    DuplicateInto(newItem, std::move(fresh));
}

TStPointItem::TStPointItem() : TStTextItem(kPoint) {}

bool TStPointItem::PrepareView() {
    TDialogItem::PrepareView();
    FieldName = "\x04";
    return true;
}

TRect TStPointItem::KeptViewRect(const TView& old) { return TRect(old.Origin, old.Origin + NewViewSize()); }

std::unique_ptr<TView> TStPointItem::MakeView(const TRect& r) { return std::make_unique<TStPointView>(r, this); }

void TStPointItem::FinishView(TView& view, TEvent& event) {
    TStTextItem::FinishView(view, event);
    ClearEvent(event);
}

void TStPointItem::Duplicate(TDialogItem*& newItem) {
    auto fresh = std::make_unique<TStPointItem>();
    fresh->NoText = NoText;
    NoText = false;
    DuplicateInto(newItem, std::move(fresh));
}

// ---------------------------------------------------------------- clusters

TClusterItem::TClusterItem(TKind kind, std::string_view mark) : TKindItem(kind) {
    for (int i = 1; i <= 16; ++i) {
        Insert(std::make_unique<TStaticText>(TRect(1, i, 4, i + 1), mark));
        Insert(std::make_unique<TInputLine>(TRect(5, i, 24, i + 1), 80));
    }
}

bool TClusterItem::PrepareView() {
    TClusterData d = ReadData<TClusterData>();
    bool any = false;
    for (int i = 0; i < 16; ++i) {
        if (Design) Design->ClusterLines[size_t(i)] = d.Lines[i];
        any = any || !d.Lines[i].empty();
    }
    Lines.assign(std::begin(d.Lines), std::end(d.Lines));
    return any;
}

std::vector<std::string> TClusterItem::Strings() const {
    std::vector<std::string> out;
    for (const auto& l : Lines)
        if (!l.empty()) out.push_back(l.str());
    return out;
}

TPoint TClusterItem::NewViewSize() {
    size_t longest = 1;
    for (const auto& l : Lines) longest = std::max(longest, l.size());
    return {int(longest) + 5, int(Strings().size())};
}

TCheckBoxesItem::TCheckBoxesItem() : TClusterItem(kCheckBoxes, "[ ]") {}

std::unique_ptr<TView> TCheckBoxesItem::MakeView(const TRect& r) {
    return std::make_unique<TCheckBoxesView>(r, Strings(), this);
}

TRadioButtonsItem::TRadioButtonsItem() : TClusterItem(kRadioButtons, "( )") {}

std::unique_ptr<TView> TRadioButtonsItem::MakeView(const TRect& r) {
    return std::make_unique<TRadioButtonsView>(r, Strings(), this);
}

// ---------------------------------------------------------------- button

TButtonItem::TButtonItem() : TKindItem(kButton) {
    Insert(std::make_unique<TInputLine>(TRect(12, 2, 23, 3), 20));
    AddText(*this, TRect(2, 2, 12, 3), u8"Заголовок");
    AddText(*this, TRect(2, 4, 10, 5), u8"Команда");
    auto command = std::make_unique<TNumInputLine>(TRect(12, 4, 23, 5), 20);
    command->ActivateCommand = cmGetListValue;
    command->ActivateKey = kbEnter;
    command->ActivateFlags = afRightClick;
    Insert(std::move(command));
    Insert(std::make_unique<TCheckBoxes>(TRect(6, 7, 21, 10),
                                         std::vector<std::string>{"~N~ormal", "~D~efault", "~L~eftJust"}));
    AddText(*this, TRect(10, 6, 16, 7), u8"Флаги");
}

bool TButtonItem::PrepareView() {
    Data = ReadData<TButtonData>();
    FieldName = Data.Title.view();
    return true;
}

std::unique_ptr<TView> TButtonItem::MakeView(const TRect& r) {
    uint8_t flags = bfNormal;
    if (Data.Flags & bdDefault) flags |= bfDefault;
    if (Data.Flags & bdLeftJust) flags |= bfLeftJust;
    return std::make_unique<TButtonView>(r, Data.Title.view(), flags, this);
}

// ---------------------------------------------------------------- numeric lines

TIntNumbItem::TIntNumbItem() : TKindItem(kIntNumb) {
    AddText(*this, TRect(3, 2, 11, 3), u8"Длина :");
    AddText(*this, TRect(3, 4, 11, 5), u8"Макс. :");
    AddText(*this, TRect(3, 6, 11, 7), u8"Мин.  :");
    Insert(std::make_unique<TIntNumb>(TRect(13, 2, 24, 3), 10, 256, 0));
    Insert(std::make_unique<TIntNumb>(TRect(13, 4, 24, 5), 10, -1, 0));
    Insert(std::make_unique<TIntNumb>(TRect(13, 6, 24, 7), 10, -1, 0));
}

void TIntNumbItem::SetDefaults() {
    TItemRec<TIntNumbData> rec;
    rec.Data = {10, -1, 0};
    SetData(&rec);
}

bool TIntNumbItem::PrepareView() {
    Data = ReadData<TIntNumbData>();
    return true;
}

std::unique_ptr<TView> TIntNumbItem::MakeView(const TRect& r) {
    return std::make_unique<TIntNumbView>(r, int16_t(Data.Length), Data.Max, Data.Min, this);
}

TRealNumbItem::TRealNumbItem() : TKindItem(kRealNumb) {
    const std::u8string_view texts[] = {u8"Длина :", u8"Макс. :", u8"Мин.  :", u8"Деситич."};
    for (int i = 0; i < 4; ++i) {
        int y = 2 + 2 * i;
        AddText(*this, TRect(3, y, i == 3 ? 12 : 11, y + 1), texts[i]);
        Insert(std::make_unique<TIntNumb>(TRect(16, y, 27, y + 1), 10, -1, 0));
    }
}

void TRealNumbItem::SetDefaults() {
    TItemRec<TRealNumbData> rec;
    rec.Data = {10, -1, 0, 2};
    SetData(&rec);
}

bool TRealNumbItem::PrepareView() {
    Data = ReadData<TRealNumbData>();
    return true;
}

std::unique_ptr<TView> TRealNumbItem::MakeView(const TRect& r) {
    return std::make_unique<TRealNumbView>(r, double(Data.Max), double(Data.Min), uint8_t(Data.Length),
                                           int8_t(Data.Decimals), this);
}

// ---------------------------------------------------------------- rectangle

TRectItem::TRectItem() : TKindItem(kRect) {}

TRect TRectItem::KeptViewRect(const TView& old) {
    // A rectangle that never had one of its own takes the old view's.
    return Bounds.B.X > Bounds.A.X && Bounds.B.Y > Bounds.A.Y ? Bounds : old.GetBounds();
}

std::unique_ptr<TView> TRectItem::MakeView(const TRect& r) { return std::make_unique<TRectView>(r, this); }

void TRectItem::FinishView(TView& view, TEvent&) {
    view.SetState(sfShadow, false);
    view.GrowMode = 0;
    view.Options &= uint16_t(~ofSelectable);
}
