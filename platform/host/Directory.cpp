#include "platform/host/Directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/host/Path.h"

std::string GetCurDir() {
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size())) {
            buf.resize(std::char_traits<char>::length(buf.c_str()));
            return buf;
        }
        if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
        buf.resize(buf.size() * 2);
    }
}

int ChDir(std::string_view path) {
    std::string p(path);
    if (p.empty()) return ENOENT;
    return chdir(p.c_str()) == 0 ? 0 : errno;
}

bool IsDirectory(std::string_view path) {
    struct stat st;
    return stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view path) {
    struct stat st;
    return stat(std::string(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

TFileTime LocalFileTime(time_t t) {
    TFileTime r;
    struct tm tm;
    if (!localtime_r(&t, &tm)) return r;
    r.Year = tm.tm_year + 1900;
    r.Month = tm.tm_mon + 1;
    r.Day = tm.tm_mday;
    r.Hour = tm.tm_hour;
    r.Minute = tm.tm_min;
    r.Second = tm.tm_sec;
    return r;
}

int FoldedCompare(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = uint8_t(a[i]), y = uint8_t(b[i]);
        if (x >= 'A' && x <= 'Z') x = uint8_t(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = uint8_t(y - 'A' + 'a');
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && FoldedCompare(a, b) == 0;
}

// 0 files, 1 directories, 2 "..".
int Rank(const TDirEntry& e) { return e.Name == ".." ? 2 : e.Directory ? 1 : 0; }

struct TDirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

int ReadDirectory(std::string_view dir, std::vector<TDirEntry>& out, std::string_view masks,
                  unsigned what) {
    out.clear();
    std::string path = dir.empty() ? std::string(".") : std::string(dir);
    std::unique_ptr<DIR, TDirCloser> d(opendir(path.c_str()));
    if (!d) return errno;
    while (dirent* de = readdir(d.get())) {
        std::string_view name = de->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.' && !(what & ldHidden)) continue;
        std::string full = JoinPath(path, name);
        struct stat st;
        // A link that leads nowhere is listed as a file of its own.
        if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
        TDirEntry e;
        e.Name = name;
        e.Directory = S_ISDIR(st.st_mode);
        if (e.Directory ? !(what & ldDirectories) : !((what & ldFiles) && MatchMasks(name, masks)))
            continue;
        e.Size = e.Directory ? 0 : uint64_t(st.st_size);
        e.Time = LocalFileTime(st.st_mtime);
        out.push_back(std::move(e));
    }
    if ((what & ldParent) && FExpand(path) != "/") {
        TDirEntry e;
        e.Name = "..";
        e.Directory = true;
        struct stat st;
        if (stat(JoinPath(path, "..").c_str(), &st) == 0) e.Time = LocalFileTime(st.st_mtime);
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const TDirEntry& a, const TDirEntry& b) {
        if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
        int c = FoldedCompare(a.Name, b.Name);
        return c != 0 ? c < 0 : a.Name < b.Name;
    });
    return 0;
}

std::string MatchFileCase(std::string_view path) {
    std::string original(path);
    struct stat st;
    if (path.empty() || lstat(original.c_str(), &st) == 0) return original;

    std::string built = path[0] == '/' ? "/" : "";
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty()) continue;
        std::string candidate = built.empty() ? std::string(part) : JoinPath(built, part);
        if (part != "." && part != ".." && lstat(candidate.c_str(), &st) != 0) {
            std::unique_ptr<DIR, TDirCloser> d(opendir(built.empty() ? "." : built.c_str()));
            if (!d) return original;
            bool found = false;
            while (dirent* de = readdir(d.get())) {
                if (EqualFolded(de->d_name, part)) {
                    candidate = built.empty() ? std::string(de->d_name) : JoinPath(built, de->d_name);
                    found = true;
                    break;
                }
            }
            if (!found) return original;
        }
        built = candidate;
    }
    if (!path.empty() && path.back() == '/') built += '/';
    return built;
}
