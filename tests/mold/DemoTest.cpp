#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "mold/shell/Demo.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Endian.h"

namespace {

// A program with the recorder's hooks where the designer has them, and a clock that
// ticks once a virtual second like the time view.
class TDemoApp : public TProgram {
public:
    explicit TDemoApp(TDriver& d) : TProgram(d) {
        InitScreen();
        DemoAfterAppInit();
    }
    void GetEvent(TEvent& e) override {
        TProgram::GetEvent(e);
        DemoGetEvent(e, Size);
    }
    void Idle() override {
        TProgram::Idle();
        DemoIdle();
        int64_t second = Driver.NowUs() / 1'000'000;
        if (second != LastSecond) {
            LastSecond = second;
            Message(this, evBroadcast, cmClockTick, nullptr);
        }
    }
    void HandleEvent(TEvent& e) override {
        if (DemoHandleEvent(e)) return;
        if (e.What == evKeyDown) {
            if (e.Key.KeyCode == kbAltX) {
                EndModal(cmQuit);
            } else {
                Typed += char(e.Key.CharCode());
                TypedAt.push_back(IdleCount);
            }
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
    int64_t LastSecond = -1;
    std::string Typed;
    std::vector<uint64_t> TypedAt;
    std::vector<void*> Commands;
};

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("demo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "molddemo.dat").string();
    }
    void TearDown() override {
        DemoClose();
        std::filesystem::remove_all(dir);
    }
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
    DemoStart(true, path);
    THeadlessRunner r(80, 25);
    r.StartApp<TDemoApp>();
    r.Driver.Wait(10);            // 4 or 5 idle passes
    r.Driver.Key(0x1E61);         // 'a'
    r.Driver.MouseMove(5, 5, 0);  // no button: not recorded
    r.Driver.MouseDown(7, 3);
    r.Driver.MouseMove(8, 3);
    r.Driver.MouseUp(8, 3);
    r.Driver.Push(TEvent::Command(evCommand, 4));    // cmClose: recorded
    r.Driver.Push(TEvent::Command(evCommand, 25));   // cmTile: not in the list
    r.Driver.Key(kbAltX);
    r.Settle();
    ASSERT_TRUE(r.Ended());
    r.Shutdown();
    DemoClose();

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
    // The status line turned Alt+X into cmQuit, which is recorded as a command.
    add(Record(0, 0, {0x00, 0x01, 0x01, 0x00}));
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

    DemoStart(false, path);
    THeadlessRunner r(80, 25);
    auto* app = r.StartApp<TDemoApp>();
    r.Driver.Wait(6000);
    r.Settle();
    EXPECT_EQ(app->Typed, "aB");
    // Calibration took the virtual 450 passes a second: the rate is 1.
    EXPECT_NEAR(Demo.DemoRate, 1.0, 0.01);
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
        DemoStart(false, path);
        THeadlessRunner r(80, 25);
        auto* app = r.StartApp<TDemoApp>();
        r.Driver.Wait(4000);
        r.Settle();
        EXPECT_EQ(app->Typed, "") << i;
        // The user's own keys still work.
        r.Driver.Key(0x2D78);
        r.Settle();
        EXPECT_EQ(app->Typed, "x") << i;
        r.Shutdown();
        DemoClose();
    }
}

TEST_F(DemoTest, MissingFileMeansANormalRun) {
    DemoStart(false, (dir / "none.dat").string());
    THeadlessRunner r(80, 25);
    auto* app = r.StartApp<TDemoApp>();
    r.Driver.Wait(4000);
    r.Driver.Keys("ok");
    r.Settle();
    EXPECT_EQ(app->Typed, "ok");
    EXPECT_TRUE(Demo.PlaybackEnded);
}
