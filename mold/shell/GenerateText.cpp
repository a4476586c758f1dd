#include "mold/shell/GenerateText.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/core/Consts.h"

namespace {

constexpr size_t LineChars = 68;   // literal characters on one line before a break

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string Hex2(unsigned char c) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", c);
    return b;
}

std::string LowerText(std::string_view s) {
    std::string t(s);
    for (char& c : t) c = Lower(c);
    return t;
}

std::string LineBreak(int indent) { return "\n" + std::string(size_t(std::max(indent, 0)), ' '); }

}  // namespace

std::string CppText(std::string_view text, int indent) {
    std::string out = "\"";
    size_t onLine = 0;
    bool afterHex = false;
    for (char c : text) {
        std::string piece;
        if (c == '"' || c == '\\') {
            piece = std::string("\\") + c;
        } else if (c == '?') {
            // No "??" reaches the compiler: it would be a trigraph to an older one.
            piece = "\\?";
        } else if (IsPrintable(c)) {
            piece = std::string(1, c);
        } else {
            piece = "\\x" + Hex2(static_cast<unsigned char>(c));
        }
        // A hexadecimal escape takes every hexadecimal digit after it: the literal ends
        // there and the next one goes on.
        bool split = afterHex && IsHexDigit(piece[0]);
        if (onLine + piece.size() > LineChars) {
            out += "\"" + LineBreak(indent) + "\"";
            onLine = 0;
        } else if (split) {
            out += "\" \"";
        }
        out += piece;
        onLine += piece.size();
        afterHex = piece.size() == 4 && piece[1] == 'x';
    }
    out += "\"";
    if (text.find('\0') != std::string_view::npos)
        return "std::string(" + out + ", " + std::to_string(text.size()) + ")";
    return out;
}

std::string PascalText(std::string_view text, int indent) {
    if (text.empty()) return "''";
    std::string out;
    size_t onLine = 0;
    bool open = false;   // inside a quoted run
    for (char c : text) {
        bool plain = IsPrintable(c);
        std::string piece = plain ? (c == '\'' ? "''" : std::string(1, c))
                                  : "#$" + Hex2(static_cast<unsigned char>(c));
        if (onLine > 0 && onLine + piece.size() + 1 > LineChars) {
            if (open) out += "'";
            out += " +" + LineBreak(indent);
            onLine = 0;
            open = false;
        }
        if (plain != open) {
            out += "'";
            ++onLine;
            open = plain;
        }
        out += piece;
        onLine += piece.size();
    }
    if (open) out += "'";
    return out;
}

std::string CommentText(std::string_view text, size_t maxLen) {
    std::string out;
    for (char c : text) {
        if (c == '~') continue;
        bool safe = IsLetter(c) || IsDigit(c) || std::string_view(" ,.:;!=+-#%&<>@$'\"/[]^_|").find(c) != std::string_view::npos;
        out += safe ? c : '.';
        if (out.size() >= maxLen) break;
    }
    return out;
}

std::string NameFromText(std::string_view text, std::string_view fallbackPrefix) {
    std::string name, word;
    auto flush = [&] {
        if (word.empty()) return;
        bool allUpper = word.size() > 1 && std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        word[0] = Upper(word[0]);
        if (allUpper)
            for (size_t i = 1; i < word.size(); ++i) word[i] = Lower(word[i]);
        name += word;
        word.clear();
    };
    for (char c : text) {
        if (c == '~') continue;
        if (IsLetter(c) || IsDigit(c))
            word += c;
        else
            flush();
    }
    flush();
    if (name.size() > 40) name.resize(40);
    if (!name.empty() && IsDigit(name[0])) name = std::string(fallbackPrefix) + name;
    return name;
}

bool IsPascalReserved(std::string_view name) {
    // The reserved words of Free Pascal's modes, and the names of the types that
    // generated code uses, which a record field must not hide.
    static const std::set<std::string, std::less<>> words = {
        "absolute", "and", "array", "as", "asm", "begin", "case", "class", "const",
        "constructor", "destructor", "dispinterface", "div", "do", "downto", "else", "end",
        "except", "exports", "file", "finalization", "finally", "for", "function", "goto",
        "if", "implementation", "in", "inherited", "initialization", "inline", "interface",
        "is", "label", "library", "mod", "nil", "not", "object", "of", "on", "operator", "or",
        "out", "packed", "procedure", "program", "property", "raise", "record",
        "reintroduce", "repeat", "resourcestring", "self", "set", "shl", "shr", "string",
        "then", "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "while",
        "with", "xor", "false", "true", "byte", "word", "integer", "longint", "shortint",
        "smallint", "char", "boolean", "real", "real48", "single", "double", "extended",
        "comp", "int64", "cardinal", "pointer"};
    return words.count(LowerText(name)) > 0;
}

bool IsCppReserved(std::string_view name) {
    static const std::set<std::string, std::less<>> words = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool",
        "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl",
        "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
        "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double",
        "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
        "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
        "protected", "public", "register", "reinterpret_cast", "requires", "return",
        "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq"};
    return words.count(std::string(name)) > 0;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    for (char c : text)
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    return !IsPascalReserved(text) && !IsCppReserved(text);
}

bool TNameSet::Has(std::string_view name) const { return Taken.count(LowerText(name)) > 0; }

std::string TNameSet::Take(std::string_view name) {
    std::string candidate(name);
    for (int n = 2; Has(candidate) || IsPascalReserved(candidate) || IsCppReserved(candidate); ++n)
        candidate = std::string(name) + std::to_string(n);
    Taken.insert(LowerText(candidate));
    return candidate;
}

std::string Corners(const TRect& r) {
    return std::to_string(r.A.X) + ", " + std::to_string(r.A.Y) + ", " + std::to_string(r.B.X) + ", " +
           std::to_string(r.B.Y);
}

std::string HexNumber(std::string_view prefix, unsigned value, int digits) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", digits, value);
    return std::string(prefix) + b;
}

const char* StateFlagName(uint16_t bit) {
    switch (bit) {
        case sfVisible: return "sfVisible";
        case sfShadow: return "sfShadow";
        default: return "sfCursorIns";
    }
}
