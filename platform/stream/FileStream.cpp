#include "platform/stream/FileStream.h"

#include "platform/stream/OpenFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int OpenFlags(uint16_t mode) {
    switch (mode) {
        case stCreate: return O_RDWR | O_CREAT | O_TRUNC;
        case stOpenRead: return O_RDONLY;
        case stOpenWrite: return O_WRONLY;
        case stOpen: return O_RDWR;
        default: return -1;
    }
}
}  // namespace

// ---- TDosStream ----

TDosStream::TDosStream(const std::string& fileName, uint16_t mode) {
    int flags = OpenFlags(mode);
    if (flags < 0) {
        Error(stInitError, EINVAL);
        return;
    }
    int err = 0;
    handle_ = OpenRegularFile(fileName, flags, err);
    if (handle_ < 0) Error(stInitError, err);
}

TDosStream::TDosStream(int handle) : handle_(handle) {
    if (handle_ < 0) Error(stInitError, EBADF);
}

TDosStream::~TDosStream() {
    if (handle_ >= 0) ::close(handle_);
}

void TDosStream::Sync() {
    Flush();
    if (Ok() && ::fsync(handle_) != 0) Error(stWriteError, errno);
}

void TDosStream::Close() {
    Flush();
    if (handle_ < 0) return;
    int rc = ::close(handle_);
    int err = errno;
    handle_ = -1;
    if (rc != 0) Error(stWriteError, err);
}

bool TDosStream::ReadAt(int64_t offset, void* buf, size_t count, size_t* got) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(handle_, static_cast<uint8_t*>(buf) + done, count - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            Error(stReadError, errno);
            break;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    if (got) *got = done;
    return done == count;
}

bool TDosStream::WriteAt(int64_t offset, const void* buf, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(handle_, static_cast<const uint8_t*>(buf) + done, count - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            Error(stWriteError, errno);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool TDosStream::DoRead(void* buf, size_t count) {
    size_t got = 0;
    bool ok = ReadAt(pos_, buf, count, &got);
    pos_ += int64_t(got);
    return ok;
}

bool TDosStream::DoWrite(const void* buf, size_t count) {
    if (!WriteAt(pos_, buf, count)) return false;
    pos_ += int64_t(count);
    return true;
}

int64_t TDosStream::DoGetSize() {
    struct stat st;
    if (::fstat(handle_, &st) != 0) {
        Error(stError, errno);
        return -1;
    }
    return int64_t(st.st_size);
}

void TDosStream::DoTruncate() {
    if (::ftruncate(handle_, off_t(pos_)) != 0) Error(stWriteError, errno);
}

// ---- TBufStream ----

TBufStream::TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize)
    : TDosStream(fileName, mode), buf_(std::max<size_t>(bufSize, 16)) {}

TBufStream::TBufStream(int handle, size_t bufSize)
    : TDosStream(handle), buf_(std::max<size_t>(bufSize, 16)) {}

TBufStream::~TBufStream() { Flush(); }

bool TBufStream::WriteBack() {
    if (dirtyHi_ > dirtyLo_) {
        if (!WriteAt(bufStart_ + int64_t(dirtyLo_), buf_.data() + dirtyLo_, dirtyHi_ - dirtyLo_))
            return false;
    }
    dirtyLo_ = dirtyHi_ = 0;
    return true;
}

// Empties the buffer so that it starts at pos (after writing it back).
void TBufStream::Restart(int64_t pos) {
    WriteBack();
    bufStart_ = pos;
    bufPtr_ = bufEnd_ = 0;
}

void TBufStream::DoFlush() { WriteBack(); }

bool TBufStream::DoRead(void* buf, size_t count) {
    auto* out = static_cast<uint8_t*>(buf);
    while (count > 0) {
        if (bufPtr_ == bufEnd_) {
            Restart(DoGetPos());
            if (!Ok()) return false;
            if (count >= buf_.size()) {
                // A large read goes straight to the caller.
                size_t got = 0;
                bool ok = ReadAt(bufStart_, out, count, &got);
                bufStart_ += int64_t(got);
                return ok;
            }
            size_t got = 0;
            ReadAt(bufStart_, buf_.data(), buf_.size(), &got);
            if (!Ok()) return false;
            bufEnd_ = got;
            if (got == 0) return false;
        }
        size_t n = std::min(count, bufEnd_ - bufPtr_);
        std::memcpy(out, buf_.data() + bufPtr_, n);
        bufPtr_ += n;
        out += n;
        count -= n;
    }
    return true;
}

bool TBufStream::DoWrite(const void* buf, size_t count) {
    auto* in = static_cast<const uint8_t*>(buf);
    while (count > 0) {
        if (bufPtr_ == buf_.size()) {
            Restart(DoGetPos());
            if (!Ok()) return false;
        }
        size_t n = std::min(count, buf_.size() - bufPtr_);
        std::memcpy(buf_.data() + bufPtr_, in, n);
        if (dirtyHi_ == dirtyLo_) {
            dirtyLo_ = bufPtr_;
            dirtyHi_ = bufPtr_ + n;
        } else {
            dirtyLo_ = std::min(dirtyLo_, bufPtr_);
            dirtyHi_ = std::max(dirtyHi_, bufPtr_ + n);
        }
        bufPtr_ += n;
        bufEnd_ = std::max(bufEnd_, bufPtr_);
        in += n;
        count -= n;
    }
    return true;
}

void TBufStream::DoSeek(int64_t pos) {
    if (pos >= bufStart_ && pos <= bufStart_ + int64_t(bufEnd_))
        bufPtr_ = size_t(pos - bufStart_);
    else
        Restart(pos);
}

int64_t TBufStream::DoGetSize() {
    // What the buffer holds extends the file; a buffer emptied by a seek past the end
    // does not.
    int64_t size = TDosStream::DoGetSize();
    return bufEnd_ > 0 ? std::max(size, bufStart_ + int64_t(bufEnd_)) : size;
}

void TBufStream::DoTruncate() {
    int64_t pos = DoGetPos();
    Restart(pos);
    if (Ok() && ::ftruncate(handle_, off_t(pos)) != 0) Error(stWriteError, errno);
}
