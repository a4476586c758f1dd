#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Cp866.h"
#include "platform/help/HelpCompiler.h"
#include "platform/stream/MemoryStream.h"

namespace {

std::string TopicText(const THelpTopic& t) {
    std::string s;
    for (const TParagraph& p : t.Paragraphs()) s += p.Text;
    return s;
}

// The file the compiler wrote, opened as the help window opens it.
std::unique_ptr<THelpFile> CompileAndOpen(std::string_view source) {
    THelpCompiler c;
    EXPECT_TRUE(c.Compile(source)) << ::testing::PrintToString(c.ErrorMessages("src"));
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(c.HelpFileBytes()));
}

struct TRefSeen {
    std::string Text;
    uint16_t Ref;
    bool operator==(const TRefSeen&) const = default;
};
std::vector<TRefSeen> Refs(const THelpTopic& t) {
    std::vector<TRefSeen> out;
    std::string text = TopicText(t);
    for (const TCrossRef& r : t.CrossRefs())
        out.push_back({text.substr(size_t(r.Offset - 1), r.Length), r.Ref});
    return out;
}

const char* const Source =
    "; The help of a small program.\n"
    ".topic Contents=100, Index\n"
    "Welcome. Read about {windows:Windows} and the\n"
    "{Keys} you can press.\n"
    "\n"
    " F1      help\n"
    " {{Esc}   closes\n"
    "; a comment inside a topic\n"
    "\n"
    "\n"
    "Back to {the start:contents}.\n"
    "\n"
    ".TOPIC Windows\n"
    "A window has a frame.\n"
    "\n"
    "\n"
    ".topic Keys=7, KeyList\n"
    " Tab\tnext\n";

}  // namespace

TEST(HelpCompiler, OutputReadsBackTopicByTopic) {
    auto hf = CompileAndOpen(Source);
    ASSERT_TRUE(hf->Ok());

    auto contents = hf->GetTopic(100);
    ASSERT_EQ(contents->Paragraphs().size(), 5u);
    const auto& p = contents->Paragraphs();
    EXPECT_EQ(p[0].Text, "Welcome. Read about windows and the Keys you can press. ");
    EXPECT_TRUE(p[0].Wrap);
    EXPECT_EQ(p[1].Text, "\r");   // the empty line
    EXPECT_EQ(p[2].Text, " F1      help\r {Esc}   closes\r");
    EXPECT_FALSE(p[2].Wrap);
    // Two empty lines, the comment between them notwithstanding.
    EXPECT_EQ(p[3].Text, "\r\r");
    EXPECT_EQ(p[4].Text, "Back to the start. ");
    EXPECT_TRUE(p[4].Wrap);
    EXPECT_EQ(Refs(*contents), (std::vector<TRefSeen>{{"windows", 102}, {"Keys", 7}, {"the start", 100}}));

    // Index takes the number after Contents; Windows the next; trailing empty lines go.
    EXPECT_EQ(TopicText(*hf->GetTopic(101)), TopicText(*contents));
    auto windows = hf->GetTopic(102);
    EXPECT_EQ(TopicText(*windows), "A window has a frame. ");
    EXPECT_EQ(windows->NumCrossRefs(), 0);

    auto keys = hf->GetTopic(7);
    EXPECT_EQ(TopicText(*keys), " Tab    next\r");
    EXPECT_EQ(TopicText(*hf->GetTopic(8)), TopicText(*keys));

    for (uint16_t none : {0, 1, 2, 99, 103, 9})
        EXPECT_EQ(hf->GetTopic(none)->GetLine(0), NoHelpText) << none;
}

TEST(HelpCompiler, NumbersCountOnFromTheLastOne) {
    struct Case {
        const char* Source;
        std::vector<std::pair<std::string, int>> Want;
    };
    const std::vector<Case> cases = {
        {".topic A\n.topic B\n", {{"A", 2}, {"B", 3}}},
        {".topic A=10, B\n.topic C=5\n.topic D\n", {{"A", 10}, {"B", 11}, {"C", 5}, {"D", 6}}},
        {".topic Zero=0, One\n", {{"Zero", 0}, {"One", 1}}},
        {".topic Last=65535\n", {{"Last", 65535}}},
        {".topic  A = 3 ,B\n", {{"A", 3}, {"B", 4}}},
    };
    for (const Case& c : cases) {
        THelpCompiler hc;
        ASSERT_TRUE(hc.Compile(c.Source)) << c.Source;
        std::vector<std::pair<std::string, int>> got;
        for (const THelpSymbol& s : hc.Symbols()) got.emplace_back(s.Name, s.Context);
        EXPECT_EQ(got, c.Want) << c.Source;
    }
}

TEST(HelpCompiler, ErrorsNameTheirLines) {
    struct Case {
        const char* Source;
        std::vector<std::string> Messages;
    };
    const std::vector<Case> cases = {
        {".topic A\nSee {B}.\n", {"h.txt(2): cross reference to unknown topic \"B\""}},
        {".topic A\nSee {it:Nowhere} and\n{more:Else}.\n",
         {"h.txt(2): cross reference to unknown topic \"Nowhere\"",
          "h.txt(3): cross reference to unknown topic \"Else\""}},
        {".topic A\n.topic B\n.topic a\n", {"h.txt(3): duplicate topic name \"a\""}},
        {".topic A=5\n.topic B=5\n", {"h.txt(2): context number 5 of \"B\" is already \"A\"'s"}},
        // Counting on into a number already given.
        {".topic A=5\n.topic B=4, C\n", {"h.txt(2): context number 5 of \"C\" is already \"A\"'s"}},
        {".topic A=x\n", {"h.txt(1): bad context number \"x\""}},
        {".topic A=65536\n", {"h.txt(1): bad context number \"65536\""}},
        {".topic A=-1\n", {"h.txt(1): bad context number \"-1\""}},
        {".topic A=\n", {"h.txt(1): bad context number \"\""}},
        {".topic Last=65535, Over\n", {"h.txt(1): context number of \"Over\" is past 65535"}},
        {".topic 9lives\n", {"h.txt(1): bad topic name \"9lives\""}},
        {".topic\n", {"h.txt(1): topic name expected"}},
        {".topic A,,B\n", {"h.txt(1): topic name expected"}},
        {"Hello\n.topic A\n", {"h.txt(1): text before the first topic"}},
        {".topic A\n.index B\n", {"h.txt(2): unknown command \".index\""}},
        {".topic A\nan {open reference\n", {"h.txt(2): cross reference without \"}\""}},
        {".topic A\n{} and {:A}\n", {"h.txt(2): empty cross reference", "h.txt(2): empty cross reference"}},
        {".topic A\n{x:}\n", {"h.txt(2): empty cross reference"}},
        // Errors come in line order even when found at the end.
        {".topic A\n{x:Missing}\n.topic A\n",
         {"h.txt(2): cross reference to unknown topic \"Missing\"", "h.txt(3): duplicate topic name \"A\""}},
    };
    for (const Case& c : cases) {
        THelpCompiler hc;
        EXPECT_FALSE(hc.Compile(c.Source)) << c.Source;
        EXPECT_EQ(hc.ErrorMessages("h.txt"), c.Messages) << c.Source;
    }
}

TEST(HelpCompiler, RefusesWhatTheFormatCannotHold) {
    THelpCompiler hc;
    std::string longRef = ".topic A\n{" + std::string(256, 'x') + ":A}\n";
    EXPECT_FALSE(hc.Compile(longRef));
    EXPECT_EQ(hc.ErrorMessages("h"), std::vector<std::string>{"h(2): cross reference text longer than 255 characters"});

    // Offsets are Integers: a topic stops at 32767 characters.
    std::string big = ".topic A\n";
    for (int i = 0; i < 400; ++i) big += std::string(99, 'a') + "\n";
    EXPECT_FALSE(hc.Compile(big));
    ASSERT_EQ(hc.Errors().size(), 1u);
    EXPECT_EQ(hc.Errors()[0].Line, 2 + 327);
    EXPECT_EQ(hc.Errors()[0].Message, "topic text longer than 32767 characters");

    std::string justFits = ".topic A\n" + std::string(32766, 'b') + "\n";
    EXPECT_TRUE(hc.Compile(justFits));
    auto hf = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(hc.HelpFileBytes()));
    EXPECT_TRUE(hf->Ok());
    EXPECT_EQ(hf->GetTopic(2)->TextLength(), 32767);
}

TEST(HelpCompiler, TakesUtf8OrCodePage866) {
    const std::string utf8 = ".topic A\r\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 {\xD0\xBC\xD0\xB8\xD1\x80:A}\r\n"
                             " \xD0\xB0\tb\n";
    auto hf = CompileAndOpen(utf8);
    auto t = hf->GetTopic(2);
    EXPECT_EQ(TopicText(*t), Cp866(u8"Привет мир ") + Cp866(u8" а") + "      b\r");
    EXPECT_EQ(Refs(*t), (std::vector<TRefSeen>{{Cp866(u8"мир"), 2}}));

    // The same text already in code page 866 stays as it is.
    auto hf866 = CompileAndOpen(".topic A\n" + Cp866(u8"Привет мир") + "\n");
    EXPECT_EQ(TopicText(*hf866->GetTopic(2)), Cp866(u8"Привет мир "));

    THelpCompiler hc;
    EXPECT_FALSE(hc.Compile(".topic A\nsnow \xE2\x98\x83\n"));
    EXPECT_EQ(hc.ErrorMessages("h"), std::vector<std::string>{"h(2): character U+2603 has no code page 866 form"});
}

TEST(HelpCompiler, WritesAHeaderOfContexts) {
    THelpCompiler hc;
    ASSERT_TRUE(hc.Compile(".topic Contents=100, Index\n.topic NoContext=0\n"));
    EXPECT_EQ(hc.SymbolsHeader("mold.txt"),
              "// Help contexts of mold.txt, written by helpc.\n"
              "#pragma once\n#include <cstdint>\n\n"
              "inline constexpr uint16_t hcContents = 100;\n"
              "inline constexpr uint16_t hcIndex = 101;\n"
              "inline constexpr uint16_t hcNoContext = 0;\n");
}

TEST(HelpCompiler, ToolWritesFilesOnlyWithoutErrors) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("helpc_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [](const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; };
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    fs::path src = dir / "help.txt", out = dir / "HELP.HLP", sym = dir / "help.h";

    write(src, Source);
    std::string messages;
    EXPECT_EQ(RunHelpCompiler(src.string(), out.string(), sym.string(), messages), 0);
    EXPECT_EQ(messages, "");
    THelpFile hf(std::make_unique<TMemoryStream>(std::vector<uint8_t>(
        [&] { std::string b = read(out); return std::vector<uint8_t>(b.begin(), b.end()); }())));
    EXPECT_TRUE(hf.Ok());
    EXPECT_EQ(hf.GetTopic(102)->GetLine(0), "A window has a frame.");
    EXPECT_NE(read(sym).find("inline constexpr uint16_t hcKeyList = 8;\n"), std::string::npos);
    EXPECT_EQ(read(sym).rfind("// Help contexts of help.txt, written by helpc.\n", 0), 0u);

    // A source with errors leaves the files that were there.
    std::string before = read(out);
    write(src, ".topic A\n{x:Nowhere}\n");
    messages.clear();
    EXPECT_EQ(RunHelpCompiler(src.string(), out.string(), sym.string(), messages), 1);
    EXPECT_EQ(messages, src.string() + "(2): cross reference to unknown topic \"Nowhere\"\n");
    EXPECT_EQ(read(out), before);

    messages.clear();
    EXPECT_EQ(RunHelpCompiler((dir / "missing.txt").string(), out.string(), "", messages), 1);
    EXPECT_EQ(messages, "helpc: cannot open " + (dir / "missing.txt").string() + "\n");
    fs::remove_all(dir);
}
