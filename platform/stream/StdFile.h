#pragma once
// Standard C++ streams on the files that users name, opened as OpenRegularFile does:
// never waiting in open(), and only on regular files.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

class TFileOStream : public std::ostream {
public:
    // Takes over an open descriptor.
    explicit TFileOStream(int fd);
    ~TFileOStream() override;
    // Writes out what is buffered and closes the file; false when that failed.
    bool Close();

private:
    struct TBuf;
    std::unique_ptr<TBuf> Buf;
};

// A file read from its start; null with the error number in err (OpenFile.h).
std::unique_ptr<std::istream> OpenInputFile(const std::string& path, int& err);
// A file made empty (or new, mode 0666 less the umask) to be written.
std::unique_ptr<TFileOStream> CreateOutputFile(const std::string& path, int& err);
