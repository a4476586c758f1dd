#include "platform/stream/SaveFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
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

TSaveFile::TSaveFile(std::string path, TSaveOptions options) : path_(std::move(path)) {
    bool exists = false;
    struct stat st {};
    int err = 0;
    int fd = -1;
    if (ResolveTarget(path_, options.FollowLinks, target_, exists, st, err)) {
        RemoveStaleTemporaries(DirectoryOf(target_));
        fd = CreateTemporary(target_, temp_, err);
    }
    if (fd < 0) {
        result_ = {stInitError, err};
        temp_.clear();
        stream_ = std::make_unique<TMemoryStream>();
        stream_->Error(stInitError, err);
        return;
    }
    if (exists) {
        ::fchmod(fd, st.st_mode & 07777);
        // Saving another user's file as root leaves it theirs.
        if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) == 0) ::fchmod(fd, st.st_mode & 07777);
    }
    stream_ = std::make_unique<TBufStream>(fd, 8192);
}

TSaveFile::~TSaveFile() {
    stream_.reset();
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

TStream& TSaveFile::Stream() { return *stream_; }

TSaveResult TSaveFile::Finish() {
    if (finished_ || !result_) return result_;
    finished_ = true;
    auto& s = static_cast<TBufStream&>(*stream_);
    s.Sync();
    s.Close();
    result_ = {s.Status, s.ErrorInfo};
    return result_;
}

TSaveResult TSaveFile::Commit() {
    if (committed_) return result_;
    if (!Finish()) return result_;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        result_ = {stWriteError, errno};
        return result_;
    }
    committed_ = true;
    SyncDirectory(target_);
    return result_;
}

TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill,
                     TSaveOptions options) {
    TSaveFile file(path, options);
    if (!file.Ok()) return file.Result();
    fill(file.Stream());
    // A failure the contents reported themselves.
    if (!file.Stream().Ok()) return {file.Stream().Status, file.Stream().ErrorInfo};
    return file.Commit();
}

TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return SaveFile(path, [&](TStream& s) { s.Write(bytes); });
}
