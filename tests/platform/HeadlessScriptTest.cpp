#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/HeadlessMain.h"
#include "platform/core/KeyNames.h"

TEST(KeyNames, NamesAndCodes) {
    struct Case { const char* name; TKeyCode code; } cases[] = {
        {"F10", kbF10}, {"Alt+X", kbAltX}, {"alt+x", kbAltX}, {"Ctrl+F5", kbCtrlF5},
        {"Shift+F6", kbShiftF6}, {"Shift+Tab", kbShiftTab}, {"Enter", kbEnter}, {"Esc", kbEsc},
        {"Alt+1", kbAlt1}, {"Alt+0", kbAlt0}, {"Ctrl+A", kbCtrlA}, {"Ctrl+Ins", kbCtrlIns},
        {"Shift+Del", kbShiftDel}, {"0x2D00", kbAltX}, {"a", 0x1E61}, {"Ctrl+PrtSc", kbCtrlPrtSc},
    };
    for (auto& c : cases) EXPECT_EQ(KeyByName(c.name), c.code) << c.name;
    for (const char* bad : {"Hyper+X", "F13", "0xZZ", "0x12345", "", "Ctrl+Esc"})
        EXPECT_EQ(KeyByName(bad), 0) << bad;
    EXPECT_EQ(KeyName(kbAltX), "Alt+X");
    EXPECT_EQ(KeyName(kbCtrlF5), "Ctrl+F5");
}

TEST(HeadlessScript, RejectsBadLinesWithTheirNumber) {
    struct Case { const char* script; const char* error; } cases[] = {
        {"keys ok\nfrobnicate\n", "line 2: unknown command \"frobnicate\""},
        {"key Hyper+Q\n", "line 1: unknown key \"Hyper+Q\""},
        {"click 3\n", "line 1: expected X Y"},
        {"# note\nwait -5\n", "line 2: expected milliseconds"},
        {"wheel 1 1 sideways\n", "line 1: wheel needs up or down"},
    };
    for (auto& c : cases) {
        THeadlessDriver d;
        std::istringstream in(c.script);
        std::string err;
        EXPECT_FALSE(LoadEventScript(in, d, err)) << c.script;
        EXPECT_EQ(err, c.error);
    }
}

TEST(HeadlessScript, QueuesEventsInOrder) {
    THeadlessDriver d(20, 5);
    std::istringstream in("keys ab\nkey Alt+X\nclick 3 4 right\nwait 10\n");
    std::string err;
    ASSERT_TRUE(LoadEventScript(in, d, err)) << err;
    TEvent e;
    ASSERT_TRUE(d.WaitEvent(e, 0));
    EXPECT_EQ(e.Key.KeyCode, 0x1E61);
    ASSERT_TRUE(d.WaitEvent(e, 0));
    ASSERT_TRUE(d.WaitEvent(e, 0));
    EXPECT_EQ(e.Key.KeyCode, kbAltX);
    ASSERT_TRUE(d.WaitEvent(e, 0));
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(e.Mouse.Buttons, mbRightButton);
    EXPECT_EQ(e.Mouse.Where, TPoint(3, 4));
    ASSERT_TRUE(d.WaitEvent(e, 0));
    EXPECT_EQ(e.What, evMouseUp);
    // The pause passes only while the program idles.
    int64_t t = d.NowUs();
    EXPECT_FALSE(d.WaitEvent(e, 0));
    EXPECT_FALSE(d.WaitEvent(e, 4000));
    EXPECT_EQ(d.NowUs() - t, 4000);
}

TEST(HeadlessScript, OptionsLeaveTheRestForTheProgram) {
    char a0[] = "prog", a1[] = "--headless", a2[] = "100x30", a3[] = "write", a4[] = "--script", a5[] = "s.txt";
    char* argv[] = {a0, a1, a2, a3, a4, a5, nullptr};
    int argc = 6;
    THeadlessOptions o;
    std::string err;
    ASSERT_TRUE(TakeHeadlessOptions(argc, argv, o, err));
    EXPECT_TRUE(o.Enabled);
    EXPECT_EQ(o.Width, 100);
    EXPECT_EQ(o.Height, 30);
    EXPECT_EQ(o.Script, "s.txt");
    ASSERT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "write");
    char b1[] = "--headless", b2[] = "80by25";
    char* bad[] = {a0, b1, b2, nullptr};
    argc = 3;
    EXPECT_FALSE(TakeHeadlessOptions(argc, bad, o, err));
}
