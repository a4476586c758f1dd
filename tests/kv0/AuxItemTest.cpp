// The numeric input lines and the dialog that keeps the focus on an invalid one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kv0/shell/auxitem/AuxItem.h"
#include "kv0/shell/auxitem/NumText.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/core/Endian.h"
#include "platform/host/Speaker.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"

namespace {

// ---------------------------------------------------------------- records

std::vector<uint8_t> LongRec(int32_t v) {
    std::vector<uint8_t> r(4);
    PutLE32(r.data(), uint32_t(v));
    return r;
}
int32_t LongOf(TIntNumb& line) {
    uint8_t r[4];
    line.GetData(r);
    return int32_t(GetLE32(r));
}
using Bytes6 = std::array<uint8_t, 6>;
Bytes6 RealRec(double v) {
    Bytes6 b{};
    ToReal48(v, b.data());
    return b;
}
Bytes6 RealOf(TRealNumb& line) {
    Bytes6 b{};
    line.GetData(b.data());
    return b;
}
std::vector<uint8_t> StrRec(std::string_view s, size_t maxLen) {
    std::vector<uint8_t> r(maxLen + 1, 0);
    r[0] = uint8_t(s.size());
    std::memcpy(r.data() + 1, s.data(), s.size());
    return r;
}

// Hand-written 6-byte reals.
constexpr Bytes6 kR100{0x87, 0, 0, 0, 0, 0x48}, kRMinus1{0x81, 0, 0, 0, 0, 0x80},
    kR3p5{0x82, 0, 0, 0, 0, 0x60}, kRZero{0, 0, 0, 0, 0, 0};

// ---------------------------------------------------------------- TIntNumb

TEST(IntNumb, StartsWithItsOwnFieldsOnly) {
    TIntNumb line(TRect(0, 0, 11, 1), 10, 256, 0);
    EXPECT_EQ(line.MaxLen, 10);
    EXPECT_EQ(line.MaxValue, 256);
    EXPECT_EQ(line.MinValue, 0);
    EXPECT_EQ(line.ActivateFlags, 0);
    EXPECT_EQ(line.ActivateKey, 0);
    EXPECT_EQ(line.ActivateCommand, 0);
    EXPECT_EQ(line.PaletteKind, 0);
    EXPECT_EQ(line.HideWhenDisabled, 0);
    EXPECT_EQ(line.DataSize(), 4);
}

struct IntShowCase {
    int32_t Max, Min;
    int MaxLen;
    int32_t Value;
    const char* Text;
};
const IntShowCase kIntShows[] = {
    {100, 1, 10, 0, "1"},          // out of range: MinValue
    {100, 1, 10, 101, "1"},
    {100, 1, 10, 100, "100"},
    {100, 1, 10, 1, "1"},
    {100, 1, 10, 50, "50"},
    {-1, 0, 11, -123456, "-123456"},   // no range when Max <= Min
    {0, 0, 11, std::numeric_limits<int32_t>::min(), "-2147483648"},
    {0, 0, 11, std::numeric_limits<int32_t>::max(), "2147483647"},
    {0, 0, 3, 12345, "123"},       // longer than MaxLen: its first digits
    {0, 0, 4, -5, "-5"},           // the alignment blanks go
    {0, 0, 0, 7, ""},
};

TEST(IntNumb, SetDataShowsTheValueInRange) {
    for (const IntShowCase& c : kIntShows) {
        TIntNumb line(TRect(0, 0, 12, 1), c.MaxLen, c.Max, c.Min);
        line.SetData(LongRec(c.Value).data());
        EXPECT_EQ(line.Data, c.Text) << c.Value << " in " << c.Min << ".." << c.Max;
    }
}

TEST(IntNumb, ValuesComeBackThroughTheirText) {
    for (int32_t v : {0, 1, -1, 4096, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        TIntNumb line(TRect(0, 0, 12, 1), 11, -1, 0);
        line.SetData(LongRec(v).data());
        EXPECT_EQ(LongOf(line), v);
    }
}

struct IntReadCase {
    const char* Text;
    int32_t Value;
};
TEST(IntNumb, GetDataReadsTheTextOrGivesMinValue) {
    const IntReadCase cases[] = {
        {"42", 42}, {"-7", -7}, {"$1F", 31}, {"  5", 5},
        {"500", 500},   // out of range still reads: Valid is what refuses it
        {"abc", 3}, {"", 3}, {"5 ", 3}, {"99999999999", 3},
    };
    for (const IntReadCase& c : cases) {
        TIntNumb line(TRect(0, 0, 12, 1), 11, 100, 3);
        line.SetText(c.Text);
        EXPECT_EQ(LongOf(line), c.Value) << c.Text;
    }
}

struct ValidCase {
    const char* Text;
    bool Valid;
    const char* After;   // the text once Valid has looked at it
};

TEST(IntNumb, ValidTakesBlanksOutAndChecksTheRange) {
    const ValidCase inRange[] = {
        {"0", false, "0"},      {" 5 ", true, "5"},     {"1 0\t0", true, "100"},
        {"101", false, "101"},  {"1", true, "1"},       {"x", false, "x"},
        {"", false, ""},        {"$64", true, "$64"},   {"- 3", false, "-3"},
    };
    for (const ValidCase& c : inRange) {
        TIntNumb line(TRect(0, 0, 12, 1), 10, 100, 1);
        line.SetText(c.Text);
        line.CurPos = line.SelEnd = int(line.Data.size());
        EXPECT_EQ(line.Valid(cmOK), c.Valid) << '"' << c.Text << '"';
        EXPECT_EQ(line.Data, c.After);
        EXPECT_LE(line.CurPos, int(line.Data.size()));
        EXPECT_LE(line.SelEnd, int(line.Data.size()));
    }
    const ValidCase anyNumber[] = {
        {"-2147483648", true, "-2147483648"}, {"2147483648", false, "2147483648"}, {"-5", true, "-5"},
    };
    for (int32_t max : {-1, 0}) {
        for (const ValidCase& c : anyNumber) {
            TIntNumb line(TRect(0, 0, 12, 1), 11, max, 0);
            line.SetText(c.Text);
            EXPECT_EQ(line.Valid(cmOK), c.Valid) << c.Text << " with Max " << max;
        }
    }
    // The plain validity question asks nothing and changes nothing.
    TIntNumb line(TRect(0, 0, 12, 1), 10, 100, 1);
    line.SetText(" x ");
    EXPECT_TRUE(line.Valid(cmValid));
    EXPECT_EQ(line.Data, " x ");
}

// ---------------------------------------------------------------- TRealNumb

TEST(RealNumb, StoresItsBoundsAsSixByteReals) {
    TRealNumb line(TRect(0, 0, 9, 1), 0.1, -1e300, 8, -2);
    EXPECT_EQ(line.MaxLen, 8);
    EXPECT_EQ(line.Width, 8);
    EXPECT_EQ(line.Decimals, -2);
    EXPECT_EQ(RealRec(line.MaxValue), (Bytes6{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
    EXPECT_EQ(line.MaxValue, FromReal48(RealRec(0.1).data()));
    EXPECT_EQ(line.MinValue, -Real48Max);
    EXPECT_EQ(line.DataSize(), 6);
}

struct RealShowCase {
    uint8_t Width;
    int8_t Decimals;
    double Value;
    const char* Text;
};
const RealShowCase kRealShows[] = {
    {8, 2, 3.5, "3.5"},
    {8, 2, 12345678.9, "********"},
    {8, 2, 0, "0"},
    {8, 2, -2.25, "-2.25"},
    {8, 2, 1234.5, "1234.5"},
    {4, 1, 99.96, "100"},          // zeros are stripped before the width counts
    {3, 2, 0.004, "0"},
    {5, 2, 12.345, "12.35"},
    {6, 3, 3.14159, "3.142"},
    {10, 0, 100, "1.0E+0002"},     // exponent form, the sign blank removed
    {10, 0, 1e10, "1.0E+0010"},    // an exponent ending in 0 keeps its 0
    {10, -3, -1, "-1.0E+0000"},
    {9, 0, -1, "*********"},
    {12, 0, 155, "1.550E+0002"},
    {12, 0, 0, "0.000E+0000"},
};

TEST(RealNumb, SetDataShowsFixedOrExponentFormInTheWidth) {
    for (const RealShowCase& c : kRealShows) {
        TRealNumb line(TRect(0, 0, 14, 1), -1, 0, c.Width, c.Decimals);
        line.SetData(RealRec(c.Value).data());
        EXPECT_EQ(line.Data, c.Text) << c.Value << " in " << int(c.Width) << ":" << int(c.Decimals);
    }
    // No range correction: a value out of range shows as it is.
    TRealNumb ranged(TRect(0, 0, 14, 1), 10, 0, 8, 2);
    ranged.SetData(RealRec(50).data());
    EXPECT_EQ(ranged.Data, "50");
}

TEST(RealNumb, GetDataReadsTheTextOrGivesMinValue) {
    struct Case {
        const char* Text;
        Bytes6 Rec;
    } cases[] = {
        {"100", kR100}, {"-1", {0x81, 0, 0, 0, 0, 0x80}}, {" 3.5", kR3p5}, {"1E2", kR100},
        {"0.1", {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}, {"0", kRZero},
        {"abc", kRMinus1}, {"", kRMinus1}, {"1e39", kRMinus1}, {"3,5", kRMinus1},
    };
    for (const Case& c : cases) {
        TRealNumb line(TRect(0, 0, 14, 1), 200, -1, 12, 2);
        line.SetText(c.Text);
        EXPECT_EQ(RealOf(line), c.Rec) << c.Text;
    }
}

TEST(RealNumb, ValuesComeBackThroughTheirText) {
    for (double v : {0.0, 1.0, -2.5, 0.125, 1234.5625}) {
        TRealNumb line(TRect(0, 0, 14, 1), -1, 0, 12, 4);
        line.SetData(RealRec(v).data());
        EXPECT_EQ(RealOf(line), RealRec(v)) << v << " shown as " << line.Data;
    }
}

TEST(RealNumb, ValidTakesBlanksOutAndChecksTheRange) {
    const ValidCase inRange[] = {
        {"50.5", true, "50.5"},   {"100", true, "100"},     {"100.5", false, "100.5"},
        {"-0.1", false, "-0.1"},  {" 1 . 5 ", true, "1.5"}, {"x", false, "x"},
        {"", false, ""},          {"0", true, "0"},         {"1e2", true, "1e2"},
        // Compared as the record holds it: this rounds to 100 exactly.
        {"100.00000000000001", true, "100.00000000000001"},
    };
    for (const ValidCase& c : inRange) {
        TRealNumb line(TRect(0, 0, 20, 1), 100, 0, 20, 2);
        line.SetText(c.Text);
        EXPECT_EQ(line.Valid(cmOK), c.Valid) << '"' << c.Text << '"';
        EXPECT_EQ(line.Data, c.After);
    }
    const ValidCase anyNumber[] = {{"-1e38", true, "-1e38"}, {"1e39", false, "1e39"}, {"1e", false, "1e"}};
    for (const ValidCase& c : anyNumber) {
        TRealNumb line(TRect(0, 0, 20, 1), -1, 0, 20, 2);
        line.SetText(c.Text);
        EXPECT_EQ(line.Valid(cmOK), c.Valid) << c.Text;
    }
    TRealNumb line(TRect(0, 0, 20, 1), 100, 0, 20, 2);
    line.SetText(" x ");
    EXPECT_TRUE(line.Valid(cmValid));
    EXPECT_EQ(line.Data, " x ");
}

// A line left alone never changes its value: the largest real in 15 places shows a
// text that reads as a number, Valid takes it, and GetData gives the value back.
TEST(RealNumb, TheLargestRealInFifteenPlacesComesBackAsItWas) {
    for (double v : {Real48Max, -Real48Max}) {
        TRealNumb line(TRect(0, 0, 16, 1), -1, 0, 15, 0);
        line.SetData(RealRec(v).data());
        EXPECT_EQ(line.Data, v > 0 ? "1.701411E+0038" : "-1.701411E+0038");
        double read = 0;
        EXPECT_TRUE(ValReal(line.Data, read)) << line.Data;
        EXPECT_TRUE(line.Valid(cmOK));
        EXPECT_EQ(RealOf(line), RealRec(v));
    }
    // In range, shown rounded past its bound, it is still the value in range.
    TRealNumb ranged(TRect(0, 0, 9, 1), 1.23456789, 0, 6, 3);
    ranged.SetData(RealRec(1.23456789).data());
    EXPECT_EQ(ranged.Data, "1.235");
    EXPECT_TRUE(ranged.Valid(cmOK));
    EXPECT_EQ(RealOf(ranged), RealRec(1.23456789));
    // Typed, a text means what it says.
    ranged.SetText("1.236");
    EXPECT_FALSE(ranged.Valid(cmOK));
    ranged.SetText("1.23");
    EXPECT_TRUE(ranged.Valid(cmOK));
    EXPECT_EQ(RealOf(ranged), RealRec(1.23));
}

// For many reals of every size, widths and decimals: what the line shows for a value
// is valid and reads back as that value; and the text, unless it is the run of "*",
// reads as a number by itself.
TEST(RealNumb, WhatALineShowsForAValueReadsBackAsThatValue) {
    uint64_t seed = 0x9E3779B97F4A7C15u;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        Bytes6 rec;
        uint64_t bits = next();
        for (int k = 0; k < 6; ++k) rec[size_t(k)] = uint8_t(bits >> (8 * k));
        if (i % 7 == 0) rec[0] = uint8_t(0xFF - (bits >> 56) % 4);   // the largest ones
        const double v = FromReal48(rec.data());
        const uint8_t width = uint8_t(1 + next() % 24);
        const int8_t decimals = int8_t(int(next() % 14) - 2);
        TRealNumb line(TRect(0, 0, 30, 1), -1, 0, width, decimals);
        line.SetData(rec.data());
        const std::string shown = line.Data;
        ASSERT_LE(shown.size(), width);
        EXPECT_TRUE(line.Valid(cmOK)) << v << " as \"" << shown << "\" in " << int(width) << ":" << int(decimals);
        EXPECT_EQ(FromReal48(RealOf(line).data()), v) << v << " as \"" << shown << "\"";
        double read = 0;
        if (shown.find_first_not_of('*') != std::string::npos) {
            EXPECT_TRUE(ValReal(shown, read)) << v << " as \"" << shown << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 5000);
}

// ---------------------------------------------------------------- TNumInputLine

TEST(NumInputLine, SetDataMakesRunsOfBlanksOne) {
    TNumInputLine line(TRect(0, 0, 20, 1), 12);
    line.SetData(StrRec("a  \t b   c", 12).data());
    EXPECT_EQ(line.Data, "a b c");
    // Only the first MaxLen characters count, even when the record says more.
    auto rec = StrRec("abcdefghij  klmno", 17);
    line.SetData(rec.data());
    EXPECT_EQ(line.Data, "abcdefghij ");
    EXPECT_EQ(line.DataSize(), 13);
    uint8_t out[13];
    line.GetData(out);
    EXPECT_EQ(out[0], 11);
}

TEST(NumInputLine, PaletteKindsChooseTheColours) {
    struct Case {
        uint8_t Kind;
        bool Disabled;
        std::array<uint8_t, 4> Entries;
    } cases[] = {
        {0, false, {19, 20, 20, 21}}, {0, true, {13, 13, 13, 13}}, {1, false, {19, 19, 20, 21}},
        {1, true, {19, 19, 20, 21}},  {2, false, {19, 19, 19, 20}}, {4, false, {6, 6, 6, 21}},
        {4, true, {6, 6, 6, 21}},     {3, false, {19, 19, 20, 21}}, {255, false, {19, 19, 20, 21}},
    };
    for (const Case& c : cases) {
        TNumInputLine line(TRect(0, 0, 10, 1), 10);
        line.PaletteKind = c.Kind;
        line.SetState(sfDisabled, c.Disabled);
        const TPalette* p = line.GetPalette();
        ASSERT_EQ(p[0], 4);
        EXPECT_EQ((std::array<uint8_t, 4>{p[1], p[2], p[3], p[4]}), c.Entries)
            << "kind " << int(c.Kind) << (c.Disabled ? " disabled" : "");
    }
}

// ---------------------------------------------------------------- on the screen

constexpr uint16_t cmRecorded = 2022, cmListed = 2032;

// A program that records the broadcasts of 2000 and above, and the commands, that reach
// it, and answers 2032 by writing "chosen  one" into the asking line.
class TAuxApp : public TProgram {
public:
    explicit TAuxApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command >= 2000) {
            Heard.push_back(e);
            if (e.Message.Command == cmListed) {
                auto* line = static_cast<TNumInputLine*>(static_cast<TView*>(e.Message.InfoPtr));
                line->SetData(StrRec("chosen  one", 20).data());
            }
        }
        if (e.What == evCommand) Commands.push_back(e.Message.Command);
        TProgram::HandleEvent(e);
    }
    std::vector<TEvent> Heard;
    std::vector<uint16_t> Commands;
};

// A dialog that remembers the kinds of its warnings and still sounds them.
class TRecordingDialog : public TAuxDialog {
public:
    using TAuxDialog::TAuxDialog;
    void Warn(int kind) override {
        Kinds.push_back(kind);
        TAuxDialog::Warn(kind);
    }
    std::vector<int> Kinds;
};

struct AuxScreen : ::testing::Test {
    THeadlessRunner r{80, 25};
    TAuxApp* App = nullptr;
    TRecordingDialog* Dlg = nullptr;
    const TRect Bounds{10, 3, 50, 15};

    void SetUp() override { ClearSpeakerLog(); }
    ~AuxScreen() override { r.Shutdown(); }

    // The dialog on the desktop (not modal, as the item windows), filled by fill. Opening
    // again replaces it with a new one, with nothing heard yet and the mouse at rest.
    void Open(const std::function<void(TAuxDialog&)>& fill) {
        auto build = [&] {
            Dlg = new TRecordingDialog(Bounds, "Aux");
            fill(*Dlg);
            DeskTop->Insert(Dlg);
        };
        if (!App) {
            r.Start([&](TDriver& d) {
                auto app = std::make_unique<TAuxApp>(d);
                App = app.get();
                build();
                return app;
            });
            return;
        }
        r.Driver.Wait(1000);   // so that the next press is no double click
        r.Do([&] {
            DeskTop->Delete(Dlg);
            App->Heard.clear();
            App->Commands.clear();
            ClearSpeakerLog();
            build();
        });
    }
    TPoint At(int x, int y) const { return {Bounds.A.X + x, Bounds.A.Y + 1 + y}; }
    std::string Chars(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(At(x, y).X + i, At(x, y).Y).Ch);
        return s;
    }
    uint8_t Attr(int x, int y) const { return r.Driver.Cell(At(x, y).X, At(x, y).Y).Attr; }
    void Key(TKeyCode k) {
        r.Driver.Key(k);
        r.Settle();
    }
    void Type(std::string_view s) {
        r.Driver.Keys(s);
        r.Settle();
    }
    void Click(int x, int y, uint8_t button = mbLeftButton, int times = 1) {
        for (int i = 0; i < times; ++i) r.Driver.Click(At(x, y).X, At(x, y).Y, button);
        r.Settle();
    }
    int HeardOf(uint16_t command, const TView* info) const {
        int n = 0;
        for (const TEvent& e : App->Heard)
            if (e.Message.Command == command && e.Message.InfoPtr == info) ++n;
        return n;
    }
    uint8_t DialogColor(uint8_t entry) { return uint8_t(Dlg->GetColor(entry)); }
};

TEST_F(AuxScreen, ReceivingTheFocusActivatesALineWithNoKeyOrClick) {
    struct Case {
        uint16_t Flags;
        TKeyCode Key;
        int Broadcasts;
    } cases[] = {{0, 0, 1}, {0, kbEnter, 0}, {afRightClick, 0, 0}};
    for (const Case& c : cases) {
        TInputLine* first = nullptr;
        TNumInputLine* line = nullptr;
        Open([&](TAuxDialog& d) {
            first = new TInputLine(TRect(2, 2, 12, 3), 10);
            d.Insert(first);
            line = new TNumInputLine(TRect(2, 4, 12, 5), 10);
            line->ActivateCommand = cmRecorded;
            line->ActivateFlags = c.Flags;
            line->ActivateKey = c.Key;
            d.Insert(line);
            first->Select();
        });
        EXPECT_EQ(Dlg->Current, first);
        EXPECT_EQ(HeardOf(cmRecorded, line), 0);
        Key(kbTab);
        EXPECT_EQ(Dlg->Current, line);
        EXPECT_EQ(HeardOf(cmRecorded, line), c.Broadcasts) << c.Flags << " " << c.Key;
        // Leaving and coming back activates again.
        Key(kbShiftTab);
        Key(kbTab);
        EXPECT_EQ(HeardOf(cmRecorded, line), 2 * c.Broadcasts);
        // So does a click that brings the focus, though the line follows the press to its
        // release before the broadcast can be read.
        Key(kbShiftTab);
        Click(4, 4);
        EXPECT_EQ(Dlg->Current, line);
        EXPECT_EQ(HeardOf(cmRecorded, line), 3 * c.Broadcasts);
    }
}

TEST_F(AuxScreen, WithoutACommandActivationDoesNothing) {
    TNumInputLine* line = nullptr;
    Open([&](TAuxDialog& d) {
        d.Insert(new TInputLine(TRect(2, 2, 12, 3), 10));
        line = new TNumInputLine(TRect(2, 4, 12, 5), 10);
        line->ActivateFlags = afLeftClick;
        d.Insert(line);
    });
    Key(kbTab);
    Click(4, 4);
    EXPECT_TRUE(App->Heard.empty());
}

TEST_F(AuxScreen, TheKeyActivatesAndTheAnswerFillsTheLine) {
    TNumInputLine* line = nullptr;
    TInputLine* plain = nullptr;
    Open([&](TAuxDialog& d) {
        line = new TNumInputLine(TRect(2, 2, 22, 3), 20);
        line->ActivateCommand = cmListed;
        line->ActivateKey = kbEnter;
        line->ActivateFlags = afRightClick;
        d.Insert(line);
        plain = new TInputLine(TRect(2, 4, 22, 5), 20);
        d.Insert(plain);
        d.Insert(new TButton(TRect(2, 8, 12, 10), "~O~k", cmOK, bfDefault));
        line->Select();
    });
    ASSERT_EQ(Dlg->Current, line);
    Type("ab");
    EXPECT_TRUE(App->Heard.empty());
    Key(kbEnter);
    ASSERT_EQ(HeardOf(cmListed, line), 1);
    EXPECT_EQ(App->Heard[0].Key.KeyCode, kbEnter);   // a copy of the key event
    EXPECT_EQ(line->Data, "chosen one");             // the answer went through SetData
    EXPECT_EQ(Chars(3, 2, 10), "chosen one");
    // The key was the line's: the default button did not take it too.
    EXPECT_EQ(std::count(App->Commands.begin(), App->Commands.end(), cmOK), 0);
    // In a plain line Enter does press the default button.
    Key(kbTab);
    Key(kbEnter);
    EXPECT_EQ(std::count(App->Commands.begin(), App->Commands.end(), cmOK), 1);
    EXPECT_EQ(HeardOf(cmListed, line), 1);
}

TEST_F(AuxScreen, ClicksActivateByButtonAndDoubleClick) {
    struct Click2 {
        uint8_t Button;
        int Times;   // 2: a double click (the first press of it is a single one)
    };
    struct Case {
        uint16_t Flags;
        Click2 Click;
        int Broadcasts;
    } cases[] = {
        {afRightClick, {mbRightButton, 1}, 1},
        {afRightClick, {mbLeftButton, 1}, 0},
        {afRightClick, {mbRightButton, 2}, 1},
        {afLeftClick, {mbLeftButton, 1}, 1},
        {afLeftClick, {mbRightButton, 1}, 0},
        {afRightClick | afLeftClick, {mbLeftButton, 1}, 1},
        {afRightClick | afLeftClick, {mbRightButton, 1}, 1},
        {afRightClick | afDoubleClick, {mbRightButton, 1}, 0},
        {afRightClick | afDoubleClick, {mbRightButton, 2}, 1},
        {afRightClick | afDoubleClick, {mbLeftButton, 2}, 0},
        {afLeftClick | afDoubleClick, {mbLeftButton, 2}, 1},
        {afDoubleClick, {mbRightButton, 2}, 0},
        {0, {mbLeftButton, 1}, 0},
    };
    for (const Case& c : cases) {
        TNumInputLine* line = nullptr;
        Open([&](TAuxDialog& d) {
            auto* first = new TInputLine(TRect(2, 2, 12, 3), 10);
            d.Insert(first);
            line = new TNumInputLine(TRect(2, 4, 12, 5), 10);
            line->ActivateCommand = cmRecorded;
            line->ActivateKey = kbF2;   // so that the focus does not count
            line->ActivateFlags = c.Flags;
            d.Insert(line);
            first->Select();
        });
        Click(4, 4, c.Click.Button, c.Click.Times);
        EXPECT_EQ(HeardOf(cmRecorded, line), c.Broadcasts)
            << "flags " << c.Flags << ", button " << int(c.Click.Button) << " x" << c.Click.Times;
        if (c.Broadcasts > 0 && !App->Heard.empty()) {
            EXPECT_EQ(App->Heard[0].Mouse.Where, At(4, 4));   // a copy of the press
            EXPECT_EQ(Dlg->Current, line);                      // and the line took it too
        }
    }
}

TEST_F(AuxScreen, ADisabledLineCanHideItsText) {
    TNumInputLine* hidden = nullptr;
    TNumInputLine* shown = nullptr;
    Open([&](TAuxDialog& d) {
        auto* focused = new TInputLine(TRect(2, 6, 12, 7), 10);
        d.Insert(focused);
        hidden = new TNumInputLine(TRect(2, 2, 12, 3), 10);
        hidden->HideWhenDisabled = 1;
        hidden->SetText("secret");
        d.Insert(hidden);
        shown = new TNumInputLine(TRect(2, 4, 12, 5), 10);
        shown->SetText("plain");
        d.Insert(shown);
        focused->Select();
    });
    EXPECT_EQ(Chars(2, 2, 10), " secret   ");
    EXPECT_EQ(Attr(3, 2), DialogColor(19));
    r.Do([&] {
        hidden->SetState(sfDisabled, true);
        shown->SetState(sfDisabled, true);
    });
    EXPECT_EQ(Chars(2, 2, 10), "**********");
    for (int x = 2; x < 12; ++x) EXPECT_EQ(Attr(x, 2), DialogColor(13)) << x;
    // Without the flag the text stays, in the disabled colours.
    EXPECT_EQ(Chars(2, 4, 10), " plain    ");
    EXPECT_EQ(Attr(3, 4), DialogColor(13));
    r.Do([&] { hidden->SetState(sfDisabled, false); });
    EXPECT_EQ(Chars(2, 2, 10), " secret   ");
}

TEST_F(AuxScreen, ColourSetsShowOnTheScreen) {
    TNumInputLine* lines[3] = {};
    const uint8_t kinds[3] = {0, 2, 4};
    Open([&](TAuxDialog& d) {
        auto* focused = new TInputLine(TRect(2, 8, 12, 9), 10);
        d.Insert(focused);
        for (int i = 0; i < 3; ++i) {
            lines[i] = new TNumInputLine(TRect(2, 2 + 2 * i, 6, 3 + 2 * i), 20);
            lines[i]->PaletteKind = kinds[i];
            lines[i]->SetText("long text here");   // wider than the line: an arrow
            d.Insert(lines[i]);
        }
        focused->Select();
    });
    // Not focused: text in entry 1, the right arrow in entry 4.
    EXPECT_EQ(Attr(3, 2), DialogColor(19));
    EXPECT_EQ(Attr(5, 2), DialogColor(21));
    EXPECT_EQ(Attr(3, 4), DialogColor(19));
    EXPECT_EQ(Attr(5, 4), DialogColor(20));
    EXPECT_EQ(Attr(3, 6), DialogColor(6));
    EXPECT_EQ(Attr(5, 6), DialogColor(21));
}

// ---------------------------------------------------------------- the dialog's checks

TEST_F(AuxScreen, LeavingAnInvalidLineBeepsAndKeepsTheFocus) {
    struct Leave {
        const char* Name;
        std::function<void(AuxScreen&)> Act;
        bool Moves;   // whether the focus goes elsewhere once it may
    } leaves[] = {
        {"Tab", [](AuxScreen& t) { t.Key(kbTab); }, true},
        {"Shift+Tab", [](AuxScreen& t) { t.Key(kbShiftTab); }, true},
        {"click on another line", [](AuxScreen& t) { t.Click(4, 4); }, true},
        {"click on the dialog's empty part", [](AuxScreen& t) { t.Click(30, 8); }, false},
    };
    for (const Leave& leave : leaves) {
        TIntNumb* number = nullptr;
        TInputLine* other = nullptr;
        Open([&](TAuxDialog& d) {
            number = new TIntNumb(TRect(2, 2, 12, 3), 10, 100, 1);
            d.Insert(number);
            other = new TInputLine(TRect(2, 4, 12, 5), 10);
            d.Insert(other);
            number->Select();
        });
        ASSERT_EQ(Dlg->Current, number);
        Type("abc");
        leave.Act(*this);
        EXPECT_EQ(Dlg->Current, number) << leave.Name;
        EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 200}})) << leave.Name;
        EXPECT_EQ(Dlg->Kinds, std::vector<int>{1}) << leave.Name;
        // A press inside the invalid line is no leaving.
        Click(5, 2);
        EXPECT_EQ(SpeakerLog().size(), 1u) << leave.Name;
        // Once the line holds a number in range, the focus may go; the check took the
        // blanks out of it.
        Key(kbCtrlY);
        Type(" 5 ");
        leave.Act(*this);
        EXPECT_EQ(Dlg->Current != number, leave.Moves) << leave.Name;
        EXPECT_EQ(number->Data, "5");
        EXPECT_EQ(SpeakerLog().size(), 1u) << leave.Name;
    }
}

TEST_F(AuxScreen, ClosingWithAnInvalidLineWarnsButCancelNeverDoes) {
    TRealNumb* real = nullptr;
    Open([&](TAuxDialog& d) {
        real = new TRealNumb(TRect(2, 2, 12, 3), 10, 0, 8, 2);
        d.Insert(real);
    });
    Type("11");
    bool ok = true, cancel = false;
    r.Do([&] {
        ok = Dlg->Valid(cmOK);
        cancel = Dlg->Valid(cmCancel);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Dlg->Kinds, std::vector<int>{0});
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 200}}));
    Key(kbBack);
    r.Do([&] { ok = Dlg->Valid(cmOK); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(SpeakerLog().size(), 1u);
}

TEST_F(AuxScreen, TheWarningIsTheSameToneWhateverItsKind) {
    Open([](TAuxDialog&) {});
    r.Do([&] {
        Dlg->TAuxDialog::Warn(0);
        Dlg->TAuxDialog::Warn(7);
    });
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 200}, {440, 200}}));
    EXPECT_GE(r.Driver.Bells(), 2);
}

// ---------------------------------------------------------------- stored forms

struct AuxStreams : ::testing::Test {
    void SetUp() override {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterAuxItem();
    }
    static std::vector<uint8_t> Put(const TStreamable& obj) {
        TMemoryStream s;
        s.Put(&obj);
        EXPECT_TRUE(s.Ok());
        return s.Bytes();
    }
    template <class T>
    static std::unique_ptr<T> Get(const std::vector<uint8_t>& bytes) {
        TMemoryStream s(bytes);
        auto p = s.Get<T>();
        EXPECT_TRUE(s.Ok());
        EXPECT_EQ(s.Remaining(), 0);
        return p;
    }
    // Every shorter piece of a stored object fails cleanly.
    template <class T>
    static void TruncationsFail(const std::vector<uint8_t>& bytes) {
        for (size_t n = 0; n < bytes.size(); ++n) {
            TMemoryStream s(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
            auto p = s.Get<T>();
            EXPECT_FALSE(p && s.Ok()) << "cut at " << n;
        }
    }
};

// The view part of a one-row line at (1,2) of width 10 as these lines start: visible
// with a cursor, selectable with first click, keys, mouse presses, commands and
// broadcasts.
const std::vector<uint8_t> kLineView = {
    1, 0, 2, 0,   10, 0, 1, 0,   0, 0, 0, 0,    // Origin, Size, Cursor
    0, 0x20, 0, 0,                              // GrowMode, DragMode, HelpCtx
    0x03, 0, 0x05, 0, 0x11, 0x03,               // State, Options, EventMask
};

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<uint8_t> kIntNumbBytes = Cat({
    {0x2D, 0x01},                                     // type 301
    kLineView,
    {10, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, '4', '2'},     // MaxLen, CurPos, FirstPos, SelStart, SelEnd, Data
    {0xF0, 0x07, 2, 1, 0},                            // ActivateCommand 2032, PaletteKind 2, HideWhenDisabled 1
    {100, 0, 0, 0, 1, 0, 0, 0},                       // MaxValue 100, MinValue 1
});

TEST_F(AuxStreams, IntNumbIsStoredAsWrittenByHand) {
    TIntNumb line(TRect(1, 2, 11, 3), 10, 100, 1);
    line.SetData(LongRec(42).data());
    line.ActivateFlags = afRightClick | afLeftClick;
    line.ActivateKey = kbEnter;
    line.ActivateCommand = cmListed;
    line.PaletteKind = 2;
    line.HideWhenDisabled = 1;
    EXPECT_EQ(Put(line), kIntNumbBytes);

    auto back = Get<TIntNumb>(kIntNumbBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Data, "42");
    EXPECT_EQ(back->MaxLen, 10);
    EXPECT_EQ(back->ActivateCommand, cmListed);
    EXPECT_EQ(back->PaletteKind, 2);
    EXPECT_EQ(back->HideWhenDisabled, 1);
    EXPECT_EQ(back->MaxValue, 100);
    EXPECT_EQ(back->MinValue, 1);
    // Not stored: read back as 0.
    EXPECT_EQ(back->ActivateFlags, 0);
    EXPECT_EQ(back->ActivateKey, 0);
    EXPECT_EQ(back->GetBounds(), TRect(1, 2, 11, 3));
    TruncationsFail<TView>(kIntNumbBytes);
}

const std::vector<uint8_t> kRealNumbBytes = Cat({
    {0x30, 0x01},                                             // type 304
    kLineView,
    {8, 0, 0, 0, 0, 0, 0, 0, 3, 0, 3, '3', '.', '5'},
    {0, 0, 0, 0, 0},
    {0x87, 0, 0, 0, 0, 0x48, 0x81, 0, 0, 0, 0, 0x80},         // MaxValue 100, MinValue -1
    {8, 0xFE},                                                // Width 8, Decimals -2
});

TEST_F(AuxStreams, RealNumbIsStoredAsWrittenByHand) {
    TRealNumb line(TRect(1, 2, 11, 3), 100, -1, 8, 2);
    line.SetData(RealRec(3.5).data());
    line.Decimals = -2;   // stored as its byte
    EXPECT_EQ(Put(line), kRealNumbBytes);

    auto back = Get<TRealNumb>(kRealNumbBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Data, "3.5");
    EXPECT_EQ(back->MaxValue, 100);
    EXPECT_EQ(back->MinValue, -1);
    EXPECT_EQ(back->Width, 8);
    EXPECT_EQ(back->Decimals, -2);
    EXPECT_EQ(RealOf(*back), kR3p5);
    TruncationsFail<TView>(kRealNumbBytes);
}

const std::vector<uint8_t> kNumInputLineBytes = Cat({
    {0x2C, 0x01},                                     // type 300
    kLineView,
    {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0xE6, 0x07, 4, 0, 0},                            // ActivateCommand 2022, PaletteKind 4
});

TEST_F(AuxStreams, NumInputLineIsStoredAsWrittenByHand) {
    TNumInputLine line(TRect(1, 2, 11, 3), 20);
    line.ActivateCommand = cmRecorded;
    line.ActivateKey = kbF2;
    line.PaletteKind = 4;
    EXPECT_EQ(Put(line), kNumInputLineBytes);
    auto back = Get<TNumInputLine>(kNumInputLineBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MaxLen, 20);
    EXPECT_EQ(back->ActivateCommand, cmRecorded);
    EXPECT_EQ(back->ActivateKey, 0);
    EXPECT_EQ(back->PaletteKind, 4);
    TruncationsFail<TView>(kNumInputLineBytes);
}

TEST_F(AuxStreams, AuxDialogIsStoredAsADialogWithItsLines) {
    TAuxDialog d(TRect(0, 0, 30, 10), "Aux");
    auto* i = new TIntNumb(TRect(2, 2, 12, 3), 10, 256, 0);
    i->SetData(LongRec(7).data());
    d.Insert(i);
    auto* x = new TRealNumb(TRect(2, 4, 12, 5), -1, 0, 10, 0);
    x->SetData(RealRec(1e10).data());
    d.Insert(x);
    std::vector<uint8_t> bytes = Put(d);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x2F);   // type 303
    EXPECT_EQ(bytes[1], 0x01);
    // After the type number, exactly what a plain dialog stores.
    TMemoryStream plain;
    d.TDialog::Store(plain);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()), plain.Bytes());

    auto back = Get<TAuxDialog>(bytes);
    ASSERT_TRUE(back);
    std::vector<TIntNumb*> ints;
    std::vector<TRealNumb*> reals;
    for (int k = 0; k < back->Count(); ++k) {
        if (auto* p = dynamic_cast<TIntNumb*>(back->At(k))) ints.push_back(p);
        if (auto* p = dynamic_cast<TRealNumb*>(back->At(k))) reals.push_back(p);
    }
    ASSERT_EQ(ints.size(), 1u);
    ASSERT_EQ(reals.size(), 1u);
    EXPECT_EQ(ints[0]->Data, "7");
    EXPECT_EQ(ints[0]->MaxValue, 256);
    EXPECT_EQ(reals[0]->Data, "1.0E+0010");
    EXPECT_EQ(Put(*back), bytes);
    TruncationsFail<TView>(bytes);
}

}  // namespace
