#include <gtest/gtest.h>

#include "platform/core/Cp866.h"
#include "platform/core/Geometry.h"
#include "platform/core/Keys.h"
#include "platform/core/PString.h"

TEST(Geometry, IntersectUnionContains) {
    TRect a(0, 0, 10, 5), b(5, 2, 20, 10);
    TRect c = a;
    c.Intersect(b);
    EXPECT_EQ(c, TRect(5, 2, 10, 5));
    c = a;
    c.Union(b);
    EXPECT_EQ(c, TRect(0, 0, 20, 10));
    TRect d(0, 0, 2, 2);
    d.Intersect(TRect(5, 5, 6, 6));
    EXPECT_TRUE(d.Empty());
    EXPECT_TRUE(a.Contains({9, 4}));
    EXPECT_FALSE(a.Contains({10, 4}));
    a.Grow(1, 1);
    EXPECT_EQ(a, TRect(-1, -1, 11, 6));
}

TEST(Cp866, RoundTripsEveryByte) {
    for (int c = 1; c < 256; ++c) {
        std::string one(1, char(c));
        EXPECT_EQ(Cp866(Cp866ToUtf8(one)), one) << c;
    }
    EXPECT_EQ(Cp866(u8"Уничтожить ?"), "\x93\xAD\xA8\xE7\xE2\xAE\xA6\xA8\xE2\xEC ?");
    EXPECT_EQ(Cp866ToUtf8("\xC9\xCD\xBB\x10\x11\xFE"), "╔═╗►◄■");
    EXPECT_EQ(Cp866(u8"日x"), "x");  // no byte for it: dropped
}

// File names: UTF-8 on disk, code page 866 on the screen.
TEST(Cp866, FileNamesTurnBetweenTheDiskAndTheScreen) {
    const struct {
        const char* disk;
        std::string screen;
    } cases[] = {
        {"plain.TFM", "plain.TFM"},
        {"форма.TFM", Cp866(u8"форма.TFM")},
        {"Ёлка/ёж", Cp866(u8"Ёлка/ёж")},
        {"a\tb", "a\tb"},                        // control bytes as they are
        {"\xE6\x97\xA5.txt", "?.txt"},             // no byte for it: '?' keeps its place
        {"caf\xE9", "caf?"},                      // not UTF-8
        {"\xD0", "?"},                             // cut inside a character
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameForScreen(c.disk), c.screen) << c.disk;
    // Every byte the screen can show comes back as it went.
    for (int b = 1; b < 256; ++b) {
        std::string one(1, char(b));
        EXPECT_EQ(FileNameForScreen(FileNameFromScreen(one)), one) << b;
    }
    EXPECT_EQ(FileNameFromScreen(Cp866(u8"тест.TFM")), "тест.TFM");
}

TEST(Keys, AltAndCtrlCodes) {
    EXPECT_EQ(GetAltCode('x'), kbAltX);
    EXPECT_EQ(GetAltCode('1'), kbAlt1);
    EXPECT_EQ(GetAltCode('0'), kbAlt0);
    EXPECT_EQ(GetAltChar(kbAltF), 'F');
    EXPECT_EQ(GetAltChar(kbAlt9), '9');
    EXPECT_EQ(GetAltChar(kbF2), 0);
    EXPECT_EQ(KeyOfChar('a'), 0x1E61);
    EXPECT_EQ(KeyOfChar(1), kbCtrlA);
    EXPECT_EQ(KeyOfChar('\r'), kbEnter);
}

TEST(Keys, LettersOnTheKeysOfTheRussianLayout) {
    struct Case {
        char latin;
        const char* cyrillic;
    } cases[] = {{'A', "Ф"}, {'a', "Ф"}, {'Q', "Й"}, {'J', "О"}, {'s', "Ы"}, {'[', "Х"},
                 {'}', "Ъ"}, {';', "Ж"}, {'\'', "Э"}, {',', "Б"}, {'.', "Ю"}, {'`', "Ё"},
                 {'~', "Ё"}};
    for (const Case& c : cases) EXPECT_EQ(std::string(1, char(CyrillicOnKey(c.latin))), Cp866(c.cyrillic)) << c.latin;
    for (char c : {'1', ' ', '-', '\0'}) EXPECT_EQ(CyrillicOnKey(c), 0) << int(c);
    EXPECT_EQ(CyrillicOnKey(char(0xA0)), 0);
    // And back, from either case, to the key's own character.
    const std::pair<const char*, char> back[] = {{"В", 'D'}, {"в", 'D'}, {"ф", 'A'}, {"Х", '['},
                                                 {"ъ", ']'}, {"ж", ';'}, {"Б", ','}, {"ё", '`'}};
    for (const auto& [cyr, key] : back) EXPECT_EQ(KeyOfCyrillic(uint8_t(Cp866(cyr)[0])), key) << cyr;
    for (uint8_t c : {uint8_t('D'), uint8_t(0xF2), uint8_t(0xB0)}) EXPECT_EQ(KeyOfCyrillic(c), 0) << int(c);
}

TEST(PString, CutsAndClampsDamagedLength) {
    PString<5> s("abcdefgh");
    EXPECT_EQ(s.str(), "abcde");
    static_assert(sizeof(PString<5>) == 6);
    s.Len = 200;  // a damaged record
    EXPECT_EQ(s.size(), 5u);
}
