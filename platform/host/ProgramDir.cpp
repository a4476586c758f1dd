#include "platform/host/ProgramDir.h"

#include <unistd.h>

#include "platform/host/Directory.h"
#include "platform/host/Path.h"

std::string ProgramDir() {
    std::string buf(512, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (size_t(n) < buf.size()) {
            buf.resize(size_t(n));
            break;
        }
        if (buf.size() > (1u << 16)) return {};
        buf.resize(buf.size() * 2);
    }
    std::string dir = FSplit(buf).Dir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string FindDataFileIn(std::string_view exeDir, std::string_view programName,
                           std::string_view fileName) {
    if (exeDir.empty() || fileName.empty()) return {};
    std::string name = DosPathToHost(fileName);
    if (name == "/dev/null") return {};
    while (!name.empty() && name[0] == '/') name.erase(0, 1);
    std::string share = JoinPath(JoinPath(JoinPath(exeDir, ".."), "share"), programName);
    for (const std::string& dir : {std::string(exeDir), share}) {
        std::string found = MatchFileCase(FExpand(JoinPath(dir, name)));
        if (FileExists(found)) return found;
    }
    return {};
}

std::string FindDataFile(std::string_view programName, std::string_view fileName) {
    return FindDataFileIn(ProgramDir(), programName, fileName);
}
