// The item windows: their common parts and each kind's controls, the split data
// record, the keys, the queries they answer, deleting, duplicating and centring an
// element, and the links that go when a window or a view goes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/RegisterItems.h"
#include "kv0/shell/Commands.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"

namespace {

// Hears the broadcasts that reach the desktop's windows.
class TListener : public TView {
public:
    TListener() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmItemListChanged) {
            Heard.push_back(e.Message.InfoPtr ? *static_cast<int16_t*>(e.Message.InfoPtr) : -1);
        }
    }
    std::vector<int> Heard;
};

struct ItemWindowTest : ::testing::Test {
    TDesign Design;
    THeadlessRunner r{80, 25};
    TListener* Ear = nullptr;
    TDesignDialog* Dlg = nullptr;

    void SetUp() override {
        RegisterItems();
        r.Start([&](TDriver& d) {
            auto app = std::make_unique<TApplication>(d);
            app->InitScreen();
            Ear = new TListener;
            DeskTop->Insert(Ear);
            Dlg = new TDesignDialog(TRect(19, 6, 61, 21), "Dlg");
            DeskTop->Insert(Dlg);
            Dlg->Design = &Design;
            Design.CurrentDialog = Dlg;
            return app;
        });
    }
    void TearDown() override { r.Shutdown(); }

    // An item window of kind T on the desktop and in DesignItems (on the program thread).
    template <class T>
    T* NewItem() {
        auto* item = new T();
        DeskTop->Insert(item);
        Design.AppendItem(item);
        return item;
    }
    // An input-line element placed at the origin, as the Ok command would leave it.
    TInputLineView* Place(TInputLineItem* item, TPoint at, int len = 10) {
        auto* v = new TInputLineView(TRect(at.X, at.Y, at.X + len + 1, at.Y + 1), len, item);
        Dlg->Insert(v);
        item->Bounds = v->GetBounds();
        return v;
    }
    bool OnDesktop(const TView* w) const {
        for (int i = 0; i < DeskTop->Count(); ++i)
            if (DeskTop->At(i) == w) return true;
        return false;
    }
};

// The buttons of a window by title, in item order.
std::vector<TButton*> Buttons(TGroup& g) {
    std::vector<TButton*> out;
    for (int i = 0; i < g.Count(); ++i)
        if (auto* b = dynamic_cast<TButton*>(g.At(i))) out.push_back(b);
    return out;
}
std::vector<std::string> Texts(TGroup& g) {
    std::vector<std::string> out;
    for (int i = 0; i < g.Count(); ++i)
        if (auto* t = dynamic_cast<TStaticText*>(g.At(i))) out.push_back(t->Text);
    return out;
}
std::vector<TInputLine*> Lines(TGroup& g) {
    std::vector<TInputLine*> out;
    for (int i = 0; i < g.Count(); ++i)
        if (auto* l = dynamic_cast<TInputLine*>(g.At(i))) out.push_back(l);
    return out;
}

// ---------------------------------------------------------------- the kinds

struct KindCase {
    const char* Name;
    std::function<TDialogItem*()> Make;
    TRect Bounds;
    std::u8string_view Title;
    const char* Tag;
    uint16_t Parts;
    uint16_t OwnData;
    uint16_t HelpContext;
    uint16_t Type;
};

const KindCase kKinds[] = {
    {"input line", [] { return new TInputLineItem; }, {1, 1, 37, 10}, u8"InputLine", "InpLi", 31, 4,
     KindInfo(kInputLine).HelpContext, 1001},
    {"static text", [] { return new TStTextItem; }, {1, 1, 37, 10}, u8"Текст", "StTex", 3, 81,
     KindInfo(kStText).HelpContext, 1002},
    {"check boxes", [] { return new TCheckBoxesItem; }, {1, 1, 37, 23}, u8"CheckBoxes", "ChBox", 31, 1296,
     KindInfo(kCheckBoxes).HelpContext, 1003},
    {"radio buttons", [] { return new TRadioButtonsItem; }, {1, 1, 37, 23}, u8"RadioButtons", "RadBu", 31, 1296,
     KindInfo(kRadioButtons).HelpContext, 1004},
    {"button", [] { return new TButtonItem; }, {1, 1, 35, 17}, u8"Button", "Butto", 23, 44,
     KindInfo(kButton).HelpContext, 1005},
    {"integer line", [] { return new TIntNumbItem; }, {0, 1, 34, 14}, u8"IntNumb", "IntNu", 31, 12,
     KindInfo(kIntNumb).HelpContext, 1006},
    {"real line", [] { return new TRealNumbItem; }, {0, 1, 34, 16}, u8"RealNumb", "RealN", 31, 16,
     KindInfo(kRealNumb).HelpContext, 1007},
    {"point", [] { return new TStPointItem; }, {1, 1, 37, 7}, u8"Точка", "StPoi", 19, 0,
     KindInfo(kPoint).HelpContext, 1008},
    {"rectangle", [] { return new TRectItem; }, {1, 1, 37, 7}, u8"TRect", "TRect", 23, 0, KindInfo(kRect).HelpContext,
     1009},
};

TEST_F(ItemWindowTest, EachKindMakesItsWindowWithTitleTagPartsAndDataLayout) {
    const uint16_t helpContexts[] = {22, 23, 24, 25, 26, 27, 28, 20, 21};
    int i = 0;
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.Name);
        r.Do([&] {
            std::unique_ptr<TDialogItem> item(k.Make());
            EXPECT_EQ(item->GetBounds(), k.Bounds);
            EXPECT_EQ(item->Title, Cp866(k.Title));
            EXPECT_EQ(item->KindTag.str(), k.Tag);
            EXPECT_EQ(item->WindowParts, k.Parts);
            EXPECT_EQ(item->DataSize(), ItemHeadSize + k.OwnData);
            EXPECT_EQ(item->OwnDataSize(), k.OwnData);
            EXPECT_EQ(item->Bounds.A, TPoint(1, 1));
            EXPECT_EQ(item->View, nullptr);
            EXPECT_TRUE(item->FieldName.empty());
            TDialogItem* raw = item.get();
            const TStreamRec* rec = FindStreamRec(typeid(*raw));
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->ObjType, k.Type);
            EXPECT_EQ(k.HelpContext, helpContexts[i]);
        });
        ++i;
    }
}

struct PartsCase {
    const char* Name;
    std::function<TDialogItem*()> Make;
    std::vector<std::u8string_view> Buttons;
    std::vector<uint16_t> Commands;
    bool NameShown, CommentShown;
};

TEST_F(ItemWindowTest, CommonPartsFollowTheWindowParts) {
    const PartsCase cases[] = {
        {"31: all", [] { return new TInputLineItem; }, {u8"~O~k", u8"Разм.", u8"Поз."},
         {cmItemOk, cmItemSize, cmItemMove}, true, true},
        {"23: no name", [] { return new TButtonItem; }, {u8"~O~k", u8"Разм.", u8"Поз."},
         {cmItemOk, cmItemSize, cmItemMove}, false, true},
        {"19: no size", [] { return new TStPointItem; }, {u8"~O~k", u8"Поз."}, {cmItemOk, cmItemMove}, false, true},
        {"3: no lines", [] { return new TStTextItem; }, {u8"~O~k", u8"Поз."}, {cmItemOk, cmItemMove}, false, false},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        r.Do([&] {
            std::unique_ptr<TDialogItem> item(c.Make());
            auto buttons = Buttons(*item);
            // The kinds' own check boxes are no buttons; only the common ones count here.
            ASSERT_EQ(buttons.size(), c.Buttons.size());
            for (size_t b = 0; b < buttons.size(); ++b) {
                EXPECT_EQ(buttons[b]->Title, Cp866(c.Buttons[b]));
                EXPECT_EQ(buttons[b]->Command, c.Commands[b]);
            }
            EXPECT_EQ(buttons[0]->Flags, bfDefault);
            auto texts = Texts(*item);
            auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
            EXPECT_EQ(has(Cp866(u8"Имя поля : ")), c.NameShown);
            EXPECT_EQ(has(Cp866(u8"Ком-") + "p" + Cp866(u8"ий  : ")), c.CommentShown);
            // The name and comment lines are the first two lines, shown or not.
            auto lines = Lines(*item);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0]->MaxLen, 80);
            EXPECT_EQ(lines[1]->MaxLen, 80);
            EXPECT_EQ(lines[0]->GetState(sfVisible), c.NameShown);
            EXPECT_EQ(lines[0]->GetState(sfDisabled), !c.NameShown);
            EXPECT_EQ(lines[1]->GetState(sfVisible), c.CommentShown);
            EXPECT_EQ(lines[1]->GetState(sfDisabled), !c.CommentShown);
        });
    }
}

TEST_F(ItemWindowTest, CommonPartsSitOnTheBottomOfTheBounds) {
    r.Do([&] {
        TInputLineItem item;   // bounds (1,1)-(37,10): B.Y 10
        auto buttons = Buttons(item);
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0]->GetBounds(), TRect(3, 8, 10, 10));
        EXPECT_EQ(buttons[1]->GetBounds(), TRect(12, 8, 20, 10));
        EXPECT_EQ(buttons[2]->GetBounds(), TRect(22, 8, 32, 10));
        auto lines = Lines(item);
        EXPECT_EQ(lines[0]->GetBounds(), TRect(15, 6, 28, 7));
        EXPECT_EQ(lines[1]->GetBounds(), TRect(15, 7, 28, 8));
        // The kind's own line: the length, 1 to 255.
        auto* length = dynamic_cast<TIntNumb*>(lines[2]);
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(length->GetBounds(), TRect(14, 3, 24, 4));
        EXPECT_EQ(length->MaxLen, 4);
        EXPECT_EQ(length->MaxValue, 255);
        EXPECT_EQ(length->MinValue, 1);
    });
}

TEST_F(ItemWindowTest, ButtonWindowCommandLineAsksForAValue) {
    r.Do([&] {
        TButtonItem item;
        auto lines = Lines(item);
        ASSERT_EQ(lines.size(), 4u);   // name, comment, title, command
        EXPECT_EQ(lines[2]->MaxLen, 20);
        auto* command = dynamic_cast<TNumInputLine*>(lines[3]);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->MaxLen, 20);
        EXPECT_EQ(command->ActivateCommand, cmGetListValue);
        EXPECT_EQ(command->ActivateKey, kbEnter);
        EXPECT_EQ(command->ActivateFlags, afRightClick);
    });
}

TEST_F(ItemWindowTest, ClusterWindowsHoldSixteenMarkedLines) {
    r.Do([&] {
        TCheckBoxesItem boxes;
        TRadioButtonsItem radios;
        for (auto* g : {static_cast<TDialogItem*>(&boxes), static_cast<TDialogItem*>(&radios)}) {
            auto lines = Lines(*g);
            ASSERT_EQ(lines.size(), 18u);
            for (int i = 1; i <= 16; ++i) EXPECT_EQ(lines[size_t(i + 1)]->GetBounds(), TRect(5, i, 24, i + 1)) << i;
        }
        auto marks = [](TGroup& g, const char* mark) {
            int n = 0;
            for (const std::string& t : Texts(g)) n += t == mark;
            return n;
        };
        EXPECT_EQ(marks(boxes, "[ ]"), 16);
        EXPECT_EQ(marks(radios, "( )"), 16);
    });
}

// ---------------------------------------------------------------- data

TEST_F(ItemWindowTest, GetDataKeepsNameAndCommentAndHandsOutTheRest) {
    r.Do([&] {
        TButtonItem item;
        TItemRec<TButtonData> in;
        in.FieldName = "OkButton";
        in.Comment = "closes";
        in.Data.Title = "~O~k";
        in.Data.Command = "cmOK";
        in.Data.Flags = 2;
        item.SetData(&in);
        TButtonData own;
        own.Flags = 0xEEEE;
        item.GetData(&own);
        EXPECT_EQ(item.FieldName.str(), "OkButton");
        EXPECT_EQ(item.Comment.str(), "closes");
        EXPECT_EQ(own.Title.str(), "~O~k");
        EXPECT_EQ(own.Command.str(), "cmOK");
        EXPECT_EQ(own.Flags, 2);

        TIntNumbItem numbers;
        TItemRec<TIntNumbData> n;
        n.FieldName = "Count";
        n.Data = {10, 100, -5};
        numbers.SetData(&n);
        TIntNumbData got;
        numbers.GetData(&got);
        EXPECT_EQ(numbers.FieldName.str(), "Count");
        EXPECT_TRUE(numbers.Comment.empty());
        EXPECT_EQ(got.Length, 10);
        EXPECT_EQ(got.Max, 100);
        EXPECT_EQ(got.Min, -5);
    });
}

TEST_F(ItemWindowTest, GetDataOfAWindowWithNoOwnDataWritesNothing) {
    r.Do([&] {
        TRectItem item;
        TItemRec<char> in;
        in.FieldName = "Frame";
        in.Comment = "around";
        item.SetData(&in);
        uint8_t guard = 0x5A;
        item.GetData(&guard);
        EXPECT_EQ(guard, 0x5A);
        EXPECT_EQ(item.FieldName.str(), "Frame");
        EXPECT_EQ(item.Comment.str(), "around");
    });
}

// ---------------------------------------------------------------- keys and queries

TEST_F(ItemWindowTest, ArrowsStepThroughTheControlsAndEscKeepsTheWindow) {
    TIntNumbItem* item = nullptr;
    std::vector<TInputLine*> lines;
    r.Do([&] {
        item = NewItem<TIntNumbItem>();
        // Numbers in the lines, so that the focus may leave them.
        TItemRec<TIntNumbData> rec;
        rec.Data = {10, -1, 0};
        item->SetData(&rec);
        item->Select();
        lines = Lines(*item);
        lines[0]->Select();
    });
    auto current = [&] {
        TView* c = nullptr;
        r.Do([&] { c = item->Current; });
        return c;
    };
    r.Driver.Key(kbDown);
    r.Settle();
    EXPECT_EQ(current(), lines[1]);
    r.Driver.Key(kbDown);
    r.Settle();
    EXPECT_EQ(current(), lines[2]);   // the length line comes after the comment
    r.Driver.Key(kbUp);
    r.Settle();
    EXPECT_EQ(current(), lines[1]);
    r.Driver.Key(kbEsc);
    r.Settle();
    r.Do([&] {
        EXPECT_TRUE(OnDesktop(item));
        EXPECT_EQ(Design.IndexOfItem(item), 0);
        EXPECT_EQ(TView::TheTopView, nullptr);
    });
}

TEST_F(ItemWindowTest, TheFocusedItemWindowAnswersWhoIsCurrent) {
    r.Do([&] {
        auto* a = NewItem<TInputLineItem>();
        auto* b = NewItem<TStTextItem>();
        a->Select();
        EXPECT_EQ(Message(DeskTop, evCommand, cmCurrentItem, nullptr), a);
        b->Select();
        EXPECT_EQ(Message(DeskTop, evCommand, cmCurrentItem, nullptr), b);
        // A window that is no item window in front: nobody answers.
        Dlg->Select();
        EXPECT_EQ(Message(DeskTop, evCommand, cmCurrentItem, nullptr), nullptr);
    });
}

TEST_F(ItemWindowTest, TheOwnerAnswersWhoOwnsAView) {
    r.Do([&] {
        auto* a = NewItem<TInputLineItem>();
        auto* b = NewItem<TInputLineItem>();
        auto* unplaced = NewItem<TInputLineItem>();
        (void)unplaced;
        TView* va = Place(a, {1, 1});
        TView* vb = Place(b, {1, 3});
        EXPECT_EQ(Message(DeskTop, evBroadcast, cmWhoOwnsView, va), a);
        EXPECT_EQ(Message(DeskTop, evBroadcast, cmWhoOwnsView, vb), b);
        EXPECT_EQ(Message(DeskTop, evBroadcast, cmWhoOwnsView, Dlg), nullptr);
        // An item without a view does not claim "no view".
        EXPECT_EQ(Message(DeskTop, evBroadcast, cmWhoOwnsView, nullptr), nullptr);
    });
}

// ---------------------------------------------------------------- deleting

struct DeleteCase {
    const char* Name;
    uint16_t Command;
    bool Placed;
    TKeyCode Answer;   // 0: no question expected
    bool ViewGone;
    bool Listed;       // the item still in DesignItems
    bool WindowCloses;
    bool Told;         // cmItemListChanged with no index
};

// The windows here keep their length line empty, which the line's own check refuses:
// the window of a deleted element closes all the same.
TEST_F(ItemWindowTest, DeletingAnElementAsksUnlessToldNo) {
    const DeleteCase cases[] = {
        {"close, yes", cmClose, true, kbEnter, true, false, true, true},
        {"close, no", cmClose, true, kbEsc, false, true, false, false},
        // Cancel takes the element out of the dialog; its window stays, listed, to be placed again.
        {"cancel, yes", cmCancel, true, kbEnter, true, true, false, true},
        {"cancel, no", cmCancel, true, kbEsc, false, true, false, false},
        {"no: without asking", cmNo, true, 0, true, false, true, false},
        {"close of an unplaced one", cmClose, false, 0, true, false, true, true},
        {"cancel of an unplaced one", cmCancel, false, 0, true, true, false, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputLineItem* item = nullptr;
        TInputLineView* view = nullptr;
        bool asked = false;
        r.Do([&] {
            item = NewItem<TInputLineItem>();
            item->FieldName = "Name";
            if (c.Placed) view = Place(item, {2, 2});
            Ear->Heard.clear();
        });
        r.Do([&] { Message(item, evCommand, c.Command, nullptr); });
        r.Do([&] { asked = TView::TheTopView != nullptr; });
        EXPECT_EQ(asked, c.Answer != 0);
        if (c.Answer) {
            r.Driver.Key(c.Answer);
            r.Settle();
        }
        r.Do([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_EQ(Design.IndexOfItem(item) >= 0, c.Listed);
            EXPECT_EQ(OnDesktop(item), !c.WindowCloses);
            if (!c.WindowCloses) {
                EXPECT_EQ(item->Design, c.Listed ? &Design : nullptr);
            }
            if (c.Placed) {
                bool viewThere = Dlg->IndexOf(view) >= 0;
                EXPECT_EQ(viewThere, !c.ViewGone);
                if (!c.WindowCloses) {
                    EXPECT_EQ(item->View != nullptr, !c.ViewGone);
                }
            }
            EXPECT_EQ(Ear->Heard, c.Told ? std::vector<int>{-1} : std::vector<int>{});
            // Leave nothing for the next case.
            if (OnDesktop(item)) DeskTop->Delete(item);
            while (Dlg->Count() > Dlg->FixedViews) Dlg->Delete(Dlg->Last());
        });
    }
}

TEST_F(ItemWindowTest, TheQuestionNamesTheField) {
    r.Do([&] {
        auto* item = NewItem<TInputLineItem>();
        item->FieldName = "Surname";
        Place(item, {2, 2});
    });
    r.Do([&] { Message(Design.DesignItems->At(0), evCommand, cmClose, nullptr); });
    EXPECT_TRUE(r.Driver.Contains("Уничтожить ?"));
    EXPECT_TRUE(r.Driver.Contains("Surname"));
    r.Driver.Key(kbEsc);
    r.Settle();
}

// ---------------------------------------------------------------- duplicating and centring

TEST_F(ItemWindowTest, DuplicateMakesANewItemOfTheKindWithTheSameProperties) {
    bool done = false;
    r.Do([&] {
        auto* src = NewItem<TIntNumbItem>();
        TItemRec<TIntNumbData> rec;
        rec.FieldName = "Count";
        rec.Comment = "how many";
        rec.Data = {8, 50, 2};
        src->SetData(&rec);
        src->GrowTo(40, 14);
        src->Bounds = TRect(4, 5, 13, 6);
        TIntNumbView* view = new TIntNumbView(TRect(4, 5, 13, 6), 8, 50, 2, src);
        Dlg->Insert(view);
        TIntNumbData own;
        src->GetData(&own);

        TDialogItem* copy = nullptr;
        src->Duplicate(copy);
        // Placed where the marker started: on the source.
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->View, nullptr);
        EXPECT_EQ(copy->View->GetBounds(), TRect(4, 5, 13, 6));
        EXPECT_FALSE(Design.CopyOrigin.Set);
        EXPECT_EQ(typeid(*copy), typeid(TIntNumbItem));
        EXPECT_EQ(Design.IndexOfItem(copy), 1);
        EXPECT_TRUE(OnDesktop(copy));
        EXPECT_TRUE(copy->Options & ofFirstClick);
        EXPECT_EQ(copy->Size, TPoint(40, 14));
        EXPECT_EQ(copy->Bounds, TRect(4, 5, 13, 6));
        EXPECT_EQ(copy->FieldName.str(), "Count");
        EXPECT_EQ(copy->Comment.str(), "how many");
        EXPECT_EQ(copy->WindowParts, src->WindowParts);
        TIntNumbData got;
        copy->GetData(&got);
        EXPECT_EQ(got.Length, 8);
        EXPECT_EQ(got.Max, 50);
        EXPECT_EQ(got.Min, 2);
        EXPECT_EQ(src->View, view);
        done = true;
    });
    r.Driver.Key(kbEnter);
    r.Settle();
    EXPECT_TRUE(done);
}

TEST_F(ItemWindowTest, DuplicateOfAnUnplacedItemClearsTheCopyOrigin) {
    r.Do([&] {
        Design.CopyOrigin = {true, TPoint(9, 9)};
        auto* src = NewItem<TRectItem>();
        TDialogItem* copy = nullptr;
        src->Duplicate(copy);
    });
    // Placing it starts in the middle, not at the origin left over.
    TPoint middle{(Dlg->Size.X - 1) / 2, (Dlg->Size.Y - 1) / 2};
    ASSERT_EQ(Design.DesignItems->Count(), 2);
    TDialogItem* copy = Design.DesignItems->At(1);
    EXPECT_EQ(typeid(*copy), typeid(TRectItem));
    EXPECT_FALSE(Design.CopyOrigin.Set);
    EXPECT_EQ(copy->Bounds.A, middle);
    r.Driver.Key(kbEnter);
    r.Settle();
}

TEST_F(ItemWindowTest, StaticTextHandsItsNoTextFlagToTheCopy) {
    TStTextItem* src = nullptr;
    r.Do([&] {
        src = NewItem<TStTextItem>();
        src->NoText = true;
        TDialogItem* copy = nullptr;
        src->Duplicate(copy);
    });
    // While the copy is placed it holds the flag; the source no longer does.
    ASSERT_EQ(Design.DesignItems->Count(), 2);
    auto* text = dynamic_cast<TStTextItem*>(Design.DesignItems->At(1));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->NoText);
    EXPECT_FALSE(src->NoText);
    r.Driver.Key(kbEnter);
    r.Settle();
    // Once built (empty) it is cleared again.
    ASSERT_NE(text->View, nullptr);
    EXPECT_EQ(static_cast<TStTextView*>(text->View)->Data, "");
    EXPECT_FALSE(text->NoText);

    r.Do([&] {
        auto* point = NewItem<TStPointItem>();
        TDialogItem* pointCopy = nullptr;
        point->Duplicate(pointCopy);
    });
    r.Driver.Key(kbEnter);
    r.Settle();
    ASSERT_EQ(Design.DesignItems->Count(), 4);
    EXPECT_EQ(typeid(*Design.DesignItems->At(3)), typeid(TStPointItem));
}

TEST_F(ItemWindowTest, CenterViewCentresInTheDialogAndKeepsBounds) {
    struct Case {
        uint16_t Command;
        TPoint Origin;
        uint16_t Options;
    } cases[] = {
        {cmCenterX, {(42 - 11) / 2, 3}, ofCenterX},
        {cmCenterY, {2, (15 - 1) / 2}, ofCenterY},
        {cmCenterXY, {(42 - 11) / 2, (15 - 1) / 2}, ofCentered},
    };
    for (const Case& c : cases) {
        r.Do([&] {
            auto* item = NewItem<TInputLineItem>();
            TInputLineView* v = Place(item, {2, 3});
            item->CenterView(c.Command);
            EXPECT_EQ(v->Origin, c.Origin) << c.Command;
            EXPECT_EQ(v->Options & ofCentered, c.Options) << c.Command;
            EXPECT_EQ(v->Owner, Dlg);
            EXPECT_EQ(item->Bounds, TRect(2, 3, 13, 4));
            DeskTop->Delete(item);
            Dlg->Delete(v);
        });
    }
}

TEST_F(ItemWindowTest, CommentBlockOnlyForWindowsWithTheCommentLine) {
    r.Do([&] {
        TButtonItem button;
        button.Comment = "the default";
        std::ostringstream code, type;
        // The common part; the kinds write the rest (and nothing without a view).
        button.TDialogItem::WriteCode(code, type);
        EXPECT_EQ(code.str(), "\r\n(*the default*)\r\n");
        EXPECT_EQ(type.str(), "");

        TStTextItem text;   // parts 3: no comment line
        text.Comment = "x";
        std::ostringstream code2, type2;
        text.TDialogItem::WriteCode(code2, type2);
        EXPECT_EQ(code2.str(), "");
    });
}

// ---------------------------------------------------------------- links

TEST_F(ItemWindowTest, LinksGoWithTheWindowOrTheView) {
    r.Do([&] {
        auto* a = NewItem<TInputLineItem>();
        TInputLineView* va = Place(a, {1, 1});
        EXPECT_EQ(a->View, va);
        EXPECT_EQ(va->Item, a);
        Design.SelectedView = va;
        Dlg->Delete(va);
        EXPECT_EQ(a->View, nullptr);
        EXPECT_EQ(Design.SelectedView, nullptr);

        auto* b = NewItem<TInputLineItem>();
        TInputLineView* vb = Place(b, {1, 2});
        Design.CurrentItem = b;
        ASSERT_EQ(Design.IndexOfItem(b), 1);
        DeskTop->Delete(b);
        EXPECT_EQ(vb->Item, nullptr);
        EXPECT_EQ(Design.IndexOfItem(b), -1);
        EXPECT_EQ(Design.CurrentItem, nullptr);
        EXPECT_EQ(Design.DesignItems->Count(), 1);
    });
}

}  // namespace
