// The kv0 program itself, run as a child: what it does before it shows a window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/ProgramDir.h"

namespace fs = std::filesystem;

namespace {

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        Bin = ProgramDir() + "/kv0";
        ASSERT_TRUE(fs::exists(Bin)) << Bin << " is not built";
        char tmpl[] = "/tmp/kv0-program-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        Dir = tmpl;
        std::ofstream(Dir + "/script");   // nothing to play: the screen is printed at once
    }
    void TearDown() override { fs::remove_all(Dir); }

    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Runs the program in Dir with no PATH to search; returns its exit code.
    int Run(const std::string& program, const std::string& args) {
        std::string cmd = "cd '" + Dir + "' && PATH=/nonexistent '" + program + "' " + args +
                          " > out 2> err < /dev/null";
        int status = std::system(cmd.c_str());
        Out = Read(Dir + "/out");
        Err = Read(Dir + "/err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A copy of the program in a directory of its own, with or without an overlay file.
    std::string Alone(const std::string& overlay) {
        fs::create_directories(Dir + "/bin");
        fs::copy_file(Bin, Dir + "/bin/kv0", fs::copy_options::overwrite_existing);
        if (!overlay.empty()) std::ofstream(Dir + "/bin/Kv0.Ovr", std::ios::binary) << overlay;
        return Dir + "/bin/kv0";
    }

    std::string Bin, Dir, Out, Err;
};

}  // namespace

TEST_F(Program, UsageKeyPrintsTheUsageAndShowsNoWindow) {
    EXPECT_EQ(Run(Bin, "/? --headless 80x25 --script script"), 0);
    EXPECT_EQ(Out,
              "Kv0 v1.5 - программа для создания экранных форм для TVisison\n"
              "Ключи:\n"
              "o<устройство>  - перед началом работы Kv0 перенесет на это устройство\n"
              "                 оверлейный файл. Если это устройство RAM-диск, то программа\n"
              "                 будет работать быстрее.\n"
              ">Kv0 oj:\n"
              "                 оверлейный файл будет перенесен на диск J:\n");
    EXPECT_EQ(Err, "");
}

TEST_F(Program, WithoutItsOverlayFileTheProgramEndsBeforeAnyWindow) {
    std::string kv0 = Alone("");
    EXPECT_EQ(Run(kv0, "--headless 80x25 --script script"), 3);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "Kv0: не найден оверлейный файл " + Dir + "/bin/Kv0.Ovr\n");
    // A file of that name that is not ours is refused the same way.
    Alone("MZ this is something else\n");
    EXPECT_EQ(Run(kv0, "--headless 80x25 --script script"), 3);
    EXPECT_EQ(Out, "");
    EXPECT_NE(Err.find("не от этой программы"), std::string::npos) << Err;
}

TEST_F(Program, StartsFromItsOverlayFileWhateverTheCurrentDirectory) {
    std::string kv0 = Alone(Read(ProgramDir() + "/Kv0.Ovr"));
    EXPECT_EQ(Run(kv0, "--headless 80x25 --script script"), 0);
    EXPECT_EQ(Out.rfind("  Файл  Вставка  Правка", 0), 0u) << Out;
    EXPECT_EQ(Err, "");
}

TEST_F(Program, RelocationKeyCopiesTheOverlayFileThenTheProgramRuns) {
    std::string image = Read(ProgramDir() + "/Kv0.Ovr");
    std::string kv0 = Alone(image);
    fs::create_directories(Dir + "/ram");
    EXPECT_EQ(Run(kv0, "oram/ --headless 80x25 --script script"), 0);
    EXPECT_EQ(Read(Dir + "/ram/Kv0$#$.Ovr"), image);
    std::string first = Out.substr(0, Out.find('\n'));
    EXPECT_EQ(first, "Подождите. Переносим оверлей на ram/ " + std::to_string(image.size()) + " байт.");
    // Then the screen of the running program.
    EXPECT_NE(Out.find("  Файл  Вставка"), std::string::npos) << Out;
}
