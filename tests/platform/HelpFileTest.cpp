#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/help/HelpFile.h"
#include "platform/stream/MemoryStream.h"

namespace {

// Bytes written by hand from the layout, not by the code under test.
struct TBytes {
    std::vector<uint8_t> B;
    TBytes& W(int v) { B.push_back(uint8_t(v)); B.push_back(uint8_t(v >> 8)); return *this; }
    TBytes& L(int64_t v) { for (int i = 0; i < 4; ++i) B.push_back(uint8_t(uint64_t(v) >> (8 * i))); return *this; }
    TBytes& Byte(int v) { B.push_back(uint8_t(v)); return *this; }
    TBytes& Str(std::string_view s) { B.insert(B.end(), s.begin(), s.end()); return *this; }
    size_t Size() const { return B.size(); }
};

// Two topics, context 5 at 12 and context 7 at 47, then the index at 59 with ten slots.
//   topic 5: "Hello there " (wraps) and " Line\r" (does not); "there" leads to 7
//   topic 7: "B2\r"
std::vector<uint8_t> Fixture(int slots = 10) {
    TBytes f;
    f.Str("FBHF").L(59 + 6 + 6 * slots - 8).L(59);
    f.W(10000).W(2).W(12).Byte(1).Str("Hello there ").W(6).Byte(0).Str(" Line\r");
    f.W(1).W(7).W(7).Byte(5);
    EXPECT_EQ(f.Size(), 47u);
    f.W(10000).W(1).W(3).Byte(0).Str("B2\r").W(0);
    EXPECT_EQ(f.Size(), 59u);
    f.W(10001).W(2).W(slots).W(5).W(7);
    for (int i = 2; i < slots; ++i) f.W(0xFFFF);
    f.L(12).L(47);
    for (int i = 2; i < slots; ++i) f.L(0xFFFFFFFF);
    return f.B;
}

std::unique_ptr<THelpFile> Open(std::vector<uint8_t> bytes) {
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(std::move(bytes)));
}

std::string TopicText(const THelpTopic& t) {
    std::string s;
    for (const TParagraph& p : t.Paragraphs()) s += p.Text;
    return s;
}

bool IsNoHelp(const THelpTopic& t) {
    return t.NumLines() == 1 && t.GetLine(0) == NoHelpText && t.NumCrossRefs() == 0;
}

}  // namespace

TEST(HelpFile, ReadsTopicsOfAHandWrittenFile) {
    for (int slots : {10, 2, 300}) {
        auto hf = Open(Fixture(slots));
        ASSERT_TRUE(hf->Ok()) << slots;
        auto t = hf->GetTopic(5);
        ASSERT_EQ(t->Paragraphs().size(), 2u);
        EXPECT_EQ(t->Paragraphs()[0].Text, "Hello there ");
        EXPECT_TRUE(t->Paragraphs()[0].Wrap);
        EXPECT_EQ(t->Paragraphs()[1].Text, " Line\r");
        EXPECT_FALSE(t->Paragraphs()[1].Wrap);
        ASSERT_EQ(t->NumCrossRefs(), 1);
        EXPECT_EQ(t->CrossRefs()[0].Ref, 7);
        EXPECT_EQ(TopicText(*t).substr(size_t(t->CrossRefs()[0].Offset - 1), t->CrossRefs()[0].Length), "there");

        auto b = hf->GetTopic(7);
        ASSERT_EQ(b->Paragraphs().size(), 1u);
        EXPECT_EQ(b->Paragraphs()[0].Text, "B2\r");
        EXPECT_EQ(b->NumCrossRefs(), 0);
        EXPECT_TRUE(hf->Ok());
    }
}

TEST(HelpFile, UnknownContextGivesNoHelpNotANeighbour) {
    auto hf = Open(Fixture());
    // 6 lies between 5 and 7, 0 before, 8 and 0xFFFF (the unused slots) after.
    for (uint16_t ctx : {0, 4, 6, 8, 0xFFFF}) EXPECT_TRUE(IsNoHelp(*hf->GetTopic(ctx))) << ctx;
    EXPECT_FALSE(IsNoHelp(*hf->GetTopic(7)));
    EXPECT_TRUE(hf->Ok());
}

TEST(HelpFile, APositionOfZeroOrLessHasNoHelp) {
    TBytes f;
    f.Str("FBHF").L(12 + 2 + 4 + 4 + 8 - 8).L(12);
    f.W(10001).W(2).W(2).W(3).W(4).L(0).L(-1);
    auto hf = Open(f.B);
    ASSERT_TRUE(hf->Ok());
    EXPECT_TRUE(IsNoHelp(*hf->GetTopic(3)));
    EXPECT_TRUE(IsNoHelp(*hf->GetTopic(4)));
}

TEST(HelpFile, WritesTheLibraryLayout) {
    THelpTopic a;
    a.AddParagraph("Hello there ", true);
    a.AddParagraph(" Line\r", false);
    a.AddCrossRef(TCrossRef{7, 7, 5});
    THelpTopic b;
    b.AddParagraph("B2\r", false);

    THelpFile hf(std::make_unique<TMemoryStream>(), true);
    hf.RecordPositionInIndex(5);
    hf.PutTopic(a);
    hf.RecordPositionInIndex(7);
    hf.PutTopic(b);
    auto s = hf.Close();
    ASSERT_TRUE(s->Ok());
    EXPECT_EQ(static_cast<TMemoryStream&>(*s).Bytes(), Fixture(10));
}

TEST(HelpFile, IndexKeepsContextsSortedAndGrowsByTenSlots) {
    THelpIndex ix;
    for (uint16_t c : {9, 3, 200, 3}) ix.Add(c, c * 100);
    EXPECT_EQ(ix.Used(), 3);
    EXPECT_EQ(ix.Position(3), 300);
    EXPECT_EQ(ix.Position(200), 20000);
    EXPECT_EQ(ix.Position(100), -1);
    TMemoryStream s;
    ix.Store(s);
    TBytes want;
    want.W(3).W(10).W(3).W(9).W(200);
    for (int i = 0; i < 7; ++i) want.W(0xFFFF);
    want.L(300).L(900).L(20000);
    for (int i = 0; i < 7; ++i) want.L(-1);
    EXPECT_EQ(s.Bytes(), want.B);

    for (int c = 0; c < 11; ++c) ix.Add(uint16_t(1000 + c), 1);
    TMemoryStream s2;
    ix.Store(s2);
    EXPECT_EQ(s2.Bytes()[0] | s2.Bytes()[1] << 8, 14);
    EXPECT_EQ(s2.Bytes()[2] | s2.Bytes()[3] << 8, 20);
}

TEST(HelpFile, EveryCutOfTheFileIsAnError) {
    std::vector<uint8_t> full = Fixture();
    for (size_t n = 0; n < full.size(); ++n) {
        auto hf = Open(std::vector<uint8_t>(full.begin(), full.begin() + ptrdiff_t(n)));
        EXPECT_FALSE(hf->Ok()) << n;
        EXPECT_TRUE(IsNoHelp(*hf->GetTopic(5))) << n;
    }
}

TEST(HelpFile, DamageIsReportedThroughTheStreamStatus) {
    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
        int Status;
    };
    auto w16 = [](std::vector<uint8_t>& b, size_t at, int v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    auto w32 = [](std::vector<uint8_t>& b, size_t at, int64_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint64_t(v) >> (8 * i));
    };
    // Offsets in the fixture: topic 5 at 12 (paragraph count 14, first size 16, reference
    // count 40, its offset 44, its length 46), topic 7 at 47 (paragraph count 49), the
    // index at 59 (Used 61, Size 63, contexts 65, positions 85).
    const std::vector<Case> cases = {
        {"bad magic", [&](auto& b) { b[3] = 'X'; }, stReadError},
        {"index before the topics", [&](auto& b) { w32(b, 8, 11); }, stReadError},
        {"index past the end", [&](auto& b) { w32(b, 8, int64_t(b.size())); }, stReadError},
        {"negative index position", [&](auto& b) { w32(b, 8, -5); }, stReadError},
        {"index is a topic", [&](auto& b) { w32(b, 8, 47); }, stGetError},
        {"index of an unknown type", [&](auto& b) { w16(b, 59, 4242); }, stGetError},
        {"no index object", [&](auto& b) { w16(b, 59, 0); }, stReadError},
        {"more used than slots", [&](auto& b) { w16(b, 61, 11); }, stReadError},
        {"slots past the end", [&](auto& b) { w16(b, 63, 0xFFFF); }, stReadError},
        {"contexts out of order", [&](auto& b) { w16(b, 65, 9); }, stReadError},
        {"equal contexts", [&](auto& b) { w16(b, 65, 7); }, stReadError},
        {"topic inside the header", [&](auto& b) { w32(b, 85, 4); }, stReadError},
        {"topic at the index", [&](auto& b) { w32(b, 85, 59); }, stReadError},
        {"topic in the middle of another", [&](auto& b) { w32(b, 85, 13); }, stGetError},
        {"negative paragraph count", [&](auto& b) { w16(b, 14, 0xFFFF); }, stReadError},
        {"paragraph count past the end", [&](auto& b) { w16(b, 14, 0x7FFF); }, stReadError},
        {"paragraph past the end", [&](auto& b) { w16(b, 16, 0x7000); }, stReadError},
        {"negative paragraph size", [&](auto& b) { w16(b, 16, 0x8000); }, stReadError},
        {"reference count past the end", [&](auto& b) { w16(b, 40, 0x7FFF); }, stReadError},
        {"reference at offset 0", [&](auto& b) { w16(b, 44, 0); }, stReadError},
        {"reference past the text", [&](auto& b) { b[46] = 14; }, stReadError},
        {"second topic damaged", [&](auto& b) { w16(b, 49, 0xFFFF); }, stReadError},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Fixture();
        c.Damage(bytes);
        auto hf = Open(bytes);
        EXPECT_EQ(hf->Stream->Status, c.Status) << c.Name;
        // Nothing of a damaged file is shown, not even its sound topics.
        EXPECT_TRUE(IsNoHelp(*hf->GetTopic(5))) << c.Name;
        EXPECT_TRUE(IsNoHelp(*hf->GetTopic(7))) << c.Name;
    }
}

TEST(HelpFile, EmptyFileIsNotAHelpFileUnlessCreated) {
    EXPECT_FALSE(Open({})->Ok());
    THelpFile created(std::make_unique<TMemoryStream>(), true);
    auto s = created.Close();
    TBytes want;
    want.Str("FBHF").L(12 + 2 + 4 - 8).L(12).W(10001).W(0).W(0);
    EXPECT_EQ(static_cast<TMemoryStream&>(*s).Bytes(), want.B);
    auto back = Open(want.B);
    EXPECT_TRUE(back->Ok());
    EXPECT_TRUE(IsNoHelp(*back->GetTopic(0)));
}

TEST(HelpFile, SeveralContextsShareOneTopic) {
    THelpTopic t;
    t.AddParagraph("Shared\r", false);
    THelpFile hf(std::make_unique<TMemoryStream>(), true);
    for (uint16_t c : {40, 2, 17}) hf.RecordPositionInIndex(c);
    hf.PutTopic(t);
    auto bytes = static_cast<TMemoryStream&>(*hf.Close()).Bytes();
    auto back = Open(bytes);
    ASSERT_TRUE(back->Ok());
    for (uint16_t c : {2, 17, 40}) EXPECT_EQ(back->GetTopic(c)->GetLine(0), "Shared") << c;
    EXPECT_TRUE(IsNoHelp(*back->GetTopic(3)));
}

TEST(HelpTopic, WrapsAtTheWidthAndKeepsUnwrappedLines) {
    struct Case {
        std::vector<TParagraph> Paras;
        int Width;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {{{"one two three four ", true}}, 9, {"one two", "three", "four"}},
        {{{"one two three four ", true}}, 13, {"one two three", "four"}},
        {{{"one two three four ", true}}, 80, {"one two three four"}},
        // A word longer than the width is cut.
        {{{"abcdefghij xy ", true}}, 4, {"abcd", "efgh", "ij", "xy"}},
        // Unwrapped lines stay whole however narrow.
        {{{" a long fixed line\r second\r", false}}, 5, {" a long fixed line", " second"}},
        // An empty line between paragraphs.
        {{{"first ", true}, {"\r", false}, {"second ", true}}, 20, {"first", "", "second"}},
        {{{"x", false}}, 10, {"x"}},
        {{{"", false}}, 10, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        THelpTopic t;
        for (const TParagraph& p : cases[i].Paras) t.AddParagraph(p.Text, p.Wrap);
        t.SetWidth(cases[i].Width);
        std::vector<std::string> got;
        for (int l = 0; l < t.NumLines(); ++l) got.push_back(t.GetLine(l));
        EXPECT_EQ(got, cases[i].Lines) << "case " << i;
        EXPECT_EQ(t.GetLine(t.NumLines()), "");
    }
}

TEST(HelpTopic, LocatesCrossReferencesOnWrappedLines) {
    THelpTopic t;
    t.AddParagraph("see alpha and beta then gamma ", true);
    t.AddParagraph(" fixed delta\r", false);
    const std::string all = "see alpha and beta then gamma  fixed delta\r";
    const std::vector<std::string> words = {"alpha", "beta", "gamma", "delta"};
    for (size_t i = 0; i < words.size(); ++i)
        t.AddCrossRef(TCrossRef{uint16_t(i + 1), int16_t(all.find(words[i]) + 1), uint8_t(words[i].size())});
    struct Want {
        int Width;
        std::vector<TPoint> Locs;
    };
    for (const Want& w : std::vector<Want>{{80, {{4, 0}, {14, 0}, {24, 0}, {7, 1}}},
                                           {10, {{4, 0}, {4, 1}, {5, 2}, {7, 3}}}}) {
        t.SetWidth(w.Width);
        for (int i = 0; i < 4; ++i) {
            TPoint loc;
            uint8_t len = 0;
            uint16_t ref = 0;
            t.GetCrossRef(i, loc, len, ref);
            EXPECT_EQ(loc, w.Locs[size_t(i)]) << "width " << w.Width << " ref " << i;
            EXPECT_EQ(ref, i + 1);
            EXPECT_EQ(t.GetLine(loc.Y).substr(size_t(loc.X), len), words[size_t(i)]) << w.Width;
        }
    }
}
