// The Pascal each kind of element writes: its statements into the unit and its field
// into the record type. What the user typed goes in as literals and comments that
// cannot change the code; names and commands are checked before they are confirmed.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/PascalText.h"
#include "kv0/shell/CleanString.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/core/Cp866.h"

namespace {

const std::string_view kSeparator = "(*-------------------------*)";

// The window's whole record (name, comment, the kind's data) as its controls hold it,
// without taking the name and the comment into the item.
std::vector<uint8_t> WindowRecord(TDialogItem& item) {
    std::vector<uint8_t> all(std::max<size_t>(item.DataSize(), ItemHeadSize), 0);
    item.TAuxDialog::GetData(all.data());
    return all;
}

template <class Own>
Own OwnData(TDialogItem& item) {
    Own own;
    std::vector<uint8_t> all = WindowRecord(item);
    if (all.size() == ItemHeadSize + sizeof own) std::memcpy(&own, all.data() + ItemHeadSize, sizeof own);
    return own;
}

std::string ViewRect(const TView& v) {
    return RectLine(v.Origin.X, v.Origin.Y, v.Origin.X + v.Size.X, v.Origin.Y + v.Size.Y);
}

void Field(std::ostream& type, const TDialogItem& item, std::string_view declaration) {
    PutLine(type, item.FieldName.str() + std::string(declaration) + PasComment(item.Comment.view()));
}

void Flush(std::ostream& code, std::ostream& type) {
    code.flush();
    type.flush();
}

// The cluster kinds: their texts from the window, last first, so that the first heads
// the list.
void WriteCluster(TDialogItem& item, std::ostream& code, std::ostream& type, std::string_view control,
                  std::string_view declaration) {
    PutLine(code, "");
    PutLine(code, ViewRect(*item.View));
    std::array<PString<80>, 16> local{};
    std::array<PString<80>, 16>& lines = item.Design ? item.Design->ClusterLines : local;
    lines = {};
    TClusterData data = OwnData<TClusterData>(item);
    std::copy(std::begin(data.Lines), std::end(data.Lines), lines.begin());
    bool first = true;
    for (int i = 15; i >= 0; --i) {
        if (lines[size_t(i)].Len == 0) continue;
        std::string text = PasLiteral(lines[size_t(i)].view());
        PutLine(code, first ? "PI  := NewSItem(" + text + ", nil);" : "Pi := NewSItem(" + text + ", PI);");
        first = false;
    }
    // Texts all cleared after the view was built: the list must still be set.
    if (first) PutLine(code, "PI  := nil;");
    PutLine(code, " Id := New(" + std::string(control) + ",Init(R, PI));");
    PutLine(code, " PD^.Insert(Id);");
    Field(type, item, declaration);
    Flush(code, type);
}

}  // namespace

void TDialogItem::WriteCode(std::ostream& code, std::ostream& type) {
    (void)type;
    if (!(WindowParts & ipCommentLine)) return;
    PutLine(code, "");
    PutLine(code, PasComment(Comment.view()));
}

std::string TDialogItem::CodeProblem(bool confirming) {
    if (HasRecordField(*this)) {
        std::vector<uint8_t> all = WindowRecord(*this);
        std::string name = confirming ? std::string(reinterpret_cast<const char*>(&all[1]), std::min<size_t>(all[0], 80))
                                      : FieldName.str();
        if (!IsPasIdentifier(name))
            return "\x03" + Cp866(u8"Имя поля должно быть") + "\r\x03" + Cp866(u8"идентификатором Паскаля:") +
                   "\r\x03" + name;
    }
    if (dynamic_cast<TButtonItem*>(this)) {
        std::string command = OwnData<TButtonData>(*this).Command.str();
        if (!IsCommandText(command))
            return "\x03" + Cp866(u8"Команда кнопки - имя, число,") + "\r\x03" +
                   Cp866(u8"их сумма или разность, а не:") + "\r\x03" + command;
    }
    return {};
}

void TInputLineItem::WriteCode(std::ostream& code, std::ostream& type) {
    auto* v = dynamic_cast<TInputLine*>(View);
    if (!v) return;
    TDialogItem::WriteCode(code, type);
    PutLine(code, "");
    PutLine(code, ViewRect(*v));
    PutLine(code, " Id := New(PInputLine,Init(R," + PasNum(v->MaxLen, 4) + "));");
    PutLine(code, " PD^.Insert(Id);");
    PutLine(code, kSeparator);
    Field(type, *this, " :        string[" + PasNum(v->MaxLen, 4) + "];");
    Flush(code, type);
}

void TIntNumbItem::WriteCode(std::ostream& code, std::ostream& type) {
    auto* v = dynamic_cast<TIntNumb*>(View);
    if (!v) return;
    TDialogItem::WriteCode(code, type);
    PutLine(code, "");
    PutLine(code, ViewRect(*v));
    PutLine(code, " Id := New(PTIntNUmb,Init(R," + PasNum(v->MaxLen, 4) + ",");
    PutLine(code, PasNum(v->MaxValue, 4) + "," + PasNum(v->MinValue, 4) + "));");
    PutLine(code, " PD^.Insert(Id);");
    PutLine(code, kSeparator);
    Field(type, *this, " :             LongInt; ");
    Flush(code, type);
}

void TRealNumbItem::WriteCode(std::ostream& code, std::ostream& type) {
    auto* v = dynamic_cast<TRealNumb*>(View);
    if (!v) return;
    TDialogItem::WriteCode(code, type);
    PutLine(code, "");
    PutLine(code, ViewRect(*v));
    PutLine(code, " Id := New(PTRealNUmb,Init(R," + PasReal(v->MaxValue) + "," + PasReal(v->MinValue) + "," +
                      PasNum(v->MaxLen, 4) + "," + PasNum(v->Decimals, 4) + "));");
    PutLine(code, " PD^.Insert(Id);");
    PutLine(code, kSeparator);
    Field(type, *this, "          : Real;     ");
    Flush(code, type);
}

void TButtonItem::WriteCode(std::ostream& code, std::ostream& type) {
    auto* v = dynamic_cast<TButton*>(View);
    if (!v) return;
    TDialogItem::WriteCode(code, type);
    PutLine(code, "");
    PutLine(code, ViewRect(*v));
    PutLine(code, " Id := New(PButton,Init(R," + PasLiteral(v->Title) + ",");
    std::string flags = (v->Flags & bfDefault) ? "bfDefault" : "bfNormal ";
    if (v->Flags & bfLeftJust) flags += " + bfLeftJust";
    PutLine(code, OwnData<TButtonData>(*this).Command.str() + "," + flags + "));");
    PutLine(code, " PD^.Insert(Id );");
    Flush(code, type);
}

void TCheckBoxesItem::WriteCode(std::ostream& code, std::ostream& type) {
    if (View) WriteCluster(*this, code, type, "PCheckBoxes", "     : word;       ");
}

void TRadioButtonsItem::WriteCode(std::ostream& code, std::ostream& type) {
    if (View) WriteCluster(*this, code, type, "PRadioButtons", "     : word;          ");
}

void TStTextItem::WriteCode(std::ostream& code, std::ostream& type) {
    auto* v = dynamic_cast<TInputLine*>(View);
    if (!v) return;
    PutLine(code, "");
    std::string text = CleanString(v->Data, csNoTrailing);
    PutLine(code, RectLine(v->Origin.X, v->Origin.Y, v->Origin.X + int(text.size()), v->Origin.Y + v->Size.Y));
    if (!text.empty()) {
        PutLine(code, " S := " + PasLiteral(text) + ";");
        PutLine(code, " Id := New(PStaticText,Init(R,S));");
        PutLine(code, " PD^.Insert(Id);");
    }
    Flush(code, type);
}

void TStPointItem::WriteCode(std::ostream& code, std::ostream& type) {
    (void)type;
    if (!View) return;
    PutLine(code, "");
    PutLine(code, PasComment(Comment.view()));
    PutLine(code, "R.A.X := " + PasNum(View->Origin.X, 0) + ";");
    PutLine(code, "R.A.Y := " + PasNum(View->Origin.Y, 0) + ";");
}

void TRectItem::WriteCode(std::ostream& code, std::ostream& type) {
    if (!View) return;
    TDialogItem::WriteCode(code, type);
    PutLine(code, "");
    PutLine(code, ViewRect(*View));
    PutLine(code, kSeparator);
    PutLine(type, PasComment(Comment.view()));
    Flush(code, type);
}
