#include <gtest/gtest.h>

#include "platform/stream/MemoryStream.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

using Bytes = std::vector<uint8_t>;

class StreamPeers : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

// A group whose stored order is: item "A", a link to item 1, item "B"; current item 3.
const Bytes kGroup = {
    0x2A, 0x23, 0x03, 0x00,              // TTestGroup, 3 items
    0x29, 0x23, 0x01, 0x00, 1, 'A',      // TTestItem 1 "A"
    0x2B, 0x23, 1, 'L', 0x01, 0x00,      // TTestLink "L" -> 1
    0x29, 0x23, 0x02, 0x00, 1, 'B',      // TTestItem 2 "B"
    0x03, 0x00,                          // current: 3
};

TEST_F(StreamPeers, ReferencesAreStoredAsIndexesInStoredOrder) {
    TTestGroup g;
    auto* a = g.Add(std::make_unique<TTestItem>(1, "A"));
    g.Add(std::make_unique<TTestLink>("L"))->Link = a;
    g.Current = g.Add(std::make_unique<TTestItem>(2, "B"));
    TMemoryStream s;
    s.Put(&g);
    EXPECT_EQ(s.Bytes(), kGroup);
}

TEST_F(StreamPeers, ReferencesAreResolvedAfterTheGroupIsRead) {
    TMemoryStream s(kGroup);
    auto g = s.Get<TTestGroup>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Items.size(), 3u);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(static_cast<TTestLink*>(g->Items[1].get())->Link, g->Items[0].get());
    EXPECT_EQ(g->Current, g->Items[2].get());
}

TEST_F(StreamPeers, ALinkForwardToALaterItemResolvesToo) {
    const Bytes bytes = {0x2A, 0x23, 0x02, 0x00,
                         0x2B, 0x23, 0, 0x02, 0x00,           // link -> 2
                         0x29, 0x23, 0x05, 0x00, 0,           // item 5
                         0x00, 0x00};
    TMemoryStream s(bytes);
    auto g = s.Get<TTestGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(static_cast<TTestLink*>(g->Items[0].get())->Link, g->Items[1].get());
    EXPECT_EQ(g->Current, nullptr);
}

TEST_F(StreamPeers, ScopesNestWithGroups) {
    TTestGroup outer;
    auto* x = outer.Add(std::make_unique<TTestItem>(1, "x"));
    auto* inner = outer.Add(std::make_unique<TTestGroup>());
    auto* y = inner->Add(std::make_unique<TTestItem>(2, "y"));
    inner->Add(std::make_unique<TTestLink>("in"))->Link = y;
    inner->Add(std::make_unique<TTestLink>("out"))->Link = x;   // not in its group: stored as 0
    outer.Add(std::make_unique<TTestLink>("top"))->Link = x;
    outer.Current = inner;
    TMemoryStream s;
    s.Put(&outer);
    s.Seek(0);
    auto g = s.Get<TTestGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(s.Status, stOk);
    auto* gi = dynamic_cast<TTestGroup*>(g->Items[1].get());
    ASSERT_NE(gi, nullptr);
    EXPECT_EQ(static_cast<TTestLink*>(gi->Items[1].get())->Link, gi->Items[0].get());
    EXPECT_EQ(static_cast<TTestLink*>(gi->Items[2].get())->Link, nullptr);
    EXPECT_EQ(static_cast<TTestLink*>(g->Items[2].get())->Link, g->Items[0].get());
    EXPECT_EQ(g->Current, gi);
}

TEST_F(StreamPeers, BadReferencesAreBadInput) {
    auto with = [](size_t at, uint16_t index) {   // kGroup with one stored index replaced
        Bytes b = kGroup;
        b[at] = uint8_t(index);
        b[at + 1] = uint8_t(index >> 8);
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"link past the group", with(14, 4)},
        {"link to itself", with(14, 2)},
        {"current past the group", with(22, 9)},
        {"link to a view of the wrong class",   // two links, the first names the second
         {0x2A, 0x23, 0x02, 0x00, 0x2B, 0x23, 0, 0x02, 0x00, 0x2B, 0x23, 0, 0x00, 0x00, 0x00, 0x00}},
        {"link outside any group", {0x2B, 0x23, 0, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get(), nullptr) << c.name;
        EXPECT_EQ(s.Status, stReadError) << c.name;
    }
    TMemoryStream none(Bytes{0x2B, 0x23, 0, 0x00, 0x00});
    EXPECT_NE(none.Get(), nullptr);
    EXPECT_EQ(none.Status, stOk);
}

TEST_F(StreamPeers, AGroupCutShortResolvesNothing) {
    for (size_t n = 0; n < kGroup.size(); ++n) {
        TMemoryStream s(Bytes(kGroup.begin(), kGroup.begin() + long(n)));
        EXPECT_EQ(s.Get(), nullptr) << n;
        EXPECT_EQ(s.Status, stReadError) << n;
    }
}

}  // namespace
