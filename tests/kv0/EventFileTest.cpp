#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "kv0/shell/CaptionBox.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/CompilerMenus.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Indicator.h"
#include "kv0/shell/Overlaid.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/host/Clock.h"
#include "platform/host/Memory.h"
#include "platform/host/ProgramDir.h"
#include "platform/host/Speaker.h"
#include "platform/menus/MenuBox.h"
#include "tests/kv0/CompileFixture.h"
#include "tests/kv0/CompilerRun.h"

namespace fs = std::filesystem;

namespace {

std::string u8s(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

// ---------------------------------------------------------------- the lines

struct TLineCase {
    const char* Line;
    TEvent Event;
};

TEvent Wheel(int x, int y, int8_t dir) {
    TEvent e = TEvent::MouseEv(evMouseWheel, TPoint{x, y}, 0);
    e.Mouse.Wheel = dir;
    return e;
}

bool SameEvent(const TEvent& a, const TEvent& b) {
    if (a.What != b.What) return false;
    if (a.What == evKeyDown) return a.Key.KeyCode == b.Key.KeyCode;
    if (a.What & (evMouse | evMouseWheel))
        return a.Mouse.Where == b.Mouse.Where && a.Mouse.Buttons == b.Mouse.Buttons &&
               a.Mouse.Double == b.Mouse.Double && a.Mouse.Wheel == b.Mouse.Wheel;
    return a.Message.Command == b.Message.Command && a.Message.InfoPtr == b.Message.InfoPtr;
}

TEST(EventLines, EventsAreWrittenAsTheseLinesAndReadBack) {
    const TLineCase cases[] = {
        {"key 1C0D", TEvent::KeyDown(kbEnter)},
        {"key 2D00", TEvent::KeyDown(kbAltX)},
        {"key 0061", TEvent::KeyDown(0x0061)},
        {"down 12 5 1", TEvent::MouseEv(evMouseDown, {12, 5}, mbLeftButton)},
        {"down 0 0 2 double", TEvent::MouseEv(evMouseDown, {0, 0}, mbRightButton, true)},
        {"up 79 24 0", TEvent::MouseEv(evMouseUp, {79, 24}, 0)},
        {"move 40 12 1", TEvent::MouseEv(evMouseMove, {40, 12}, mbLeftButton)},
        {"auto 3 4 1", TEvent::MouseEv(evMouseAuto, {3, 4}, mbLeftButton)},
        {"wheel 10 11 -1", Wheel(10, 11, mwUp)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatEventLine(c.Event), c.Line);
        TEvent e;
        std::string caption, error;
        ASSERT_TRUE(ParseEventLine(c.Line, e, caption, error)) << c.Line << ": " << error;
        EXPECT_TRUE(SameEvent(e, c.Event)) << c.Line;
        EXPECT_TRUE(caption.empty());
    }
    // Nothing, commands and broadcasts are not written; a command line is read without
    // a message pointer, and blanks around the words do not matter.
    EXPECT_EQ(FormatEventLine(TEvent{}), "");
    EXPECT_EQ(FormatEventLine(TEvent::Command(evCommand, 2011)), "");
    EXPECT_EQ(FormatEventLine(TEvent::Command(evBroadcast, 2011)), "");
    TEvent e;
    std::string caption, error;
    ASSERT_TRUE(ParseEventLine("  command\t2011  ", e, caption, error)) << error;
    EXPECT_TRUE(SameEvent(e, TEvent::Command(evCommand, 2011)));
    ASSERT_TRUE(ParseEventLine("key 1c0d", e, caption, error));
    EXPECT_EQ(e.Key.KeyCode, kbEnter);
}

TEST(EventLines, CaptionsKeepTheirLinesCentringAndRussianText) {
    std::string caption = "\x03" + Cp866(u8"Привет") + "\r" + "a\\b";
    std::string line = FormatCaptionLine(caption);
    EXPECT_EQ(line, "caption \\cПривет\\na\\\\b");
    TEvent e;
    std::string back, error;
    ASSERT_TRUE(ParseEventLine(line, e, back, error)) << error;
    EXPECT_EQ(back, caption);
    EXPECT_EQ(e.What, evNothing);
}

TEST(EventLines, DamagedLinesAreRefusedWithAReason) {
    const char* damaged[] = {
        "key",           "key 10000",         "key xyz",        "key 0",          "key 1C0D 5",
        "down 1 2",      "down -1 2 1",       "down 1 2 8",     "down 1 2 1 dbl", "up 40000 1 1",
        "move a b c",    "auto 1 2 1 double x", "wheel 1 2 0",  "wheel 1 2 2",    "command",
        "command 0",     "command 70000",     "broadcast 2011", "caption",        "caption \\q",
        "caption tail\\", "jump 1 2",         "keys 0061",      "captions x",
    };
    for (const char* line : damaged) {
        TEvent e = TEvent::KeyDown(kbEsc);
        std::string caption = "old", error;
        EXPECT_FALSE(ParseEventLine(line, e, caption, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(EventLines, ACaptionCharacterThatCodePage866LacksIsRefusedWithItsLine) {
    // What the code page has reads, the screen's graphics characters too.
    TEvent e;
    std::string caption, error;
    ASSERT_TRUE(ParseEventLine(u8s(u8"caption Ёлка \u263A \u2192 \u2116"), e, caption, error)) << error;
    EXPECT_EQ(caption, Cp866(u8"Ёлка ") + "\x01 \x1A " + Cp866(u8"\u2116"));
    const std::pair<std::string, std::u8string_view> cases[] = {
        {u8s(u8"caption Меню \u2014 строки"), u8"строка 2: знака U+2014 нет в кодовой странице 866"},
        {u8s(u8"caption \u00ABкавычки\u00BB"), u8"строка 2: знака U+00AB нет в кодовой странице 866"},
        {"caption bad \xFF byte", u8"строка 2: пояснение не в кодировке UTF-8"},
    };
    for (const auto& [line, message] : cases) {
        TEventFile f(std::make_unique<std::istringstream>("key 0061\n" + line + "\nkey 0062\n"));
        ASSERT_TRUE(f.Read(e, caption));
        EXPECT_FALSE(f.Read(e, caption)) << line;
        EXPECT_EQ(f.Error, Cp866(message)) << line;
        EXPECT_TRUE(caption.empty());
        // The reader goes on after the line it refused.
        ASSERT_TRUE(f.Read(e, caption));
        EXPECT_EQ(e.Key.KeyCode, 0x0062);
    }
}

TEST(EventLines, TheFileReaderSkipsCommentsAndBlankLinesAndNamesTheDamagedLine) {
    std::string text = "# kv0 events\r\n\r\nkey 0061\r\n   \n# a note\ncaption Hi\nbad entry\nkey 0062";
    TEventFile f(std::make_unique<std::istringstream>(text), "t.evt");
    TEvent e;
    std::string caption;
    ASSERT_FALSE(f.AtEnd());
    ASSERT_TRUE(f.Read(e, caption)) << f.Error;
    EXPECT_EQ(e.Key.KeyCode, 0x0061);
    EXPECT_EQ(f.Line, 3);
    ASSERT_TRUE(f.Read(e, caption));
    EXPECT_EQ(caption, "Hi");
    EXPECT_FALSE(f.Read(e, caption));
    EXPECT_EQ(f.Error, Cp866(u8"строка 7: неизвестная запись"));
    EXPECT_EQ(e.What, evNothing);
    // The last line needs no line end; comments after the last entry are no entry.
    ASSERT_TRUE(f.Read(e, caption));
    EXPECT_EQ(e.Key.KeyCode, 0x0062);
    EXPECT_TRUE(f.AtEnd());

    TEventFile tail(std::make_unique<std::istringstream>("key 0061\n# end\n\n"));
    ASSERT_TRUE(tail.Read(e, caption));
    EXPECT_TRUE(tail.AtEnd());
    EXPECT_FALSE(tail.Read(e, caption));
}

TEST(EventLines, AnOverlongLineIsDamagedAndTheNextOneStillReads) {
    std::string text = "caption " + std::string(5000, 'x') + "\nkey 0061\n";
    TEventFile f(std::make_unique<std::istringstream>(text));
    TEvent e;
    std::string caption;
    EXPECT_FALSE(f.Read(e, caption));
    EXPECT_EQ(f.Error, Cp866(u8"строка 1: слишком длинная строка"));
    EXPECT_TRUE(caption.empty());
    ASSERT_TRUE(f.Read(e, caption));
    EXPECT_EQ(e.Key.KeyCode, 0x0061);
}

TEST(EventRecorders, AQuestionHoldsThePlaybackOfTheProgramMadeLast) {
    // A program left in the middle of a modal run keeps its recorder; the next
    // program's questions must hold its own playback, not the old one. (A test run
    // before this one in the same process may have left such a recorder too.)
    TEventRecorder* const before = TEventRecorder::Program();
    auto old = std::make_unique<TEventRecorder>();
    {
        TEventRecorder current;
        {
            TUserQuestion q;
            EXPECT_EQ(current.UserQuestions, 1);
            EXPECT_EQ(old->UserQuestions, 0);
        }
        EXPECT_EQ(current.UserQuestions, 0);
        // The older one going first leaves the current one in charge.
        old.reset();
        EXPECT_EQ(TEventRecorder::Program(), &current);
    }
    EXPECT_EQ(TEventRecorder::Program(), before);
}

TEST(EventLines, TheChosenNameTakesTheExtensionEvt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/demo.txt", "/tmp/demo.evt"},
        {"/tmp/demo", "/tmp/demo.evt"},
        {"/tmp/demo.EVT", "/tmp/demo.evt"},
        {"/tmp/my.dir/demo", "/tmp/my.dir/demo.evt"},
        {"/tmp/a.b.c", "/tmp/a.b.evt"},
        {"demo.", "demo.evt"},
        {"/tmp/.hidden", "/tmp/.hidden.evt"},
    };
    for (const auto& [chosen, name] : cases) EXPECT_EQ(EventFileName(chosen), name) << chosen;
}

// ---------------------------------------------------------------- in the program

// The compiler with a record of the keys and clicks that reach it, and the idle pass
// at which each came.
class TEventProbe : public TCompilerApp {
public:
    explicit TEventProbe(TDriver& d) : TCompilerApp(d) {}
    void HandleEvent(TEvent& e) override {
        if (e.What & (evKeyDown | evMouseDown | evMouseUp | evMouseMove | evMouseAuto))
            Seen.push_back({e, IdleCount});
        TCompilerApp::HandleEvent(e);
    }
    struct TSeen {
        TEvent Event;
        uint64_t Poll;
    };
    void GetEvent(TEvent& e) override {
        bool was = Recorder.Playing;
        TCompilerApp::GetEvent(e);
        if (was && !Recorder.Playing) EndedAt = IdleCount;
    }
    std::vector<TSeen> Seen;
    uint64_t EndedAt = 0;
    std::vector<TSeen> Keys() const {
        std::vector<TSeen> k;
        for (const auto& s : Seen)
            if (s.Event.What == evKeyDown) k.push_back(s);
        return k;
    }
};

class Events : public ::testing::Test {
protected:
    Events() {
        SetFixedTime(2024, 5, 6, 12, 34, 56);
        SetMemorySource([&] { return uint64_t(123456); });
        InitOverlaidUnit();
        ClearSpeakerLog();
        Dir = fs::temp_directory_path() /
              ("kv0evt-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        App = StartCompiler<TEventProbe>(R);
    }
    ~Events() override {
        R.Shutdown();
        TProgram::MousePresent = true;
        SetMemorySource(nullptr);
        ClearFixedTime();
        fs::remove_all(Dir);
    }

    std::string File(const std::string& name, const std::string& text) {
        std::string path = (Dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Starts playing on the program's thread; returns the idle pass it started at.
    uint64_t Play(const std::string& path) {
        uint64_t at = 0;
        R.Do([&] {
            App->Recorder.StartPlayback(path);
            at = App->IdleCount;
        });
        return at;
    }
    // The driver lets the program catch up on its idle passes in small batches, so
    // the tests step until what they wait for has happened.
    template <class Done>
    void IdleUntil(Done done, int steps = 3000) {
        for (int i = 0; i < steps && !done(); ++i) R.Driver.RunIdle(1);
        ASSERT_TRUE(done());
    }
    void IdleTillEnd() {
        IdleUntil([&] { return !App->Recorder.Playing; });
    }
    void Idle(int passes) {
        uint64_t until = App->IdleCount + uint64_t(passes);
        for (int i = 0; i < 3000 && App->IdleCount < until; ++i) R.Driver.RunIdle(1);
    }
    bool Shows(std::u8string_view text) { return R.Driver.Contains(std::string(reinterpret_cast<const char*>(text.data()), text.size())); }

    THeadlessRunner R{80, 25};
    TEventProbe* App = nullptr;
    fs::path Dir;
};

TEST_F(Events, ARecordingWritesTheUsersKeysAndClicksAndStatusLineKeysStayKeys) {
    std::string path = (Dir / "rec.evt").string();
    R.Do([&] { EXPECT_TRUE(App->Recorder.StartRecording(path)); });
    EXPECT_TRUE(App->Recorder.Recording);
    R.Driver.Keys("ab");
    R.Driver.Click(30, 10);
    R.Driver.MouseDown(31, 11, mbRightButton);
    R.Driver.MouseMove(33, 12, mbRightButton);
    R.Driver.MouseUp(33, 12);
    // F10 is a status line key: while recording it is no command and opens no menu.
    R.Driver.Key(kbF10);
    R.Settle();
    // The layer's status line stays in place all along.
    EXPECT_EQ(StatusLine, static_cast<TStatusLine*>(App->Recorder.SavedStatusLine));
    EXPECT_FALSE(R.Driver.Contains("Новый"));
    R.Do([&] { EXPECT_TRUE(App->Recorder.StopRecording()); });
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_EQ(StatusLine, static_cast<TStatusLine*>(App->Recorder.SavedStatusLine));
    EXPECT_EQ(App->Recorder.RecordFile, nullptr);
    EXPECT_EQ(Read(path),
              "# kv0 events\n"
              "key 1E61\n"
              "key 3062\n"
              "down 30 10 1\n"
              "up 30 10 0\n"
              "down 31 11 2\n"
              "move 33 12 2\n"
              "up 33 12 0\n"
              "key 4400\n");
}

TEST_F(Events, ARecordingIntoAFileThatCannotBeMadeDoesNotStart) {
    std::string path = (Dir / "no" / "such" / "rec.evt").string();
    R.Driver.Call([&] { App->Recorder.StartRecording(path); });
    R.Settle();
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_TRUE(Shows(u8"Не удалось создать файл :"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(Shows(u8"Не удалось создать файл :"));
}

TEST_F(Events, EntriesAreReplayedOneEveryDelayOfEmptyPollsThenThePlaybackEnds) {
    for (int16_t delay : {int16_t(20), int16_t(5), int16_t(1)}) {
        SCOPED_TRACE(delay);
        App->Recorder.PlaybackDelay = delay;
        App->Seen.clear();
        std::string path = File("keys.evt", "key 0061\nkey 0062\nkey 0063\n");
        uint64_t start = Play(path);
        EXPECT_TRUE(App->Recorder.Playing);
        IdleTillEnd();
        auto keys = App->Keys();
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(keys[0].Event.Key.KeyCode, 0x0061);
        EXPECT_EQ(keys[2].Event.Key.KeyCode, 0x0063);
        // The poll that started the playback is the first empty one.
        EXPECT_EQ(keys[0].Poll, start + uint64_t(delay) - 1);
        EXPECT_EQ(keys[1].Poll, keys[0].Poll + uint64_t(delay));
        EXPECT_EQ(keys[2].Poll, keys[1].Poll + uint64_t(delay));
        EXPECT_EQ(App->EndedAt, keys[2].Poll + uint64_t(delay));
        EXPECT_EQ(App->Recorder.PlayFile, nullptr);
    }
}

TEST_F(Events, AnEmptyFileEndsAtTheFirstExpiryAndTheLampFollows) {
    std::string path = File("empty.evt", "# nothing here\n\n");
    uint64_t start = Play(path);
    // One idle pass on the program's thread: the driver would let a whole batch of
    // passes run, and the playback ends before a batch does.
    R.Do([&] {
        App->Idle();
        App->Redraw();
    });
    EXPECT_TRUE(App->Indicator->On);
    EXPECT_EQ(App->Indicator->Text, "R");
    EXPECT_EQ(R.Driver.Cell(App->Indicator->Origin.X, 0).Ch, 'R');
    IdleTillEnd();
    EXPECT_EQ(App->EndedAt, start + 19);
    Idle(1);
    EXPECT_FALSE(App->Indicator->On);
}

TEST_F(Events, ANegativeOrZeroDelayStillReplays) {
    for (int16_t delay : {int16_t(-5), int16_t(0)}) {
        SCOPED_TRACE(delay);
        App->Recorder.PlaybackDelay = delay;
        App->Seen.clear();
        Play(File("k.evt", "key 0061\nkey 0062\n"));
        Idle(20);
        EXPECT_EQ(App->Keys().size(), 2u);
        EXPECT_FALSE(App->Recorder.Playing);
    }
    EXPECT_EQ(App->Recorder.PlaybackDelay, 0) << "only a delay below 0 is corrected";
}

TEST_F(Events, ReplayedStatusLineKeysBecomeCommandsAgain) {
    App->Recorder.PlaybackDelay = 2;
    Play(File("menu.evt", "key 4400\n"));
    Idle(5);
    // F10 through the status line opens the menu bar.
    EXPECT_NE(TView::TheTopView, nullptr);
    R.Driver.Key(kbEsc);   // interrupts: App->Recorder.Playing is over anyway
    R.Settle();
}

TEST_F(Events, MouseEventsMoveThePointerAndSoundWhenSoundIsOn) {
    App->Recorder.PlaybackDelay = 40;
    App->Recorder.SoundOn = 1;
    uint8_t before = R.Driver.Cell(10, 5).Attr;
    Play(File("mouse.evt", "down 10 5 1\nup 10 5 0\nmove 12 6 1\nauto 12 6 1\nkey 0061\n"));
    IdleUntil([&] { return !App->Seen.empty(); });
    EXPECT_EQ(App->MousePointer, (TPoint{10, 5}));
    EXPECT_EQ(App->Events.MouseWhere, (TPoint{10, 5}));
    EXPECT_EQ(R.Driver.Cell(10, 5).Attr, uint8_t(before ^ 0x77)) << "the pointer shows";
    IdleTillEnd();
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 3}, {640, 1}, {800, 1}, {1440, 1}}));
    ASSERT_EQ(App->Seen.size(), 5u);
    EXPECT_EQ(App->Seen[0].Event.What, evMouseDown);
    EXPECT_EQ(App->Seen[0].Event.Mouse.Where, (TPoint{10, 5}));
    // The playback over, the pointer is gone.
    EXPECT_EQ(App->MousePointer, (TPoint{-1, -1}));
    EXPECT_EQ(R.Driver.Cell(10, 5).Attr, before);
}

TEST_F(Events, WithoutSoundOrMouseTheEventsStillCome) {
    App->Recorder.PlaybackDelay = 40;
    App->Recorder.SoundOn = 0;
    Play(File("m.evt", "move 20 7 0\nmove 21 8 0\n"));
    IdleUntil([&] { return !App->Seen.empty(); });
    EXPECT_EQ(App->MousePointer, (TPoint{20, 7}));
    IdleTillEnd();
    EXPECT_TRUE(SpeakerLog().empty());

    TProgram::MousePresent = false;
    App->Recorder.SoundOn = 1;
    App->Seen.clear();
    Play(File("m2.evt", "down 30 9 1\nup 30 9 0\n"));
    IdleUntil([&] { return !App->Seen.empty(); });
    EXPECT_EQ(App->MousePointer, (TPoint{-1, -1}));
    IdleTillEnd();
    ASSERT_EQ(App->Seen.size(), 2u);
    EXPECT_EQ(App->Seen[1].Event.What, evMouseUp);
    EXPECT_EQ(SpeakerLog().size(), 2u) << "the tones do not need the mouse";
}

TEST_F(Events, ACaptionWaitsForEnterAndThePlaybackGoesOn) {
    App->Recorder.PlaybackDelay = 4;
    std::string path = File("cap.evt", "caption \\cШаг первый\\nдальше\nkey 0061\n");
    Play(path);
    IdleUntil([&] { return App->Recorder.PlaybackCaptions && App->Recorder.PlaybackCaptions->Count() == 1; });
    EXPECT_TRUE(Shows(u8"Шаг первый"));
    EXPECT_TRUE(Shows(u8"дальше"));
    // The playback waits while the caption is up.
    Idle(50);
    EXPECT_TRUE(App->Keys().empty());
    EXPECT_TRUE(Shows(u8"Шаг первый"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(Shows(u8"Шаг первый"));
    EXPECT_TRUE(App->Recorder.Playing);
    IdleTillEnd();
    ASSERT_EQ(App->Keys().size(), 1u);
    EXPECT_EQ(App->Keys()[0].Event.Key.KeyCode, 0x0061);
    ASSERT_NE(App->Recorder.PlaybackCaptions, nullptr);
    ASSERT_EQ(App->Recorder.PlaybackCaptions->Count(), 1);
    EXPECT_EQ(App->Recorder.PlaybackCaptions->At(0), "\x03" + Cp866(u8"Шаг первый") + "\r" + Cp866(u8"дальше"));
    EXPECT_EQ(App->Recorder.PlaybackCaptions->Limit, 10);
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->Limit, 3);
}

TEST_F(Events, AKeyOrAClickDuringACaptionOffersToStopAndEnterDoesNot) {
    App->Recorder.PlaybackDelay = 4;
    Play(File("caps.evt", "caption Шаг первый\nkey 0061\ncaption Шаг второй\nkey 0062\n"));
    auto captionUp = [&] { return dynamic_cast<TCaptionBox*>(TView::TheTopView) != nullptr; };
    IdleUntil(captionUp);
    // A key: the question comes above the caption; "No" leaves the caption up.
    R.Driver.Key(0x0078);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Прервать воспроизведение ?"));
    EXPECT_TRUE(R.Press("~N~o"));
    EXPECT_TRUE(captionUp());
    EXPECT_TRUE(Shows(u8"Шаг первый"));
    EXPECT_TRUE(App->Recorder.Playing);
    // Enter goes on, and the key that came after the caption is replayed.
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(Shows(u8"Прервать"));
    IdleUntil([&] { return Shows(u8"Шаг второй"); });
    ASSERT_EQ(App->Keys().size(), 1u);
    EXPECT_EQ(App->Keys()[0].Event.Key.KeyCode, 0x0061) << "neither the x nor the Enter reached the program";
    // A click beside the box: "Yes" stops, and the caption goes with the playback.
    R.Driver.MouseDown(0, 2);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Прервать воспроизведение ?"));
    EXPECT_TRUE(R.Press("~Y~es"));
    EXPECT_FALSE(App->Recorder.Playing);
    EXPECT_EQ(App->Recorder.PlayFile, nullptr);
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_FALSE(Shows(u8"Шаг второй"));
    Idle(50);
    EXPECT_EQ(App->Keys().size(), 1u) << "0062 never came";
    ASSERT_EQ(App->Recorder.PlaybackInterruptions->Count(), 2);
    // Where each came: after the first caption's line, after the third.
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->At(0).Line, 1);
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->At(1).Line, 3);
}

TEST_F(Events, TheButtonOfACaptionGoesOnLikeEnter) {
    App->Recorder.PlaybackDelay = 4;
    Play(File("cap.evt", "caption Hi\nkey 0061\n"));
    TCaptionBox* box = nullptr;
    IdleUntil([&] { return (box = dynamic_cast<TCaptionBox*>(TView::TheTopView)) != nullptr; });
    TPoint at;
    R.Do([&] { at = box->Ok->MakeGlobal(TPoint{2, 0}); });
    R.Driver.Click(at.X, at.Y);
    R.Settle();
    EXPECT_FALSE(Shows(u8"Прервать"));
    IdleTillEnd();
    ASSERT_EQ(App->Keys().size(), 1u);
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->Count(), 0);
}

TEST_F(Events, ACaptionStandsAboveAnOpenMenuAndBesideIt) {
    App->Recorder.PlaybackDelay = 3;
    // F10 and Enter open the first menu; the caption speaks of it while it is open.
    Play(File("menu.evt", "key 4400\nkey 1C0D\ncaption \\cМеню Файл\nkey 011B\nkey 011B\n"));
    TCaptionBox* box = nullptr;
    IdleUntil([&] { return (box = dynamic_cast<TCaptionBox*>(TView::TheTopView)) != nullptr; });
    EXPECT_TRUE(Shows(u8"Меню Файл"));
    EXPECT_TRUE(Shows(u8"Новый диалог")) << R.Driver.Text();
    TRect menu, caption;
    R.Do([&] {
        caption = box->GetBounds();
        for (int i = 0; i < App->Count(); ++i)
            if (auto* m = dynamic_cast<TMenuBox*>(App->At(i))) menu = m->GetBounds();
    });
    ASSERT_FALSE(menu.Empty());
    TRect both = menu;
    both.Intersect(caption);
    EXPECT_TRUE(both.Empty()) << "the caption hides the menu it speaks of";
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Новый диалог")) << "the menu is still open after the caption";
    IdleTillEnd();
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST(CaptionPlace, TheBoxGoesWhereItCoversLeast) {
    const TRect area(0, 1, 80, 24);
    // Nothing to cover: the middle.
    EXPECT_EQ(LeastCovering({40, 7}, area, {}), (TPoint{20, 9}));
    // A window on the left: the box stands right of it.
    EXPECT_EQ(LeastCovering({40, 7}, area, {{TRect(0, 1, 40, 24), 2}}), (TPoint{40, 9}));
    // A heavier rectangle is left alone before a lighter one.
    TPoint p = LeastCovering({40, 7}, area, {{TRect(0, 1, 40, 24), 8}, {TRect(40, 1, 80, 12), 2}});
    EXPECT_EQ(p.X, 40);
    EXPECT_GE(p.Y, 12);
    // A window over all of it: the box hides its lower right part, not its top.
    EXPECT_EQ(LeastCovering({40, 7}, area, {{area, 4}}), (TPoint{40, 17}));
    // A box as large as the area takes all of it.
    EXPECT_EQ(LeastCovering({80, 23}, area, {{TRect(0, 1, 40, 24), 2}}), (TPoint{0, 1}));
    // The box grows with its text, and stays within the room.
    EXPECT_EQ(CaptionSize("\x03" + std::string(60, 'x') + "\rtwo", {80, 23}), (TPoint{64, 6}));
    EXPECT_EQ(CaptionSize(std::string(200, 'x'), {80, 23}).X, 80);
}

TEST_F(Events, ARecordingThatCannotBeWrittenAtTheEndSaysSoBeforeTheProgramEnds) {
    // The disk takes no more than a few bytes.
    TFileSizeLimit limit(16);
    std::string path = (Dir / "full.evt").string();
    R.Do([&] { EXPECT_TRUE(App->Recorder.StartRecording(path)); });
    ASSERT_TRUE(App->Recorder.Recording);
    R.Driver.Keys("abc");
    R.Settle();
    // Leaving the program ends the recording while the program can still say so.
    R.Driver.Key(kbAltX);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Ошибка записи файла :"));
    EXPECT_TRUE(R.Driver.Contains("full.evt"));
    EXPECT_FALSE(R.Ended());
    EXPECT_FALSE(App->Recorder.Recording);
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(R.Ended());
}

TEST_F(Events, EnterPassesThroughAndOtherInputInterrupts) {
    App->Recorder.PlaybackDelay = 200;
    Play(File("i.evt", "key 0061\nkey 0062\nkey 0063\nkey 0064\n"));
    Idle(3);
    R.Driver.Key(kbEnter);
    R.Settle();
    ASSERT_EQ(App->Keys().size(), 1u);
    EXPECT_EQ(App->Keys()[0].Event.Key.KeyCode, kbEnter);
    EXPECT_TRUE(App->Recorder.Playing);
    EXPECT_FALSE(Shows(u8"Прервать"));

    // A key: the question comes, the key itself is gone; "No" goes on.
    R.Driver.Key(0x0078);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Прервать воспроизведение ?"));
    EXPECT_TRUE(R.Press("~N~o"));
    EXPECT_TRUE(App->Recorder.Playing);
    IdleUntil([&] { return App->Keys().size() == 2; });
    auto keys = App->Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].Event.Key.KeyCode, 0x0061) << "the x never arrived";

    // A click: "Yes" ends the playback.
    R.Driver.MouseDown(40, 12);
    R.Settle();
    EXPECT_TRUE(Shows(u8"Прервать воспроизведение ?"));
    EXPECT_TRUE(R.Press("~Y~es"));
    EXPECT_FALSE(App->Recorder.Playing);
    EXPECT_EQ(App->Recorder.PlayFile, nullptr);
    Idle(50);
    EXPECT_EQ(App->Keys().size(), 2u);
    ASSERT_EQ(App->Recorder.PlaybackInterruptions->Count(), 2);
    // Lines read when each came.
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->At(0).Line, 0);
    EXPECT_EQ(App->Recorder.PlaybackInterruptions->At(1).Line, 1);
}

TEST_F(Events, ADamagedFileEndsThePlaybackWithAMessage) {
    App->Recorder.PlaybackDelay = 2;
    Play(File("bad.evt", "key 0061\ndown 1 2 99\nkey 0062\n"));
    IdleTillEnd();
    EXPECT_EQ(App->Recorder.PlayFile, nullptr);
    EXPECT_TRUE(Shows(u8"Испорченный файл событий :"));
    EXPECT_TRUE(Shows(u8"строка 2"));
    R.Driver.Key(kbEnter);
    R.Settle();
    Idle(10);
    ASSERT_EQ(App->Keys().size(), 1u) << "the message took Enter; 0062 never came";
    EXPECT_EQ(App->Keys()[0].Event.Key.KeyCode, 0x0061);
}

TEST_F(Events, AFileThatDoesNotOpenGivesTheThreeLineMessage) {
    std::string path = (Dir / "gone.evt").string();
    R.Driver.Call([&] { EXPECT_FALSE(App->Recorder.StartPlayback(path)); });
    R.Settle();
    EXPECT_FALSE(App->Recorder.Playing);
    EXPECT_TRUE(Shows(u8"Файла :"));
    EXPECT_TRUE(Shows(u8"нет"));
    EXPECT_TRUE(Shows(u8"gone.evt"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(Shows(u8"Файла :"));
}

TEST_F(Events, PlayingStopsARecordingAndARecordingDuringPlaybackTakesOnlyTheUser) {
    std::string first = (Dir / "first.evt").string();
    R.Do([&] { App->Recorder.StartRecording(first); });
    R.Driver.Keys("q");
    R.Settle();
    App->Recorder.PlaybackDelay = 30;
    std::string played = File("play.evt", "key 0061\nkey 0062\nkey 0063\n");
    Play(played);
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_EQ(Read(first), "# kv0 events\nkey 1071\n") << "closed whole before the playback";

    std::string second = (Dir / "second.evt").string();
    R.Do([&] { App->Recorder.StartRecording(second); });
    EXPECT_TRUE(App->Recorder.Recording && App->Recorder.Playing);
    R.Driver.Key(kbEnter);
    R.Settle();
    IdleTillEnd();
    EXPECT_TRUE(App->Recorder.Recording);
    EXPECT_TRUE(App->Indicator->On);
    EXPECT_EQ(App->Indicator->Text, "S");
    R.Do([&] { App->Recorder.StopRecording(); });
    EXPECT_EQ(Read(second), "# kv0 events\nkey 1C0D\n");
    EXPECT_EQ(App->Keys().size(), 5u);
}

TEST_F(Events, TheMenuCommandsTakeTheirFileInADialogAndGiveItTheExtensionEvt) {
    R.Driver.Call([&] { App->Recorder.SaveEventsCommand(); });
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("SaveEvents"));
    R.Driver.Keys((Dir / "demo.txt").string());
    R.Driver.Key(kbEnter);
    R.Settle();
    ASSERT_TRUE(App->Recorder.Recording);
    ASSERT_NE(App->Recorder.RecordFile, nullptr);
    EXPECT_EQ(App->Recorder.RecordFile->Name, (Dir / "demo.evt").string());
    R.Driver.Keys("z");
    R.Settle();
    // The same command again stops and closes the file.
    R.Do([&] { App->Recorder.SaveEventsCommand(); });
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_EQ(Read((Dir / "demo.evt").string()), "# kv0 events\nkey 2C7A\n");
    EXPECT_FALSE(fs::exists(Dir / "demo.txt"));

    // Cancelled, nothing starts.
    R.Driver.Call([&] { App->Recorder.SaveEventsCommand(); });
    R.Settle();
    R.Driver.Key(kbEsc);
    R.Settle();
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_FALSE(R.Driver.Contains("SaveEvents"));

    // Played under a name without the extension.
    App->Recorder.PlaybackDelay = 2;
    App->Seen.clear();
    R.Driver.Call([&] { App->Recorder.PlayEventsCommand(false); });
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("PlayEvents"));
    R.Driver.Keys((Dir / "demo").string());
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_FALSE(R.Driver.Contains("PlayEvents"));
    IdleTillEnd();
    auto keys = App->Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().Event.Key.KeyCode, 0x2C7A);
}

TEST_F(Events, AMissingTutorialNamesItsFullPath) {
    std::string dir = Dir.string();
    std::string expected = dir + "/Tut/Tutor.evt";
    EXPECT_EQ(TutorialFileNameIn(dir), expected);
    R.Driver.Call([&] { App->Recorder.StartPlayback(TutorialFileNameIn(dir)); });
    R.Settle();
    EXPECT_FALSE(App->Recorder.Playing);
    EXPECT_TRUE(Shows(u8"Файла :"));
    EXPECT_TRUE(R.Driver.Contains(expected)) << R.Driver.Text();
    EXPECT_TRUE(Shows(u8"нет"));
    R.Driver.Key(kbEnter);
    R.Settle();
    // Found in whatever case it was written.
    fs::create_directories(Dir / "tut");
    File("tut/TUTOR.EVT", "key 0061\n");
    EXPECT_EQ(TutorialFileNameIn(dir), (Dir / "tut" / "TUTOR.EVT").string());
}

}  // namespace

// A named pipe or a device (/dev/zero) as an event file never holds the program: it is
// refused with its own message, and a recording into one does not start.
TEST_F(Events, APipeOrADeviceIsRefusedAndNothingWaits) {
    std::string pipe = (Dir / "pipe.evt").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& name : {pipe, std::string("/dev/zero")}) {
        R.Driver.Call([&] { EXPECT_FALSE(App->Recorder.StartPlayback(name)); });
        R.Settle();
        EXPECT_FALSE(App->Recorder.Playing);
        EXPECT_TRUE(Shows(u8"не обычный файл")) << R.Driver.Text();
        R.Driver.Key(kbEnter);
        R.Settle();
    }
    R.Driver.Call([&] { App->Recorder.StartRecording(pipe); });
    R.Settle();
    EXPECT_FALSE(App->Recorder.Recording);
    EXPECT_TRUE(Shows(u8"Не удалось создать файл :"));
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(fs::is_fifo(pipe));
}
