#include "platform/help/HelpCompiler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Cp866.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/SaveFile.h"
#include "platform/core/TextEncoding.h"

namespace {

constexpr int MaxTopicText = 32767;   // offsets are Integers

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(s[0])) return false;
    return std::all_of(s.begin(), s.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::string NameKey(std::string_view name) {
    std::string k(name);
    for (char& c : k)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return k;
}

bool SameName(std::string_view a, std::string_view b) { return NameKey(a) == NameKey(b); }

}  // namespace

void THelpCompiler::Error(int line, std::string message) {
    errors_.push_back(THelpSourceError{line, std::move(message)});
}

int THelpCompiler::FindSymbol(std::string_view name) const {
    auto it = byName_.find(NameKey(name));
    return it == byName_.end() ? -1 : it->second;
}

bool THelpCompiler::Compile(std::string_view source) {
    *this = THelpCompiler();
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    bool utf8 = LooksLikeUtf8(source);

    std::vector<std::string_view> lines;
    while (!source.empty()) {
        size_t nl = source.find('\n');
        lines.push_back(source.substr(0, nl));
        source.remove_prefix(nl == std::string_view::npos ? source.size() : nl + 1);
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        int lineNo = int(n) + 1;
        std::string_view raw = lines[n];
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        std::string line;
        if (utf8) {
            for (size_t i = 0; i < raw.size();) {
                char32_t u = DecodeUtf8(raw, i);
                int b = u < 0x80 ? int(u) : UnicodeToCp866(u);
                if (b < 0) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "character U+%04X has no code page 866 form",
                                  unsigned(u));
                    Error(lineNo, buf);
                    continue;
                }
                line += char(b);
            }
        } else {
            line.assign(raw);
        }
        line = ExpandTabs(line);

        if (!line.empty() && line[0] == ';') continue;
        if (!line.empty() && line[0] == '.') {
            size_t e = 1;
            while (e < line.size() && !IsBlank(line[e])) ++e;
            std::string_view word = std::string_view(line).substr(1, e - 1);
            if (SameName(word, "topic"))
                StartTopic(lineNo, std::string_view(line).substr(e));
            else
                Error(lineNo, "unknown command \"." + std::string(word) + "\"");
            continue;
        }
        if (Trim(line).empty()) {
            if (inTopic_) {
                EndParagraph();
                const TTopicDef& t = topics_.back();
                if (!t.Paragraphs.empty()) ++blankLines_;
            }
            continue;
        }
        AddText(lineNo, line);
    }
    EndTopic();
    Resolve();
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const THelpSourceError& a, const THelpSourceError& b) { return a.Line < b.Line; });
    return errors_.empty();
}

void THelpCompiler::StartTopic(int line, std::string_view names) {
    EndTopic();
    topics_.emplace_back();
    inTopic_ = true;
    names = Trim(names);
    if (names.empty()) {
        Error(line, "topic name expected");
        return;
    }
    while (true) {
        size_t comma = names.find(',');
        std::string_view item = Trim(names.substr(0, comma));
        size_t eq = item.find('=');
        std::string_view name = Trim(item.substr(0, eq));
        if (name.empty()) {
            Error(line, "topic name expected");
        } else if (!IsIdentifier(name)) {
            Error(line, "bad topic name \"" + std::string(name) + "\"");
        } else {
            long context = lastContext_ + 1;
            bool ok = true;
            if (eq != std::string_view::npos) {
                std::string_view num = Trim(item.substr(eq + 1));
                ok = !num.empty() && num.size() <= 5 &&
                     std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (ok) context = std::stol(std::string(num));
                if (!ok || context > 0xFFFF) {
                    Error(line, "bad context number \"" + std::string(num) + "\"");
                    ok = false;
                }
            } else if (context > 0xFFFF) {
                Error(line, "context number of \"" + std::string(name) + "\" is past 65535");
                ok = false;
            }
            if (ok) {
                auto used = byContext_.find(uint16_t(context));
                if (FindSymbol(name) >= 0) {
                    Error(line, "duplicate topic name \"" + std::string(name) + "\"");
                } else if (used != byContext_.end()) {
                    Error(line, "context number " + std::to_string(context) + " of \"" + std::string(name) +
                                    "\" is already \"" + symbols_[size_t(used->second)].Name + "\"'s");
                } else {
                    byName_.emplace(NameKey(name), int(symbols_.size()));
                    byContext_.emplace(uint16_t(context), int(symbols_.size()));
                    symbols_.push_back(THelpSymbol{std::string(name), uint16_t(context)});
                    topics_.back().Contexts.push_back(uint16_t(context));
                }
                lastContext_ = int(context);
            }
        }
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
}

void THelpCompiler::AddText(int line, std::string_view text) {
    if (!inTopic_) {
        if (!outsideReported_) Error(line, "text before the first topic");
        outsideReported_ = true;
        return;
    }
    TTopicDef& t = topics_.back();
    bool wrap = !IsBlank(text[0]);
    if (wrap)
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (blankLines_ > 0) {
        EndParagraph();
        t.Paragraphs.push_back(TParagraph{std::string(size_t(blankLines_), '\r'), false});
        t.Length += blankLines_;
        blankLines_ = 0;
    }
    if (paraOpen_ && para_.Wrap != wrap) EndParagraph();
    if (!paraOpen_) {
        para_ = TParagraph{"", wrap};
        paraOpen_ = true;
    }

    std::string out;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            Error(line, "cross reference without \"}\"");
            out += text.substr(i + 1);
            break;
        }
        std::string_view inner = text.substr(i + 1, close - i - 1);
        size_t colon = inner.rfind(':');
        std::string_view shown = inner.substr(0, colon);
        std::string_view target = colon == std::string_view::npos ? shown : Trim(inner.substr(colon + 1));
        i = close + 1;
        if (shown.empty() || target.empty()) {
            Error(line, "empty cross reference");
            out += shown;
            continue;
        }
        if (shown.size() > 255) {
            Error(line, "cross reference text longer than 255 characters");
            out += shown;
            continue;
        }
        long offset = long(t.Length) + long(para_.Text.size()) + long(out.size()) + 1;
        // Past MaxTopicText the topic is refused below; the offset is only kept in range.
        t.Refs.push_back(TCrossRef{0, int16_t(std::min(offset, long(MaxTopicText))), uint8_t(shown.size())});
        t.Targets.push_back(TPendingRef{line, std::string(Trim(target))});
        out += shown;
    }
    para_.Text += out;
    para_.Text += wrap ? ' ' : '\r';
    if (!t.TooLong && t.Length + long(para_.Text.size()) > MaxTopicText) {
        Error(line, "topic text longer than 32767 characters");
        t.TooLong = true;
    }
}

void THelpCompiler::EndParagraph() {
    if (!paraOpen_) return;
    TTopicDef& t = topics_.back();
    t.Length += int(para_.Text.size());
    t.Paragraphs.push_back(std::move(para_));
    para_ = TParagraph();
    paraOpen_ = false;
}

void THelpCompiler::EndTopic() {
    if (!inTopic_) return;
    EndParagraph();
    blankLines_ = 0;   // empty lines at the end of a topic show nothing
    inTopic_ = false;
}

void THelpCompiler::Resolve() {
    for (TTopicDef& t : topics_) {
        for (size_t i = 0; i < t.Refs.size(); ++i) {
            int s = FindSymbol(t.Targets[i].Target);
            if (s < 0) {
                Error(t.Targets[i].Line, "cross reference to unknown topic \"" + t.Targets[i].Target + "\"");
                continue;
            }
            t.Refs[i].Ref = symbols_[size_t(s)].Context;
        }
        t.Topic = THelpTopic();
        for (TParagraph& p : t.Paragraphs) t.Topic.AddParagraph(p.Text, p.Wrap);
        for (const TCrossRef& r : t.Refs) t.Topic.AddCrossRef(r);
    }
}

std::vector<std::string> THelpCompiler::ErrorMessages(std::string_view fileName) const {
    std::vector<std::string> out;
    for (const THelpSourceError& e : errors_)
        out.push_back(std::string(fileName) + "(" + std::to_string(e.Line) + "): " + e.Message);
    return out;
}

std::unique_ptr<TStream> THelpCompiler::WriteHelpFile(std::unique_ptr<TStream> stream) const {
    THelpFile hf(std::move(stream), true);
    for (const TTopicDef& t : topics_) {
        if (t.Contexts.empty()) continue;   // nothing would ever show it
        for (uint16_t c : t.Contexts) hf.RecordPositionInIndex(c);
        hf.PutTopic(t.Topic);
    }
    return hf.Close();
}

std::vector<uint8_t> THelpCompiler::HelpFileBytes() const {
    std::unique_ptr<TStream> s = WriteHelpFile(std::make_unique<TMemoryStream>());
    if (!s || !s->Ok()) return {};
    return static_cast<TMemoryStream&>(*s).Bytes();
}

std::string THelpCompiler::SymbolsHeader(std::string_view sourceName) const {
    std::string out = "// Help contexts of " + std::string(sourceName) + ", written by helpc.\n";
    out += "#pragma once\n#include <cstdint>\n\n";
    for (const THelpSymbol& s : symbols_)
        out += "inline constexpr uint16_t hc" + s.Name + " = " + std::to_string(s.Context) + ";\n";
    return out;
}

int RunHelpCompiler(const std::string& source, const std::string& output,
                    const std::string& symbols, std::string& messages) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        messages += "helpc: cannot open " + source + "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        messages += "helpc: cannot read " + source + "\n";
        return 1;
    }
    THelpCompiler compiler;
    if (!compiler.Compile(text)) {
        for (const std::string& m : compiler.ErrorMessages(source)) messages += m + "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = compiler.HelpFileBytes();
    if (bytes.empty() || !SaveFile(output, bytes)) {
        messages += "helpc: cannot write " + output + "\n";
        return 1;
    }
    if (!symbols.empty()) {
        std::string header = compiler.SymbolsHeader(std::filesystem::path(source).filename().string());
        if (!SaveFile(symbols, std::vector<uint8_t>(header.begin(), header.end()))) {
            messages += "helpc: cannot write " + symbols + "\n";
            return 1;
        }
    }
    return 0;
}
