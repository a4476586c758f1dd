#include <gtest/gtest.h>

#include "platform/controls/ListBox.h"
#include "platform/views/ScrollBar.h"
#include "tests/platform/ControlTestKit.h"

namespace {

// A list that says when it is destroyed.
class TWatchedList : public TStringItems {
public:
    explicit TWatchedList(bool* gone) : TStringItems(3, 3), Gone(gone) {}
    ~TWatchedList() override { *Gone = true; }
    bool* Gone;
};

std::unique_ptr<TStrings> Items(std::initializer_list<const char*> texts, bool* gone = nullptr) {
    std::unique_ptr<TStrings> l;
    if (gone)
        l = std::make_unique<TWatchedList>(gone);
    else
        l = std::make_unique<TStringItems>(3, 3);
    for (const char* t : texts) l->Insert(t);
    return l;
}

struct ListBoxTest : kit::Kit {
    TListBox* box = nullptr;
    TScrollBar* bar = nullptr;
    kit::TEar* ear = nullptr;
    bool firstGone = false;
    // A one-column box at (2,2)-(30,6) with its scroll bar, over four fruits.
    void OpenBox(int cols = 1) {
        Open(TRect(5, 2, 60, 16), [&, cols](TDialog& d) {
            ear = &d.Insert(std::make_unique<kit::TEar>());
            bar = &d.Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 6)));
            auto list = std::make_unique<TListBox>(TRect(2, 2, 30, 6), cols, bar);
            list->NewList(Items({"apple", "banana", "cherry", "damson", "elder"}, &firstGone));
            box = &d.Insert(std::move(list));
            box->Select();
        });
    }
};

TEST_F(ListBoxTest, ShowsItsStringsWithTheFocusedOneMarked) {
    OpenBox();
    EXPECT_EQ(Chars(2, 2, 8), " apple  ");
    EXPECT_EQ(Chars(2, 5, 8), " damson ");
    EXPECT_EQ(Attr(3, 2), 0x2F);   // focused
    EXPECT_EQ(Attr(3, 3), 0x30);   // normal
    Key(kbDown);
    Key(kbDown);
    EXPECT_EQ(box->Focused, 2);
    EXPECT_EQ(Attr(3, 4), 0x2F);
    Key(kbCtrlPgDn);   // the last item scrolls into view
    EXPECT_EQ(box->Focused, 4);
    EXPECT_EQ(Chars(2, 5, 8), " elder  ");
    EXPECT_EQ(bar->Value, 4);
}

TEST_F(ListBoxTest, ColumnsAreDividedByABar) {
    OpenBox(2);
    // Two columns of 15: the divider at the end of the first.
    EXPECT_EQ(Chars(2, 2, 16), " apple        \xB3 ");
    EXPECT_EQ(Chars(16, 2, 8), "\xB3 elder ");
    EXPECT_EQ(Attr(16, 2), 0x31);
}

TEST_F(ListBoxTest, TransfersTheListAndTheFocusedItem) {
    OpenBox();
    Key(kbDown);
    EXPECT_EQ(box->DataSize(), sizeof(TListBoxRec));
    TListBoxRec rec{};
    box->GetData(&rec);
    EXPECT_EQ(rec.List, box->List());
    EXPECT_EQ(rec.Selection, 1);
    // A new list in the record replaces the old one, which goes.
    bool secondGone = false;
    rec.List = Items({"one", "two", "three"}, &secondGone).release();
    rec.Selection = 2;
    Do([&] { box->SetData(&rec); });
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(box->Range, 3);
    EXPECT_EQ(box->Focused, 2);
    EXPECT_EQ(Chars(2, 4, 7), " three ");
    // The same list again is kept; a selection past the end stops at the last item.
    rec.Selection = 40;
    Do([&] { box->SetData(&rec); });
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(box->Focused, 2);
    // Taken back, it is the caller's; the box shows empty.
    std::unique_ptr<TStrings> back;
    Do([&] { back = box->TakeList(); });
    EXPECT_EQ(Chars(2, 2, 9), " <empty> ");
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(back->Count(), 3);
}

TEST_F(ListBoxTest, SpaceAndDoubleClickTellTheOwner) {
    OpenBox();
    Key(kbSpace);
    TPoint p = At(5, 3);
    r.Driver.Click(p.X, p.Y);
    r.Driver.Click(p.X, p.Y);
    r.Settle();
    int selected = 0;
    for (uint16_t c : ear->Heard) selected += c == cmListItemSelected;
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(box->Focused, 1);
}

TEST_F(ListBoxTest, ASortedCollectionShowsInOrder) {
    OpenBox();
    Do([&] {
        auto sorted = std::make_unique<TStringCollection>(5, 5);
        for (const char* t : {"pear", "fig", "kiwi"}) sorted->Insert(t);
        box->NewList(std::move(sorted));
    });
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(Chars(2, 2, 6), " fig  ");
    EXPECT_EQ(Chars(2, 4, 6), " pear ");
    EXPECT_EQ(box->GetText(7, 10), "");
    EXPECT_EQ(box->GetText(0, 2), "fi");
}

TEST_F(ListBoxTest, DestroyingTheBoxDestroysItsList) {
    OpenBox();
    Do([&] { Dlg->Delete(box); });
    EXPECT_TRUE(firstGone);
}

}  // namespace
