#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/TermInput.h"

namespace {

struct K {
    TKeyCode Code;
    uint8_t Shift;
    bool operator==(const K&) const = default;
};
std::ostream& operator<<(std::ostream& os, const K& k) {
    return os << std::hex << "{0x" << k.Code << ", 0x" << int(k.Shift) << "}";
}

constexpr uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;
constexpr int64_t kSecond = 1'000'000;

std::vector<TEvent> Drain(TTermInput& in) {
    std::vector<TEvent> out;
    TEvent ev;
    while (in.TakeEvent(ev)) out.push_back(ev);
    return out;
}

// Feeds the bytes one at a time, a microsecond apart, then lets every wait run out.
std::vector<TEvent> ByteByByte(std::string_view bytes) {
    TTermInput in;
    int64_t t = 0;
    for (char c : bytes) in.Feed(std::string_view(&c, 1), ++t);
    in.Timeout(t + kSecond);
    EXPECT_EQ(in.Deadline(), -1);
    return Drain(in);
}

std::vector<TEvent> AllAtOnce(std::string_view bytes) {
    TTermInput in;
    in.Feed(bytes, 0);
    in.Timeout(kSecond);
    return Drain(in);
}

std::vector<K> KeysOf(const std::vector<TEvent>& evs) {
    std::vector<K> keys;
    for (const TEvent& e : evs) {
        EXPECT_EQ(e.What, evKeyDown);
        keys.push_back({e.Key.KeyCode, e.Key.Shift});
    }
    return keys;
}

// The keys the bytes give, checked to be the same however the bytes are split.
std::vector<K> Keys(std::string_view bytes) {
    std::vector<K> one = KeysOf(ByteByByte(bytes));
    EXPECT_EQ(one, KeysOf(AllAtOnce(bytes))) << "split differently";
    return one;
}

struct Case {
    std::string Bytes;
    std::vector<K> Want;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Keys(c.Bytes), c.Want) << "bytes: " << testing::PrintToString(c.Bytes);
}

}  // namespace

TEST(TermInput, TextAndControlBytes) {
    Check({
        {"aZ1 ~", {{0x1E61, 0}, {0x2C5A, 0}, {0x0231, 0}, {kbSpace, 0}, {0x297E, 0}}},
        {"\r\t", {{kbEnter, 0}, {kbTab, 0}}},
        {"\x7f\x08", {{kbBack, 0}, {kbBack, 0}}},
        {"\x01\x18\x1a\x0a", {{kbCtrlA, C}, {kbCtrlX, C}, {kbCtrlZ, C}, {kbCtrlJ, C}}},
        {std::string("\x1c\x1d\x1f\x00", 4), {{0x2B1C, C}, {0x1B1D, C}, {0x0C1F, C}, {0x0300, C}}},
        // UTF-8 to code page 866: Cyrillic, box drawing, no-break space.
        {"\xd0\x96\xd1\x8f\xe2\x95\x94\xc2\xa0", {{0x0086, 0}, {0x00EF, 0}, {0x00C9, 0}, {0x00FF, 0}}},
        // No byte for it, a graphics glyph below 0x20, broken UTF-8: nothing.
        {"\xe6\x97\xa5\xe2\x98\xba\xff\x80\xc3x", {{0x2D78, 0}}},
        // Overlong forms, surrogates and what lies past U+10FFFF are broken too; the byte
        // that breaks a sequence is read on its own.
        {"\xe0\x90\x96\xc1\x96\xf0\x80\x90\x96\xed\xa0\x80\xf4\x90\x80\x80x", {{0x2D78, 0}}},
        {"\xe0" "A" "\xed\xa0" "b\xe2\x84\x96", {{0x1E41, 0}, {0x3062, 0}, {0x00FC, 0}}},
    });
}

TEST(TermInput, CursorAndEditingKeys) {
    Check({
        // Normal and application cursor keys, and Home/End in each of their forms.
        {"\x1b[A\x1b[B\x1bOC\x1bOD", {{kbUp, 0}, {kbDown, 0}, {kbRight, 0}, {kbLeft, 0}}},
        {"\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {{kbHome, 0}, {kbEnd, 0}, {kbHome, 0}, {kbEnd, 0}, {kbHome, 0}, {kbEnd, 0}}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{kbIns, 0}, {kbDel, 0}, {kbPgUp, 0}, {kbPgDn, 0}}},
        // xterm's modifier parameter: Shift 2, Alt 3, Ctrl 5, Ctrl+Shift 6, Meta 9.
        {"\x1b[1;2A\x1b[1;5D\x1b[1;3B\x1b[1;6C\x1b[1;9H",
         {{kbUp, S}, {kbCtrlLeft, C}, {kbAltDown, A}, {kbCtrlRight, C | S}, {kbAltHome, A}}},
        {"\x1b[5;5~\x1b[6;3~\x1b[1;5F", {{kbCtrlPgUp, C}, {kbAltPgDn, A}, {kbCtrlEnd, C}}},
        // The library's own codes for Ins and Del with Ctrl and Shift.
        {"\x1b[2;5~\x1b[2;2~\x1b[3;5~\x1b[3;2~\x1b[3;3~",
         {{kbCtrlIns, C}, {kbShiftIns, S}, {kbCtrlDel, C}, {kbShiftDel, S}, {kbAltDel, A}}},
        // rxvt: $ Shift, ^ Ctrl, @ both; lower-case arrows.
        {"\x1b[2$\x1b[3^\x1b[5@\x1b[a\x1bOd",
         {{kbShiftIns, S}, {kbCtrlDel, C}, {kbCtrlPgUp, C | S}, {kbUp, S}, {kbCtrlLeft, C}}},
        {"\x1b[Z\x1b[1;5Z", {{kbShiftTab, S}, {kbCtrlTab, C | S}}},
        // xterm's modifyOtherKeys and kitty's CSI u.
        {"\x1b[27;5;13~\x1b[13;3u\x1b[127;5u\x1b[97;5u\x1b[120;3u\x1b[9;2u",
         {{kbCtrlEnter, C}, {kbAltEnter, A}, {kbCtrlBack, C}, {kbCtrlA, C}, {kbAltX, A},
          {kbShiftTab, S}}},
        {"\x1bOM\x1bOp\x1bOk", {{kbEnter, 0}, {0x0B30, 0}, {0x0D2B, 0}}},
    });
}

TEST(TermInput, FunctionKeys) {
    Check({
        {"\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
         {{kbF1, 0}, {kbF4, 0}, {kbF5, 0}, {kbF6, 0}, {kbF10, 0}, {kbF11, 0}, {kbF12, 0}}},
        {"\x1b[1;2P\x1b[1;5Q\x1b[1;3R\x1b[15;2~\x1b[24;5~\x1b[23;3~",
         {{kbShiftF1, S}, {kbCtrlF2, C}, {kbAltF3, A}, {kbShiftF5, S}, {kbCtrlF12, C},
          {kbAltF11, A}}},
        // kitty without a parameter, konsole's SS3 with one, the Linux console, rxvt.
        {"\x1b[P\x1b[S\x1bO2P\x1bO5S", {{kbF1, 0}, {kbF4, 0}, {kbShiftF1, S}, {kbCtrlF4, C}}},
        {"\x1b[[A\x1b[[E", {{kbF1, 0}, {kbF5, 0}}},
        {"\x1b[11~\x1b[12^\x1b[25~\x1b[34~", {{kbF1, 0}, {kbCtrlF2, C}, {kbShiftF3, S}, {kbShiftF10, S}}},
    });
}

TEST(TermInput, AltAsEscPrefix) {
    Check({
        {"\x1bx\x1bX\x1b" "1\x1b" "0\x1b-\x1b=", {{kbAltX, A}, {kbAltX, A}, {kbAlt1, A}, {kbAlt0, A},
                                                  {kbAltMinus, A}, {kbAltEqual, A}}},
        {"\x1b \x1b\x7f\x1b\r\x1b\t\x1b\x01", {{kbAltSpace, A}, {kbAltBack, A}, {kbAltEnter, A},
                                               {kbAltTab, A}, {kbAltA, A | C}}},
        // Alt with a whole sequence, and Alt+Esc.
        {"\x1b\x1b[A\x1b\x1bOB\x1b\x1b[1;5C", {{kbAltUp, A}, {kbAltDown, A}, {kbCtrlRight, C | A}}},
        // Esc twice, or held down, is that many Esc presses; Esc then Alt+x.
        {"\x1b\x1b", {{kbEsc, 0}, {kbEsc, 0}}},
        {"\x1b\x1b\x1b\x1bx", {{kbEsc, 0}, {kbEsc, 0}, {kbEsc, 0}, {kbAltX, A}}},
        // kitty's Esc, plain and with Alt.
        {"\x1b[27u\x1b[27;3u", {{kbEsc, 0}, {0x0100, A}}},
        // Typed alone, these wait and then stand for Esc, Alt+O and Alt+[.
        {"\x1b", {{kbEsc, 0}}},
        {"\x1bO", {{kbAltO, A}}},
        {"\x1b[", {{0x1A00, A}}},
        // Esc O with something that ends no sequence: Alt+O, and that something.
        {"\x1bOz", {{kbAltO, A}, {0x2C7A, 0}}},
        {"\x1b\x1bOz", {{kbEsc, 0}, {kbAltO, A}, {0x2C7A, 0}}},
        // A sequence cut off by silence is what was typed: Alt+[ or Alt+O and the rest.
        {"\x1b[11", {{0x1A00, A}, {0x0231, 0}, {0x0231, 0}}},
        {"\x1b[[", {{0x1A00, A}, {0x1A5B, 0}}},
        {"\x1b\x1b[1", {{kbEsc, 0}, {0x1A00, A}, {0x0231, 0}}},
        {"\x1bO5", {{kbAltO, A}, {0x0635, 0}}},
        {"\x1b[M a", {{0x1A00, A}, {0x324D, 0}, {kbSpace, 0}, {0x1E61, 0}}},
        // Alt with a Russian letter is Alt with the key it is on (Alt+В, Alt+ф, Alt+Х are
        // Alt+D, Alt+A, Alt+[), by Esc and by kitty's CSI u; a Ukrainian letter keeps its
        // character.
        {"\x1b\xd0\x92\x1b\xd1\x84\x1b\xd0\xa5\x1b\xd0\x96", {{kbAltD, A}, {kbAltA, A}, {0x1A00, A}, {0x2700, A}}},
        {"\x1b[1092;3u\x1b\xd1\x94", {{kbAltA, A}, {0x00F3, A}}},
    });
}

TEST(TermInput, BrokenAndUnknownSequencesLeaveNoKeys) {
    Check({
        {"\x1b[I\x1b[O", {}},                      // focus in and out
        {"\x1b[?1;2c\x1b[?62;22c", {}},            // answers to queries
        {"\x1b[99~\x1b[1;5E\x1b[<0;1M", {}},       // unknown key, keypad 5, short mouse report
        {"\x1b[1;\x1b[B", {{kbDown, 0}}},          // cut short by a new sequence
        {"\x1b[12 q", {}},                         // with an intermediate byte
        {"\x1b[" + std::string(200, '1') + "Az", {{0x2C7A, 0}}},   // overlong
    });
}

TEST(TermInput, AnswersStringsAndKeyReleasesLeaveNoKeys) {
    Check({
        // A cursor position report is no F3; with 1 first and a modifier it is.
        {"\x1b[12;42R\x1b[1;42R\x1b[1;2R", {{kbShiftF3, S}}},
        // DECRPM, with and without the private marker; rxvt's Shift+Ins still counts.
        {"\x1b[4;1$y\x1b[?2026;2$y\x1b[2$", {{kbShiftIns, S}}},
        // DCS, OSC and APC answers, ended by ST or BEL.
        {"\x1bP>|xterm(380)\x1b\\\x1bP1$r0m\x1b\\\x1b]11;rgb:0000/0000/0000\x07"
         "\x1b]10;rgb:ffff/ffff/ffff\x1b\\\x1b_Gi=31;OK\x1b\\x",
         {{0x2D78, 0}}},
        {"\x1b]" + std::string(5000, 'x') + "\x07z", {{0x2C7A, 0}}},
        // kitty's releases; a repeat is a press; a shifted key in the sub-parameter.
        {"\x1b[97;1:3u\x1b[1;1:3D\x1b[3;5:3~\x1b[13;1:3u\x1b[97;1:2u\x1b[1;5:1D\x1b[97:65;2u",
         {{0x1E61, 0}, {kbCtrlLeft, C}, {0x1E41, S}}},
        // mintty's Ctrl+digits (CSI 1;5u, CSI 1;7u): no control letter, no Alt hot key.
        {"\x1b[1;5u\x1b[1;7u\x1b[31;5u\x1b[27;5;1~", {}},
        // Alt+P, Alt+] and Alt+_ typed: no terminator follows, so they are keys.
        {"\x1bP\x1b]a\r\x1b_\x1b[A", {{0x1900, A}, {0x1B00, A}, {0x1E61, 0}, {kbEnter, 0},
                                          {kbAltMinus, A}, {kbUp, 0}}},
    });
}

TEST(TermInput, EscWaitsFiftyMillisecondsAndStartedSequencesLonger) {
    TTermInput in;
    in.Feed("\x1b", 1000);
    EXPECT_EQ(in.Deadline(), 1000 + TTermInput::EscTimeoutUs);
    in.Timeout(1000 + TTermInput::EscTimeoutUs - 1);
    EXPECT_FALSE(in.HasEvent());
    in.Timeout(1000 + TTermInput::EscTimeoutUs);
    EXPECT_EQ(KeysOf(Drain(in)), (std::vector<K>{{kbEsc, 0}}));

    // Esc, then a key after the wait: two keys, not Alt+key; the wait is checked on arrival.
    in.Feed("\x1b", 0);
    in.Feed("[", 60'000);
    in.Timeout(60'000 + TTermInput::SeqTimeoutUs);
    EXPECT_EQ(KeysOf(Drain(in)), (std::vector<K>{{kbEsc, 0}, {0x1A5B, 0}}));

    // A started sequence outlasts the Esc wait and finishes.
    in.Feed("\x1b[1;", 0);
    EXPECT_EQ(in.Deadline(), TTermInput::SeqTimeoutUs);
    EXPECT_GT(TTermInput::SeqTimeoutUs, TTermInput::EscTimeoutUs);
    in.Timeout(TTermInput::EscTimeoutUs + 10'000);
    EXPECT_FALSE(in.HasEvent());
    in.Feed("5A", 70'000);
    EXPECT_EQ(KeysOf(Drain(in)), (std::vector<K>{{kbCtrlUp, C}}));
    EXPECT_EQ(in.Deadline(), -1);
}

namespace {
struct M {
    uint16_t What;
    int X, Y;
    uint8_t Buttons;
    uint8_t Shift = 0;
    int8_t Wheel = 0;
    bool operator==(const M&) const = default;
};
std::ostream& operator<<(std::ostream& os, const M& m) {
    return os << "{what " << m.What << " at " << m.X << "," << m.Y << " buttons " << int(m.Buttons)
              << " shift " << int(m.Shift) << " wheel " << int(m.Wheel) << "}";
}
std::vector<M> MouseOf(std::string_view bytes) {
    std::vector<TEvent> evs = ByteByByte(bytes);
    std::vector<M> out;
    for (const TEvent& e : evs)
        out.push_back({e.What, e.Mouse.Where.X, e.Mouse.Where.Y, e.Mouse.Buttons, e.Mouse.Shift,
                       e.Mouse.Wheel});
    std::vector<TEvent> whole = AllAtOnce(bytes);
    EXPECT_EQ(whole.size(), evs.size());
    return out;
}
}  // namespace

TEST(TermInput, SgrMouseReportsButtonsHeldAfterEachChange) {
    struct MCase { const char* Bytes; std::vector<M> Want; };
    const std::vector<MCase> cases = {
        // Press, drag (the same cell twice is one move), release; coordinates 0-based.
        {"\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m",
         {{evMouseDown, 9, 4, mbLeftButton}, {evMouseMove, 10, 4, mbLeftButton},
          {evMouseMove, 11, 5, mbLeftButton}, {evMouseUp, 11, 5, 0}}},
        // Two buttons: the right joins the left, the left goes first.
        {"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m\x1b[<2;1;1m",
         {{evMouseDown, 0, 0, mbLeftButton}, {evMouseDown, 0, 0, mbLeftButton | mbRightButton},
          {evMouseUp, 0, 0, mbRightButton}, {evMouseUp, 0, 0, 0}}},
        // Middle button with Shift+Ctrl, right with Alt.
        {"\x1b[<21;3;4M\x1b[<10;3;4M", {{evMouseDown, 2, 3, mbMiddleButton, S | C},
                                         {evMouseDown, 2, 3, mbMiddleButton | mbRightButton, A}}},
        // Wheel up and down; no release for it; sideways is dropped.
        {"\x1b[<64;5;6M\x1b[<65;5;6M\x1b[<65;5;6m\x1b[<66;5;6M",
         {{evMouseWheel, 4, 5, 0, 0, mwUp}, {evMouseWheel, 4, 5, 0, 0, mwDown}}},
        // Motion with no button (mode 1003), and a report with column 0 is dropped.
        {"\x1b[<35;7;8M\x1b[<0;0;8M", {{evMouseMove, 6, 7, 0}}},
        // The legacy report: three bytes of value + 32; release names no button.
        {"\x1b[M \x2a\x25\x1b[M#\x2a\x25", {{evMouseDown, 9, 4, mbLeftButton}, {evMouseUp, 9, 4, 0}}},
    };
    for (const MCase& c : cases)
        EXPECT_EQ(MouseOf(c.Bytes), c.Want) << testing::PrintToString(std::string(c.Bytes));
}

TEST(TermInput, BracketedPasteIsTextOnly) {
    // Line breaks join the lines with one blank (none at the ends), a tab is a blank,
    // other control bytes are dropped, so a pasted escape sequence types its printable
    // part only; keys work again after it.
    Check({
        {"\x1b[200~a\r\nb\n\t\xd0\x96\x1b[A\x03\x1b[201~\x1b[A",
         {{0x1E61, 0}, {kbSpace, 0}, {0x3062, 0}, {kbSpace, 0}, {kbSpace, 0}, {0x0086, 0},
          {0x1A5B, 0}, {0x1E41, 0}, {kbUp, 0}}},
        {"\x1b[200~\r\n\nx\r\n\r\n\ny\n\r\n\x1b[201~", {{0x2D78, 0}, {kbSpace, 0}, {0x1579, 0}}},
        {"\x1b[200~\r\x1b[201~\r", {{kbEnter, 0}}},
        // The end mark alone is nothing; a cut-off paste keeps what came.
        {"\x1b[201~\x1b[200~x\x1b[20", {{0x2D78, 0}, {0x1A5B, 0}, {0x0332, 0}, {0x0B30, 0}}},
    });
    // What came from the paste says so; what came after it does not.
    std::vector<TEvent> evs = AllAtOnce("\x1b[200~ab\x1b[201~c");
    ASSERT_EQ(evs.size(), 3u);
    EXPECT_TRUE(evs[0].Key.Pasted && evs[1].Key.Pasted);
    EXPECT_FALSE(evs[2].Key.Pasted);
    // A huge paste gives what an input line could ever take, and no more.
    evs = AllAtOnce("\x1b[200~" + std::string(100000, 'z') + "\x1b[201~q");
    ASSERT_EQ(evs.size(), TTermInput::MaxPasteChars + 1);
    EXPECT_EQ(evs.back().Key.KeyCode, 0x1071);
}
