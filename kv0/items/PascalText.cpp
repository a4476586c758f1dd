#include "kv0/items/PascalText.h"

#include <algorithm>
#include <iterator>

#include "kv0/shell/auxitem/NumText.h"

void PutLine(std::ostream& out, std::string_view line) {
    out.write(line.data(), std::streamsize(line.size()));
    out.write("\r\n", 2);
}

std::string PasNum(int64_t value, int width) { return StrLong(value, width); }

std::string RectLine(int x1, int y1, int x2, int y2) {
    return "    R.Assign(" + PasNum(x1, 3) + "," + PasNum(y1, 3) + "," + PasNum(x2, 3) + "," + PasNum(y2, 3) + ");";
}

// Str(X:10): one digit after the point.
std::string PasReal(double value) { return StrReal(value, 10); }

std::string PasLiteral(std::string_view text) {
    std::string out;
    bool open = false;
    for (char c : text) {
        auto b = uint8_t(c);
        if (b < 32) {
            if (open) out += '\'';
            open = false;
            out += '#' + std::to_string(b);
            continue;
        }
        if (!open) out += '\'';
        open = true;
        out += c;
        if (c == '\'') out += '\'';
    }
    if (open) out += '\'';
    return out.empty() ? "''" : out;
}

std::string PasComment(std::string_view text) {
    std::string body;
    for (char c : text) {
        char ch = uint8_t(c) < 32 ? ' ' : c;
        if (!body.empty() && ((body.back() == '*' && ch == ')') || (body.back() == '(' && ch == '*'))) body += ' ';
        body += ch;
    }
    // The closing "*)" would make "(*" of a text ending in "(", and a text starting with
    // ")" would close the opening "(*".
    if (!body.empty() && body.back() == '(') body += ' ';
    if (!body.empty() && body.front() == ')') body.insert(0, 1, ' ');
    return "(*" + body + "*)";
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The reserved words of Turbo Pascal (and of Free Pascal's TP mode).
constexpr std::string_view kReserved[] = {
    "and", "array", "asm", "begin", "case", "const", "constructor", "destructor", "div", "do",
    "downto", "else", "end", "exports", "file", "for", "function", "goto", "if", "implementation",
    "in", "inherited", "inline", "interface", "label", "library", "mod", "nil", "not", "object",
    "of", "or", "packed", "procedure", "program", "record", "repeat", "set", "shl", "shr",
    "string", "then", "to", "type", "unit", "until", "uses", "var", "while", "with",
    "xor",
};

}  // namespace

bool IsPasIdentifier(std::string_view text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return IsLetter(c) || IsDigit(c); })) return false;
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return std::find(std::begin(kReserved), std::end(kReserved), lower) == std::end(kReserved);
}

bool IsCommandText(std::string_view text) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    for (;;) {
        skipBlanks();
        size_t start = i;
        if (i < text.size() && text[i] == '$') {
            ++i;
            while (i < text.size() && IsHexDigit(text[i])) ++i;
            if (i == start + 1) return false;
        } else if (i < text.size() && IsDigit(text[i])) {
            while (i < text.size() && IsDigit(text[i])) ++i;
        } else {
            while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) ++i;
            if (!IsPasIdentifier(text.substr(start, i - start))) return false;
        }
        // A number runs into no letter: "12ab" is no term.
        if (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) return false;
        skipBlanks();
        if (i == text.size()) return true;
        if (text[i] != '+' && text[i] != '-') return false;
        ++i;
    }
}

std::string PasFold(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::vector<std::string> PasIdentifiers(std::string_view text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    // What came last outside blanks and comments: a dot makes the next name a member.
    char before = ' ';
    size_t i = 0;
    auto skipTo = [&](std::string_view end) {
        size_t at = text.find(end, i);
        i = at == std::string_view::npos ? n : at + end.size();
    };
    while (i < n) {
        const char c = text[i];
        if (c == '{') {
            skipTo("}");
        } else if (c == '(' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            skipTo("*)");
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            skipTo("\n");
        } else if (c == '\'') {
            // A quote inside is doubled: the literal goes on after it.
            for (++i; i < n; ++i)
                if (text[i] == '\'' && !(i + 1 < n && text[i + 1] == '\'' && ++i)) break;
            ++i;
            before = '\'';
        } else if (c == '$' || c == '#') {
            // $hex, #char and #$hex; the template's markers ($$$, $$1) are no names either.
            for (++i; i < n && (IsHexDigit(text[i]) || text[i] == '$'); ++i) {}
            before = '0';
        } else if (IsDigit(c)) {
            // A decimal with its fraction and exponent.
            while (i < n && IsDigit(text[i])) ++i;
            if (i + 1 < n && text[i] == '.' && IsDigit(text[i + 1]))
                for (++i; i < n && IsDigit(text[i]); ++i) {}
            if (i < n && (text[i] == 'E' || text[i] == 'e')) {
                ++i;
                if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
                while (i < n && IsDigit(text[i])) ++i;
            }
            before = '0';
        } else if (IsLetter(c)) {
            size_t start = i;
            while (i < n && (IsLetter(text[i]) || IsDigit(text[i]))) ++i;
            if (before != '.') out.emplace_back(text.substr(start, i - start));
            before = 'a';
        } else {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') before = c;
            ++i;
        }
    }
    return out;
}
