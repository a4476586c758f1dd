#include "mold/shell/FormCode.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/FieldTypes.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "mold/shell/GenerateText.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/views/Frame.h"

namespace {

// The state bits a form keeps; the others (focus, activity, a button's disabling by its
// command) are settled by the program that shows the form.
constexpr uint16_t KeptStates[] = {sfVisible, sfShadow, sfCursorIns};

// The longest title a window's constructor takes.
constexpr size_t MaxTitle = 80;

void Compare(const TView& made, const TView& held, TViewChanges& c) {
    if (made.GetBounds() != held.GetBounds()) c.Bounds = held.GetBounds();
    c.NewOptions = made.Options;
    if (made.Options != held.Options) c.Options = held.Options;
    if (made.GrowMode != held.GrowMode) c.GrowMode = held.GrowMode;
    if (made.DragMode != held.DragMode) c.DragMode = held.DragMode;
    if (made.HelpCtx != held.HelpCtx) c.HelpCtx = held.HelpCtx;
    if (made.EventMask != held.EventMask) c.EventMask = held.EventMask;
    for (uint16_t bit : KeptStates)
        if ((made.State & bit) != (held.State & bit)) c.States.push_back({bit, (held.State & bit) != 0});
}

template <class T>
bool Is(const TView* v) {
    return typeid(*v) == typeid(T);
}

// The input line's own part: its text (cut to what it can hold), its characters, its
// cursor and selection. A date or time field always gets its text: a new one would
// show the day or the time it is made.
void CompareField(const TField& made, const TField& held, TCodeItem& item) {
    std::string data = held.Data.substr(0, size_t(std::max(held.MaxLen, 0)));
    if (data != made.Data || item.Letter == 'D' || item.Letter == 'T') item.Data = data;
    if (!(held.EditChars == made.EditChars)) item.EditChars = held.EditChars;
    auto clamp = [&](int v) { return std::clamp(v, 0, int(data.size())); };
    if (clamp(held.CurPos) != made.CurPos) item.CurPos = clamp(held.CurPos);
    if (clamp(held.FirstPos) != made.FirstPos) item.FirstPos = clamp(held.FirstPos);
    int selStart = clamp(held.SelStart), selEnd = std::max(selStart, clamp(held.SelEnd));
    if (selStart != made.SelStart) item.SelStart = selStart;
    if (selEnd != made.SelEnd) item.SelEnd = selEnd;
    auto* f = dynamic_cast<const TFieldFloat*>(&held);
    auto* g = dynamic_cast<const TFieldFloat*>(&made);
    if (f && g) {
        if (f->FieldLen != g->FieldLen) item.FieldLen = f->FieldLen;
        if (f->Decimals != g->Decimals) item.Decimals = f->Decimals;
    }
}

bool DescribeItem(TView* v, TCodeItem& item, std::string& error) {
    const TRect bounds = v->GetBounds();
    item.Bounds = bounds;
    if (char letter = FieldLetterOf(v)) {
        auto* held = static_cast<TField*>(v);
        item.Kind = TCodeKind::Field;
        item.Letter = letter;
        item.Len = std::clamp(held->MaxLen, 0, 255);
        if (auto* f = dynamic_cast<TFieldFloat*>(held)) item.Dec = f->Decimals;
        if (auto* d = dynamic_cast<TFieldDate*>(held)) item.Picture = d->Picture.str();
        std::unique_ptr<TField> made = NewFieldOf(letter, bounds, item.Len, item.Dec, item.Picture);
        Compare(*made, *held, item.Changes);
        CompareField(*made, *held, item);
        return true;
    }
    if (Is<TLabel>(v)) {
        auto* held = static_cast<TLabel*>(v);
        item.Kind = TCodeKind::Label;
        item.Text = held->Text;
        TLabel made(bounds, held->Text, nullptr);
        Compare(made, *held, item.Changes);
    } else if (Is<TStaticText>(v)) {
        auto* held = static_cast<TStaticText*>(v);
        item.Kind = TCodeKind::StaticText;
        item.Text = held->Text;
        TStaticText made(bounds, held->Text);
        Compare(made, *held, item.Changes);
    } else if (Is<TButton>(v)) {
        auto* held = static_cast<TButton*>(v);
        item.Kind = TCodeKind::Button;
        item.Text = held->Title;
        item.Command = held->Command;
        item.ButtonFlags = held->Flags;
        TButton made(bounds, held->Title, held->Command, held->Flags);
        Compare(made, *held, item.Changes);
    } else if (Is<TCheckBoxes>(v) || Is<TRadioButtons>(v)) {
        auto* held = static_cast<TCluster*>(v);
        item.Kind = Is<TCheckBoxes>(v) ? TCodeKind::CheckBoxes : TCodeKind::RadioButtons;
        item.Strings = held->Strings;
        std::unique_ptr<TCluster> made;
        if (item.Kind == TCodeKind::CheckBoxes)
            made = std::make_unique<TCheckBoxes>(bounds, held->Strings);
        else
            made = std::make_unique<TRadioButtons>(bounds, held->Strings);
        Compare(*made, *held, item.Changes);
        if (held->Value != made->Value) item.Value = held->Value;
        if (held->Sel != made->Sel) item.Sel = held->Sel;
    } else {
        error = "The form holds an item that mold does not make (item " + std::to_string(item.Number) +
                "): it can't be written as code.";
        return false;
    }
    return true;
}

std::string FallbackName(const TRecordField& f, size_t n) {
    const char* base = f.Kind == TCodeKind::Field ? "Field" : "Cluster";
    return base + std::to_string(n);
}

}  // namespace

char FieldLetterOf(const TView* v) {
    if (!v) return 0;
    // The stream registry knows each field class by its exact type.
    static const bool registered = (RegisterFieldTypes(), true);
    (void)registered;
    const TStreamRec* rec = FindStreamRec(typeid(*v));
    if (!rec) return 0;
    for (const TFieldType& t : FieldTypes())
        if (t.StreamType != 0 && t.StreamType == rec->ObjType) return t.Letter;
    return 0;
}

std::unique_ptr<TField> NewFieldOf(char letter, const TRect& bounds, int len, int dec, std::string_view picture) {
    // The table makes new date fields with its standard picture.
    if (letter == 'D') return std::make_unique<TFieldDate>(bounds, picture);
    return MakeField(letter, bounds, TFieldArgs{len, dec, picture});
}

const char* FieldClassName(char letter) {
    const TFieldType* t = FindFieldType(letter);
    return t && t->ClassName ? t->ClassName : "TField";
}

TCtorArgs FieldArgsOf(char letter) {
    const TFieldType* t = FindFieldType(letter);
    switch (t ? t->Width : TWidthRule::Fixed) {
        case TWidthRule::Caller: return TCtorArgs::Length;
        case TWidthRule::LengthPlus2: return TCtorArgs::LengthDecimals;
        case TWidthRule::PicturePlus2: return TCtorArgs::Picture;
        default: return TCtorArgs::None;
    }
}

bool DescribeForm(TForm& form, TFormCode& code, std::string& error) {
    code = TFormCode{};
    code.Bounds = form.GetBounds();
    code.Title = form.Title.substr(0, MaxTitle);
    code.Number = form.Number;
    {
        TForm made(code.Bounds, code.Title, code.Number);
        Compare(made, form, code.Changes);
        if (made.Flags != form.Flags) code.Flags = form.Flags;
        if (made.ZoomRect != form.ZoomRect) code.ZoomRect = form.ZoomRect;
        if (made.Palette != form.Palette) code.Palette = form.Palette;
        std::string_view palette = form.FormPalette.view();
        if (palette != CForm.view()) code.FormPalette = std::string(palette);
    }

    std::map<const TView*, int> index;
    for (int i = 0; i < form.Count(); ++i) {
        TView* v = form.At(i);
        if (v == form.Frame) continue;
        TCodeItem item;
        item.Number = int(code.Items.size()) + 1;
        if (!DescribeItem(v, item, error)) return false;
        index[v] = int(code.Items.size());
        code.Items.push_back(std::move(item));
    }

    // Links, the current item, and which items the code must name.
    std::vector<TView*> views;
    for (int i = 0; i < form.Count(); ++i)
        if (form.At(i) != form.Frame) views.push_back(form.At(i));
    for (size_t i = 0; i < views.size(); ++i) {
        TCodeItem& item = code.Items[i];
        if (item.Kind == TCodeKind::Label) {
            auto it = index.find(static_cast<TLabel*>(views[i])->Link);
            if (it != index.end()) {
                item.Link = it->second;
                code.Items[size_t(it->second)].NeedsVar = true;
                // A label that names an item after it is given its link at the end.
                if (it->second > int(i)) item.NeedsVar = true;
            }
        }
        if (item.Changes.Any() || item.Data || item.EditChars || item.CurPos || item.FirstPos ||
            item.SelStart || item.SelEnd || item.FieldLen || item.Decimals || item.Value || item.Sel)
            item.NeedsVar = true;
    }
    if (auto it = index.find(form.Current); it != index.end()) {
        code.Current = it->second;
        code.Items[size_t(it->second)].NeedsVar = true;
    }

    // The record: one field for each item with data, named from the label naming it.
    TNameSet names;
    for (size_t i = 0; i < views.size(); ++i) {
        uint16_t size = views[i]->DataSize();
        if (size == 0) continue;
        TCodeItem& item = code.Items[i];
        TRecordField f;
        f.Kind = item.Kind;
        f.Letter = item.Letter;
        f.Len = item.Len;
        f.Size = size;
        std::string name;
        for (const TCodeItem& l : code.Items)
            if (l.Kind == TCodeKind::Label && l.Link == int(i)) {
                name = NameFromText(l.Text, "F");
                break;
            }
        if (name.empty()) name = FallbackName(f, code.Record.size() + 1);
        f.Name = names.Take(name);
        item.RecordField = int(code.Record.size());
        code.Record.push_back(std::move(f));
        code.DataSize = uint16_t(code.DataSize + size);
    }
    return true;
}

