#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string TempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("stream_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Stream, IntegersAndStringsAreLittleEndianByteForByte) {
    TMemoryStream s;
    s.WriteU8(0xAB);
    s.WriteI8(-2);
    s.WriteU16(0x1234);
    s.WriteI16(-3);
    s.WriteU32(0x89ABCDEF);
    s.WriteI32(-4);
    s.WriteStr("Hi");
    s.WriteStr("");
    PString<4> fixed("ab");
    s.WriteFixed(fixed);
    s.WriteStr(std::string(300, 'x'));   // cut to 255
    const Bytes expected = {0xAB, 0xFE, 0x34, 0x12, 0xFD, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,
                            0xFC, 0xFF, 0xFF, 0xFF, 0x02, 'H', 'i', 0x00, 0x02, 'a', 'b', 0, 0};
    ASSERT_EQ(s.Bytes().size(), expected.size() + 256);
    EXPECT_EQ(Bytes(s.Bytes().begin(), s.Bytes().begin() + long(expected.size())), expected);
    EXPECT_EQ(s.Bytes()[expected.size()], 255);

    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0xAB);
    EXPECT_EQ(s.ReadI8(), -2);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadI16(), -3);
    EXPECT_EQ(s.ReadU32(), 0x89ABCDEFu);
    EXPECT_EQ(s.ReadI32(), -4);
    EXPECT_EQ(s.ReadStr(), "Hi");
    EXPECT_EQ(s.ReadStr(), "");
    PString<4> back;
    s.ReadFixed(back);
    EXPECT_EQ(back, "ab");
    EXPECT_EQ(s.ReadStr(), std::string(255, 'x'));
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(Stream, AfterAnErrorReadsGiveZerosAndNothingMoves) {
    TMemoryStream s(Bytes{0x01, 0x02, 0x03});
    EXPECT_EQ(s.ReadU32(), 0u);   // only three bytes there
    EXPECT_EQ(s.Status, stReadError);
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0);
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.GetPos(), -1);
    s.WriteU8(9);
    s.Error(stWriteError);   // the first error stays
    EXPECT_EQ(s.Status, stReadError);
    s.Reset();
    EXPECT_EQ(s.GetPos(), 3);
    EXPECT_EQ(s.Bytes(), (Bytes{0x01, 0x02, 0x03}));
    s.Seek(-1);
    EXPECT_EQ(s.Status, stError);
}

// Strings whose stored length does not fit what they are read into.
TEST(Stream, StringsLongerThanTheirFieldOrTheDataAreBadInput) {
    struct Case {
        const char* name;
        Bytes bytes;
        int maxLen;
        int status;
        std::string text;
    };
    const Case cases[] = {
        {"fits", {3, 'a', 'b', 'c'}, 3, stOk, "abc"},
        {"one over the field", {4, 'a', 'b', 'c', 'd'}, 3, stReadError, ""},
        {"past the end", {9, 'a'}, 255, stReadError, ""},
        {"length byte missing", {}, 255, stReadError, ""},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        std::string out = "junk";
        s.ReadStr(out, size_t(c.maxLen));
        EXPECT_EQ(s.Status, c.status) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
    TMemoryStream p(Bytes{5, '1', '2', '3', '4', '5'});
    PString<4> field("keep");
    p.ReadStr(field);
    EXPECT_EQ(p.Status, stReadError);
    EXPECT_TRUE(field.empty());

    TMemoryStream f(Bytes{5, '1', '2', '3', '4', '5'});   // a fixed field of 1 + 4 bytes
    f.ReadFixed(field);
    EXPECT_EQ(f.Status, stReadError);
    EXPECT_TRUE(field.empty());
}

TEST(Stream, CountsAndIndexesAreCheckedAgainstWhatIsLeft) {
    TMemoryStream s(Bytes(10, 0));
    EXPECT_TRUE(s.CheckCount(5, 2));
    EXPECT_TRUE(s.CheckCount(0, 1000));
    EXPECT_FALSE(s.CheckCount(6, 2));
    EXPECT_EQ(s.Status, stReadError);
    s.Reset();
    EXPECT_FALSE(s.CheckCount(-1, 1));
    s.Reset();
    TMemoryStream idx(Bytes{3, 0, 4, 0});
    EXPECT_EQ(idx.ReadIndex(3), 3);
    EXPECT_EQ(idx.ReadIndex(3), 0);
    EXPECT_EQ(idx.Status, stReadError);
}

TEST(Stream, SeekPastTheEndWritesZerosAndTruncateCuts) {
    TMemoryStream s;
    s.Seek(3);
    s.WriteU8(7);
    EXPECT_EQ(s.Bytes(), (Bytes{0, 0, 0, 7}));
    s.Seek(2);
    s.Truncate();
    EXPECT_EQ(s.GetSize(), 2);
    TMemoryStream src(Bytes{1, 2, 3, 4, 5});
    src.Seek(1);
    s.CopyFrom(src, 3);
    EXPECT_EQ(s.Bytes(), (Bytes{0, 0, 2, 3, 4}));
    s.CopyFrom(src, 2);   // one byte is left
    EXPECT_EQ(s.Status, stReadError);
}

// Both file streams, with buffers small enough that reads and writes cross them.
TEST(Stream, FileStreamsReadWriteSeekAndTruncate) {
    for (int buffered = 0; buffered < 2; ++buffered) {
        std::string path = TempPath(buffered ? "buf.bin" : "dos.bin");
        auto open = [&](uint16_t mode) -> std::unique_ptr<TDosStream> {
            if (buffered) return std::make_unique<TBufStream>(path, mode, 16);
            return std::make_unique<TDosStream>(path, mode);
        };
        {
            auto s = open(stCreate);
            ASSERT_EQ(s->Status, stOk);
            for (int i = 0; i < 100; ++i) s->WriteU16(uint16_t(i * 3));
            EXPECT_EQ(s->GetSize(), 200);
            s->Seek(10);
            EXPECT_EQ(s->ReadU16(), 15);
            s->WriteU32(0xDEADBEEF);   // overwrites items 6 and 7
            s->Seek(12);
            EXPECT_EQ(s->ReadU32(), 0xDEADBEEF);
            s->Seek(150);
            s->Truncate();
            EXPECT_EQ(s->GetSize(), 150);
        }
        {
            auto s = open(stOpenRead);
            ASSERT_EQ(s->Status, stOk);
            EXPECT_EQ(s->GetSize(), 150);
            std::vector<uint16_t> got;
            for (int i = 0; i < 75; ++i) got.push_back(s->ReadU16());
            EXPECT_EQ(got[5], 15);
            EXPECT_EQ(got[6], 0xBEEF);
            EXPECT_EQ(got[7], 0xDEAD);
            EXPECT_EQ(got[74], 222);
            EXPECT_EQ(s->Status, stOk);
            s->ReadU8();
            EXPECT_EQ(s->Status, stReadError);
            s->Reset();
            s->Seek(0);
            s->WriteU8(1);   // a read-only file refuses
            s->Flush();
            EXPECT_NE(s->Status, stOk);
        }
        {
            auto s = open(stOpen);
            s->Seek(148);
            s->WriteU32(0x01020304);   // extends the file
            s->Seek(0);
            EXPECT_EQ(s->ReadU16(), 0);
            EXPECT_EQ(s->GetSize(), 152);
        }
        EXPECT_EQ(std::filesystem::file_size(path), 152u) << buffered;
    }
}

TEST(Stream, OpeningAMissingFileIsAnInitError) {
    TDosStream d(TempPath("missing/none.bin"), stOpenRead);
    EXPECT_EQ(d.Status, stInitError);
    EXPECT_NE(d.ErrorInfo, 0);
    TBufStream b(TempPath("none.bin"), stOpen, 64);
    EXPECT_EQ(b.Status, stInitError);
    EXPECT_EQ(b.ReadU8(), 0);
    TDosStream bad(TempPath("mode.bin"), 0x1234);
    EXPECT_EQ(bad.Status, stInitError);
}

TEST(Stream, BufferedLargeTransfersMatchTheFile) {
    std::string path = TempPath("large.bin");
    Bytes data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + i / 251);
    {
        TBufStream s(path, stCreate, 64);
        s.Write(data.data(), 100);
        s.Write(data.data() + 100, data.size() - 100);
    }
    TBufStream s(path, stOpenRead, 64);
    Bytes back(data.size());
    s.Read(back.data(), 10);
    s.Read(back.data() + 10, 3000);   // larger than the buffer
    s.Read(back.data() + 3010, back.size() - 3010);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(back, data);
}

// The same seeks, writes, reads and cuts on a file (buffered with a tiny buffer, and
// not) and on a memory stream give the same bytes, positions, sizes and errors.
TEST(Stream, FilesBehaveLikeMemory) {
    for (int buffered = 0; buffered < 2; ++buffered) {
        std::string path = TempPath("mixed.bin");
        std::unique_ptr<TDosStream> file;
        if (buffered)
            file = std::make_unique<TBufStream>(path, stCreate, 16);
        else
            file = std::make_unique<TDosStream>(path, stCreate);
        TMemoryStream mem;
        uint32_t seed = 12345;
        auto next = [&](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        for (int step = 0; step < 3000; ++step) {
            int64_t size = mem.GetSize();
            uint32_t op = next(10);
            if (op < 3) {
                int64_t pos = int64_t(next(uint32_t(size + 8)));
                file->Seek(pos);
                mem.Seek(pos);
            } else if (op < 6) {
                Bytes data(next(40) + 1);
                for (auto& b : data) b = uint8_t(next(256));
                file->Write(data.data(), data.size());
                mem.Write(data.data(), data.size());
            } else if (op < 9) {
                size_t n = next(40) + 1;
                Bytes a(n, 0xAA), b(n, 0xBB);
                file->Read(a.data(), n);
                mem.Read(b.data(), n);
                ASSERT_EQ(a, b) << buffered << " " << step;
            } else {
                file->Truncate();
                mem.Truncate();
            }
            ASSERT_EQ(file->Status, mem.Status) << buffered << " " << step;
            ASSERT_EQ(file->GetPos(), mem.GetPos()) << buffered << " " << step;
            ASSERT_EQ(file->GetSize(), mem.GetSize()) << buffered << " " << step;
            file->Reset();
            mem.Reset();
        }
        file->Flush();
        ASSERT_EQ(file->Status, stOk);
        TDosStream check(path, stOpenRead);
        Bytes back(size_t(check.GetSize()));
        check.Read(back.data(), back.size());
        EXPECT_EQ(back, mem.Bytes()) << buffered;
    }
}

}  // namespace
