#include <gtest/gtest.h>

#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"

namespace {

// A view that counts what reaches it and shows a letter.
class TProbe : public TView {
public:
    explicit TProbe(const TRect& r, char c = 'P') : TView(r), Ch(c) {
        Options |= ofSelectable;
        EventMask |= evBroadcast;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, uint8_t(Ch), 0x1E, Size.X);
        WriteLine(0, 0, Size.X, Size.Y, b);
    }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evKeyDown) {
            Keys += char(e.Key.CharCode());
            ClearEvent(e);
        }
    }
    char Ch;
    std::string Keys;
};

class TQuitApp : public TProgram {
public:
    explicit TQuitApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown && e.Key.KeyCode == kbAltX) {
            EndModal(cmQuit);
            ClearEvent(e);
            return;
        }
        TProgram::HandleEvent(e);
    }
};

}  // namespace

TEST(Program, PaintsDesktopPatternAndViewsOverIt) {
    THeadlessRunner r(40, 10);
    r.StartApp<TQuitApp>();
    ASSERT_NE(DeskTop, nullptr);
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "░";
    for (int y = 1; y < 9; ++y) EXPECT_EQ(r.Driver.Line(y), pattern) << y;
    EXPECT_EQ(r.Driver.Cell(0, 1).Attr, 0x71);
}

TEST(Program, RoutesKeysToTheFocusedViewAndQuits) {
    THeadlessRunner r(40, 10);
    TProbe* a = nullptr;
    TProbe* b = nullptr;
    r.Start([&](TDriver& d) {
        auto app = std::make_unique<TQuitApp>(d);
        a = &DeskTop->Insert(std::make_unique<TProbe>(TRect(1, 1, 5, 3), 'A'));
        b = &DeskTop->Insert(std::make_unique<TProbe>(TRect(3, 2, 9, 4), 'B'));
        return app;
    });
    // The later view is drawn over the earlier one and holds the focus.
    EXPECT_EQ(r.Driver.Cell(3, 3).Ch, 'B');
    EXPECT_EQ(r.Driver.Cell(1, 2).Ch, 'A');
    r.Driver.Keys("hi");
    r.Settle();
    EXPECT_EQ(b->Keys, "hi");
    EXPECT_EQ(a->Keys, "");
    r.Driver.Key(kbAltX);
    r.Settle();
    EXPECT_TRUE(r.Ended());
    EXPECT_EQ(r.Result, cmQuit);
}

TEST(Program, IdlesAtTheVirtualPace) {
    THeadlessRunner r(40, 10);
    r.StartApp<TQuitApp>();
    uint64_t before = r.Program->IdleCount;
    int64_t t0 = r.Driver.NowUs();
    r.Driver.Wait(1000);
    r.Settle();
    uint64_t passes = r.Program->IdleCount - before;
    EXPECT_NEAR(double(passes), 450.0, 2.0);
    EXPECT_NEAR(double(r.Driver.NowUs() - t0), 1e6, 5000.0);
}

#include "platform/controls/InputLine.h"
#include "platform/dialogs/Dialog.h"

TEST(Program, TestsDriveControlsByTheirLabelsAndTitles) {
    THeadlessRunner r(80, 25);
    TInputLine* line = nullptr;
    uint16_t result = 0;
    r.StartApp<TQuitApp>();
    r.Driver.Call([&] {
        auto d = std::make_unique<TDialog>(TRect(10, 3, 50, 12), "Ask");
        d->Insert(std::make_unique<TInputLine>(TRect(12, 4, 30, 5), 20));
        line = &d->Insert(std::make_unique<TInputLine>(TRect(12, 2, 30, 3), 20));
        d->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~N~ame", line));
        d->Insert(std::make_unique<TButton>(TRect(5, 6, 15, 8), "O~K~", cmOK, bfDefault));
        result = DeskTop->ExecView(d.get());
    });
    r.Settle();
    ASSERT_TRUE(r.FocusLabelled("~N~ame"));
    r.Driver.Keys("Ada");
    r.Settle();
    EXPECT_EQ(line->Data, "Ada");
    EXPECT_FALSE(r.Press("Cancel"));
    ASSERT_TRUE(r.Press("O~K~"));
    EXPECT_EQ(result, cmOK);
}

namespace {

// A program that keeps what its input hook saw and, once, puts a key of its own in
// place of an empty event.
class TInputApp : public TProgram {
public:
    explicit TInputApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void InputEvent(TEvent& e) override {
        if (e.What == evKeyDown) Seen.push_back(e.Key.KeyCode);
        if (e.What == evNothing && Inject) {
            Inject = false;
            e = TEvent::KeyDown(kbAltX);
        }
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown && e.Key.KeyCode == kbF2) {
            PutEvent(TEvent::KeyDown(kbF3));   // a put-back key: no input
            ClearEvent(e);
            return;
        }
        TProgram::HandleEvent(e);
    }
    std::vector<TKeyCode> Seen;
    bool Inject = false;
};

}  // namespace

TEST(Program, InputHookSeesOnlyInputAndWhatItPutsInGoesThroughTheStatusLine) {
    THeadlessRunner r(40, 10);
    auto* app = r.StartApp<TInputApp>();
    r.Driver.Key(kbF2);
    r.Settle();
    EXPECT_EQ(app->Seen, std::vector<TKeyCode>{kbF2});
    // The injected Alt+X becomes the status line's cmQuit.
    r.Do([&] { app->Inject = true; });
    r.Driver.Wait(20);
    r.Settle();
    EXPECT_TRUE(r.Ended());
}
