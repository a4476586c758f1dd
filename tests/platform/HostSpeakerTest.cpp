#include <gtest/gtest.h>

#include <functional>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/host/HostDriver.h"
#include "platform/host/ShiftState.h"
#include "platform/host/Speaker.h"

namespace {

class HostSpeaker : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSpeakerLog();
        R.StartApp<TProgram>();
    }
    void TearDown() override { ClearSpeakerLog(); }
    // Runs f on the program's thread and waits for it.
    void OnProgram(std::function<void()> f) { R.Do(std::move(f)); }
    THeadlessRunner R{80, 25};
};

TEST_F(HostSpeaker, TonesAreLoggedAndLongOnesRingTheBell) {
    int bells = R.Driver.Bells();
    OnProgram([] {
        Tone(110, 70);     // the field beep
        Tone(440, 49);
        Tone(1000, 200);
        Tone(440, 50);
    });
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{110, 70}, {440, 49}, {1000, 200}, {440, 50}}));
    EXPECT_EQ(R.Driver.Bells() - bells, 3);
    ClearSpeakerLog();
    EXPECT_TRUE(SpeakerLog().empty());
}

TEST_F(HostSpeaker, SoundLastsForTheDelaysUntilNoSound) {
    int bells = R.Driver.Bells();
    OnProgram([] {
        Sound(440);
        Delay(20);
        Delay(20);
        Delay(30);
        NoSound();
        NoSound();          // nothing sounds: nothing more to log
        Delay(500);         // a pause in silence is no tone
        Sound(300);
        Delay(10);
        Sound(600);         // ends the 300 Hz tone
        Delay(60);
        Sound(0);           // silence ends it as well
        Sound(800);
        NoSound();          // sounded for no time at all
        Delay(-5);
    });
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 70}, {300, 10}, {600, 60}, {800, 0}}));
    EXPECT_EQ(R.Driver.Bells() - bells, 2);
}

TEST_F(HostSpeaker, HeadlessDelaysDoNotHoldTheProgramUp) {
    // Ten minutes of tones: were they slept, the test would not end.
    OnProgram([] {
        for (int i = 0; i < 600; ++i) Tone(440, 1000);
    });
    EXPECT_EQ(SpeakerLog().size(), 600u);
}

TEST(HostShiftState, LockBitsSurviveTerminalEventsModifiersFollowThem) {
    THeadlessRunner r(80, 25);
    r.StartApp<TProgram>();
    uint8_t seen = 0;
    // As the demonstration player writes it before an event.
    r.Do([] { SetShiftState(kbCapsState | kbInsState | kbLeftShift); });
    r.Driver.Key(kbF2, kbCtrlShift);
    r.Do([&] { seen = GetShiftState(); });
    EXPECT_EQ(seen, kbCapsState | kbInsState | kbCtrlShift);
    r.Do([] { SetShiftState(0); });
    r.Driver.Key(kbF2);
    r.Do([&] { seen = GetShiftState(); });
    EXPECT_EQ(seen, 0);
}

// A driver that writes down the pauses and bells the speaker asks of it.
class TPauseDriver : public THeadlessDriver {
public:
    void Sleep(int ms) override { Slept.push_back(ms); }
    void Bell() override { ++Rung; }
    std::vector<int> Slept;
    int Rung = 0;
};

TEST(HostSpeakerDriver, PausesAndBellsGoToTheDriverTheProgramHandsOver) {
    ClearSpeakerLog();
    TPauseDriver d;
    {
        TProgram app(d);
        EXPECT_EQ(HostDriver(), &d);
        Tone(440, 60);
        Delay(5000);   // at most MaxDelayMs at a time
        Tone(880, 10);
        EXPECT_EQ(d.Slept, (std::vector<int>{60, MaxDelayMs, 10}));
        EXPECT_EQ(d.Rung, 1);
    }
    // Without a program the speaker has no driver: it rings nothing.
    EXPECT_EQ(HostDriver(), nullptr);
    Tone(440, 1);
    EXPECT_EQ(d.Rung, 1);
    EXPECT_EQ(SpeakerLog().size(), 3u);
    ClearSpeakerLog();
}

}  // namespace
