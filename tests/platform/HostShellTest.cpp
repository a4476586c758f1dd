#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/app/Program.h"
#include "platform/host/Shell.h"
#include "platform/host/WriteSignals.h"
#include "platform/screen/HeadlessDriver.h"

namespace {

namespace fs = std::filesystem;

// A headless screen that notes what the program asks of the terminal, and that
// loses what it shows while the terminal is given away, as a real one does.
class TShellDriver : public THeadlessDriver {
public:
    using THeadlessDriver::THeadlessDriver;
    void Suspend() override {
        Calls.push_back("suspend");
        TScreenBuffer blank(Size().X, Size().Y);
        blank.Fill(TCell{'#', 0x07});
        THeadlessDriver::Flush(blank, {0, 0}, TCursorShape::Hidden);
        if (OnSuspend) OnSuspend();
    }
    void Resume() override {
        Calls.push_back("resume");
        if (OnResume) OnResume();
    }
    void Invalidate() override { Calls.push_back("invalidate"); }
    void Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) override {
        Calls.push_back("flush");
        THeadlessDriver::Flush(frame, cursor, shape);
    }
    std::vector<std::string> Calls;
    std::function<void()> OnSuspend, OnResume;
};

class TText : public TView {
public:
    TText(const TRect& r, std::string s) : TView(r), S(std::move(s)) {}
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ' ', 0x1E, Size.X);
        b.MoveStr(0, S, 0x1E);
        WriteLine(0, 0, Size.X, Size.Y, b);
    }
    std::string S;
};

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

const std::vector<std::string> RoundTrip = {"suspend", "resume", "invalidate", "flush"};

class HostShell : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hostshellXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        Dir = tmpl;
        for (const char* v : {"COMSPEC", "SHELL"}) {
            const char* s = std::getenv(v);
            Saved.emplace_back(v, s ? std::optional<std::string>(s) : std::nullopt);
        }
        App = std::make_unique<TApplication>(Driver);
        App->InitScreen();
        DeskTop->Insert(std::make_unique<TText>(TRect(5, 5, 25, 6), "The forms stay here"));
        App->Redraw();
        Before = Driver.Text();
        ASSERT_NE(Before.find("The forms stay here"), std::string::npos);
        Driver.Calls.clear();
    }
    void TearDown() override {
        App.reset();
        if (ShellConsole != stdout) std::fclose(ShellConsole);
        ShellConsole = stdout;
        for (auto& [name, value] : Saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string At(const std::string& rel) const { return Dir + "/" + rel; }
    std::string Script(const std::string& name, const std::string& text, mode_t mode = 0755) {
        std::ofstream(At(name), std::ios::binary) << text;
        chmod(At(name).c_str(), mode);
        return At(name);
    }
    void UseConsole() {
        ShellConsole = std::fopen(At("console").c_str(), "w+");
        ASSERT_NE(ShellConsole, nullptr);
    }

    std::string Dir, Before;
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
    TShellDriver Driver{80, 25};
    std::unique_ptr<TApplication> App;
};

TEST_F(HostShell, CommandRunsWhileTheTerminalIsAwayAndTheScreenComesBack) {
    setenv("COMSPEC", "/bin/sh", 1);
    UseConsole();
    std::string file = At("file");
    bool ranBeforeResume = false;
    Driver.OnSuspend = [&] { EXPECT_FALSE(fs::exists(file)); };
    Driver.OnResume = [&] { ranBeforeResume = fs::exists(file); };

    TExecResult r = RunCommand(*App, "/bin/sh -c 'echo hi > " + file + "'");
    EXPECT_TRUE(r.Ran());
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(ReadAll(file), "hi\n");
    EXPECT_TRUE(ranBeforeResume);
    EXPECT_EQ(Driver.Calls, RoundTrip);
    EXPECT_EQ(Driver.Text(), Before);
    EXPECT_EQ(ReadAll(At("console")), "");   // no notice for a command
}

TEST_F(HostShell, DosShellWritesTheNoticeThenRunsTheInterpreterBare) {
    std::string out = At("args");
    setenv("COMSPEC", Script("comspec", "#!/bin/sh\necho \"$# $*\" > '" + out + "'\n").c_str(), 1);
    setenv("SHELL", "/bin/false", 1);
    UseConsole();
    std::string atSuspend = "unseen", atResume;
    Driver.OnSuspend = [&] {
        std::fflush(ShellConsole);
        atSuspend = ReadAll(At("console"));
    };
    Driver.OnResume = [&] { atResume = ReadAll(At("console")); };

    App->DosShell();
    EXPECT_EQ(ReadAll(out), "0 \n");
    EXPECT_EQ(atSuspend, "");   // the notice goes to the terminal given back
    EXPECT_EQ(atResume, "Type EXIT to return...\n");
    EXPECT_EQ(Driver.Calls, RoundTrip);
    EXPECT_EQ(Driver.Text(), Before);
}

TEST_F(HostShell, ExitStatusOfTheCommandIsReported) {
    setenv("COMSPEC", "/bin/sh", 1);
    EXPECT_EQ(RunCommand(*App, "exit 3").ExitCode, 3);
    EXPECT_EQ(RunCommand(*App, "kill -KILL $$").ExitCode, 128 + SIGKILL);
    EXPECT_EQ(Driver.Text(), Before);
}

TEST_F(HostShell, InterpreterIsComspecThenShellThenBinSh) {
    struct {
        const char* Comspec;
        const char* Shell;
        const char* Chosen;
    } cases[] = {
        {"/opt/c", "/opt/s", "/opt/c"},
        {nullptr, "/opt/s", "/opt/s"},
        {"", "/opt/s", "/opt/s"},
        {nullptr, nullptr, "/bin/sh"},
        {"", "", "/bin/sh"},
    };
    for (const auto& c : cases) {
        if (c.Comspec) setenv("COMSPEC", c.Comspec, 1);
        else unsetenv("COMSPEC");
        if (c.Shell) setenv("SHELL", c.Shell, 1);
        else unsetenv("SHELL");
        EXPECT_EQ(CommandInterpreter(), c.Chosen);
    }
}

TEST_F(HostShell, AnInterpreterThatCannotStartLeavesTheScreenAsItWas) {
    struct {
        std::string Comspec;
        TExecStatus Status;
        bool Suspended;
    } cases[] = {
        {At("missing"), TExecStatus::NotFound, false},
        {"no-such-interpreter-anywhere", TExecStatus::NotFound, false},
        {Script("plain", "#!/bin/sh\n", 0644), TExecStatus::NotFound, false},
        {Script("garbage", "\x7f" "ELF\x01\x02 not a program"), TExecStatus::CannotRun, true},
        {Dir, TExecStatus::NotFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Comspec);
        setenv("COMSPEC", c.Comspec.c_str(), 1);
        Driver.Calls.clear();
        TExecResult r = RunShell(*App, {});
        EXPECT_FALSE(r.Ran());
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_NE(r.Error, 0);
        EXPECT_EQ(Driver.Calls, c.Suspended ? RoundTrip : std::vector<std::string>{});
        EXPECT_EQ(Driver.Text(), Before);
    }
}

TEST(HostExec, InterruptsGoToTheChildAlone) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    // The child interrupts its parent: the parent lives on, and its own handling of
    // the key is back afterwards.
    TExecResult r = Exec("sh", {"-c", "kill -INT $PPID; exit 5"});
    EXPECT_TRUE(r.Ran());
    EXPECT_EQ(r.ExitCode, 5);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    // The child gets the interrupt key as the parent had it before.
    r = Exec("sh", {"-c", "kill -INT $$; exit 0"});
    EXPECT_EQ(r.ExitCode, before.sa_handler == SIG_IGN ? 0 : 128 + SIGINT);

    EXPECT_EQ(Exec("/no/such/program", {}).Status, TExecStatus::NotFound);
}

TEST(HostExec, AStoppedChildIsLetGoOn) {
    char tmpl[] = "/tmp/hostexecXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string file = std::string(tmpl) + "/done";
    TExecResult r = Exec("sh", {"-c", "kill -STOP $$; echo done > " + file});
    EXPECT_TRUE(r.Ran());
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(ReadAll(file), "done\n");
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

// The program ignores the write signals; a child gets them as the program found them.
TEST(HostExec, TheChildGetsTheWriteSignalsBack) {
    IgnoreWriteSignals();
    struct sigaction pipeNow {};
    sigaction(SIGPIPE, nullptr, &pipeNow);
    EXPECT_EQ(pipeNow.sa_handler, SIG_IGN);
    // A child that writes into a closed pipe dies of SIGPIPE, as without the program.
    TExecResult r = Exec("sh", {"-c", "kill -PIPE $$; exit 0"});
    EXPECT_EQ(r.ExitCode, 128 + SIGPIPE);
    r = Exec("sh", {"-c", "kill -XFSZ $$; exit 0"});
    EXPECT_EQ(r.ExitCode, 128 + SIGXFSZ);
}

}  // namespace
