#include "platform/stream/StdFile.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/stream/OpenFile.h"

struct TFileOStream::TBuf : __gnu_cxx::stdio_filebuf<char> {
    explicit TBuf(int fd) : stdio_filebuf(fd, std::ios::out | std::ios::binary) {}
};

TFileOStream::TFileOStream(int fd) : std::ostream(nullptr), Buf(std::make_unique<TBuf>(fd)) { rdbuf(Buf.get()); }

TFileOStream::~TFileOStream() {
    rdbuf(nullptr);
}

bool TFileOStream::Close() {
    flush();
    bool ok = !fail();
    if (Buf && Buf->is_open() && !Buf->close()) ok = false;
    if (!ok) setstate(std::ios::badbit);
    return ok;
}

namespace {
class TFileIStream : public std::istream {
public:
    explicit TFileIStream(int fd) : std::istream(nullptr), Buf(fd, std::ios::in | std::ios::binary) { rdbuf(&Buf); }

private:
    __gnu_cxx::stdio_filebuf<char> Buf;
};
}  // namespace

std::unique_ptr<std::istream> OpenInputFile(const std::string& path, int& err) {
    int fd = OpenRegularFile(path, O_RDONLY, err);
    if (fd < 0) return nullptr;
    return std::make_unique<TFileIStream>(fd);
}

std::unique_ptr<TFileOStream> CreateOutputFile(const std::string& path, int& err) {
    int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, err);
    if (fd < 0) return nullptr;
    return std::make_unique<TFileOStream>(fd);
}
