#include "platform/stream/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"

namespace {
std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new file beside path that nobody else has.
int CreateTemporary(const std::string& path, std::string& tempName, int& err) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempName = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        int fd = ::open(tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        err = errno;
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

TSaveFile::TSaveFile(std::string path) : path_(std::move(path)) {
    int err = 0;
    int fd = CreateTemporary(path_, temp_, err);
    if (fd < 0) {
        result_ = {stInitError, err};
        temp_.clear();
        stream_ = std::make_unique<TMemoryStream>();
        stream_->Error(stInitError, err);
        return;
    }
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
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
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        result_ = {stWriteError, errno};
        return result_;
    }
    committed_ = true;
    SyncDirectory(path_);
    return result_;
}

TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill) {
    TSaveFile file(path);
    if (!file.Ok()) return file.Result();
    fill(file.Stream());
    // A failure the contents reported themselves.
    if (!file.Stream().Ok()) return {file.Stream().Status, file.Stream().ErrorInfo};
    return file.Commit();
}

TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return SaveFile(path, [&](TStream& s) { s.Write(bytes); });
}
