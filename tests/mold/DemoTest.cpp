#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "mold/shell/Commands.h"
#include "mold/shell/Demo.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/FormFiles.h"
#include "mold/forms/Form.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Endian.h"

namespace {

// A program with the recorder's hooks where the designer has them, and a clock that
// ticks once a virtual second like the time view.
class TDemoApp : public TProgram {
public:
    TDemoApp(TDriver& d, TDemoRecorder* demo) : TProgram(d), Demo(*demo) {
        InitScreen();
        Demo.AfterAppInit();
    }
    void InputEvent(TEvent& e) override { Demo.InputEvent(e, Size); }
    void Idle() override {
        TProgram::Idle();
        Demo.Idle();
        int64_t second = Driver.NowUs() / 1'000'000;
        if (second != LastSecond) {
            LastSecond = second;
            Message(this, evBroadcast, cmClockTick, nullptr);
        }
    }
    void HandleEvent(TEvent& e) override {
        if (Demo.HandleEvent(e)) return;
        if (e.What == evKeyDown) {
            Typed += char(e.Key.CharCode());
            TypedAt.push_back(IdleCount);
            ClearEvent(e);
            return;
        }
        if (e.What == evCommand && e.Message.Command == 4) {
            Commands.push_back(e.Message.InfoPtr);
            ClearEvent(e);
            return;
        }
        TProgram::HandleEvent(e);
    }
    TDemoRecorder& Demo;
    int64_t LastSecond = -1;
    std::string Typed;
    std::vector<uint64_t> TypedAt;
    std::vector<void*> Commands;
};

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short, so that a question that names a file shows it on one line.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() /
              ("demo-" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::string>{}(test) % 100000));
        std::filesystem::create_directories(dir);
        path = (dir / "molddemo.dat").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<uint8_t> FileBytes() {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    void WriteFile(const std::vector<uint8_t>& b) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    std::filesystem::path dir;
    std::string path;
};

std::vector<uint8_t> Record(int32_t delay, uint8_t shift, std::vector<uint8_t> ev) {
    std::vector<uint8_t> r(5);
    PutLE32(r.data(), uint32_t(delay));
    r[4] = shift;
    ev.resize(8, 0);
    r.insert(r.end(), ev.begin(), ev.end());
    return r;
}

}  // namespace

TEST_F(DemoTest, RecordsKeysHeldMouseAndListedCommandsOnly) {
    TDemoRecorder demo(true, path);
    THeadlessRunner r(80, 25);
    r.StartApp<TDemoApp>(&demo);
    // Queued all at once from the program's own thread, so that it makes no idle pass
    // between them (pushed one by one, the program may catch up in between).
    r.Driver.Call([&] {
        r.Driver.Wait(10);            // 4 or 5 idle passes, and the one after this call
        r.Driver.Key(0x1E61);         // 'a'
        r.Driver.MouseMove(5, 5, 0);  // no button: not recorded
        r.Driver.MouseDown(7, 3);
        r.Driver.MouseMove(8, 3);
        r.Driver.MouseUp(8, 3);
        r.Driver.Push(TEvent::Command(evCommand, 4));    // cmClose: recorded
        r.Driver.Push(TEvent::Command(evCommand, 25));   // cmTile: not in the list
        r.Driver.Key(kbAltX);
    });
    r.Settle();
    ASSERT_TRUE(r.Ended());
    r.Shutdown();
    demo.Close();

    std::vector<uint8_t> got = FileBytes();
    ASSERT_EQ(got.size(), 6 * DemoRecordSize);
    int32_t firstDelay = int32_t(GetLE32(got.data()));
    EXPECT_GE(firstDelay, 4);
    EXPECT_LE(firstDelay, 6);
    std::vector<uint8_t> expect;
    auto add = [&](std::vector<uint8_t> r) { expect.insert(expect.end(), r.begin(), r.end()); };
    add(Record(firstDelay, 0, {0x10, 0x00, 0x61, 0x1E}));
    add(Record(0, 0, {0x01, 0x00, 0x01, 0x00, 7, 0, 3, 0}));
    add(Record(0, 0, {0x04, 0x00, 0x01, 0x00, 8, 0, 3, 0}));
    add(Record(0, 0, {0x02, 0x00, 0x00, 0x00, 8, 0, 3, 0}));
    add(Record(0, 0, {0x00, 0x01, 0x04, 0x00}));
    // Alt+X as it was pressed, before the status line turned it into cmQuit.
    add(Record(0, 0, {0x10, 0x00, 0x00, 0x2D}));
    EXPECT_EQ(got, expect);
}

TEST_F(DemoTest, PlaybackCalibratesThenInjectsAtThePace) {
    // Two keys: the first after 100 idle passes, the second 900 passes later.
    std::vector<uint8_t> file;
    auto add = [&](std::vector<uint8_t> r) { file.insert(file.end(), r.begin(), r.end()); };
    add(Record(100, 0, {0x10, 0x00, 0x61, 0x1E}));
    add(Record(900, kbLeftShift, {0x10, 0x00, 0x42, 0x30}));
    add(Record(0, 0, {0x00, 0x01, 0x04, 0x00, 0x78, 0x56, 0x34, 0x12}));
    WriteFile(file);

    TDemoRecorder demo(false, path);
    THeadlessRunner r(80, 25);
    auto* app = r.StartApp<TDemoApp>(&demo);
    r.Driver.Wait(6000);
    r.Settle();
    EXPECT_EQ(app->Typed, "aB");
    // Calibration took the virtual 450 passes a second: the rate is 1.
    EXPECT_NEAR(demo.DemoRate, 1.0, 0.01);
    ASSERT_EQ(app->TypedAt.size(), 2u);
    EXPECT_NEAR(double(app->TypedAt[1] - app->TypedAt[0]), 900.0, 3.0);
    // The recorded pointer of another run is not passed on.
    ASSERT_EQ(app->Commands.size(), 1u);
    EXPECT_EQ(app->Commands[0], nullptr);
    // Nothing is injected during the first seconds of calibration.
    EXPECT_GE(app->TypedAt[0], 2u * 450u);
}

TEST_F(DemoTest, DamagedFilesEndPlaybackQuietly) {
    std::vector<std::vector<uint8_t>> bad = {
        {},                                                     // no file content
        {5, 0, 0},                                              // a short first delay
        {},                                                     // filled below: bad kind
        {},                                                     // off-screen click
        {},                                                     // short last record
    };
    bad[2] = Record(1, 0, {0x00, 0x40, 1, 2});
    bad[2].resize(4 + 13);
    bad[3] = Record(1, 0, {0x01, 0x00, 0x01, 0x00, 0xE8, 0x03, 0x02, 0x00});
    bad[3].resize(4 + 13);
    bad[4] = Record(1, 0, {0x10, 0x00, 0x61, 0x1E});
    bad[4].resize(4 + 7);
    for (size_t i = 0; i < bad.size(); ++i) {
        WriteFile(bad[i]);
        TDemoRecorder demo(false, path);
        THeadlessRunner r(80, 25);
        auto* app = r.StartApp<TDemoApp>(&demo);
        r.Driver.Wait(4000);
        r.Settle();
        EXPECT_EQ(app->Typed, "") << i;
        // The user's own keys still work.
        r.Driver.Key(0x2D78);
        r.Settle();
        EXPECT_EQ(app->Typed, "x") << i;
        r.Shutdown();
    }
}

TEST_F(DemoTest, MissingFileMeansANormalRun) {
    TDemoRecorder demo(false, (dir / "none.dat").string());
    THeadlessRunner r(80, 25);
    auto* app = r.StartApp<TDemoApp>(&demo);
    r.Driver.Wait(4000);
    r.Driver.Keys("ok");
    r.Settle();
    EXPECT_EQ(app->Typed, "ok");
    EXPECT_TRUE(demo.PlaybackEnded);
}

// ---------------------------------------------------------------- the designer itself

namespace {

// The designer recording into, or playing back, the file of the fixture.
struct DesignerRun {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;
    DesignerRun(bool record, const std::string& path) {
        R.Start([&](TDriver& d) {
            return std::make_unique<TDesignerApp>(d, std::make_unique<TDemoRecorder>(record, path));
        });
        App = static_cast<TDesignerApp*>(R.Program.get());
    }
    void Key(TKeyCode k, uint8_t shift = 0) {
        R.Driver.Key(k, shift);
        R.Settle();
    }
    void Type(std::string_view s) {
        R.Driver.Keys(s);
        R.Settle();
    }
    // Everything but the top row, whose clock and memory figure differ between runs.
    std::string Screen() const {
        std::string s;
        for (int y = 1; y < 25; ++y) s += R.Driver.Line(y) + "\n";
        return s;
    }
    TForm* Form() const { return DeskTop ? dynamic_cast<TForm*>(DeskTop->Current) : nullptr; }
};

// The rows where two screens differ, for a readable failure.
std::string ScreenDiff(const std::string& a, const std::string& b) {
    std::string out;
    size_t i = 0, j = 0;
    for (int row = 1; i < a.size() || j < b.size(); ++row) {
        size_t ea = a.find('\n', i), eb = b.find('\n', j);
        std::string ra = a.substr(i, ea - i), rb = b.substr(j, eb - j);
        if (ra != rb) out += "row " + std::to_string(row) + ":\n  " + ra + "\n  " + rb + "\n";
        if (ea == std::string::npos || eb == std::string::npos) break;
        i = ea + 1;
        j = eb + 1;
    }
    return out;
}

// A run that plays the file back, calibrated to the recording's pace.
struct PlayingRun : DesignerRun {
    explicit PlayingRun(const std::string& path) : DesignerRun(false, path) {
        // The time view follows the wall clock; its ticks come here once a virtual
        // second, so that the calibration finds the 450 passes a second of the recording.
        for (int tick = 0; tick < 3; ++tick) {
            R.Do([] { Message(Application, evBroadcast, cmClockTick, nullptr); });
            R.Driver.Wait(1000);
            R.Settle();
        }
        EXPECT_TRUE(App->Demo->DemoRunning);
        EXPECT_NEAR(App->Demo->DemoRate, 1.0, 0.02);
    }
    // Lets the playback go on for at most that many virtual seconds, until done says so.
    bool PlayUntil(const std::function<bool()>& done, int seconds = 20) {
        for (int i = 0; i < 2 * seconds && !done(); ++i) {
            R.Driver.Wait(500);
            R.Settle();
        }
        return done();
    }
    bool PlayToTheEnd() { return PlayUntil([this] { return App->Demo->PlaybackEnded; }); }
};

// Plays the file back to its end in a new run.
struct Playback : PlayingRun {
    explicit Playback(const std::string& path) : PlayingRun(path) { EXPECT_TRUE(PlayToTheEnd()); }
};

}  // namespace

TEST_F(DemoTest, DesignerResizesWithKeysAndTheMouseReplayToTheSameScreens) {
    std::string recorded;
    TRect buttonAfterKeys, fieldAfterDrag, formAfterResize;
    {
        DesignerRun rec(true, path);
        rec.Key(kbF2);
        rec.Type("Demo\t1");
        rec.Key(kbEnter);
        rec.Key(kbAltI);
        rec.Type("~N~ame\tS\t10");
        rec.Key(kbEnter);
        rec.Key(kbAltB);
        rec.Type("~O~k");
        rec.Key(kbEnter);
        TForm* form = rec.Form();
        ASSERT_NE(form, nullptr);
        TView* button = form->Last();
        // The keyboard: Alt+M, then Shift+arrows grow the focused button and arrows move it.
        rec.R.Do([&] { button->Select(); });
        const int buttonWidth = button->Size.X;
        rec.Key(kbAltM);
        for (int i = 0; i < 3; ++i) rec.Key(kbRight, kbLeftShift);
        rec.Key(kbDown);
        rec.Key(kbDown);
        rec.Key(kbEnter);
        buttonAfterKeys = button->GetBounds();
        ASSERT_EQ(buttonAfterKeys.Width(), buttonWidth + 3);
        // The mouse: Shift and the right button widen the field by its right end.
        TView* field = form->At(1);
        const int fieldWidth = field->Size.X;
        TPoint end = field->MakeGlobal(TPoint(field->Size.X - 1, 0));
        TEvent down = TEvent::MouseEv(evMouseDown, end, mbRightButton);
        down.Mouse.Shift = kbLeftShift;
        rec.R.Driver.Push(down);
        rec.R.Driver.MouseMove(end.X + 6, end.Y, mbRightButton);
        rec.R.Driver.MouseUp(end.X + 6, end.Y);
        rec.R.Settle();
        fieldAfterDrag = field->GetBounds();
        ASSERT_EQ(fieldAfterDrag.Width(), fieldWidth + 6);
        // The window: Ctrl+F5, Shift+Left twice, Enter.
        rec.Key(kbCtrlF5);
        rec.Key(kbLeft, kbLeftShift);
        rec.Key(kbLeft, kbLeftShift);
        rec.Key(kbEnter);
        formAfterResize = form->GetBounds();
        ASSERT_EQ(formAfterResize.Width(), 60 - 2);
        recorded = rec.Screen();
        rec.R.Do([&] { rec.App->Demo->Close(); });
    }
    Playback play(path);
    EXPECT_EQ(ScreenDiff(play.Screen(), recorded), "");
    TForm* form = play.Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetBounds(), formAfterResize);
    EXPECT_EQ(form->At(1)->GetBounds(), fieldAfterDrag);
    EXPECT_EQ(form->Last()->GetBounds(), buttonAfterKeys);
}

TEST_F(DemoTest, StatusLineKeysReplayAsThePlayerPressesThem) {
    // Alt+D and Alt+Z come to the program only as the status line's commands 211 and
    // 218; recorded as the keys they are, their dialogs open on playback and the keys
    // after them go into the dialogs, not into the form.
    std::string recorded;
    uint8_t growMode = 0;
    {
        DesignerRun rec(true, path);
        rec.Key(kbF2);
        rec.Type("Grow\t1");
        rec.Key(kbEnter);
        rec.Key(kbAltI);
        rec.Type("\tB");
        rec.Key(kbEnter);
        rec.Key(kbAltD);
        ASSERT_TRUE(rec.R.Driver.Contains("Set Grow Flags"));
        rec.Type(" ");        // the first check box
        rec.Key(kbEnter);
        rec.Key(kbAltZ);      // the grow flags again
        ASSERT_TRUE(rec.R.Driver.Contains("Set Grow Flags"));
        rec.Key(kbDown);
        rec.Type(" ");
        rec.Key(kbEnter);
        growMode = rec.Form()->Current->GrowMode;
        ASSERT_EQ(growMode, gfGrowLoX | gfGrowLoY);
        recorded = rec.Screen();
        rec.R.Do([&] { rec.App->Demo->Close(); });
    }
    // Each key is in the file once: the menus' and the status line's own commands are
    // not recorded beside them.
    std::vector<uint8_t> bytes = FileBytes();
    ASSERT_EQ(bytes.size() % DemoRecordSize, 0u);
    int altD = 0, commands = 0;
    for (size_t i = 0; i < bytes.size(); i += DemoRecordSize) {
        uint16_t what = GetLE16(&bytes[i + 5]);
        if (what == evKeyDown && GetLE16(&bytes[i + 7]) == kbAltD) ++altD;
        if (what == evCommand) ++commands;
    }
    EXPECT_EQ(altD, 1);
    EXPECT_EQ(commands, 0);

    Playback play(path);
    EXPECT_EQ(ScreenDiff(play.Screen(), recorded), "");
    ASSERT_NE(play.Form(), nullptr);
    EXPECT_EQ(play.Form()->Current->GrowMode, growMode);
}

// A named pipe where the demonstration file goes never holds the designer: neither a
// recording nor a playback starts, the designer says why and goes on.
TEST_F(DemoTest, APipeForTheDemonstrationFileIsRefusedWithAMessage) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    for (bool record : {true, false}) {
        DesignerRun run(record, path);
        EXPECT_TRUE(run.R.Driver.Contains(record ? "Can't record into" : "Can't play back")) << run.R.Driver.Text();
        EXPECT_TRUE(run.R.Driver.Contains("It is not a regular file."));
        run.Key(kbEnter);
        EXPECT_FALSE(run.R.Driver.Contains("not a regular file"));
        run.Key(kbF2);
        EXPECT_TRUE(run.R.Driver.Contains("Form Title"));
        run.R.Shutdown();
    }
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

namespace {

// In a child process: a recording of three keys, not yet written out (the buffer holds
// them), then a crash of the kind asked for. A handler put there first stands for the
// terminal driver's: it notes that it ran and ends the program as the signal would.
int CrashWhileRecording(const std::string& path, const std::string& marker, int sig) {
    pid_t child = ::fork();
    if (child != 0) {
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    static std::string mark;
    mark = marker;
    struct sigaction driver {};
    driver.sa_handler = [](int s) {
        int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::close(fd);
        ::signal(s, SIG_DFL);
        ::raise(s);
    };
    sigemptyset(&driver.sa_mask);
    ::sigaction(sig, &driver, nullptr);
    auto* demo = new TDemoRecorder(true, path);   // never destroyed: the crash ends it
    for (TKeyCode k : {TKeyCode(0x1E61), TKeyCode(0x3062), kbAltX}) {
        TEvent e = TEvent::KeyDown(k);
        demo->InputEvent(e, TPoint{80, 25});
    }
    switch (sig) {
        case SIGSEGV: {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
            break;
        }
        case SIGBUS: {
            // A page of a mapped file that the file no longer reaches.
            std::string p = path + ".map";
            int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0 && ::ftruncate(fd, 4096) == 0) {
                auto* m = static_cast<volatile char*>(::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
                if (m != MAP_FAILED && ::ftruncate(fd, 0) == 0) m[0] = 1;
            }
            break;
        }
        case SIGABRT: std::abort();
        default: ::raise(sig);
    }
    ::_exit(0);
}

}  // namespace

// A recording that ends in a crash keeps what was recorded: the crash's handler writes
// it out, then hands the signal on, and the program ends by that signal.
TEST_F(DemoTest, ACrashWhileRecordingKeepsTheRecording) {
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGTERM}) {
        SCOPED_TRACE(strsignal(sig));
        std::filesystem::remove(path);
        const std::string marker = (dir / "driver-ran").string();
        std::filesystem::remove(marker);
        EXPECT_EQ(CrashWhileRecording(path, marker, sig), sig);
        EXPECT_TRUE(std::filesystem::exists(marker));
        std::vector<uint8_t> got = FileBytes();
        ASSERT_EQ(got.size(), 3 * DemoRecordSize);
        EXPECT_EQ(GetLE16(got.data() + 5), evKeyDown);
        EXPECT_EQ(GetLE16(got.data() + 7), 0x1E61);
        EXPECT_EQ(GetLE16(got.data() + 2 * DemoRecordSize + 7), kbAltX);
    }
}

// ---------------------------------------------------------------- what a playback may do

namespace {

std::string TextOf(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

// A recording that saves over a file of the user's: played back, it asks before the
// file is written and waits. Its own keys and clicks don't answer (it holds them back
// meanwhile); the user's No leaves the file and lets the playback go on to its end,
// the user's Yes lets it write.
TEST_F(DemoTest, APlaybackAsksBeforeItWritesAndOnlyTheUserAnswers) {
    const std::filesystem::path victim = dir / "victim" / "notes.txt";
    std::filesystem::create_directories(victim.parent_path());
    {
        DesignerRun rec(true, path);
        rec.Key(kbF2);
        rec.Type("Demo\t1");
        rec.Key(kbEnter);
        rec.Key(kbF4);
        rec.Type(victim.string());
        std::ofstream(victim) << "keep";
        rec.Key(kbEnter);
        ASSERT_TRUE(rec.R.Driver.Contains("Replace the existing file?")) << rec.R.Driver.Text();
        rec.Key(kbAltY);
        ASSERT_NE(TextOf(victim), "keep");
        // What would answer a question: Enter, y, Alt+Y, a click on the middle of the
        // screen, where a question's buttons are.
        rec.Key(kbEnter);
        rec.Type("y");
        rec.Key(kbAltY);
        rec.R.Driver.Click(37, 14);
        rec.R.Settle();
        rec.R.Do([&] { rec.App->Demo->Close(); });
    }
    for (TKeyCode answer : {kbAltN, kbAltY}) {
        SCOPED_TRACE(answer == kbAltN ? "No" : "Yes");
        std::ofstream(victim) << "keep";
        PlayingRun play(path);
        ASSERT_TRUE(play.PlayUntil([&] { return play.R.Driver.Contains("The demonstration being played"); }))
            << play.R.Driver.Text();
        EXPECT_TRUE(play.R.Driver.Contains("would write"));
        EXPECT_TRUE(play.R.Driver.Contains(victim.string())) << play.R.Driver.Text();
        // The rest of the recording would have played by now.
        play.PlayUntil([] { return false; }, 5);
        EXPECT_TRUE(play.R.Driver.Contains("The demonstration being played"));
        EXPECT_FALSE(play.App->Demo->PlaybackEnded);
        EXPECT_EQ(TextOf(victim), "keep");
        play.Key(answer);
        EXPECT_FALSE(play.R.Driver.Contains("The demonstration being played"));
        EXPECT_TRUE(play.PlayToTheEnd());
        if (answer == kbAltN) {
            EXPECT_EQ(TextOf(victim), "keep");
        } else {
            RegisterDesignerTypes();
            auto form = ReadFormFile(victim.string());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->Title, "Demo");
        }
        play.R.Shutdown();
    }
}

// A playback that would start a shell asks too; Cancel starts none and ends the
// playback. A demonstration that writes nothing asks nothing, and neither does the
// user who saves once the playback is over.
TEST_F(DemoTest, APlaybackAsksBeforeAShellAndCancelEndsIt) {
    std::vector<uint8_t> file;
    auto add = [&](std::vector<uint8_t> r) { file.insert(file.end(), r.begin(), r.end()); };
    add(Record(100, 0, {0x10, 0x00, 0x00, 0x21}));   // Alt+F
    add(Record(100, 0, {0x10, 0x00, 0x64, 0x20}));   // d: Dos shell
    add(Record(100, 0, {0x10, 0x00, 0x0D, 0x1C}));   // Enter
    add(Record(100, 0, {0x10, 0x00, 0x00, 0x3C}));   // F2: a new form
    WriteFile(file);
    PlayingRun play(path);
    ASSERT_TRUE(play.PlayUntil([&] { return play.R.Driver.Contains("would start a shell."); }))
        << play.R.Driver.Text();
    play.Key(kbEsc);
    EXPECT_FALSE(play.R.Driver.Contains("would start a shell."));
    EXPECT_TRUE(play.App->Demo->PlaybackEnded);
    play.PlayUntil([] { return false; }, 2);
    EXPECT_FALSE(play.R.Driver.Contains("Form Title"));   // nothing more was played

    // The user's own save after the playback asks nothing of the kind.
    play.Key(kbF2);
    play.Type("Mine");
    play.Key(kbEnter);
    play.Key(kbF4);
    play.Type((dir / "MINE.TFM").string());
    play.Key(kbEnter);
    EXPECT_FALSE(play.R.Driver.Contains("The demonstration being played"));
    EXPECT_TRUE(std::filesystem::exists(dir / "MINE.TFM"));
}
