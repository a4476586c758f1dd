#include "kv0/shell/CleanString.h"

#include <functional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One pass over s: each character outside quotes (or every one, without protection)
// goes through keep, which appends what stays of it. A character inside a quoted run
// is copied as it is; the closing quote counts as outside.
std::string Pass(const std::string& s, bool protect,
                 const std::function<void(std::string& out, char c)>& keep) {
    std::string out;
    out.reserve(s.size());
    char quote = 0;
    for (char c : s) {
        if (protect && quote) {
            if (c == quote) {
                quote = 0;
                keep(out, c);
            } else {
                out += c;
            }
            continue;
        }
        if (protect && (c == '\'' || c == '"')) quote = c;
        keep(out, c);
    }
    return out;
}

}  // namespace

std::string CleanString(std::string_view text, unsigned flags) {
    std::string s(text);
    const bool protect = (flags & csKeepQuoted) != 0;
    if (flags & csNoBlanks)
        s = Pass(s, protect, [](std::string& out, char c) {
            if (!IsBlank(c)) out += c;
        });
    if (flags & csNoLeading) {
        size_t i = 0;
        while (i < s.size() && IsBlank(s[i])) ++i;
        s.erase(0, i);
    }
    if (flags & csNoTrailing) {
        size_t n = s.size();
        while (n > 0 && IsBlank(s[n - 1])) --n;
        s.resize(n);
    }
    if (flags & csOneBlank) {
        // A run ends at any other character, a quote included, so a run is either all
        // inside a quoted text or all outside.
        bool inRun = false;
        s = Pass(s, protect, [&inRun](std::string& out, char c) {
            if (IsBlank(c)) {
                if (!inRun) out += ' ';
                inRun = true;
            } else {
                out += c;
                inRun = false;
            }
        });
    }
    if (flags & csUpCase)
        s = Pass(s, protect, [](std::string& out, char c) {
            out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        });
    if (flags & csLoCase)
        s = Pass(s, protect, [](std::string& out, char c) {
            out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        });
    if (flags & csNoControl)
        s = Pass(s, protect, [](std::string& out, char c) {
            if (c != 0 && !(c >= 10 && c <= 13)) out += c;
        });
    return s;
}
