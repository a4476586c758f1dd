#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stream/SaveFile.h"

namespace {

namespace fs = std::filesystem;

class StreamSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("save_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    size_t Entries() { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

    fs::path dir;
};

TEST_F(StreamSave, ANewFileGetsTheContentsAndTheUsualMode) {
    fs::path target = dir / "new.tfm";
    auto r = SaveFile(target.string(), [](TStream& s) { s.WriteStr("form"); });
    ASSERT_TRUE(r);
    EXPECT_EQ(Read(target), std::string("\x04" "form"));
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(StreamSave, AnExistingFileIsReplacedAndKeepsItsMode) {
    fs::path target = dir / "old.tfm";
    WriteFile(target, "old contents");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(SaveFile(target.string(), std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(Read(target), "new");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(StreamSave, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    fs::path target = dir / "keep.tfm";
    WriteFile(target, "precious");
    fs::create_directories(dir / "blocker");
    struct Case {
        const char* name;
        fs::path path;
        std::function<void(TStream&)> fill;
        int status;
    };
    const Case cases[] = {
        {"the writer fails", target, [](TStream& s) { s.WriteStr("half"); s.Error(stPutError); }, stPutError},
        {"the stream fails", target, [](TStream& s) { s.Seek(-5); s.WriteStr("x"); }, stError},
        {"no such directory", dir / "missing" / "x.tfm", [](TStream& s) { s.WriteStr("x"); }, stInitError},
        {"the rename fails", dir / "blocker", [](TStream& s) { s.WriteStr("x"); }, stWriteError},
    };
    for (const Case& c : cases) {
        TSaveResult r = SaveFile(c.path.string(), c.fill);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.Status, c.status) << c.name;
        EXPECT_EQ(Read(target), "precious") << c.name;
        EXPECT_EQ(Entries(), 2u) << c.name;   // the old file and the blocker, nothing else
    }
    EXPECT_TRUE(fs::is_directory(dir / "blocker"));
}

}  // namespace
