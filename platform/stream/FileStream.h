#pragma once
// File streams. TDosStream reads and writes a file directly; TBufStream puts a buffer
// in front of it. Open modes: stCreate makes a new empty file (read and write),
// stOpenRead, stOpenWrite and stOpen open an existing one for reading, writing or both.
// A file that does not open leaves the status stInitError with errno in ErrorInfo;
// only regular files open, without ever waiting (OpenFile.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream/Stream.h"

class TDosStream : public TStream {
public:
    TDosStream(const std::string& fileName, uint16_t mode);
    // Takes over a descriptor that is already open; it is closed with the stream.
    explicit TDosStream(int handle);
    ~TDosStream() override;

    // Flushes, then asks the system to put the file on the disk (fsync).
    void Sync();
    // Flushes and closes the file now; a failure sets stWriteError. Later reads and
    // writes fail.
    void Close();

    int Handle() const { return handle_; }

protected:
    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    void DoSeek(int64_t pos) override { pos_ = pos; }
    int64_t DoGetPos() override { return pos_; }
    int64_t DoGetSize() override;
    void DoTruncate() override;

    // Whole transfers at an offset; false (with the status set) when they fall short.
    bool ReadAt(int64_t offset, void* buf, size_t count, size_t* got);
    bool WriteAt(int64_t offset, const void* buf, size_t count);

    int handle_ = -1;
    int64_t pos_ = 0;
};

class TBufStream : public TDosStream {
public:
    TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize);
    TBufStream(int handle, size_t bufSize);
    // Writes out what the buffer holds.
    ~TBufStream() override;

protected:
    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    void DoSeek(int64_t pos) override;
    int64_t DoGetPos() override { return bufStart_ + int64_t(bufPtr_); }
    int64_t DoGetSize() override;
    void DoTruncate() override;
    void DoFlush() override;

private:
    bool WriteBack();
    void Restart(int64_t pos);

    // The buffer holds the file's bytes [bufStart_, bufStart_ + bufEnd_): read from the
    // file or written and not yet written back ([dirtyLo_, dirtyHi_)).
    std::vector<uint8_t> buf_;
    int64_t bufStart_ = 0;
    size_t bufPtr_ = 0, bufEnd_ = 0;
    size_t dirtyLo_ = 0, dirtyHi_ = 0;
};
