#include "platform/host/Path.h"

#include <unistd.h>

#include <vector>

#include "platform/host/Directory.h"

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Glob matching that goes back only to the last '*', so that it stays linear in
// practice however many stars a mask has.
bool Glob(std::string_view s, std::string_view p) {
    size_t si = 0, pi = 0, starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && (p[pi] == '?' || Fold(p[pi]) == Fold(s[si]))) {
            ++pi;
            ++si;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool MatchMask(std::string_view name, std::string_view mask) {
    if (Glob(name, mask)) return true;
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return Glob(name, mask.substr(0, mask.size() - 2));
    return false;
}

bool MatchMasks(std::string_view name, std::string_view masks) {
    size_t start = 0;
    for (;;) {
        size_t end = masks.find(';', start);
        std::string_view one = masks.substr(start, end == std::string_view::npos ? end : end - start);
        if (!one.empty() && MatchMask(name, one)) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

std::string FExpand(std::string_view path, std::string_view base) {
    std::string full;
    if (!path.empty() && path[0] == '/') {
        full = path;
    } else {
        std::string b(base);
        if (b.empty() || b[0] != '/') b = JoinPath(GetCurDir(), b);
        full = path.empty() ? b : JoinPath(b, path);
    }
    bool trailing = !path.empty() && path.back() == '/';

    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto p : parts) {
        out += '/';
        out += p;
    }
    if (out.empty()) return "/";
    if (trailing) out += '/';
    return out;
}

TPathParts FSplit(std::string_view path) {
    TPathParts r;
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    r.Dir = path.substr(0, nameStart);
    std::string_view file = path.substr(nameStart);
    size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || file == "..") {
        r.Name = file;
    } else {
        r.Name = file.substr(0, dot);
        r.Ext = file.substr(dot);
    }
    return r;
}

std::string DosPathToHost(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        path.remove_prefix(2);
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    std::string_view name = out;
    if (size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (name.size() == 3 && Fold(name[0]) == 'n' && Fold(name[1]) == 'u' && Fold(name[2]) == 'l')
        return "/dev/null";
    return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (out.empty()) return std::string(name);
    while (!name.empty() && name[0] == '/') name.remove_prefix(1);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}
