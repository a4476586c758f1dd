// Opening what a user names: a named pipe, a device or a directory never holds the
// program in open() or read(), and is refused with an error number that says what it
// is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stream/FileStream.h"
#include "platform/stream/OpenFile.h"

namespace {

namespace fs = std::filesystem;

class OpenFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("open_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
        std::ofstream(dir / "file") << "contents";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(OpenFile, OnlyRegularFilesOpenAndNothingWaits) {
    const struct {
        std::string path;
        uint16_t mode;
        int error;
        TFileProblem problem;
    } cases[] = {
        {"pipe", stOpenRead, errNotRegularFile, TFileProblem::NotRegular},
        {"pipe", stOpenWrite, errNotRegularFile, TFileProblem::NotRegular},   // no reader
        {"pipe", stOpen, errNotRegularFile, TFileProblem::NotRegular},
        {"pipe", stCreate, errNotRegularFile, TFileProblem::NotRegular},
        {"/dev/zero", stOpenRead, errNotRegularFile, TFileProblem::NotRegular},
        {"/dev/null", stCreate, errNotRegularFile, TFileProblem::NotRegular},
        {"folder", stOpenRead, EISDIR, TFileProblem::IsDirectory},
        {"folder", stOpen, EISDIR, TFileProblem::IsDirectory},
        {"missing", stOpenRead, ENOENT, TFileProblem::NotFound},
        {"file/below", stOpenRead, ENOTDIR, TFileProblem::NotFound},
        {"file", stOpenRead, 0, TFileProblem::None},
    };
    for (const auto& c : cases) {
        std::string path = c.path[0] == '/' ? c.path : (dir / c.path).string();
        TBufStream s(path, c.mode, 512);
        EXPECT_EQ(s.Status, c.error == 0 ? stOk : stInitError) << c.path << " " << c.mode;
        EXPECT_EQ(s.ErrorInfo, c.error) << c.path << " " << c.mode;
        EXPECT_EQ(FileProblem(c.error), c.problem) << c.path;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST_F(OpenFile, ARegularFileReadsAsUsualAndIsEmptiedOnlyWhenItIsOne) {
    int err = -1;
    int fd = OpenRegularFile((dir / "file").string(), O_RDONLY, err);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(err, 0);
    // Blocking again: a read is an ordinary read.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char buf[16];
    EXPECT_EQ(::read(fd, buf, sizeof buf), 8);
    ::close(fd);

    fd = OpenRegularFile((dir / "file").string(), O_WRONLY | O_TRUNC, err);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(fs::file_size(dir / "file"), 0u);
    // A new file is made; with O_EXCL an existing one is refused.
    fd = OpenRegularFile((dir / "new").string(), O_WRONLY | O_CREAT | O_EXCL, err);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(OpenRegularFile((dir / "new").string(), O_WRONLY | O_CREAT | O_EXCL, err), -1);
    EXPECT_EQ(err, EEXIST);
}

}  // namespace
