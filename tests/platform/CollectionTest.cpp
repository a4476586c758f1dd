#include <gtest/gtest.h>

#include "platform/stream/Collection.h"
#include "platform/stream/MemoryStream.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Collections : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

// Written by hand from the stored forms.
const Bytes kStrings = {0x33, 0x00,                     // TStringCollection
                        0x03, 0x00, 0x05, 0x00, 0x05, 0x00,   // Count 3, Limit 5, Delta 5
                        1, 'a', 2, 'a', 'b', 1, 'b',
                        0x00};                          // Duplicates false
const Bytes kObjects = {0x32, 0x00,                     // TCollection
                        0x02, 0x00, 0x02, 0x00, 0x04, 0x00,
                        0x29, 0x23, 0x03, 0x00, 1, 'c',  // TTestItem 3 "c"
                        0x00, 0x00};                    // a null item
const Bytes kClusterItems = {0x02, 0x00, 0x02, 0x00, 0x00, 0x00,
                             3, 'Y', 'e', 's', 2, 'N', 'o'};   // no Duplicates byte

TEST_F(Collections, ReadHandWrittenStoredForms) {
    TMemoryStream s(kStrings);
    auto strings = s.Get<TStringCollection>();
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->Count(), 3);
    EXPECT_EQ(strings->At(0), "a");
    EXPECT_EQ(strings->At(1), "ab");
    EXPECT_EQ(strings->At(2), "b");
    EXPECT_EQ(strings->Limit, 5);
    EXPECT_EQ(strings->Delta, 5);
    EXPECT_FALSE(strings->Duplicates);
    EXPECT_EQ(s.Remaining(), 0);

    TMemoryStream o(kObjects);
    auto objects = o.Get<TCollection>();
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->Count(), 2);
    auto* item = dynamic_cast<TTestItem*>(objects->At(0).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Value, 3);
    EXPECT_EQ(item->Name, "c");
    EXPECT_EQ(objects->At(1), nullptr);
    EXPECT_EQ(objects->Delta, 4);

    TMemoryStream c(kClusterItems);
    TStringItems items(c);
    EXPECT_EQ(c.Status, stOk);
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.At(0), "Yes");   // in the order given, not sorted
    EXPECT_EQ(items.At(1), "No");
    EXPECT_EQ(c.Remaining(), 0);
}

TEST_F(Collections, StoreWritesTheSameBytes) {
    TStringCollection strings(5, 5);
    for (const char* s : {"b", "a", "ab"}) strings.Insert(s);
    TMemoryStream s;
    s.Put(&strings);
    EXPECT_EQ(s.Bytes(), kStrings);

    TCollection objects(2, 4);
    objects.Insert(std::make_unique<TTestItem>(3, "c"));
    objects.Insert(nullptr);
    TMemoryStream o;
    o.Put(&objects);
    EXPECT_EQ(o.Bytes(), kObjects);

    TStringItems items;
    items.Insert("Yes");
    items.Insert("No");
    items.Limit = 2;
    items.Delta = 0;
    TMemoryStream c;
    items.Store(c);
    EXPECT_EQ(c.Bytes(), kClusterItems);
}

TEST_F(Collections, StringsCompareUnsignedBytesShorterFirst) {
    TStringCollection c(0, 2);
    for (const char* s : {"z", "\x80", "Z", "", "zz", "a"}) EXPECT_GE(c.Insert(s), 0) << s;
    std::vector<std::string> order(c.begin(), c.end());
    EXPECT_EQ(order, (std::vector<std::string>{"", "Z", "a", "z", "zz", "\x80"}));
    EXPECT_EQ(c.Limit, 6);   // grown by Delta: 2, 4, 6
    int at = -1;
    EXPECT_TRUE(c.Search("z", at));
    EXPECT_EQ(at, 3);
    EXPECT_FALSE(c.Search("y", at));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(c.Insert("z"), -1);   // no duplicates
    EXPECT_EQ(c.Count(), 6);
    c.Duplicates = true;
    EXPECT_EQ(c.Insert("z"), 3);    // in front of the equal one
    EXPECT_EQ(c.Count(), 7);
    EXPECT_TRUE(c.Search("z", at));
    EXPECT_EQ(at, 3);
    EXPECT_TRUE(c.InOrder());
}

// Sorted by the value of test items; stores the Duplicates byte after the items.
class TByValue : public TSortedCollection {
public:
    using TSortedCollection::TSortedCollection;
    int Compare(const TStreamable* a, const TStreamable* b) const override {
        return static_cast<const TTestItem*>(a)->Value - static_cast<const TTestItem*>(b)->Value;
    }
};

TEST_F(Collections, SortedCollectionsKeepOrderAndStoreDuplicates) {
    TByValue c(4, 4);
    c.Duplicates = true;
    for (int v : {5, -1, 3}) c.Insert(std::make_unique<TTestItem>(int16_t(v), ""));
    TMemoryStream s;
    c.Store(s);
    EXPECT_EQ(s.Bytes(), (Bytes{0x03, 0x00, 0x04, 0x00, 0x04, 0x00,
                                0x29, 0x23, 0xFF, 0xFF, 0, 0x29, 0x23, 0x03, 0x00, 0,
                                0x29, 0x23, 0x05, 0x00, 0, 0x01}));
    s.Seek(0);
    TByValue back(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_TRUE(back.Duplicates);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(static_cast<TTestItem*>(back.At(2).get())->Value, 5);
    TTestItem key(3, "");
    EXPECT_EQ(back.IndexOf(&key), 1);
}

TEST_F(Collections, BadStoredFormsAreBadInput) {
    struct Case {
        const char* name;
        Bytes bytes;
        int status;
    };
    const Case cases[] = {
        {"negative count", {0x33, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0}, stReadError},
        {"huge count, few bytes", {0x33, 0x00, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 1, 'a', 0}, stReadError},
        {"one item more than there are bytes", {0x33, 0x00, 0x03, 0x00, 0, 0, 0, 0, 1, 'a', 0}, stReadError},
        {"string past the end", {0x33, 0x00, 0x01, 0x00, 0, 0, 0, 0, 9, 'a', 'b'}, stReadError},
        {"duplicates byte missing", {0x33, 0x00, 0x01, 0x00, 0, 0, 0, 0, 1, 'a'}, stReadError},
        {"header cut short", {0x33, 0x00, 0x01, 0x00, 0}, stReadError},
        {"unknown item type", {0x32, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0x99, 0x99}, stGetError},
        {"item cut short", {0x32, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0x29, 0x23, 0x01}, stReadError},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get(), nullptr) << c.name;
        EXPECT_EQ(s.Status, c.status) << c.name;
    }
}

TEST_F(Collections, AStoredLimitBelowTheCountIsRaised) {
    TMemoryStream s(Bytes{0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 1, 'a', 1, 'b', 0x00});
    TStringCollection c(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Limit, 2);
    EXPECT_EQ(c.Delta, 3);
}

}  // namespace
