#include "platform/stream/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stream/FileStream.h"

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

TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill) {
    std::string tempName;
    int err = 0;
    int fd = CreateTemporary(path, tempName, err);
    if (fd < 0) return {stInitError, err};
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);

    TSaveResult result;
    {
        TBufStream s(fd, 8192);
        fill(s);
        s.Sync();
        s.Close();
        result = {s.Status, s.ErrorInfo};
    }
    if (result && ::rename(tempName.c_str(), path.c_str()) != 0) result = {stWriteError, errno};
    if (!result) {
        ::unlink(tempName.c_str());
        return result;
    }
    SyncDirectory(path);
    return result;
}

TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return SaveFile(path, [&](TStream& s) { s.Write(bytes); });
}
