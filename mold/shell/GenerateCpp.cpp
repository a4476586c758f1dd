#include "mold/shell/GenerateCpp.h"


#include "mold/forms/Form.h"
#include "mold/shell/GenerateText.h"

namespace {

std::string Hex(unsigned value, int digits) { return HexNumber("0x", value, digits); }

std::string Rect(const TRect& r) { return "TRect(" + Corners(r) + ")"; }

std::string MemberType(const TRecordField& f) {
    if (f.Kind != TCodeKind::Field) return "uint16_t";
    switch (f.Letter) {
        case 'S': return f.Len > 0 ? "PString<" + std::to_string(f.Len) + ">" : "uint8_t";
        case 'B': case 'L': return "uint8_t";
        case 'W': return "uint16_t";
        case 'H': return "int8_t";
        case 'I': return "int16_t";
        case 'G': case 'D': case 'T': return "int32_t";
        case 'N': return "float";
        case 'R': return "TReal48";
        case 'U': return "double";
        case 'E': return "TExtended80";
        case 'X': return "int64_t";
        case 'C': return "char";
        default: return "uint8_t";
    }
}

std::string MemberNote(const TRecordField& f) {
    switch (f.Kind) {
        case TCodeKind::CheckBoxes: return "check boxes: a bit for each box";
        case TCodeKind::RadioButtons: return "radio buttons: the index of the pressed one";
        default: break;
    }
    switch (f.Letter) {
        case 'S': return f.Len > 0 ? "S" : "S, of no characters: its length byte";
        case 'L': return "L: 1 true, 0 false";
        case 'D': return "D: a day number, -1 for no date";
        case 'T': return "T: seconds since midnight, -1 for no time";
        case 'X': return "X: comp";
        default: return std::string(1, f.Letter);
    }
}

std::string Record(const TFormCode& code, const TCodeNames& names) {
    std::string out = "// The data record of the form: its items' data in item order.\n";
    if (code.Record.empty()) {
        out += "struct " + names.RecordType() + " {};   // the form has no data\n";
        out += "static_assert(std::is_empty_v<" + names.RecordType() + ">);\n";
        return out;
    }
    out += "#pragma pack(push, 1)\nstruct " + names.RecordType() + " {\n";
    for (const TRecordField& f : code.Record) {
        std::string line = "    " + MemberType(f) + " " + f.Name + ";";
        if (line.size() < 40) line.resize(40, ' ');
        out += line + "  // " + MemberNote(f) + "\n";
    }
    out += "};\n#pragma pack(pop)\n";
    out += "static_assert(sizeof(" + names.RecordType() + ") == " + std::to_string(code.DataSize) +
           ", \"the form's data size\");\n";
    return out;
}

// The includes a record needs, and with form those of the function that builds it.
std::string RecordIncludes(bool form) {
    return std::string("#include <cstdint>\n") + (form ? "#include <memory>\n" : "") + "#include <type_traits>\n\n" +
           (form ? "#include \"mold/forms/Form.h\"\n" : "") +
           "#include \"mold/forms/RecordTypes.h\"\n#include \"platform/core/PString.h\"\n";
}

std::string CharSetExpr(const TCharSet& set) {
    if (set == TCharSet::All()) return "TCharSet::All()";
    std::string rest;
    for (int c = 32; c < 256; ++c)
        if (set.Has(uint8_t(c))) rest += char(c);
    return "TCharSet::ControlsAnd(" + CppText(rest, 12) + ")";
}

bool HasControls(const TCharSet& set) {
    for (int c = 0; c < 32; ++c)
        if (!set.Has(uint8_t(c))) return false;
    return true;
}

// The statements that make a view as it is held, after its constructor; v is how the
// code reaches it ("item3." or "form->").
std::string Changes(const TViewChanges& c, const std::string& v) {
    std::string out;
    if (c.Bounds) out += "    " + v + "SetBounds(" + Rect(*c.Bounds) + ");\n";
    if (c.Options) out += "    " + v + "Options = " + Hex(*c.Options, 4) + ";\n";
    if (c.GrowMode) out += "    " + v + "GrowMode = " + Hex(*c.GrowMode, 2) + ";\n";
    if (c.DragMode) out += "    " + v + "DragMode = " + Hex(*c.DragMode, 2) + ";\n";
    if (c.HelpCtx) out += "    " + v + "HelpCtx = " + std::to_string(*c.HelpCtx) + ";\n";
    if (c.EventMask) out += "    " + v + "EventMask = " + Hex(*c.EventMask, 4) + ";\n";
    for (auto [bit, on] : c.States)
        out += "    " + v + "SetState(" + StateFlagName(bit) + ", " + (on ? "true" : "false") + ");\n";
    return out;
}

std::string ItemChanges(const TCodeItem& item, const std::string& v) {
    std::string out = Changes(item.Changes, v);
    if (item.Data) out += "    " + v + "Data = " + CppText(*item.Data, 12) + ";\n";
    if (item.EditChars) {
        if (HasControls(*item.EditChars)) {
            out += "    " + v + "EditChars = " + CharSetExpr(*item.EditChars) + ";\n";
        } else {
            std::string chars;
            for (int c = 0; c < 256; ++c)
                if (item.EditChars->Has(uint8_t(c))) chars += char(c);
            out += "    " + v + "EditChars = TCharSet{};\n";
            out += "    " + v + "EditChars.Add(" + CppText(chars, 12) + ");\n";
        }
    }
    auto number = [&](const char* name, const auto& value) {
        if (value) out += "    " + v + name + " = " + std::to_string(int(*value)) + ";\n";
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

std::string Var(const TCodeItem& item) { return "item" + std::to_string(item.Number); }

std::string Construction(const TFormCode& code, const TCodeItem& item, size_t index) {
    const std::string r = Rect(item.Bounds);
    switch (item.Kind) {
        case TCodeKind::Field: {
            std::string args = r;
            switch (FieldArgsOf(item.Letter)) {
                case TCtorArgs::Length: args += ", " + std::to_string(item.Len); break;
                case TCtorArgs::LengthDecimals:
                    args += ", " + std::to_string(item.Len) + ", " + std::to_string(item.Dec);
                    break;
                case TCtorArgs::Picture: args += ", " + CppText(item.Picture, 12); break;
                case TCtorArgs::None: break;
            }
            return std::string("std::make_unique<") + FieldClassName(item.Letter) + ">(" + args + ")";
        }
        case TCodeKind::Label: {
            std::string link = "nullptr";
            if (item.Link >= 0 && size_t(item.Link) < index) link = "&" + Var(code.Items[size_t(item.Link)]);
            return "std::make_unique<TLabel>(" + r + ", " + CppText(item.Text, 12) + ", " + link + ")";
        }
        case TCodeKind::StaticText:
            return "std::make_unique<TStaticText>(" + r + ", " + CppText(item.Text, 12) + ")";
        case TCodeKind::Button:
            return "std::make_unique<TButton>(" + r + ", " + CppText(item.Text, 12) + ", " +
                   std::to_string(item.Command) + ", " + Hex(item.ButtonFlags, 2) + ")";
        case TCodeKind::CheckBoxes:
        case TCodeKind::RadioButtons: {
            std::string list;
            for (const std::string& s : item.Strings) list += "\n            " + CppText(s, 12) + ",";
            if (!list.empty()) list.pop_back();
            return std::string("std::make_unique<") +
                   (item.Kind == TCodeKind::CheckBoxes ? "TCheckBoxes" : "TRadioButtons") + ">(" + r +
                   ", std::vector<std::string>{" + list + "})";
        }
    }
    return {};
}

}  // namespace

std::string CppRecordFile(const TFormCode& code, const TCodeNames& names) {
    return "// " + names.Include + ": the data record " + names.RecordType() + " of the form \"" +
           CommentText(code.Title) + "\",\n// written by mold.\n#pragma once\n\n" + RecordIncludes(false) + "\n" +
           Record(code, names);
}

std::string CppHeader(const TFormCode& code, const TCodeNames& names) {
    return "// " + names.Include + ": the form \"" + CommentText(code.Title) + "\" and its data record,\n" +
           "// written by mold. " + names.Source + " defines " + names.Function() + ".\n#pragma once\n\n" +
           RecordIncludes(true) + "\n" + Record(code, names) +
           "\n// Builds the form as mold held it.\nstd::unique_ptr<TForm> " + names.Function() + "();\n";
}

std::string CppSource(const TFormCode& code, const TCodeNames& names) {
    std::string out = "// " + names.Source + ": the form \"" + CommentText(code.Title) +
                      "\" as mold held it, written by mold.\n\n";
    out += "#include \"" + names.Include + "\"\n\n";
    out += "#include <memory>\n#include <string>\n#include <vector>\n\n";
    for (const char* h : {"mold/forms/CharFields.h", "mold/forms/DateFields.h", "mold/forms/Field.h",
                          "mold/forms/IntegerFields.h", "mold/forms/RealFields.h", "platform/controls/Button.h",
                          "platform/controls/Cluster.h", "platform/controls/Label.h",
                          "platform/controls/StaticText.h"})
        out += std::string("#include \"") + h + "\"\n";
    out += "\nstd::unique_ptr<TForm> " + names.Function() + "() {\n";
    out += "    auto form = std::make_unique<TForm>(" + Rect(code.Bounds) + ", " + CppText(code.Title, 12) + ", " +
           std::to_string(code.Number) + ");\n";
    out += Changes(code.Changes, "form->");
    if (code.Flags) out += "    form->Flags = " + Hex(*code.Flags, 2) + ";\n";
    if (code.ZoomRect) out += "    form->ZoomRect = " + Rect(*code.ZoomRect) + ";\n";
    if (code.Palette) out += "    form->Palette = " + std::to_string(*code.Palette) + ";\n";
    if (code.FormPalette) out += "    form->FormPalette = PString<32>(" + CppText(*code.FormPalette, 12) + ");\n";
    for (size_t i = 0; i < code.Items.size(); ++i) {
        const TCodeItem& item = code.Items[i];
        if (item.RecordField >= 0)
            out += "    // " + code.Record[size_t(item.RecordField)].Name + "\n";
        std::string make = Construction(code, item, i);
        if (item.NeedsVar)
            out += "    auto& " + Var(item) + " = form->Insert(" + make + ");\n" + ItemChanges(item, Var(item) + ".");
        else
            out += "    form->Insert(" + make + ");\n";
    }
    for (size_t i = 0; i < code.Items.size(); ++i) {
        const TCodeItem& item = code.Items[i];
        if (item.Kind == TCodeKind::Label && item.Link > int(i))
            out += "    " + Var(item) + ".Link = &" + Var(code.Items[size_t(item.Link)]) + ";\n";
    }
    if (code.Current >= 0) out += "    " + Var(code.Items[size_t(code.Current)]) + ".Select();\n";
    out += "    return form;\n}\n";
    return out;
}

std::string CppPalettes(const TAppPalette (&palettes)[3], const TForm* form, const TCodeNames& names) {
    auto array = [](const std::string& name, const uint8_t* entries, size_t count) {
        std::string out = "inline constexpr uint8_t " + name + "[" + std::to_string(count + 1) + "] = {\n    " +
                          std::to_string(count) + ",";
        for (size_t i = 0; i < count; ++i) {
            out += (i % 16 == 0) ? "\n    " : " ";
            out += Hex(entries[i], 2) + ",";
        }
        out.pop_back();
        return out + "};\n";
    };
    std::string out = "// " + names.Include + ": mold's application palettes (colour, black-and-white,\n" +
                      "// monochrome)" + (form ? " and the palette of the form \"" + CommentText(form->Title) + "\"" : "") +
                      ", written by mold.\n// Each array starts with its number of entries, as a view's palette does.\n"
                      "#pragma once\n\n#include <cstdint>\n\n";
    static const char* const kinds[3] = {"Color", "BlackWhite", "Monochrome"};
    for (int k = 0; k < 3; ++k) out += array(names.Id + kinds[k], palettes[k].data() + 1, 255) + "\n";
    if (form) {
        std::string p = form->FormPalette.str();
        out += array(names.Id + "Form", reinterpret_cast<const uint8_t*>(p.data()), p.size());
    }
    return out;
}
