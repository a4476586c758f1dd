#include "kv0/shell/Overlay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Cp866.h"
#include "platform/host/Directory.h"
#include "platform/host/Environment.h"
#include "platform/host/Path.h"
#include "platform/host/ProgramDir.h"
#include "platform/stream/OpenFile.h"
#include "platform/stream/SaveFile.h"

int OvrResult = ovrNotFound;
std::string OvrFileName;
std::string OvrTriedName;
std::string OverlayDestDir;
std::string OverlaySuffix;

namespace {

std::FILE* Opened = nullptr;

std::string OverlayFileName(std::string_view suffix) {
    std::string s(OverlayBase);
    s += suffix;
    s += OverlayExt;
    return s;
}

bool IsFile(const std::string& path) { return !path.empty() && FileExists(path); }

// Where the manager finds fileName: as given, then its name beside the program, then
// along PATH. Empty when nowhere.
std::string FindOverlay(std::string_view fileName, std::string_view exeDir) {
    std::string asGiven = MatchFileCase(FExpand(fileName));
    if (IsFile(asGiven)) return asGiven;
    TPathParts parts = FSplit(fileName);
    std::string base = parts.Name + parts.Ext;
    if (base.empty()) return {};
    std::string beside = FindDataFileIn(exeDir, "kv0", base);
    if (IsFile(beside)) return beside;
    std::string path = GetEnv("PATH");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        std::string candidate = MatchFileCase(FExpand(JoinPath(dir.empty() ? "." : dir, base)));
        if (IsFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

bool HasHeader(std::FILE* f) {
    std::string head(OverlayHeader.size() + 1, '\0');
    size_t n = std::fread(head.data(), 1, head.size(), f);
    if (n != head.size()) return false;
    return std::string_view(head).substr(0, OverlayHeader.size()) == OverlayHeader &&
           (head.back() == '\n' || head.back() == '\r');
}

void WriteLine(std::ostream& out, std::string_view cp866) { out << Cp866ToUtf8(cp866) << '\n'; }

ssize_t ReadBlock(int fd, char* buf, size_t n) {
    ssize_t r;
    do {
        r = ::read(fd, buf, n);
    } while (r < 0 && errno == EINTR);
    return r;
}

// A regular file opened for reading; null for anything else (a pipe or a device
// would hold the start for ever).
std::FILE* OpenForReading(const std::string& path) {
    int err = 0;
    int fd = OpenRegularFile(path, O_RDONLY, err);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// Copies source to dest in blocks; false when either cannot be opened or a block
// does not go through. The copy is made as a new file beside dest and renamed into
// place when it is whole, so a copy that fails is not left behind, and a link found
// at dest is refused, never followed (it could make the copy overwrite anything).
bool CopyOverlay(const std::string& source, const std::string& dest, std::string_view destText,
                 std::ostream& out) {
    int err = 0;
    int in = source.empty() ? -1 : OpenRegularFile(source, O_RDONLY, err);
    if (in < 0) return false;
    struct stat st {};
    TSaveFile copy(dest, {.FollowLinks = false});
    if (::fstat(in, &st) != 0 || !copy.Ok()) {
        ::close(in);
        return false;
    }
    WriteLine(out, Cp866(u8"Подождите. Переносим оверлей на ") + FileNameForScreen(destText) + " " +
                       std::to_string(uint64_t(st.st_size)) + Cp866(u8" байт."));
    out.flush();
    std::vector<char> buffer(OverlayCopyBlock);
    bool ok = true;
    for (;;) {
        ssize_t got = ReadBlock(in, buffer.data(), buffer.size());
        if (got == 0) break;
        // A read that fails would leave a copy cut short: that is a failed copy too.
        if (got < 0) {
            ok = false;
            break;
        }
        copy.Stream().Write(buffer.data(), size_t(got));
        if (!copy.Stream().Ok()) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok && copy.Commit();
}

}  // namespace

std::FILE* OvrFile() { return Opened; }

void OvrDone() {
    if (Opened) std::fclose(Opened);
    Opened = nullptr;
    OvrFileName.clear();
}

int OvrInit(std::string_view fileName, std::string_view exeDir) {
    OvrDone();
    std::string found = FindOverlay(fileName, exeDir);
    OvrTriedName = found.empty() ? std::string(fileName) : found;
    if (found.empty()) return OvrResult = ovrNotFound;
    std::FILE* f = OpenForReading(found);
    if (!f) return OvrResult = ovrIOError;
    if (!HasHeader(f)) {
        bool ioError = std::ferror(f) != 0;
        std::fclose(f);
        return OvrResult = ioError ? ovrIOError : ovrError;
    }
    Opened = f;
    OvrFileName = found;
    return OvrResult = ovrOk;
}

bool IsOverlayFile(std::string_view path) {
    std::FILE* f = OpenForReading(std::string(path));
    if (!f) return false;
    bool ours = HasHeader(f);
    std::fclose(f);
    return ours;
}

std::string OverlayPlaceDir(std::string_view place) {
    std::string dir = DosPathToHost(place);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

void RelocateOverlay(std::string_view key, std::string_view exeDir, std::ostream& out,
                     std::istream& in) {
    OverlayDestDir = std::string(key.empty() ? key : key.substr(1));
    OverlaySuffix = std::string(RelocatedSuffix);
    std::string source = FindDataFileIn(exeDir, "kv0", OverlayFileName(""));
    std::string dest = OverlayPlaceDir(OverlayDestDir) + OverlayFileName(RelocatedSuffix);
    if (!CopyOverlay(source, dest, OverlayDestDir, out)) {
        out << '\n';
        WriteLine(out, Cp866(u8"Оверлей перенести не удалось. Оставляем его на прежнем месте"));
        WriteLine(out, Cp866(u8"Для продолжения нажмите <Cr>"));
        out.flush();
        std::string line;
        std::getline(in, line);
        OverlayDestDir.clear();
        OverlaySuffix.clear();
        OvrInit(OverlayFileName(""), exeDir);
        return;
    }
    OvrInit(dest, exeDir);
}
