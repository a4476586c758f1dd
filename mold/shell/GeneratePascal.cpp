#include "mold/shell/GeneratePascal.h"


#include "mold/forms/Form.h"
#include "mold/shell/GenerateText.h"

namespace {

// A button's or a window's title in Free Vision holds 80 characters.
constexpr size_t MaxTitle = 80;

std::string Hex(unsigned value, int digits) { return HexNumber("$", value, digits); }

std::string Assign(const TRect& r) { return "R.Assign(" + Corners(r) + ");"; }

std::string FieldType(const TRecordField& f) {
    if (f.Kind != TCodeKind::Field) return "Word";
    switch (f.Letter) {
        case 'S': return f.Len > 0 ? "String[" + std::to_string(f.Len) + "]" : "Byte";
        case 'B': return "Byte";
        case 'W': return "Word";
        case 'H': return "ShortInt";
        case 'I': return "Integer";
        case 'G': case 'D': case 'T': return "LongInt";
        case 'N': return "Single";
        case 'R': return "Real48";
        case 'U': return "Double";
        case 'E': return "Extended";
        case 'X': return "Comp";
        case 'C': return "Char";
        case 'L': return "Boolean";
        default: return "Byte";
    }
}

std::string PointerType(const TCodeItem& item) {
    switch (item.Kind) {
        case TCodeKind::Field: return std::string("P") + (FieldClassName(item.Letter) + 1);
        case TCodeKind::Label: return "PLabel";
        case TCodeKind::StaticText: return "PStaticText";
        case TCodeKind::Button: return "PButton";
        case TCodeKind::CheckBoxes: return "PFormCheckBoxes";
        case TCodeKind::RadioButtons: return "PFormRadioButtons";
    }
    return "PView";
}

std::string CharLiteral(int c) {
    if (c == '\'') return "''''";
    if (c >= 0x20 && c <= 0x7E) return std::string("'") + char(c) + "'";
    return "#" + Hex(unsigned(c), 2);
}

// The set as ranges: [#$00..#$1F, '$', '0'..'9'].
std::string SetLiteral(const TCharSet& set, int indent) {
    std::string out = "[";
    size_t line = 0;
    for (int c = 0; c < 256;) {
        if (!set.Has(uint8_t(c))) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < 256 && set.Has(uint8_t(last + 1))) ++last;
        std::string piece = CharLiteral(c);
        if (last > c) piece += ".." + CharLiteral(last);
        if (out.size() > 1) {
            out += ",";
            if (out.size() - line > 60) {
                out += "\n" + std::string(size_t(indent), ' ');
                line = out.size();
            } else {
                out += " ";
            }
        }
        out += piece;
        c = last + 1;
    }
    return out + "]";
}

std::string Changes(const TViewChanges& c, const std::string& v) {
    std::string out;
    if (c.Bounds) out += "  " + Assign(*c.Bounds) + "\n  " + v + "SetBounds(R);\n";
    if (c.Options) {
        // As bits: Free Vision keeps bits of its own in the high part of a view's options.
        uint16_t set = uint16_t(*c.Options & ~c.NewOptions), clear = uint16_t(c.NewOptions & ~*c.Options);
        std::string e = v + "Options";
        if (set) e = "(" + e + " or " + Hex(set, 4) + ")";
        if (clear) e += " and not " + Hex(clear, 4);
        out += "  " + v + "Options := " + e + ";\n";
    }
    if (c.GrowMode) out += "  " + v + "GrowMode := " + Hex(*c.GrowMode, 2) + ";\n";
    if (c.DragMode) out += "  " + v + "DragMode := " + Hex(*c.DragMode, 2) + ";\n";
    if (c.HelpCtx) out += "  " + v + "HelpCtx := " + std::to_string(*c.HelpCtx) + ";\n";
    if (c.EventMask) out += "  " + v + "EventMask := " + Hex(*c.EventMask, 4) + ";\n";
    for (auto [bit, on] : c.States)
        out += "  " + v + "SetState(" + StateFlagName(bit) + ", " + (on ? "True" : "False") + ");\n";
    return out;
}

std::string ItemChanges(const TCodeItem& item, const std::string& v) {
    std::string out = Changes(item.Changes, v);
    if (item.Data) out += "  " + v + "Data^ := " + PascalText(*item.Data, 4) + ";\n";
    if (item.EditChars) out += "  " + v + "EditChars := " + SetLiteral(*item.EditChars, 4) + ";\n";
    auto number = [&](const char* name, const auto& value) {
        if (value) out += "  " + v + name + " := " + std::to_string(int(*value)) + ";\n";
    };
    number("CurPos", item.CurPos);
    number("FirstPos", item.FirstPos);
    number("SelStart", item.SelStart);
    number("SelEnd", item.SelEnd);
    number("FieldLen", item.FieldLen);
    number("Decimals", item.Decimals);
    number("Value", item.Value);
    number("Sel", item.Sel);
    return out;
}

std::string Var(const TCodeItem& item) { return "Item" + std::to_string(item.Number); }

std::string Construction(const TFormCode& code, const TCodeItem& item, size_t index) {
    switch (item.Kind) {
        case TCodeKind::Field: {
            std::string args = "R";
            switch (FieldArgsOf(item.Letter)) {
                case TCtorArgs::Length: args += ", " + std::to_string(item.Len); break;
                case TCtorArgs::LengthDecimals:
                    args += ", " + std::to_string(item.Len) + ", " + std::to_string(item.Dec);
                    break;
                case TCtorArgs::Picture: args += ", " + PascalText(item.Picture, 4); break;
                case TCtorArgs::None: break;
            }
            return "New(" + PointerType(item) + ", Init(" + args + "))";
        }
        case TCodeKind::Label: {
            std::string link = "nil";
            if (item.Link >= 0 && size_t(item.Link) < index) link = Var(code.Items[size_t(item.Link)]);
            return "New(PLabel, Init(R, " + PascalText(item.Text, 4) + ", " + link + "))";
        }
        case TCodeKind::StaticText:
            return "New(PStaticText, Init(R, " + PascalText(item.Text, 4) + "))";
        case TCodeKind::Button:
            return "New(PButton, Init(R, " + PascalText(item.Text.substr(0, MaxTitle), 4) + ", " +
                   std::to_string(item.Command) + ", " + Hex(item.ButtonFlags, 2) + "))";
        case TCodeKind::CheckBoxes:
        case TCodeKind::RadioButtons:
            return "New(" + PointerType(item) + ", Init(R, SI))";
    }
    return {};
}

std::string RecordType(const TFormCode& code, const TCodeNames& names) {
    std::string out = "type\n  " + names.RecordType() + " = packed record\n";
    for (const TRecordField& f : code.Record) out += "    " + f.Name + ": " + FieldType(f) + ";\n";
    out += "  end;\n";
    out += "\n{$IFDEF FPC}\n{$IF SizeOf(" + names.RecordType() + ") <> " + std::to_string(code.DataSize) + "}\n";
    out += "{$ERROR " + names.RecordType() + " is not the " + std::to_string(code.DataSize) +
           " bytes of the form's data}\n{$ENDIF}\n{$ENDIF}\n";
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return s;
}

}  // namespace

bool IsPascalUnitName(std::string_view name) {
    if (!IsIdentifier(name)) return false;
    std::string n = Lower(std::string(name));
    for (const char* used : {"system", "objects", "drivers", "views", "dialogs", "menus", "app", "dos",
                             "moldform", "molddate", "r", "f", "si"})
        if (n == used) return false;
    // Item1, Item2, ... name the items in the code.
    if (n.size() > 4 && n.compare(0, 4, "item") == 0 && n.find_first_not_of("0123456789", 4) == std::string::npos)
        return false;
    return true;
}

std::string PascalRecordFile(const TFormCode& code, const TCodeNames& names) {
    return "{ " + names.Include + ": the data record " + names.RecordType() + " of the form \"" +
           CommentText(code.Title) + "\",\n  written by mold: its items' data in item order. }\n\n" +
           RecordType(code, names);
}

std::string PascalUnit(const TFormCode& code, const TCodeNames& names) {
    std::string out = "{ " + names.Source + ": the form \"" + CommentText(code.Title) +
                      "\" as mold held it, written by mold.\n  " + names.Function() +
                      " builds it; " + names.Include + " holds its data record " + names.RecordType() + ". }\n\n";
    out += "unit " + names.Unit + ";\n\n{$IFDEF FPC}\n{$H-}\n{$ENDIF}\n\ninterface\n\n";
    out += "uses Objects, Drivers, Views, Dialogs, MoldForm;\n\n";
    out += "{$I " + names.Include + "}\n\n";
    out += "function " + names.Function() + ": PForm;\n\nimplementation\n\n";
    bool clusters = false;
    for (const TCodeItem& item : code.Items)
        if (item.Kind == TCodeKind::CheckBoxes || item.Kind == TCodeKind::RadioButtons) clusters = true;
    out += "function " + names.Function() + ": PForm;\nvar\n  R: TRect;\n  F: PForm;\n";
    if (clusters) out += "  SI: PSItem;\n";
    for (const TCodeItem& item : code.Items)
        if (item.NeedsVar) out += "  " + Var(item) + ": " + PointerType(item) + ";\n";
    out += "begin\n";
    out += "  " + Assign(code.Bounds) + "\n  F := New(PForm, Init(R, " + PascalText(code.Title.substr(0, MaxTitle), 4) +
           ", " + std::to_string(code.Number) + "));\n";
    out += Changes(code.Changes, "F^.");
    if (code.Flags) out += "  F^.Flags := " + Hex(*code.Flags, 2) + ";\n";
    if (code.ZoomRect)
        out += "  F^.ZoomRect.Assign(" + Corners(*code.ZoomRect) + ");\n";
    if (code.Palette) out += "  F^.Palette := " + std::to_string(*code.Palette) + ";\n";
    if (code.FormPalette) out += "  F^.FormPalette := " + PascalText(*code.FormPalette, 4) + ";\n";
    for (size_t i = 0; i < code.Items.size(); ++i) {
        const TCodeItem& item = code.Items[i];
        if (item.RecordField >= 0) out += "  { " + code.Record[size_t(item.RecordField)].Name + " }\n";
        if (item.Kind == TCodeKind::CheckBoxes || item.Kind == TCodeKind::RadioButtons) {
            // The list is built from its end, so that it reads in order.
            out += "  SI := nil;\n";
            for (size_t k = item.Strings.size(); k-- > 0;)
                out += "  SI := NewSItem(" + PascalText(item.Strings[k], 4) + ", SI);\n";
        }
        out += "  " + Assign(item.Bounds) + "\n";
        std::string make = Construction(code, item, i);
        if (item.NeedsVar) {
            out += "  " + Var(item) + " := " + make + ";\n  F^.Insert(" + Var(item) + ");\n";
            out += ItemChanges(item, Var(item) + "^.");
        } else {
            out += "  F^.Insert(" + make + ");\n";
        }
    }
    for (size_t i = 0; i < code.Items.size(); ++i) {
        const TCodeItem& item = code.Items[i];
        if (item.Kind == TCodeKind::Label && item.Link > int(i))
            out += "  " + Var(item) + "^.Link := " + Var(code.Items[size_t(item.Link)]) + ";\n";
    }
    if (code.Current >= 0) out += "  " + Var(code.Items[size_t(code.Current)]) + "^.Select;\n";
    out += "  " + names.Function() + " := F;\nend;\n\nend.\n";
    return out;
}

std::string PascalPalettes(const TAppPalette (&palettes)[3], const TForm* form, const TCodeNames& names) {
    std::string out = "{ " + names.Include + ": mold's application palettes (colour, black-and-white,\n" +
                      "  monochrome)" + (form ? " and the palette of the form \"" + CommentText(form->Title) + "\"" : "") +
                      ", written by mold,\n  as palette strings. }\n\nconst\n";
    static const char* const kinds[3] = {"Color", "BlackWhite", "Monochrome"};
    for (int k = 0; k < 3; ++k)
        out += "  " + names.Id + kinds[k] + ": String[255] =\n    " +
               PascalText(std::string_view(reinterpret_cast<const char*>(palettes[k].data() + 1), 255), 4) + ";\n";
    if (form) {
        std::string p = form->FormPalette.str();
        out += "  " + names.Id + "Form: String[32] =\n    " + PascalText(p, 4) + ";\n";
    }
    return out;
}
