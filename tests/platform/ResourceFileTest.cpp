#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/ResourceFile.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two resources written by hand from the file layout: "BB" (item 5 "x") stored first,
// then "A" (item -2 ""); the index in key order.
const Bytes kFile = {
    'F', 'B', 'P', 'R', 0x33, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00,   // ResSize 51, IndexPos 23
    0x29, 0x23, 0x05, 0x00, 1, 'x',                                       // 12: "BB", 6 bytes
    0x29, 0x23, 0xFE, 0xFF, 0,                                            // 18: "A", 5 bytes
    0x02, 0x00, 0x08, 0x00, 0x08, 0x00,                                   // 23: index, 2 entries
    0x12, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 1, 'A',
    0x0C, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 2, 'B', 'B',
    0x00,                                                                 // Duplicates
    'F', 'B', 'B', 'L', 0x3B, 0x00, 0x00, 0x00,                           // 51: back-link 59
};

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int16_t ValueOf(TResourceFile& rf, const std::string& key) {
    auto item = rf.Get<TTestItem>(key);
    return item ? item->Value : int16_t(-999);
}

std::string TempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("resfile_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(ResourceFiles, ReadAHandWrittenFile) {
    TResourceFile rf(std::make_unique<TMemoryStream>(kFile));
    ASSERT_EQ(rf.Stream().Status, stOk);
    ASSERT_EQ(rf.Count(), 2);
    EXPECT_EQ(rf.KeyAt(0), "A");
    EXPECT_EQ(rf.KeyAt(1), "BB");
    auto bb = rf.Get<TTestItem>("BB");
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(bb->Value, 5);
    EXPECT_EQ(bb->Name, "x");
    EXPECT_EQ(ValueOf(rf, "A"), -2);
    EXPECT_EQ(rf.Get("C"), nullptr);
    EXPECT_EQ(rf.Get("b"), nullptr);   // keys are case-sensitive
    EXPECT_EQ(rf.Stream().Status, stOk);
    EXPECT_EQ(rf.IndexPos(), 23);
}

TEST_F(ResourceFiles, WriteTheSameBytes) {
    auto owned = std::make_unique<TMemoryStream>();
    TMemoryStream* mem = owned.get();
    TResourceFile rf(std::move(owned));
    TTestItem bb(5, "x"), a(-2, "");
    rf.Put(&bb, "BB");
    rf.Put(&a, "A");
    rf.Flush();
    EXPECT_EQ(mem->Bytes(), kFile);
    EXPECT_FALSE(rf.Modified());
}

TEST_F(ResourceFiles, FindTheBlockPastAnImageOrAnotherBlock) {
    const Bytes image = {'M', 'Z', 0x10, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};   // 16 bytes
    const Bytes help = {'F', 'B', 'H', 'F', 0x04, 0x00, 0x00, 0x00, 1, 2, 3, 4};          // 12 bytes
    struct Case {
        const char* name;
        Bytes bytes;
        int64_t start;   // the stream's position when the file is opened
        int64_t base;
    };
    const Case cases[] = {
        {"at the start", kFile, 0, 0},
        {"after an executable image", Cat(image, kFile), 0, 16},
        {"after a help file block", Cat(help, kFile), 0, 12},
        {"after both", Cat(Cat(image, help), kFile), 0, 28},
        {"at the stream's position", Cat(Bytes{'j', 'u', 'n', 'k', '!'}, kFile), 5, 5},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<TMemoryStream>(c.bytes);
        s->Seek(c.start);
        TResourceFile rf(std::move(s));
        EXPECT_EQ(rf.Stream().Status, stOk) << c.name;
        EXPECT_EQ(rf.BasePos(), c.base) << c.name;
        EXPECT_EQ(rf.Count(), 2) << c.name;
        EXPECT_EQ(ValueOf(rf, "BB"), 5) << c.name;
    }
}

TEST_F(ResourceFiles, WithNoBlockTheFileIsEmptyAndNewResourcesGoAfterTheImage) {
    const Bytes image = {'M', 'Z', 0x10, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const Bytes& b : {Bytes{}, Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, image}) {
        TResourceFile rf(std::make_unique<TMemoryStream>(b));
        EXPECT_EQ(rf.Stream().Status, stOk);
        EXPECT_EQ(rf.Count(), 0);
        EXPECT_EQ(rf.IndexPos(), 12);
    }
    auto owned = std::make_unique<TMemoryStream>(image);
    TMemoryStream* mem = owned.get();
    {
        TResourceFile rf(std::move(owned));
        EXPECT_EQ(rf.BasePos(), 16);
        TTestItem item(5, "x"), a(-2, "");
        rf.Put(&item, "BB");
        rf.Put(&a, "A");
        rf.Flush();
        EXPECT_EQ(mem->Bytes(), Cat(image, kFile));
    }
}

TEST_F(ResourceFiles, PutReplaceDeletePackAndReopen) {
    std::string path = TempPath("lib.tfl"), packed = TempPath("packed.tfl");
    {
        TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 256));
        for (int i = 0; i < 5; ++i) {
            TTestItem item(int16_t(i), std::string(size_t(10 + i), char('a' + i)));
            rf.Put(&item, "key" + std::to_string(4 - i));
        }
        EXPECT_EQ(rf.Stream().Status, stOk);
    }
    auto oldSize = std::filesystem::file_size(path);
    {
        TResourceFile rf(std::make_unique<TBufStream>(path, stOpen, 256));
        ASSERT_EQ(rf.Count(), 5);
        EXPECT_EQ(rf.KeyAt(0), "key0");
        EXPECT_EQ(ValueOf(rf, "key0"), 4);
        TTestItem replaced(77, std::string(40, 'r'));
        rf.Put(&replaced, "key2");   // the old bytes become dead space
        rf.Delete("key4");
        rf.Delete("absent");
        EXPECT_EQ(rf.Count(), 4);
    }
    EXPECT_GT(std::filesystem::file_size(path), oldSize);
    {
        TResourceFile rf(std::make_unique<TBufStream>(path, stOpen, 256));
        ASSERT_EQ(rf.Count(), 4);
        EXPECT_EQ(ValueOf(rf, "key2"), 77);
        EXPECT_EQ(rf.Get("key4"), nullptr);
        auto old = rf.SwitchTo(std::make_unique<TBufStream>(packed, stCreate, 256), true);
        EXPECT_EQ(old->Status, stOk);
        EXPECT_EQ(rf.Stream().Status, stOk);
        EXPECT_EQ(ValueOf(rf, "key3"), 1);   // reads from the new stream
    }
    TResourceFile rf(std::make_unique<TBufStream>(packed, stOpenRead, 256));
    ASSERT_EQ(rf.Count(), 4);
    int64_t objects = 0;
    for (int i = 0; i < rf.Count(); ++i) objects += rf.ItemAt(i).Size;
    EXPECT_EQ(rf.IndexPos(), 12 + objects);   // nothing dead is left
    EXPECT_EQ(ValueOf(rf, "key0"), 4);
    EXPECT_EQ(ValueOf(rf, "key1"), 3);
    EXPECT_EQ(ValueOf(rf, "key2"), 77);
    EXPECT_EQ(ValueOf(rf, "key3"), 1);
    EXPECT_LT(std::filesystem::file_size(packed), std::filesystem::file_size(path));
}

TEST_F(ResourceFiles, SwitchWithoutPackCopiesTheBytesAsTheyAre) {
    TResourceFile rf(std::make_unique<TMemoryStream>(kFile));
    auto to = std::make_unique<TMemoryStream>();
    TMemoryStream* mem = to.get();
    rf.SwitchTo(std::move(to), false);
    rf.Flush();
    EXPECT_EQ(mem->Bytes(), kFile);
}

TEST_F(ResourceFiles, ATruncatedFileOpensEmptyWithAReadError) {
    for (size_t n = 0; n <= kFile.size(); ++n) {
        TResourceFile rf(std::make_unique<TMemoryStream>(Bytes(kFile.begin(), kFile.begin() + long(n))));
        int status = rf.Stream().Status;
        if (n < 8) {   // no header: no block
            EXPECT_EQ(status, stOk) << n;
            EXPECT_EQ(rf.Count(), 0) << n;
        } else if (n < 51) {   // header, objects or index cut short
            EXPECT_EQ(status, stReadError) << n;
            EXPECT_EQ(rf.Count(), 0) << n;
        } else {   // the trailer is not needed for reading
            EXPECT_EQ(status, stOk) << n;
            EXPECT_EQ(rf.Count(), 2) << n;
        }
    }
}

// Whether a block was found tells a library without entries from a file of another
// kind, which both open empty.
TEST_F(ResourceFiles, OpeningSaysWhetherItFoundABlock) {
    const Bytes emptyLibrary = {'F', 'B', 'P', 'R', 0x13, 0, 0, 0, 0x0C, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0,
                                'F', 'B', 'B', 'L', 0x1B, 0, 0, 0};
    const Bytes text = {'n', 'o', 't', 'e', 's', '\n', 'm', 'o', 'r', 'e', '\n'};
    struct Case {
        const char* name;
        Bytes bytes;
        bool found;
    } cases[] = {{"two entries", kFile, true}, {"no entries", emptyLibrary, true}, {"text", text, false},
                 {"nothing", {}, false}};
    for (const Case& c : cases) {
        TResourceFile rf(std::make_unique<TMemoryStream>(c.bytes));
        EXPECT_EQ(rf.Stream().Status, stOk) << c.name;
        EXPECT_EQ(rf.Found(), c.found) << c.name;
    }
}

TEST_F(ResourceFiles, DamagedFilesAreBadInput) {
    auto patch = [](size_t at, Bytes bytes) {
        Bytes b = kFile;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        int openStatus;
        int getStatus;   // after Get("BB")
    };
    const Case cases[] = {
        {"IndexPos inside the header", patch(8, {0x08, 0, 0, 0}), stReadError, stReadError},
        {"IndexPos past the end", patch(8, {0xC8, 0, 0, 0}), stReadError, stReadError},
        {"negative IndexPos", patch(8, {0xFF, 0xFF, 0xFF, 0xFF}), stReadError, stReadError},
        {"negative count", patch(23, {0xFF, 0xFF}), stReadError, stReadError},
        {"count past the bytes", patch(23, {0x30, 0x75}), stReadError, stReadError},
        {"keys out of order", patch(38, {'C'}), stReadError, stReadError},
        {"the same key twice", patch(47, {1, 'A', 0}), stReadError, stReadError},
        {"key length past the end", patch(47, {200}), stReadError, stReadError},
        {"object of an unknown type", patch(12, {0x34, 0x12}), stOk, stGetError},
    };
    for (const Case& c : cases) {
        TResourceFile rf(std::make_unique<TMemoryStream>(c.bytes));
        EXPECT_EQ(rf.Stream().Status, c.openStatus) << c.name;
        EXPECT_EQ(rf.Get("BB"), nullptr) << c.name;
        EXPECT_EQ(rf.Stream().Status, c.getStatus) << c.name;
    }
}

TEST_F(ResourceFiles, AnEntryOutsideTheFileIsLeftOutWhenItOpens) {
    // The entry of "BB" holds Pos at 39 and Size at 43; the file is 59 bytes long.
    auto patch = [](size_t at, uint32_t v) {
        Bytes b = kFile;
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool kept;
    };
    const Case cases[] = {
        {"position past the end", patch(39, 0x1000), false},
        {"negative position", patch(39, 0x80000000), false},
        {"position inside the header", patch(39, 4), false},
        {"size past the end", patch(43, 48), false},
        {"negative size", patch(43, 0xFFFFFFFF), false},
        {"size up to the end", patch(43, 47), true},
    };
    for (const Case& c : cases) {
        TResourceFile rf(std::make_unique<TMemoryStream>(c.bytes));
        EXPECT_EQ(rf.Stream().Status, c.kept ? stOk : stReadError) << c.name;
        ASSERT_EQ(rf.Count(), c.kept ? 2 : 1) << c.name;
        EXPECT_EQ(rf.KeyAt(0), "A") << c.name;
        // The entries that are whole stay readable once the status has been seen.
        rf.Stream().Reset();
        EXPECT_EQ(ValueOf(rf, "A"), -2) << c.name;
        EXPECT_EQ(ValueOf(rf, "BB"), c.kept ? 5 : -999) << c.name;
        // A pack copies what is left, within the file.
        auto to = std::make_unique<TMemoryStream>();
        TMemoryStream* mem = to.get();
        rf.SwitchTo(std::move(to), true);
        rf.Flush();
        EXPECT_EQ(mem->Status, stOk) << c.name;
        TResourceFile back(std::make_unique<TMemoryStream>(mem->Bytes()));
        EXPECT_EQ(back.Stream().Status, stOk) << c.name;
        EXPECT_EQ(back.Count(), c.kept ? 2 : 1) << c.name;
    }
}

TEST_F(ResourceFiles, SizesThatGoNowhereStopTheSearch) {
    const Bytes cases[] = {
        {'M', 'Z', 0x00, 0x00, 0x00, 0x00, 0, 0, 'F', 'B', 'P', 'R'},   // an image of no pages
        {'M', 'Z', 0x10, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0},            // less than nothing
        {'F', 'B', 'H', 'F', 0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},        // a negative block size
        {'F', 'B', 'H', 'F', 0xF8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},        // a block of size -8
    };
    for (const Bytes& b : cases) {
        TResourceFile rf(std::make_unique<TMemoryStream>(b));
        EXPECT_EQ(rf.Stream().Status, stOk);
        EXPECT_EQ(rf.Count(), 0);
    }
}

}  // namespace
