#include <gtest/gtest.h>

#include "platform/stream/MemoryStream.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

using Bytes = std::vector<uint8_t>;

class StreamRegistry : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(StreamRegistry, PutWritesTheTypeNumberThenTheObject) {
    TMemoryStream s;
    TTestItem item(-2, "ok");
    s.Put(&item);
    s.Put(nullptr);
    EXPECT_EQ(s.Bytes(), (Bytes{0x29, 0x23, 0xFE, 0xFF, 2, 'o', 'k', 0x00, 0x00}));
}

TEST_F(StreamRegistry, GetReadsByTheNumber) {
    TMemoryStream s(Bytes{0x29, 0x23, 0x07, 0x00, 1, 'x', 0x00, 0x00});
    auto obj = s.Get();
    auto* item = dynamic_cast<TTestItem*>(obj.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Value, 7);
    EXPECT_EQ(item->Name, "x");
    EXPECT_EQ(s.Get(), nullptr);   // the number 0
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(StreamRegistry, AnUnregisteredClassIsAPutErrorAndWritesNothing) {
    TMemoryStream s;
    TUnregisteredItem item(1, "no");
    s.Put(&item);
    EXPECT_EQ(s.Status, stPutError);
    EXPECT_TRUE(s.Bytes().empty());
}

TEST_F(StreamRegistry, BadObjectsReadAsNullWithTheStatusSet) {
    struct Case {
        const char* name;
        Bytes bytes;
        int status;
        int info;
    };
    const Case cases[] = {
        {"unknown number", {0x39, 0x30, 1, 2, 3}, stGetError, 12345},
        {"number cut short", {0x29}, stReadError, 0},
        {"object cut short", {0x29, 0x23, 0x07, 0x00, 5, 'x'}, stReadError, 0},
        {"a collection where an item belongs", {0x32, 0x00, 0, 0, 0, 0, 0, 0}, stGetError, 50},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get<TTestItem>(), nullptr) << c.name;
        EXPECT_EQ(s.Status, c.status) << c.name;
        EXPECT_EQ(s.ErrorInfo, c.info) << c.name;
    }
}

TEST_F(StreamRegistry, NestingDeeperThanTheLimitIsRefused) {
    // Groups of one group each, MaxNesting + 1 deep.
    auto nested = [](int depth) {
        Bytes b;
        for (int i = 0; i < depth - 1; ++i) b.insert(b.end(), {0x2A, 0x23, 0x01, 0x00});
        b.insert(b.end(), {0x2A, 0x23, 0x00, 0x00});   // the innermost: no items
        for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x00, 0x00});   // no current item
        return b;
    };
    TMemoryStream ok(nested(TStream::MaxNesting));
    EXPECT_NE(ok.Get(), nullptr);
    EXPECT_EQ(ok.Status, stOk);
    TMemoryStream deep(nested(TStream::MaxNesting + 1));
    EXPECT_EQ(deep.Get(), nullptr);
    EXPECT_EQ(deep.Status, stGetError);
}

TEST_F(StreamRegistry, RegisteringTheSameEntryAgainChangesNothing) {
    RegisterTestTypes();
    const TStreamRec* rec = FindStreamRec(9001);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(*rec->Type, typeid(TTestItem));
    EXPECT_EQ(FindStreamRec(typeid(TTestGroup))->ObjType, 9002);
    EXPECT_EQ(FindStreamRec(typeid(TUnregisteredItem)), nullptr);
}

class TOtherItem : public TTestItem {
public:
    using TTestItem::TTestItem;
};

TEST_F(StreamRegistry, BadRegistrationsStopTheProgram) {
    EXPECT_DEATH(RegisterType<TOtherItem>(0, "TOtherItem"), "type number 0");
    EXPECT_DEATH(RegisterType<TOtherItem>(9001, "TOtherItem"), "number already registered");
    EXPECT_DEATH(RegisterType<TTestItem>(9100, "TTestItem"), "type already registered");
}

}  // namespace
