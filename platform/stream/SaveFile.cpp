#include "platform/stream/SaveFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/stream/FileStream.h"
#include "platform/stream/OpenFile.h"

namespace {

constexpr std::string_view kInfix = ".save-";
constexpr std::string_view kSuffix = ".tmp";
// Room for the infix, a process id, an attempt and the suffix within a name of 255.
constexpr size_t kMaxBase = 200;

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The name the save replaces: path itself, or where its links lead. Sets err and
// returns false when that can't be saved; exists tells whether it is there (and st
// holds what it is).
bool ResolveTarget(const std::string& path, bool followLinks, std::string& target, bool& exists,
                   struct stat& st, int& err) {
    target = path;
    for (int hops = 0;; ++hops) {
        if (::lstat(target.c_str(), &st) != 0) {
            err = errno;
            exists = false;
            // A new file, or a link to one: it is made where the name leads.
            return err == ENOENT && ::access(DirectoryOf(target).c_str(), F_OK) == 0;
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (!followLinks || hops >= 40) {
            err = ELOOP;
            return false;
        }
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size()) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(size_t(n));
        target = (link.empty() || link[0] == '/') ? link : DirectoryOf(target) + "/" + link;
    }
    exists = true;
    if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err = errNotRegularFile;
        return false;
    }
    // Root may write anything; a file without a write bit is still read-only to us.
    if (::access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
        err = EACCES;
        return false;
    }
    return true;
}

bool ProcessIsGone(int pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

struct TDirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// Removes the temporaries of saves that were killed (their process is gone).
void RemoveStaleTemporaries(const std::string& dir) {
    std::unique_ptr<DIR, TDirCloser> d(::opendir(dir.c_str()));
    if (!d) return;
    const int self = int(::getpid());
    while (dirent* de = ::readdir(d.get())) {
        int pid = 0;
        std::string name = de->d_name;
        if (!IsSaveTemporary(name, pid) || pid == self || !ProcessIsGone(pid)) continue;
        ::unlinkat(::dirfd(d.get()), name.c_str(), 0);
    }
}

// Creates a new file beside target that nobody else has.
int CreateTemporary(const std::string& target, std::string& tempName, int& err) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempName = SaveTemporaryName(target, int(::getpid()), attempt);
        int fd = OpenRegularFile(tempName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, err);
        if (fd >= 0) return fd;
        if (err != EEXIST) break;
    }
    return -1;
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& path) {
    int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string SaveTemporaryName(const std::string& target, int pid, unsigned attempt) {
    size_t slash = target.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target.substr(nameStart, kMaxBase);
    return target.substr(0, nameStart) + name + std::string(kInfix) + std::to_string(pid) + "-" +
           std::to_string(attempt) + std::string(kSuffix);
}

bool IsSaveTemporary(const std::string& name, int& pid) {
    if (name.size() <= kInfix.size() + kSuffix.size() || !name.ends_with(kSuffix)) return false;
    size_t infix = name.rfind(kInfix);
    if (infix == std::string::npos || infix == 0) return false;
    std::string_view rest(name);
    rest = rest.substr(infix + kInfix.size(), rest.size() - infix - kInfix.size() - kSuffix.size());
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == rest.size()) return false;
    long value = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i == dash) continue;
        if (rest[i] < '0' || rest[i] > '9') return false;
        if (i < dash) value = value * 10 + (rest[i] - '0');
    }
    pid = int(value);
    return pid > 0;
}

TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill,
                     TSaveOptions options) {
    std::string target;
    bool exists = false;
    struct stat st {};
    int err = 0;
    if (!ResolveTarget(path, options.FollowLinks, target, exists, st, err)) return {stInitError, err};
    RemoveStaleTemporaries(DirectoryOf(target));

    std::string tempName;
    int fd = CreateTemporary(target, tempName, err);
    if (fd < 0) return {stInitError, err};
    if (exists) {
        ::fchmod(fd, st.st_mode & 07777);
        // Saving another user's file as root leaves it theirs.
        if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) == 0) ::fchmod(fd, st.st_mode & 07777);
    }

    TSaveResult result;
    {
        TBufStream s(fd, 8192);
        fill(s);
        s.Sync();
        s.Close();
        result = {s.Status, s.ErrorInfo};
    }
    if (result && ::rename(tempName.c_str(), target.c_str()) != 0) result = {stWriteError, errno};
    if (!result) {
        ::unlink(tempName.c_str());
        return result;
    }
    SyncDirectory(target);
    return result;
}

TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return SaveFile(path, [&](TStream& s) { s.Write(bytes); });
}
