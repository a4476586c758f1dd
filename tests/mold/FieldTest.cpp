#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/DateTime.h"
#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A field by its type letter, as the insert command makes them; len and dec for the
// real-number fields and the string field.
std::unique_ptr<TField> MakeField(char letter, int len = 10, int dec = 2, TRect r = TRect(2, 3, 40, 4)) {
    switch (letter) {
        case 'B': return std::make_unique<TFieldByte>(r);
        case 'W': return std::make_unique<TFieldWord>(r);
        case 'H': return std::make_unique<TFieldShortInt>(r);
        case 'I': return std::make_unique<TFieldInteger>(r);
        case 'G': return std::make_unique<TFieldLongInt>(r);
        case 'N': return std::make_unique<TFieldSingle>(r, len, dec);
        case 'R': return std::make_unique<TFieldReal>(r, len, dec);
        case 'U': return std::make_unique<TFieldDouble>(r, len, dec);
        case 'E': return std::make_unique<TFieldExtended>(r, len, dec);
        case 'X': return std::make_unique<TFieldComp>(r, len, dec);
        case 'D': return std::make_unique<TFieldDate>(r, "dd.mm.yy");
        case 'T': return std::make_unique<TFieldTime>(r, "hh:mm:ss");
        case 'C': return std::make_unique<TFieldChar>(r);
        case 'L': return std::make_unique<TFieldLogical>(r);
        default: return std::make_unique<TField>(r, len);
    }
}

Bytes DataOf(TField& f) {
    Bytes b(f.DataSize(), 0xEE);
    f.GetData(b.data());
    return b;
}

// A fixed "now": 20 December 2026, 13:05:09.
struct FixedClock : ::testing::Test {
    void SetUp() override {
        SetClockSource([] { return TClockReading{2026, 12, 20, 13, 5, 9}; });
        TakeDateDefaults();
    }
    void TearDown() override {
        SetClockSource({});
        TakeDateDefaults();
    }
};

struct NewField {
    char Letter;
    int Width, MaxLen, DataSize;
    uint8_t DragMode;
    std::string Text;
    std::string Allowed, Refused;   // typable characters that must be, and not be, in EditChars
};

}  // namespace

using FieldConstruction = FixedClock;

TEST_F(FieldConstruction, EachTypeHasItsWidthCapacityDataAndCharacters) {
    const std::string digits = "0123456789";
    const std::string cyr = "\x84\x8D\xA4\xAD";   // Д Н д н
    const std::vector<NewField> rows = {
        {'B', 5, 3, 1, 0xF1, "0", "$" + digits, "-.aZ "},
        {'W', 7, 5, 2, 0xF1, "0", "$" + digits, "-.a"},
        {'H', 6, 4, 1, 0xF1, "0", "-" + digits, "$.a"},
        {'I', 8, 6, 2, 0xF1, "0", "-" + digits, "$.a"},
        {'G', 13, 11, 4, 0xF1, "0", "-" + digits, "$.a"},
        {'N', 10, 8, 4, 0xF1, "0.00", "-." + digits, "$eE+"},
        {'R', 10, 8, 6, 0xF1, "0.00", "-." + digits, "$e"},
        {'U', 10, 8, 8, 0xF1, "0.00", "-." + digits, "$e"},
        {'E', 10, 8, 10, 0xF1, "0.00", "-." + digits, "$e"},
        {'X', 10, 8, 8, 0xF1, "0.00", "-." + digits, "$e"},
        {'D', 10, 8, 4, 0xF1, "20.12.26", digits, "-./:a"},
        {'T', 10, 8, 4, 0xF1, "13:05:09", digits, "-./:a"},
        {'C', 3, 1, 1, 0xF1, std::string(1, '\0'), "aZ$ \xFF\x80", ""},
        {'L', 3, 1, 1, 0xF1, "N", "YNyn" + cyr, "Xx1 "},
        {'S', 38, 8, 9, 0xF3, "", "aZ$ \xFF\x80", ""},
    };
    for (const NewField& row : rows) {
        SCOPED_TRACE(std::string(1, row.Letter));
        auto f = MakeField(row.Letter, 8, 2);
        EXPECT_EQ(f->Kind, row.Letter);
        EXPECT_EQ(f->GetBounds(), TRect(2, 3, 2 + row.Width, 4));
        EXPECT_EQ(f->MaxLen, row.MaxLen);
        EXPECT_EQ(f->DataSize(), row.DataSize);
        EXPECT_EQ(f->DragMode, row.DragMode);
        EXPECT_EQ(f->Data, row.Text);
        for (int c = 0; c < 32; ++c) EXPECT_TRUE(f->EditChars.Has(uint8_t(c))) << c;
        for (char c : row.Allowed) EXPECT_TRUE(f->EditChars.Has(uint8_t(c))) << c;
        for (char c : row.Refused) EXPECT_FALSE(f->EditChars.Has(uint8_t(c))) << c;
        bool dateLike = row.Letter == 'D' || row.Letter == 'T';
        EXPECT_EQ((f->State & sfCursorIns) != 0, dateLike);
    }
}

TEST_F(FieldConstruction, RealFieldsKeepLengthAndDecimalsAndDateFieldsTheirPicture) {
    TFieldComp x(TRect(0, 0, 1, 1), 12, 3);
    EXPECT_EQ(x.FieldLen, 12);
    EXPECT_EQ(x.Decimals, 3);
    EXPECT_EQ(x.Data, "0.000");
    TFieldDate d(TRect(0, 0, 1, 1), "dd.mm.yyyy");
    EXPECT_EQ(d.Picture.str(), "dd.mm.yyyy");
    EXPECT_EQ(d.Data, "20.12.2026");
    EXPECT_EQ(d.Size.X, 12);
    // A picture is at most 20 characters, and the field is as wide as what it keeps.
    TFieldTime t(TRect(0, 0, 1, 1), "hh:mm:ss and then some more");
    EXPECT_EQ(t.Picture.size(), 20u);
    EXPECT_EQ(t.MaxLen, 20);
    EXPECT_EQ(t.Data.size(), 20u);
}

// ---------------------------------------------------------------- text and value

namespace {

struct TextCase {
    char Letter;
    int Len, Dec;
    std::string Text;
    bool Valid;
    Bytes Value;          // what GetData writes for the text
    const char* Back;     // the text SetData makes of Value; null: not checked
};

}  // namespace

TEST(FieldData, TextValueAndValidityPerTypeLetter) {
    const std::vector<TextCase> cases = {
        // B
        {'B', 0, 0, "0", true, {0x00}, "0"},
        {'B', 0, 0, "255", true, {0xFF}, "255"},
        {'B', 0, 0, "$1F", true, {0x1F}, "31"},
        {'B', 0, 0, "300", false, {0x00}, nullptr},
        {'B', 0, 0, "-1", false, {0x00}, nullptr},
        {'B', 0, 0, "", false, {0x00}, nullptr},
        {'B', 0, 0, "1a", false, {0x00}, nullptr},
        // W: the low 16 bits of a larger number, which is not valid
        {'W', 0, 0, "65535", true, {0xFF, 0xFF}, "65535"},
        {'W', 0, 0, "$FFFF", true, {0xFF, 0xFF}, "65535"},
        {'W', 0, 0, "70000", false, {0x70, 0x11}, "4464"},
        {'W', 0, 0, "x", false, {0x00, 0x00}, nullptr},
        // H
        {'H', 0, 0, "-128", true, {0x80}, "-128"},
        {'H', 0, 0, "127", true, {0x7F}, "127"},
        {'H', 0, 0, "128", false, {0x80}, "-128"},
        {'H', 0, 0, "-", false, {0x00}, nullptr},
        // I
        {'I', 0, 0, "-32768", true, {0x00, 0x80}, "-32768"},
        {'I', 0, 0, "32767", true, {0xFF, 0x7F}, "32767"},
        {'I', 0, 0, "40000", false, {0x40, 0x9C}, "-25536"},
        // G
        {'G', 0, 0, "-2147483648", true, {0x00, 0x00, 0x00, 0x80}, "-2147483648"},
        {'G', 0, 0, "2147483647", true, {0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
        {'G', 0, 0, "2147483648", false, {0, 0, 0, 0}, nullptr},
        {'G', 0, 0, "$FFFFFFFF", true, {0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {'G', 0, 0, " 12 ", true, {12, 0, 0, 0}, "12"},
        // N: at most Decimals characters after the first point
        {'N', 10, 2, "1.23", true, {0xA4, 0x70, 0x9D, 0x3F}, "1.23"},
        {'N', 10, 2, "1.234", false, {0xB6, 0xF3, 0x9D, 0x3F}, "1.23"},
        {'N', 10, 2, "-1.5", true, {0x00, 0x00, 0xC0, 0xBF}, "-1.50"},
        {'N', 10, 0, "12", true, {0x00, 0x00, 0x40, 0x41}, "12"},
        {'N', 10, 0, "12.", true, {0x00, 0x00, 0x40, 0x41}, "12"},
        {'N', 10, 5, "3.4e38", false, {0, 0, 0, 0}, nullptr},
        {'N', 10, 2, "1.-2", false, {0, 0, 0, 0}, nullptr},
        {'N', 10, 2, ".", false, {0, 0, 0, 0}, nullptr},
        // R: the 6-byte real
        {'R', 10, 2, "0.1", true, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, "0.10"},
        {'R', 10, 2, "-1.5", true, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}, "-1.50"},
        {'R', 10, 0, "100", true, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}, "100"},
        {'R', 10, 2, "0", true, {0, 0, 0, 0, 0, 0}, "0.00"},
        {'R', 10, 2, "2e38", false, {0, 0, 0, 0, 0, 0}, nullptr},
        // U
        {'U', 10, 2, "0.1", true, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, "0.10"},
        {'U', 10, 2, "-1.5", true, {0, 0, 0, 0, 0, 0, 0xF8, 0xBF}, "-1.50"},
        // E: the 80-bit extended
        {'E', 10, 2, "0.1", true, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}, "0.10"},
        {'E', 10, 2, "1", true, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, "1.00"},
        {'E', 10, 1, "-2.5", true, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}, "-2.5"},
        // X: the nearest integer, ties to the even one
        {'X', 10, 2, "5", true, {5, 0, 0, 0, 0, 0, 0, 0}, "5.00"},
        {'X', 10, 2, "2.6", true, {3, 0, 0, 0, 0, 0, 0, 0}, "3.00"},
        {'X', 10, 2, "2.5", true, {2, 0, 0, 0, 0, 0, 0, 0}, "2.00"},
        {'X', 10, 2, "3.5", true, {4, 0, 0, 0, 0, 0, 0, 0}, "4.00"},
        {'X', 10, 2, "-2.5", true, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-2.00"},
        {'X', 10, 2, "1.234", false, {1, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {'X', 30, 0, "9223372036854775808", false, {0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        // D: an unreadable text falls back to 1 January 1991 (day 727198)
        {'D', 0, 0, "01.01.91", true, {0x9E, 0x18, 0x0B, 0x00}, "01.01.91"},
        {'D', 0, 0, "31/12/99", true, {0x74, 0x25, 0x0B, 0x00}, "31.12.99"},
        {'D', 0, 0, "29.02.00", true, {0xB0, 0x25, 0x0B, 0x00}, "29.02.00"},  // 2000, the nearest to 2026
        {'D', 0, 0, "20.12.26", true, {0xEF, 0x4B, 0x0B, 0x00}, "20.12.26"},  // 2026, not 1926
        {'D', 0, 0, "29.02.77", false, {0x9E, 0x18, 0x0B, 0x00}, nullptr},   // 1977: no leap day
        {'D', 0, 0, "31.02.91", false, {0x9E, 0x18, 0x0B, 0x00}, nullptr},
        {'D', 0, 0, "        ", false, {0x9E, 0x18, 0x0B, 0x00}, nullptr},
        // T: the fallback text gives no time either
        {'T', 0, 0, "23:59:59", true, {0x7F, 0x51, 0x01, 0x00}, "23:59:59"},
        {'T', 0, 0, "00:01:40", true, {100, 0, 0, 0}, "00:01:40"},
        {'T', 0, 0, "24:00:00", false, {0xFF, 0xFF, 0xFF, 0xFF}, "  :  :  "},
        // C
        {'C', 0, 0, "A", true, {'A'}, "A"},
        {'C', 0, 0, "", true, {0}, nullptr},
        // L
        {'L', 0, 0, "Y", true, {1}, "Y"},
        {'L', 0, 0, "n", true, {0}, "N"},
        {'L', 0, 0, "\x84", true, {1}, "Y"},   // Д
        {'L', 0, 0, "\xA4", true, {1}, "Y"},   // д
        {'L', 0, 0, "\x8D", true, {0}, "N"},   // Н
        {'L', 0, 0, "x", false, {0}, nullptr},
        {'L', 0, 0, "", true, {0}, nullptr},
        // S
        {'S', 6, 0, "hello", true, {5, 'h', 'e', 'l', 'l', 'o', 0}, "hello"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.Letter) + " \"" + c.Text + "\"");
        auto f = MakeField(c.Letter, c.Len, c.Dec);
        f->Data = c.Text;
        EXPECT_EQ(f->Valid(cmOK), c.Valid);
        EXPECT_TRUE(f->Valid(cmCancel));
        ASSERT_EQ(f->DataSize(), c.Value.size());
        EXPECT_EQ(DataOf(*f), c.Value);
        if (c.Back) {
            f->SetData(c.Value.data());
            EXPECT_EQ(f->Data, c.Back);
        }
    }
}

TEST(FieldData, LogicalShowsYesForAnyNonZeroByteAndCharFieldTheCharacter) {
    TFieldLogical l(TRect(0, 0, 3, 1));
    for (uint8_t v : {1, 2, 0x80, 0xFF}) {
        l.SetData(&v);
        EXPECT_EQ(l.Data, "Y") << int(v);
    }
    TFieldChar c(TRect(0, 0, 3, 1));
    uint8_t ch = 0xE0;
    c.SetData(&ch);
    EXPECT_EQ(c.Data, "\xE0");
    EXPECT_EQ(DataOf(c), Bytes{0xE0});
}

TEST(FieldData, RealTextsThatDontFitTheFieldLoseDecimalsThenTakeAnExponent) {
    TFieldDouble u(TRect(0, 0, 1, 1), 8, 3);
    const std::vector<std::pair<double, std::string>> cases = {
        {1.5, "1.500"},            // fits
        {12345.678, "12345.68"},   // two decimals fit, three don't
        {-1234567.4, "-1234567"},  // no decimals
        {2.5e20, "2e20"},          // no fixed form fits: ties to even
        {-3e100, "-3e100"},
    };
    for (auto& [v, text] : cases) {
        uint8_t b[8];
        std::memcpy(b, &v, 8);
        u.SetData(b);
        EXPECT_EQ(u.Data, text) << v;
        EXPECT_LE(int(u.Data.size()), u.MaxLen);
    }
    // What is shown reads back as a number.
    double back = 0;
    u.Data = "2e20";
    EXPECT_TRUE(u.Valid(cmOK));
    u.GetData(&back);
    EXPECT_EQ(back, 2e20);
}

TEST(FieldData, CompShowsLargeValuesExactly) {
    TFieldComp x(TRect(0, 0, 1, 1), 22, 2);
    const int64_t big = 9007199254740993;   // 2^53 + 1: no double holds it
    uint8_t b[8];
    std::memcpy(b, &big, 8);
    x.SetData(b);
    EXPECT_EQ(x.Data, "9007199254740993.00");
    EXPECT_EQ(DataOf(x), Bytes(b, b + 8));
}
