#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/host/Directory.h"
#include "platform/host/Environment.h"
#include "platform/host/Path.h"
#include "platform/host/ProgramDir.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for each test, and the current directory and PATH put back.
class HostFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hostfilesXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        char real[PATH_MAX];
        ASSERT_NE(realpath(tmpl, real), nullptr);
        Dir = real;
        OldCwd = GetCurDir();
        const char* p = std::getenv("PATH");
        OldPath = p ? p : "";
    }
    void TearDown() override {
        ChDir(OldCwd);
        setenv("PATH", OldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string At(const std::string& rel) const { return Dir + "/" + rel; }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(At(rel)).parent_path());
        std::ofstream(At(rel), std::ios::binary) << text;
    }
    void MakeDir(const std::string& rel) { fs::create_directories(At(rel)); }

    std::string Dir, OldCwd, OldPath;
};

std::vector<std::string> Names(const std::vector<TDirEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.Name);
    return out;
}

TEST_F(HostFiles, ListsFilesByMaskThenDirectoriesThenParent) {
    Write("b.TFM", "0123456789");
    Write("A.tfm", "abc");
    Write("c.pas", "x");
    Write(".hidden.tfm", "");
    MakeDir("Zeta");
    MakeDir("alpha");
    MakeDir("alpha.tfm");
    MakeDir(".git");
    ASSERT_EQ(symlink("nowhere", At("broken.tfm").c_str()), 0);

    std::vector<TDirEntry> list;
    ASSERT_EQ(ReadDirectory(Dir, list, "*.TFM"), 0);
    // Files first, by name without regard to case; directories whatever the mask.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.tfm", "b.TFM", "broken.tfm", "alpha", "alpha.tfm",
                                                     "Zeta", ".."}));
    EXPECT_EQ(list[0].Size, 3u);
    EXPECT_EQ(list[1].Size, 10u);
    EXPECT_FALSE(list[1].Directory);
    EXPECT_TRUE(list[3].Directory);
    EXPECT_EQ(list[3].Size, 0u);
    EXPECT_TRUE(list.back().Directory);

    ASSERT_EQ(ReadDirectory(Dir, list, "*.tfm", ldFileDialog | ldHidden), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{".hidden.tfm", "A.tfm", "b.TFM", "broken.tfm", ".git",
                                                     "alpha", "alpha.tfm", "Zeta", ".."}));

    ASSERT_EQ(ReadDirectory(Dir, list, "*.*", ldDirectories), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"alpha", "alpha.tfm", "Zeta"}));

    ASSERT_EQ(ReadDirectory(Dir, list, "*.pas;*.tfm", ldFiles), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.tfm", "b.TFM", "broken.tfm", "c.pas"}));
}

TEST_F(HostFiles, ListingGivesTheLocalTimeOfTheLastChange) {
    Write("dated.tfm", "x");
    struct tm tm {};
    tm.tm_year = 2021 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 4;
    tm.tm_hour = 5;
    tm.tm_min = 6;
    tm.tm_sec = 7;
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    struct timeval tv[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimes(At("dated.tfm").c_str(), tv), 0);
    std::vector<TDirEntry> list;
    ASSERT_EQ(ReadDirectory(Dir, list, "*", ldFiles), 0);
    ASSERT_EQ(list.size(), 1u);
    const TFileTime& ft = list[0].Time;
    EXPECT_EQ(ft.Year, 2021);
    EXPECT_EQ(ft.Month, 3);
    EXPECT_EQ(ft.Day, 4);
    EXPECT_EQ(ft.Hour, 5);
    EXPECT_EQ(ft.Minute, 6);
    EXPECT_EQ(ft.Second, 7);
}

TEST_F(HostFiles, ListingFailsCleanlyAndHasNoParentAtTheRoot) {
    std::vector<TDirEntry> list{TDirEntry{}};
    EXPECT_EQ(ReadDirectory(At("missing"), list), ENOENT);
    EXPECT_TRUE(list.empty());
    Write("file", "x");
    EXPECT_EQ(ReadDirectory(At("file"), list), ENOTDIR);

    ASSERT_EQ(ReadDirectory("/", list, "*", ldDirectories | ldParent), 0);
    for (const auto& e : list) EXPECT_NE(e.Name, "..");
    ASSERT_EQ(ReadDirectory(Dir + "/.", list, "*", ldDirectories | ldParent), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{".."});
}

TEST_F(HostFiles, ChDirChangesWhatRelativeNamesMean) {
    MakeDir("sub");
    Write("file", "x");
    ASSERT_EQ(ChDir(Dir), 0);
    EXPECT_EQ(GetCurDir(), Dir);
    EXPECT_EQ(FExpand("x.tfm"), Dir + "/x.tfm");
    EXPECT_EQ(ChDir("sub"), 0);
    EXPECT_EQ(GetCurDir(), Dir + "/sub");
    EXPECT_EQ(FExpand("../x.tfm"), Dir + "/x.tfm");

    // A failed change leaves the directory where it was.
    EXPECT_EQ(ChDir(At("missing")), ENOENT);
    EXPECT_EQ(ChDir(At("file")), ENOTDIR);
    EXPECT_EQ(ChDir(""), ENOENT);
    EXPECT_EQ(GetCurDir(), Dir + "/sub");

    EXPECT_TRUE(IsDirectory(Dir));
    EXPECT_FALSE(IsDirectory(At("file")));
    EXPECT_FALSE(IsDirectory(At("missing")));
    EXPECT_TRUE(FileExists(At("file")));
    EXPECT_FALSE(FileExists(At("sub")));
    EXPECT_FALSE(FileExists(At("missing")));
}

TEST_F(HostFiles, MatchFileCaseFindsTheNameOnDisk) {
    Write("Tut/Tutor.evt", "events");
    EXPECT_EQ(MatchFileCase(At("tut/TUTOR.EVT")), At("Tut/Tutor.evt"));
    EXPECT_EQ(MatchFileCase(At("Tut/Tutor.evt")), At("Tut/Tutor.evt"));
    EXPECT_EQ(MatchFileCase(At("tut/missing.evt")), At("tut/missing.evt"));
    ASSERT_EQ(ChDir(Dir), 0);
    EXPECT_EQ(MatchFileCase("TUT/tutor.Evt"), "Tut/Tutor.evt");
    EXPECT_EQ(MatchFileCase("./tut/../TUT/tutor.evt"), "./Tut/../Tut/Tutor.evt");
}

TEST_F(HostFiles, FindDataFileLooksBesideTheProgramThenInShare) {
    Write("bin/MOLD.HLP", "help");
    Write("bin/both.dat", "beside");
    Write("share/kv0/both.dat", "shared");
    Write("share/kv0/Base_Pro.PSS", "template");
    Write("share/kv0/Tut/Tutor.evt", "events");
    std::string exe = At("bin");

    struct {
        const char* Program;
        const char* File;
        std::string Found;
    } cases[] = {
        {"mold", "MOLD.HLP", At("bin/MOLD.HLP")},
        {"mold", "mold.hlp", At("bin/MOLD.HLP")},
        {"kv0", "Base_Pro.PSS", At("share/kv0/Base_Pro.PSS")},
        {"kv0", "Tut\\Tutor.evt", At("share/kv0/Tut/Tutor.evt")},
        {"kv0", "both.dat", At("bin/both.dat")},
        {"mold", "Base_Pro.PSS", ""},
        {"kv0", "Tut", ""},
        {"kv0", "NUL", ""},
        {"kv0", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindDataFileIn(exe, c.Program, c.File), c.Found) << c.Program << " " << c.File;
    EXPECT_EQ(FindDataFileIn("", "kv0", "Base_Pro.PSS"), "");
}

TEST_F(HostFiles, ProgramDirHoldsTheRunningProgram) {
    std::string dir = ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir[0], '/');
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(FileExists(dir + "/" + program_invocation_short_name));
}

TEST_F(HostFiles, FSearchTriesTheNameThenEachDirectory) {
    Write("d1/one", "1");
    Write("d1/both", "1");
    Write("d2/both", "2");
    Write("d2/two", "2");
    MakeDir("d1/two");   // a directory of the name does not count
    Write("here", "cwd");
    Write("d1/here", "1");
    std::string list = At("d1") + ":" + At("d2");
    ASSERT_EQ(ChDir(Dir), 0);

    EXPECT_EQ(FSearch("one", list), At("d1/one"));
    EXPECT_EQ(FSearch("both", list), At("d1/both"));
    EXPECT_EQ(FSearch("two", list), At("d2/two"));
    EXPECT_EQ(FSearch("here", list), "here");
    EXPECT_EQ(FSearch("none", list), "");
    EXPECT_EQ(FSearch(At("d2/two"), list), At("d2/two"));
    EXPECT_EQ(FSearch("/one", list), "");
    EXPECT_EQ(FSearch("", list), "");
    EXPECT_EQ(FSearch("one", ":" + At("d2")), "");
    EXPECT_EQ(FSearch("two", At("d1") + "::" + At("d2")), At("d2/two"));

    setenv("PATH", list.c_str(), 1);
    EXPECT_EQ(SearchPath("two"), At("d2/two"));
    EXPECT_EQ(GetEnv("PATH"), list);
    unsetenv("HOST_FILES_UNSET");
    EXPECT_EQ(GetEnv("HOST_FILES_UNSET"), "");
}

TEST_F(HostFiles, FindProgramWantsAnExecutableFile) {
    Write("d1/tool", "#!/bin/sh\n");
    Write("d2/tool", "#!/bin/sh\n");
    chmod(At("d2/tool").c_str(), 0755);
    MakeDir("d1/dir");
    setenv("PATH", (At("d1") + ":" + At("d2")).c_str(), 1);
    EXPECT_EQ(FindProgram("tool"), At("d2/tool"));
    EXPECT_EQ(FindProgram("dir"), "");
    EXPECT_EQ(FindProgram(At("d1/tool")), "");
    EXPECT_EQ(FindProgram(At("d2/tool")), At("d2/tool"));
    EXPECT_EQ(FindProgram("missing"), "");
}

}  // namespace
