#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kv0/shell/Overlay.h"
#include "kv0/shell/Startup.h"
#include "platform/host/ProgramDir.h"
#include "tests/WriteLimitChild.h"

namespace fs = std::filesystem;

namespace {

// A program directory "bin" and a current directory "work" under a fresh directory,
// with PATH pointing at an empty directory; everything is put back afterwards.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kv0-startup-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        Base = tmpl;
        Exe = Base + "/bin";
        Work = Base + "/work";
        fs::create_directories(Exe);
        fs::create_directories(Work);
        fs::create_directories(Base + "/empty");
        SavedCwd = fs::current_path().string();
        if (const char* p = std::getenv("PATH")) SavedPath = p;
        setenv("PATH", (Base + "/empty").c_str(), 1);
        fs::current_path(Work);
    }
    void TearDown() override {
        OvrDone();
        fs::current_path(SavedCwd);
        setenv("PATH", SavedPath.c_str(), 1);
        fs::remove_all(Base);
    }

    // An overlay file of ours, told apart from the others by its tag.
    static std::string Ours(const std::string& tag) { return "Kv0 overlay 1.5\n" + tag + "\n"; }
    static void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The tag of the overlay file in use.
    static std::string InUse() {
        std::string s = Read(OvrFileName);
        size_t nl = s.find('\n');
        return nl == std::string::npos ? "" : s.substr(nl + 1, s.find('\n', nl + 1) - nl - 1);
    }

    TStartupResult Run(const std::vector<std::string>& keys, const std::string& input = "") {
        std::ostringstream out, err;
        std::istringstream in(input);
        TStartupResult r = KvStartup(keys, Exe, out, in, err);
        Out = out.str();
        Err = err.str();
        std::getline(in, RestOfInput);
        return r;
    }

    std::string Base, Exe, Work, SavedCwd, SavedPath;
    std::string Out, Err, RestOfInput;
};

const char* const kUsage =
    "Kv0 v1.5 - программа для создания экранных форм для TVisison\n"
    "Ключи:\n"
    "o<устройство>  - перед началом работы Kv0 перенесет на это устройство\n"
    "                 оверлейный файл. Если это устройство RAM-диск, то программа\n"
    "                 будет работать быстрее.\n"
    ">Kv0 oj:\n"
    "                 оверлейный файл будет перенесен на диск J:\n";

const char* const kFailed =
    "\n"
    "Оверлей перенести не удалось. Оставляем его на прежнем месте\n"
    "Для продолжения нажмите <Cr>\n";

}  // namespace

TEST_F(Startup, UsageKeyPrintsSevenLinesAndEndsWithoutOverlayFile) {
    for (std::vector<std::string> keys : {std::vector<std::string>{"/?"}, {"/?extra"}, {"/x", "/?", "zzz"}}) {
        TStartupResult r = Run(keys);
        EXPECT_FALSE(r.Run);
        EXPECT_EQ(r.Code, 0);
        EXPECT_EQ(Out, kUsage);
        EXPECT_EQ(Err, "");
        EXPECT_TRUE(OvrFileName.empty());
    }
}

TEST_F(Startup, KeysDecideWhichOverlayFileIsOpened) {
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    Put(Work + "/Kv0.Ovr", Ours("current"));
    struct Case {
        std::vector<std::string> keys;
        const char* inUse;
    } cases[] = {
        // No key, ignored keys and empty ones: the program's own, whatever the current
        // directory holds.
        {{}, "beside"},
        {{"/x"}, "beside"},
        {{"/"}, "beside"},
        {{"", ""}, "beside"},
        {{"/", "/a"}, "beside"},
        // Anything else opens the bare name, found in the current directory first.
        {{"abc"}, "current"},
        {{"?/"}, "current"},
        {{"/x", "abc"}, "current"},
        {{"/abcdefghij?"}, "beside"},
    };
    for (const Case& c : cases) {
        TStartupResult r = Run(c.keys);
        std::string what = ::testing::PrintToString(c.keys);
        EXPECT_TRUE(r.Run) << what;
        EXPECT_EQ(InUse(), c.inUse) << what;
        EXPECT_EQ(Out, "") << what;
        EXPECT_TRUE(OverlayDestDir.empty() && OverlaySuffix.empty()) << what;
    }
}

TEST_F(Startup, ProgramDirectoryEndsInASlashWhenKnown) {
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    ASSERT_TRUE(Run({}).Run);
    EXPECT_EQ(KvProgramDir, Exe + "/");
    EXPECT_EQ(ProgramDirCopy, Exe + "/");
    // A program that cannot tell where it lives takes its names in the current directory.
    Exe.clear();
    Put(Work + "/Kv0.Ovr", Ours("current"));
    ASSERT_TRUE(Run({}).Run);
    EXPECT_EQ(KvProgramDir, "");
    EXPECT_EQ(InUse(), "current");
}

TEST_F(Startup, BareNameIsSoughtBesideTheProgramThenAlongPath) {
    Put(Base + "/p1/Kv0.Ovr", Ours("path"));
    setenv("PATH", (Base + "/empty:" + Base + "/p1").c_str(), 1);
    ASSERT_TRUE(Run({"x"}).Run);
    EXPECT_EQ(InUse(), "path");
    EXPECT_EQ(OvrFileName, Base + "/p1/Kv0.Ovr");
    // Beside the program comes before PATH, and the name matches in any case.
    Put(Exe + "/KV0.OVR", Ours("beside"));
    ASSERT_TRUE(Run({"x"}).Run);
    EXPECT_EQ(InUse(), "beside");
    EXPECT_EQ(OvrFileName, Exe + "/KV0.OVR");
}

TEST_F(Startup, MissingOrForeignOverlayFileEndsTheProgram) {
    TStartupResult r = Run({});
    EXPECT_FALSE(r.Run);
    EXPECT_NE(r.Code, 0);
    EXPECT_EQ(Err, "Kv0: не найден оверлейный файл " + Exe + "/Kv0.Ovr\n");
    EXPECT_TRUE(OvrFileName.empty());

    for (const char* bytes : {"", "Kv0 overlay 1.5", "Kv0 overlay 1.4\n", "MZ\x90\x00 not ours"}) {
        Put(Exe + "/Kv0.Ovr", bytes);
        r = Run({});
        EXPECT_FALSE(r.Run) << bytes;
        EXPECT_EQ(r.Code, 3);
        EXPECT_EQ(Err, "Kv0: оверлейный файл не от этой программы: " + Exe + "/Kv0.Ovr\n");
        EXPECT_TRUE(OvrFileName.empty());
    }
    // A header ended the DOS way is ours.
    Put(Exe + "/Kv0.Ovr", "Kv0 overlay 1.5\r\nrest");
    EXPECT_TRUE(Run({}).Run);
}

TEST_F(Startup, RelocationCopiesTheOverlayFileAndUsesTheCopy) {
    // More than two blocks, the last one short.
    std::string image = Ours("beside");
    for (int i = 0; image.size() < 5000; ++i) image += char(i * 7);
    Put(Exe + "/Kv0.Ovr", image);
    fs::create_directories(Work + "/d");
    struct Case {
        const char* key;
        const char* copy;   // relative to the current directory
    } cases[] = {
        {"od/", "d/Kv0$#$.Ovr"},
        {"Od/", "d/Kv0$#$.Ovr"},
        {"od", "d/Kv0$#$.Ovr"},
        {"od\\", "d/Kv0$#$.Ovr"},
        {"oj:d\\", "d/Kv0$#$.Ovr"},
        // A drive alone is the current directory.
        {"oj:", "Kv0$#$.Ovr"},
    };
    for (const Case& c : cases) {
        fs::remove(Work + "/" + c.copy);
        TStartupResult r = Run({c.key});
        ASSERT_TRUE(r.Run) << c.key;
        EXPECT_EQ(Out, std::string("Подождите. Переносим оверлей на ") + (c.key + 1) + " " +
                           std::to_string(image.size()) + " байт.\n")
            << c.key;
        EXPECT_EQ(Read(Work + "/" + c.copy), image) << c.key;
        EXPECT_EQ(OvrFileName, Work + "/" + c.copy) << c.key;
        EXPECT_EQ(OverlayDestDir, c.key + 1);
        EXPECT_EQ(OverlaySuffix, "$#$");
    }
}

TEST_F(Startup, FailedRelocationWaitsForEnterAndUsesTheFileInPlace) {
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    // A directory that is not there, a file in the way, a link planted where the copy
    // goes (to a file it would overwrite, to a device), and a pipe there.
    fs::create_directories(Work + "/linked");
    Put(Work + "/victim", "precious");
    fs::create_symlink(Work + "/victim", Work + "/linked/Kv0$#$.Ovr");
    fs::create_directories(Work + "/full");
    fs::create_symlink("/dev/full", Work + "/full/Kv0$#$.Ovr");
    fs::create_directories(Work + "/piped");
    ASSERT_EQ(::mkfifo((Work + "/piped/Kv0$#$.Ovr").c_str(), 0644), 0);
    Put(Work + "/plain", "x");
    struct Case {
        const char* key;
        bool copyStarted;
    } cases[] = {{"onone/", false}, {"oplain", false}, {"olinked/", false}, {"ofull/", false}, {"opiped/", false}};
    for (const Case& c : cases) {
        TStartupResult r = Run({c.key}, "\nnext line");
        ASSERT_TRUE(r.Run) << c.key;
        std::string expected = kFailed;
        if (c.copyStarted)
            expected = std::string("Подождите. Переносим оверлей на ") + (c.key + 1) + " " +
                       std::to_string(Ours("beside").size()) + " байт.\n" + kFailed;
        EXPECT_EQ(Out, expected) << c.key;
        // One line was read: the Enter.
        EXPECT_EQ(RestOfInput, "next line") << c.key;
        EXPECT_EQ(InUse(), "beside") << c.key;
        EXPECT_TRUE(OverlayDestDir.empty() && OverlaySuffix.empty()) << c.key;
    }
    // What was there is as it was, and no copy is left anywhere.
    EXPECT_EQ(Read(Work + "/victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(Work + "/linked/Kv0$#$.Ovr"));
    EXPECT_TRUE(fs::is_symlink(Work + "/full/Kv0$#$.Ovr"));
    EXPECT_TRUE(fs::is_fifo(Work + "/piped/Kv0$#$.Ovr"));
    for (const char* d : {"/linked", "/full", "/piped"})
        EXPECT_EQ(std::distance(fs::directory_iterator(Work + d), fs::directory_iterator()), 1) << d;
    // With no overlay file beside the program the relocation fails too, and so does
    // the start.
    fs::remove(Exe + "/Kv0.Ovr");
    TStartupResult r = Run({"od/"}, "\n");
    EXPECT_EQ(Out, kFailed);
    EXPECT_FALSE(r.Run);
    EXPECT_EQ(r.Code, 3);
}

TEST_F(Startup, FailedRelocationFallsBackToTheBareName) {
    // The bare name looks in the current directory first.
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    Put(Work + "/Kv0.Ovr", Ours("current"));
    ASSERT_TRUE(Run({"onone/"}, "\n").Run);
    EXPECT_EQ(InUse(), "current");
}

TEST_F(Startup, KeysAreTakenWhole) {
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    fs::create_directories(Base + "/some/longer/dir");
    fs::create_directories(Work + "/каталог");
    ASSERT_TRUE(Run({"o../some/longer/dir/"}).Run);
    EXPECT_EQ(StartKey, "o../some/longer/dir/");
    EXPECT_EQ(OverlayDestDir, "../some/longer/dir/");
    EXPECT_EQ(OvrFileName, fs::weakly_canonical(Base + "/some/longer/dir/Kv0$#$.Ovr").string());
    // A name with Russian letters is the file system's (UTF-8), and the message shows it.
    ASSERT_TRUE(Run({"oкаталог/"}).Run);
    EXPECT_EQ(OvrFileName, Work + "/каталог/Kv0$#$.Ovr");
    EXPECT_NE(Out.find("на каталог/ "), std::string::npos) << Out;
    // A longer "/?" key is still the usage key.
    EXPECT_FALSE(Run({"/?67890abc"}).Run);
    EXPECT_EQ(Out, kUsage);
}

// The copy meets the file size limit (a full disk): the message, the wait, the file in
// place, and nothing of the copy left.
TEST_F(Startup, ARelocationCutShortLeavesNothingBehind) {
    std::string image = Ours("beside") + std::string(20000, 'x');
    Put(Exe + "/Kv0.Ovr", image);
    fs::create_directories(Work + "/small");
    TChildResult child = RunWithFileSizeLimit(8192, [&] {
        TStartupResult r = Run({"osmall/"}, "\n");
        return (r.Run ? "run " : "stop ") + InUse() + "|" + Out;
    });
    ASSERT_TRUE(child.ExitedCleanly) << child.Status;
    const std::string& said = child.Said;
    EXPECT_EQ(said, "run beside|Подождите. Переносим оверлей на small/ " + std::to_string(image.size()) +
                        " байт.\n" + kFailed);
    EXPECT_TRUE(fs::is_empty(Work + "/small"));
}

TEST_F(Startup, TheLastKeyThatOpensTheFileDecides) {
    Put(Exe + "/Kv0.Ovr", Ours("beside"));
    Put(Work + "/Kv0.Ovr", Ours("current"));
    fs::create_directories(Work + "/a");
    fs::create_directories(Work + "/b");
    ASSERT_TRUE(Run({"oa/", "ob/"}).Run);
    // Both copies were made, each from the program's own file; the last is in use.
    EXPECT_EQ(Read(Work + "/a/Kv0$#$.Ovr"), Ours("beside"));
    EXPECT_EQ(OvrFileName, Work + "/b/Kv0$#$.Ovr");
    ASSERT_TRUE(Run({"oa/", "zzz"}).Run);
    EXPECT_EQ(InUse(), "current");
    EXPECT_TRUE(OverlaySuffix.empty());
    ASSERT_TRUE(Run({"zzz", "oa/", "/x"}).Run);
    EXPECT_EQ(OvrFileName, Work + "/a/Kv0$#$.Ovr");
    EXPECT_EQ(OverlaySuffix, "$#$");
}

TEST(ShippedOverlay, TheBuildPutsTheOverlayFileBesideThePrograms) {
    std::string found = FindDataFile("kv0", "Kv0.Ovr");
    ASSERT_FALSE(found.empty()) << "no Kv0.Ovr beside " << ProgramDir();
    EXPECT_TRUE(IsOverlayFile(found));
    const char* src = std::getenv("TEST_SRCDIR");
    std::string source = std::string(src ? src : ".") + "/kv0/data/Kv0.Ovr";
    EXPECT_TRUE(IsOverlayFile(source)) << source;
}
