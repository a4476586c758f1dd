#include "platform/controls/ParamText.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Endian.h"

namespace {
std::string Pad(std::string body, int width, bool left, char fill) {
    if (int(body.size()) >= width) return body;
    size_t n = size_t(width) - body.size();
    if (left) return body + std::string(n, ' ');
    if (fill == '0') {
        // Zeros go after a sign.
        size_t at = (!body.empty() && body[0] == '-') ? 1 : 0;
        return body.insert(at, n, '0');
    }
    return std::string(n, ' ') + body;
}

std::string Digits(uint32_t v, unsigned base, bool upper) {
    const char* d = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string r;
    do {
        r += d[v % base];
        v /= base;
    } while (v);
    std::reverse(r.begin(), r.end());
    return r;
}
}  // namespace

std::string FormatStr(std::string_view f, const std::vector<TFormatArg>& params) {
    constexpr size_t kMaxLen = 255;
    constexpr int kMaxWidth = 255;
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < f.size() && out.size() < kMaxLen; ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        size_t specStart = i++;
        if (i < f.size() && f[i] == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        char fill = ' ';
        while (i < f.size() && (f[i] == '-' || f[i] == '0')) {
            if (f[i] == '-') left = true; else fill = '0';
            ++i;
        }
        int width = 0, prec = -1;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') width = std::min(kMaxWidth, width * 10 + (f[i++] - '0'));
        if (i < f.size() && f[i] == '.') {
            prec = 0;
            ++i;
            while (i < f.size() && f[i] >= '0' && f[i] <= '9') prec = std::min(kMaxWidth, prec * 10 + (f[i++] - '0'));
        }
        if (i >= f.size()) {
            out.append(f.substr(specStart));
            break;
        }
        char type = f[i];
        const TFormatArg* arg = next < params.size() ? &params[next] : nullptr;
        auto number = [&]() -> int32_t {
            if (!arg) return 0;
            if (auto* n = std::get_if<int32_t>(arg)) return *n;
            return 0;
        };
        std::string body;
        switch (type) {
            case 'd':
            case 'i': {
                if (arg && std::holds_alternative<std::string>(*arg)) {
                    body = std::get<std::string>(*arg);
                } else {
                    int32_t v = number();
                    body = v < 0 ? "-" + Digits(uint32_t(-int64_t(v)), 10, false) : Digits(uint32_t(v), 10, false);
                }
                break;
            }
            case 'u': body = Digits(uint32_t(number()), 10, false); break;
            case 'x': body = Digits(uint32_t(number()), 16, false); break;
            case 'X': body = Digits(uint32_t(number()), 16, true); break;
            case 'c': body = std::string(1, char(uint8_t(number()))); break;
            case 's':
                if (arg && std::holds_alternative<std::string>(*arg))
                    body = std::get<std::string>(*arg);
                else if (arg)
                    body = std::to_string(number());
                if (prec >= 0 && int(body.size()) > prec) body.resize(size_t(prec));
                fill = ' ';
                break;
            default:
                out.append(f.substr(specStart, i - specStart + 1));
                continue;
        }
        ++next;
        out += Pad(std::move(body), width, left, fill);
    }
    if (out.size() > kMaxLen) out.resize(kMaxLen);
    return out;
}

TParamText::TParamText(const TRect& bounds, std::string_view aText, int aParamCount)
    : TStaticText(bounds, aText), ParamCount(std::clamp(aParamCount, 0, 255)) {}

void TParamText::SetParams(std::vector<TFormatArg> params) {
    Params = std::move(params);
    DrawView();
}

std::string TParamText::GetText() const { return FormatStr(Text, Params); }

uint16_t TParamText::DataSize() { return uint16_t(ParamCount * 4); }

void TParamText::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    for (int i = 0; i < ParamCount; ++i) {
        int32_t v = 0;
        if (size_t(i) < Params.size())
            if (auto* n = std::get_if<int32_t>(&Params[size_t(i)])) v = *n;
        PutLE32(p + i * 4, uint32_t(v));
    }
}

void TParamText::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    Params.clear();
    for (int i = 0; i < ParamCount; ++i) {
        Params.emplace_back(int32_t(GetLE32(p + i * 4)));
    }
    DrawView();
}

// ---------------------------------------------------------------- stored form

TParamText::TParamText(TStream& s) : TStaticText(s) {
    ParamCount = s.ReadI16();
    if (s.Ok() && (ParamCount < 0 || ParamCount > 255)) s.Error(stReadError);
    if (!s.Ok()) ParamCount = 0;
}

void TParamText::Store(TStream& s) const {
    TStaticText::Store(s);
    s.WriteI16(int16_t(ParamCount));
}
