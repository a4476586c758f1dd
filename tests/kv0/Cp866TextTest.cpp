// The texts the dialog compiler shows are code page 866 bytes made from UTF-8 in the
// source; a character the code page lacks would vanish on the way. Every UTF-8 literal
// of the program's source must therefore hold only characters that the code page has.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Cp866.h"
#include "tests/kv0/PascalBuild.h"

namespace fs = std::filesystem;

namespace {

struct TLiteral {
    int Line = 0;
    std::string Text;   // UTF-8, with the escapes \uXXXX turned into their characters
};

// The u8"..." literals of a C++ source, with their lines.
std::vector<TLiteral> Utf8Literals(const std::string& src) {
    std::vector<TLiteral> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        if (src[i] == '\n') ++line;
        if (src.compare(i, 3, "u8\"") != 0 || (i > 0 && (std::isalnum(uint8_t(src[i - 1])) || src[i - 1] == '_')))
            continue;
        TLiteral lit{line, {}};
        for (i += 3; i < src.size() && src[i] != '"'; ++i) {
            if (src[i] != '\\') {
                lit.Text += src[i];
                continue;
            }
            ++i;
            if (i < src.size() && (src[i] == 'u' || src[i] == 'U')) {
                size_t n = src[i] == 'u' ? 4 : 8;
                AppendUtf8(lit.Text, char32_t(std::stoul(src.substr(i + 1, n), nullptr, 16)));
                i += n;
            }
            // Other escapes stand for control bytes or ASCII, which the code page has.
        }
        out.push_back(lit);
    }
    return out;
}

TEST(Cp866Text, EveryTextOfTheProgramHasOnlyCharactersOfCodePage866) {
    const fs::path root = fs::path(SourceDir()) / "kv0";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int literals = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        for (const TLiteral& lit : Utf8Literals(s.str())) {
            ++literals;
            for (size_t i = 0; i < lit.Text.size();) {
                char32_t u = DecodeUtf8(lit.Text, i);
                EXPECT_TRUE(u < 0x80 || UnicodeToCp866(u) >= 0)
                    << entry.path().string() << ":" << lit.Line << ": U+" << std::hex << unsigned(u) << " in \""
                    << lit.Text << "\"";
            }
        }
    }
    // The scan sees the program's Russian texts.
    EXPECT_GT(literals, 200);
}

TEST(Cp866Text, TheScanFindsALiteralWithACharacterTheCodePageLacks) {
    auto lits = Utf8Literals("a = u8\"ok\";\nb = Cp866(u8\"Меню \\u2014 строки\");\nc = xu8\"no\";");
    ASSERT_EQ(lits.size(), 2u);
    EXPECT_EQ(lits[1].Line, 2);
    size_t i = 0;
    std::string& t = lits[1].Text;
    bool lacking = false;
    while (i < t.size()) {
        char32_t u = DecodeUtf8(t, i);
        lacking = lacking || (u >= 0x80 && UnicodeToCp866(u) < 0);
    }
    EXPECT_TRUE(lacking);
}

}  // namespace
