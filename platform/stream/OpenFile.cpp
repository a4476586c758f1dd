#include "platform/stream/OpenFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileProblem FileProblem(int error) {
    switch (error) {
        case 0: return TFileProblem::None;
        case ENOENT:
        case ENOTDIR: return TFileProblem::NotFound;
        case EACCES:
        case EPERM:
        case EROFS: return TFileProblem::NoPermission;
        case EISDIR: return TFileProblem::IsDirectory;
        case errNotRegularFile: return TFileProblem::NotRegular;
        default: return TFileProblem::Other;
    }
}

int OpenRegularFile(const std::string& path, int flags, int& err, mode_t mode) {
    const bool truncate = (flags & O_TRUNC) != 0;
    // O_NONBLOCK: a pipe without a writer, or a device, would hold open() itself.
    // O_NOCTTY: a terminal named by mistake never becomes ours.
    int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        err = errno;
        // A pipe that nobody reads refuses a writer with ENXIO; say what it is.
        struct stat st;
        if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            err = errNotRegularFile;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : errNotRegularFile;
        ::close(fd);
        return -1;
    }
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        err = errno;
        ::close(fd);
        return -1;
    }
    err = 0;
    return fd;
}
