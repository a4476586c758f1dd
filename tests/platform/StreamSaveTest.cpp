#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/stream/OpenFile.h"
#include "platform/stream/SaveFile.h"
#include "tests/WriteLimitChild.h"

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
    const fs::path late = dir / "late";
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
        {"a directory in the way", dir / "blocker", [](TStream& s) { s.WriteStr("x"); }, stInitError},
        // Something takes the name while the save runs.
        {"the rename fails", late, [&](TStream& s) { s.WriteStr("x"); fs::create_directory(late); }, stWriteError},
    };
    for (const Case& c : cases) {
        TSaveResult r = SaveFile(c.path.string(), c.fill);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.Status, c.status) << c.name;
        EXPECT_EQ(Read(target), "precious") << c.name;
        // The old file and the blockers, nothing else.
        EXPECT_EQ(Entries(), fs::exists(late) ? 3u : 2u) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir / "blocker"));
    EXPECT_TRUE(fs::is_directory(late));
}


TEST_F(StreamSave, ALinkIsSavedThroughAndStaysALink) {
    fs::create_directories(dir / "real");
    WriteFile(dir / "real" / "form.tfm", "old");
    ::chmod((dir / "real" / "form.tfm").c_str(), 0600);
    fs::create_symlink("real/form.tfm", dir / "relative");
    fs::create_symlink(dir / "relative", dir / "chain");   // a link to a link
    for (const char* name : {"relative", "chain"}) {
        ASSERT_TRUE(SaveFile((dir / name).string(), std::vector<uint8_t>{'n', 'e', 'w'})) << name;
        EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
        EXPECT_EQ(Read(dir / "real" / "form.tfm"), "new") << name;
        EXPECT_EQ(fs::status(dir / "real" / "form.tfm").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write) << name;
    }
    // A link to a file not there yet makes the file where it points.
    fs::create_symlink("real/later.tfm", dir / "dangling");
    ASSERT_TRUE(SaveFile((dir / "dangling").string(), std::vector<uint8_t>{'x'}));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(Read(dir / "real" / "later.tfm"), "x");
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator())), 2u);

    // Asked not to follow: the link is refused and nothing changes.
    TSaveResult r = SaveFile((dir / "relative").string(), [](TStream& s) { s.WriteStr("no"); }, {.FollowLinks = false});
    EXPECT_EQ(r.Status, stInitError);
    EXPECT_EQ(r.ErrorInfo, ELOOP);
    EXPECT_EQ(Read(dir / "real" / "form.tfm"), "new");
}

TEST_F(StreamSave, WhatCantBeReplacedIsRefusedBeforeAnythingIsWritten) {
    WriteFile(dir / "readonly.tfm", "keep me");
    ::chmod((dir / "readonly.tfm").c_str(), 0444);
    ASSERT_EQ(::mkfifo((dir / "pipe.tfm").c_str(), 0644), 0);
    fs::create_directories(dir / "folder.tfm");
    const struct {
        const char* name;
        int error;
    } cases[] = {{"readonly.tfm", EACCES}, {"pipe.tfm", errNotRegularFile}, {"folder.tfm", EISDIR}};
    for (const auto& c : cases) {
        bool filled = false;
        TSaveResult r = SaveFile((dir / c.name).string(), [&](TStream& s) { filled = true; s.WriteStr("x"); });
        EXPECT_EQ(r.Status, stInitError) << c.name;
        EXPECT_EQ(r.ErrorInfo, c.error) << c.name;
        EXPECT_FALSE(filled) << c.name;
    }
    EXPECT_EQ(Read(dir / "readonly.tfm"), "keep me");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.tfm"));
    EXPECT_EQ(Entries(), 3u);
    EXPECT_EQ(FileProblem(EACCES), TFileProblem::NoPermission);
    EXPECT_EQ(FileProblem(errNotRegularFile), TFileProblem::NotRegular);
}

TEST_F(StreamSave, TemporariesAreNamedForTheirProcessAndKnownAgain) {
    const std::string t = SaveTemporaryName("/some/dir/FORMS.TFL", 4321, 7);
    EXPECT_EQ(t, "/some/dir/FORMS.TFL.save-4321-7.tmp");
    int pid = 0;
    EXPECT_TRUE(IsSaveTemporary("FORMS.TFL.save-4321-7.tmp", pid));
    EXPECT_EQ(pid, 4321);
    for (const char* other : {"FORMS.TFL", "x.save-.tmp", "x.save-12-.tmp", "x.save-a1-0.tmp", ".save-12-0.tmp",
                              "x.save-12-0.tmpx", "x.save-0-0.tmp"})
        EXPECT_FALSE(IsSaveTemporary(other, pid)) << other;
    // A name too long for the system still leaves room for the suffix.
    std::string longName(250, 'n');
    EXPECT_LE(SaveTemporaryName(longName, 2147483647, 99).size(), 255u);
}

// A save killed half-way leaves the old file whole; its temporary goes with the next
// save there, while that of a process still running stays.
TEST_F(StreamSave, AKilledSaveDamagesNothingAndItsTemporaryIsRemovedLater) {
    fs::path target = dir / "lib.tfl";
    WriteFile(target, "the old library");
    pid_t child = ::fork();
    if (child == 0) {
        SaveFile(target.string(), [](TStream& s) {
            s.Write(std::vector<uint8_t>(20000, 'z'));
            s.Flush();
            ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Read(target), "the old library");
    const fs::path left = SaveTemporaryName(target.string(), int(child), 0);
    ASSERT_TRUE(fs::exists(left));
    EXPECT_GT(fs::file_size(left), 0u);

    // A temporary of a running process (the test's parent) is not touched.
    const fs::path running = SaveTemporaryName((dir / "other.tfm").string(), int(::getppid()), 0);
    WriteFile(running, "in progress");
    ASSERT_TRUE(SaveFile((dir / "new.tfm").string(), std::vector<uint8_t>{'n'}));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(Read(target), "the old library");
}

// Past the file size limit: the write fails (SIGXFSZ is ignored), the save says so and
// the old file stays.
TEST_F(StreamSave, AFileSizeLimitIsAWriteErrorNotTheEnd) {
    fs::path target = dir / "big.tfm";
    WriteFile(target, "small");
    TChildResult child = RunWithFileSizeLimit(4096, [&] {
        TSaveResult r = SaveFile(target.string(), std::vector<uint8_t>(100000, 'b'));
        return std::to_string(r.Status) + " " + std::to_string(r.ErrorInfo);
    });
    ASSERT_TRUE(child.ExitedCleanly) << "the child died of signal " << WTERMSIG(child.Status);
    EXPECT_EQ(child.Said, std::to_string(stWriteError) + " " + std::to_string(EFBIG));
    EXPECT_EQ(Read(target), "small");
    EXPECT_EQ(Entries(), 1u);
}

}  // namespace
