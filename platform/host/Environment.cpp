#include "platform/host/Environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/Path.h"

std::string GetEnv(std::string_view name) {
    const char* v = std::getenv(std::string(name).c_str());
    return v ? std::string(v) : std::string();
}

namespace {

bool IsFile(const std::string& path, bool executable) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return !executable || access(path.c_str(), X_OK) == 0;
}

std::string SearchList(std::string_view name, std::string_view dirList, bool executable) {
    size_t start = 0;
    for (;;) {
        size_t end = dirList.find(':', start);
        std::string_view dir = dirList.substr(start, end == std::string_view::npos ? end : end - start);
        std::string candidate = JoinPath(dir.empty() ? std::string_view(".") : dir, name);
        if (IsFile(candidate, executable)) return candidate;
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
}

}  // namespace

std::string FSearch(std::string_view name, std::string_view dirList) {
    if (name.empty()) return {};
    std::string given(name);
    if (IsFile(given, false)) return given;
    if (name[0] == '/' || dirList.empty()) return {};
    return SearchList(name, dirList, false);
}

std::string SearchPath(std::string_view name) { return FSearch(name, GetEnv("PATH")); }

std::string FindProgram(std::string_view name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) {
        std::string given(name);
        return IsFile(given, true) ? given : std::string();
    }
    std::string path = GetEnv("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    return SearchList(name, path, true);
}
