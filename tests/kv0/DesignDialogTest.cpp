// The design dialog: its stored form against bytes written by hand, a design with an
// element of every kind written and read back whole, damaged designs, low memory, its
// validity by check mode, its beep, closing it, and the reorder collection.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/DialogSettings.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/RegisterItems.h"
#include "kv0/items/ViewOrder.h"
#include "kv0/shell/Commands.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/host/Speaker.h"
#include "platform/stream/MemoryStream.h"
#include "tests/kv0/DesignKit.h"

namespace {

class TDesignApp : public TApplication {
public:
    explicit TDesignApp(TDriver& d) : TApplication(d) { InitScreen(); }
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    int OutOfMemoryCalls = 0;
};

using Bytes = std::vector<uint8_t>;

void PutLE(Bytes& out, int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
// The settings record at program start, by its offsets.
Bytes StartSettings() {
    Bytes b(180, 0);
    b[81] = 4;
    std::memcpy(&b[82], "Dial", 4);
    b[125 + 3 * 11] = 2;
    std::memcpy(&b[125 + 3 * 11 + 1], "F+", 2);
    b[125 + 4 * 11] = 2;
    std::memcpy(&b[125 + 4 * 11 + 1], "O+", 2);
    return b;
}
// The stored form of a design dialog holding no element.
Bytes EmptyDesign(TPoint origin, TPoint size, std::string_view title, const Bytes& settings, int fixed) {
    Bytes b;
    PutLE(b, 2000);
    for (int v : {origin.X, origin.Y, size.X, size.Y}) PutLE(b, v);
    b.push_back(uint8_t(title.size()));
    b.insert(b.end(), title.begin(), title.end());
    b.insert(b.end(), settings.begin(), settings.end());
    PutLE(b, fixed);
    PutLE(b, 0);
    return b;
}

struct DesignDialogTest : ::testing::Test {
    TDesign Design;
    THeadlessRunner r{80, 25};
    TDesignApp* App = nullptr;

    void SetUp() override {
        RegisterItems();
        Design.DialogSettings = TDialogSettings();
        ClearSpeakerLog();
        r.Start([&](TDriver& d) {
            auto app = std::make_unique<TDesignApp>(d);
            App = app.get();
            return app;
        });
    }
    void TearDown() override {
        r.Do([] { TProgram::LowMemory = false; });
        r.Shutdown();
    }

    // A new design dialog on the desktop, as the new-dialog command makes it.
    TDesignDialog* NewDesign(std::string_view title = "Dlg") {
        auto* d = new TDesignDialog(TRect(19, 6, 61, 21), title);
        d->Flags = wfMove | wfGrow | wfClose | wfZoom;
        DeskTop->Insert(d);
        d->Design = &Design;
        Design.CurrentDialog = d;
        return d;
    }
    template <class T, class Rec>
    T* NewItem(const Rec& rec) { return NewItemIn<T>(Design, rec); }
    void Place(TDesignDialog* d, TDialogItem* item, TView* view) { PlaceView(d, item, view); }
    // An element of every kind, in DesignItems order.
    void FillEveryKind(TDesignDialog* d) {
        TItemRec<TInputLineData> il;
        il.FieldName = "Surname";
        il.Comment = "family name";
        il.Data = {12};
        auto* a = NewItem<TInputLineItem>(il);
        Place(d, a, new TInputLineView(TRect(2, 1, 15, 2), 12, a));

        TItemRec<TStTextData> st;
        st.Data.Text = "Hello  world";
        auto* b = NewItem<TStTextItem>(st);
        auto* text = new TStTextView(TRect(2, 3, 3, 4), "Hello  world", b);
        text->Options &= ~ofSelectable;
        Place(d, b, text);

        TItemRec<TClusterData> cb;
        cb.FieldName = "Options";
        cb.Data.Lines[0] = "One";
        cb.Data.Lines[3] = "Four";
        auto* c = NewItem<TCheckBoxesItem>(cb);
        Place(d, c, new TCheckBoxesView(TRect(2, 5, 11, 7), {"One", "Four"}, c));

        TItemRec<TClusterData> rb;
        rb.FieldName = "Side";
        rb.Data.Lines[0] = "Left";
        rb.Data.Lines[1] = "Right";
        auto* e = NewItem<TRadioButtonsItem>(rb);
        Place(d, e, new TRadioButtonsView(TRect(2, 8, 12, 10), {"Left", "Right"}, e));

        TItemRec<TButtonData> bt;
        bt.FieldName = "~O~k";
        bt.Comment = "closes";
        bt.Data.Title = "~O~k";
        bt.Data.Command = "cmOK";
        bt.Data.Flags = 2;
        auto* f = NewItem<TButtonItem>(bt);
        Place(d, f, new TButtonView(TRect(20, 1, 26, 3), "~O~k", bfDefault, f));

        TItemRec<TIntNumbData> in;
        in.FieldName = "Count";
        in.Data = {10, 100, 1};
        auto* g = NewItem<TIntNumbItem>(in);
        Place(d, g, new TIntNumbView(TRect(20, 4, 31, 5), 10, 100, 1, g));

        TItemRec<TRealNumbData> rn;
        rn.FieldName = "Price";
        rn.Data = {10, 100, 0, 2};
        auto* h = NewItem<TRealNumbItem>(rn);
        Place(d, h, new TRealNumbView(TRect(20, 6, 31, 7), 100, 0, 10, 2, h));

        auto* p = NewItem<TStPointItem>(TItemRec<char>{});
        auto* point = new TStPointView(TRect(30, 8, 32, 9), p);
        point->Options &= ~ofSelectable;
        Place(d, p, point);

        TItemRec<char> rc;
        rc.Comment = "group";
        auto* q = NewItem<TRectItem>(rc);
        Place(d, q, new TRectView(TRect(30, 10, 34, 14), q));
    }
    Bytes Put(const TStreamable* obj) {
        TMemoryStream out;
        out.Put(obj);
        EXPECT_TRUE(out.Ok());
        return out.Bytes();
    }
    // Takes away every item window and design dialog, as if the program started anew.
    void ClearDesktop() {
        while (Design.DesignItems->Count()) DeskTop->Delete(Design.DesignItems->At(0));
        for (int i = DeskTop->Count() - 1; i >= 0; --i)
            if (dynamic_cast<TDesignDialog*>(DeskTop->At(i))) DeskTop->Delete(DeskTop->At(i));
    }
    int Windows() const { return DeskTop->Count(); }
};

// ---------------------------------------------------------------- stored form

TEST_F(DesignDialogTest, EmptyDesignIsStoredAsTheLayoutGivesIt) {
    Bytes bytes;
    r.Do([&] {
        auto* d = NewDesign("Anketa");
        bytes = Put(d);
    });
    EXPECT_EQ(bytes, EmptyDesign({19, 6}, {42, 15}, "Anketa", StartSettings(), 1));
}

TEST_F(DesignDialogTest, EmptyTitleIsTheByteZeroAndReadsBackEmpty) {
    Bytes bytes;
    r.Do([&] { bytes = Put(NewDesign("")); });
    Bytes expected = EmptyDesign({19, 6}, {42, 15}, "", StartSettings(), 1);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes[10], 0);
    EXPECT_EQ(bytes.size(), 2u + 8 + 1 + 180 + 4);
    r.Do([&] {
        TMemoryStream in(bytes);
        auto d = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        EXPECT_EQ(d->Title, "");
        EXPECT_EQ(in.Remaining(), 0);
    });
}

TEST_F(DesignDialogTest, HandWrittenDesignLoadsWithItsSettings) {
    Bytes settings(180, 0);
    settings[0] = 5;
    std::memcpy(&settings[1], "Title", 5);
    settings[81] = 3;
    std::memcpy(&settings[82], "Ask", 3);
    settings[123] = 0x34;
    settings[124] = 0x12;
    settings[125] = 3;
    std::memcpy(&settings[126], "R -", 3);
    Bytes bytes = EmptyDesign({5, 2}, {30, 10}, "Hand", settings, 1);
    r.Do([&] {
        TMemoryStream in(bytes);
        auto d = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetBounds(), TRect(5, 2, 35, 12));
        EXPECT_EQ(d->Title, "Hand");
        EXPECT_EQ(d->Flags, wfMove | wfGrow | wfClose | wfZoom);
        EXPECT_EQ(d->CheckMode, 0);
        EXPECT_EQ(d->FixedViews, 1);
        EXPECT_EQ(d->Count(), 1);   // its frame
        EXPECT_EQ(Design.DialogSettings.Title.str(), "");
        Design.Open(std::move(d));
        EXPECT_EQ(Design.DialogSettings.Title.str(), "Title");
        EXPECT_EQ(Design.DialogSettings.ProcedureName.str(), "Ask");
        EXPECT_EQ(Design.DialogSettings.ExtraValue, 0x1234);
        EXPECT_EQ(Design.DialogSettings.Directives[0].str(), "R -");
        EXPECT_TRUE(Design.DialogSettings.Directives[4].empty());
    });
}

TEST_F(DesignDialogTest, OnlyViewsOfListedItemsAreStoredInListOrder) {
    Bytes bytes;
    r.Do([&] {
        auto* d = NewDesign();
        TItemRec<TInputLineData> rec;
        rec.Data = {5};
        auto* a = NewItem<TInputLineItem>(rec);
        auto* b = NewItem<TInputLineItem>(rec);
        NewItem<TInputLineItem>(rec);   // never placed
        // Placed in the other order: the list decides.
        Place(d, b, new TInputLineView(TRect(1, 3, 7, 4), 5, b));
        Place(d, a, new TInputLineView(TRect(1, 1, 7, 2), 5, a));
        bytes = Put(d);
        ClearDesktop();
    });
    // After the fixed part: FixedViews, then N = 2.
    const size_t head = 2 + 8 + 1 + 3 + 180;
    EXPECT_EQ(bytes[head] | (bytes[head + 1] << 8), 1);
    EXPECT_EQ(bytes[head + 2] | (bytes[head + 3] << 8), 2);
    EXPECT_EQ(bytes[head + 4] | (bytes[head + 5] << 8), 1101);
    r.Do([&] {
        TMemoryStream in(bytes);
        TDesignDialog* d = Design.Open(in.Get<TDesignDialog>());
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(Design.DesignItems->Count(), 2);
        EXPECT_EQ(Design.DesignItems->At(0)->View->Origin, TPoint(1, 1));
        EXPECT_EQ(Design.DesignItems->At(1)->View->Origin, TPoint(1, 3));
        // Tab order follows the stream too.
        EXPECT_EQ(d->At(1), Design.DesignItems->At(0)->View);
        EXPECT_EQ(d->At(2), Design.DesignItems->At(1)->View);
    });
}

// ---------------------------------------------------------------- a whole design

struct ItemFacts {
    const std::type_info* ItemType;
    const std::type_info* ViewType;
    std::string FieldName, Comment, KindTag;
    uint16_t WindowParts;
    TRect Bounds, ViewBounds;
    Bytes Data;
};

std::vector<ItemFacts> Facts(const TDesign& design) {
    std::vector<ItemFacts> out;
    for (TDialogItem* item : *design.DesignItems) {
        ItemFacts f;
        f.ItemType = &typeid(*item);
        f.ViewType = item->View ? &typeid(*item->View) : nullptr;
        f.FieldName = item->FieldName.str();
        f.Comment = item->Comment.str();
        f.KindTag = item->KindTag.str();
        f.WindowParts = item->WindowParts;
        f.Bounds = item->Bounds;
        f.ViewBounds = item->View ? item->View->GetBounds() : TRect();
        f.Data.resize(item->DataSize());
        item->TAuxDialog::GetData(f.Data.data());
        out.push_back(std::move(f));
    }
    return out;
}

TEST_F(DesignDialogTest, DesignWithEveryKindReadsBackWhole) {
    Bytes bytes;
    std::vector<ItemFacts> before;
    r.Do([&] {
        auto* d = NewDesign("Anketa");
        FillEveryKind(d);
        Design.DialogSettings.ProcedureName = "Anketa";
        // In front, as it comes once read: a line in a window behind keeps no selection.
        d->Select();
        bytes = Put(d);
        before = Facts(Design);
        ClearDesktop();
        Design.DialogSettings = TDialogSettings();
        EXPECT_EQ(Design.DesignItems->Count(), 0);
    });
    ASSERT_EQ(before.size(), 9u);
    r.Do([&] {
        int windows = Windows();
        TMemoryStream in(bytes);
        auto loaded = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(in.Remaining(), 0);
        TDesignDialog* d = Design.Open(std::move(loaded));

        EXPECT_EQ(d->GetBounds(), TRect(19, 6, 61, 21));
        EXPECT_EQ(d->Title, "Anketa");
        EXPECT_EQ(Design.DialogSettings.ProcedureName.str(), "Anketa");
        EXPECT_EQ(d->Count(), 1 + 9);
        // Every item window came onto the desktop, in stream order.
        EXPECT_EQ(Windows(), windows + 9 + 1);
        std::vector<ItemFacts> after = Facts(Design);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(*after[i].ItemType, *before[i].ItemType);
            ASSERT_NE(after[i].ViewType, nullptr);
            EXPECT_EQ(*after[i].ViewType, *before[i].ViewType);
            EXPECT_EQ(after[i].FieldName, before[i].FieldName);
            EXPECT_EQ(after[i].Comment, before[i].Comment);
            EXPECT_EQ(after[i].KindTag, before[i].KindTag);
            EXPECT_EQ(after[i].WindowParts, before[i].WindowParts);
            EXPECT_EQ(after[i].Bounds, before[i].Bounds);
            EXPECT_EQ(after[i].ViewBounds, before[i].ViewBounds);
            EXPECT_EQ(after[i].Data, before[i].Data);
            TDialogItem* item = Design.DesignItems->At(int(i));
            EXPECT_EQ(item->Owner, DeskTop);
            EXPECT_EQ(item->View->Owner, d);
            EXPECT_EQ(AsItemView(item->View)->Item, item);
            // The dialog's subviews are in the list's order, after the frame.
            EXPECT_EQ(d->At(int(i) + 1), item->View);
        }
        // What the views are made of came back too.
        auto* line = dynamic_cast<TInputLineView*>(Design.DesignItems->At(0)->View);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->MaxLen, 12);
        auto* text = dynamic_cast<TStTextView*>(Design.DesignItems->At(1)->View);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Data, "Hello world");
        EXPECT_EQ(text->PaletteKind, 4);
        auto* boxes = dynamic_cast<TCheckBoxesView*>(Design.DesignItems->At(2)->View);
        ASSERT_NE(boxes, nullptr);
        EXPECT_EQ(boxes->Strings, (std::vector<std::string>{"One", "Four"}));
        auto* button = dynamic_cast<TButtonView*>(Design.DesignItems->At(4)->View);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Title, "~O~k");
        EXPECT_EQ(button->Command, cmDesignButton);
        EXPECT_EQ(button->Flags, bfDefault);
        auto* numb = dynamic_cast<TIntNumbView*>(Design.DesignItems->At(5)->View);
        ASSERT_NE(numb, nullptr);
        EXPECT_EQ(numb->MaxValue, 100);
        EXPECT_EQ(numb->MinValue, 1);
        auto* real = dynamic_cast<TRealNumbView*>(Design.DesignItems->At(6)->View);
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(real->Width, 10);
        EXPECT_EQ(real->Decimals, 2);
        EXPECT_EQ(real->MaxValue, 100);
        auto* point = dynamic_cast<TStPointView*>(Design.DesignItems->At(7)->View);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Data, "\x04");
        auto* frame = dynamic_cast<TRectView*>(Design.DesignItems->At(8)->View);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Flags, 0);

        // Written again, the same bytes.
        EXPECT_EQ(Put(d), bytes);
    });
}

TEST_F(DesignDialogTest, LoadedDesignStillAnswersItsQueries) {
    Bytes bytes;
    r.Do([&] {
        FillEveryKind(NewDesign());
        bytes = Put(Design.CurrentDialog);
        ClearDesktop();
    });
    r.Do([&] {
        TMemoryStream in(bytes);
        auto loaded = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        TDesignDialog* d = Design.Open(std::move(loaded));
        for (TDialogItem* item : *Design.DesignItems)
            EXPECT_EQ(Message(DeskTop, evBroadcast, cmWhoOwnsView, item->View), item);
        TView* line = Design.DesignItems->At(5)->View;   // the integer line
        line->Select();
        EXPECT_EQ(Message(d, evBroadcast, cmSelectedView, nullptr), line);
        Design.DesignItems->At(3)->Select();
        EXPECT_EQ(Message(DeskTop, evCommand, cmCurrentItem, nullptr), Design.DesignItems->At(3));
    });
}

// ---------------------------------------------------------------- damaged designs

struct Damage {
    const char* Name;
    std::function<void(Bytes&)> Apply;
    int Status;   // AnyError: which error depends on how the bytes read
};
constexpr int AnyError = 1;

TEST_F(DesignDialogTest, DamagedDesignsFailAndLeaveNothingBehind) {
    Bytes good;
    r.Do([&] {
        FillEveryKind(NewDesign("Anketa"));
        // Settings that a design read only in part must not bring.
        Design.DialogSettings.ProcedureName = "Other";
        good = Put(Design.CurrentDialog);
        ClearDesktop();
        Design.DialogSettings = TDialogSettings();
    });
    const size_t title = 10, settings = 11 + 6, fixed = settings + 180, count = fixed + 2, first = count + 2;
    Bytes button;
    r.Do([&] {
        TButton b(TRect(0, 0, 6, 2), "x", cmOK, 0);
        button = Put(&b);
    });
    const Damage cases[] = {
        {"negative width", [](Bytes& b) { b[7] = 0xFF; }, stReadError},
        {"title past the end", [](Bytes& b) { b.resize(title + 1 + 3); }, stReadError},
        {"settings title of 81", [=](Bytes& b) { b[settings] = 81; }, stReadError},
        {"procedure name of 21", [=](Bytes& b) { b[settings + 81] = 21; }, stReadError},
        {"directive of 11", [=](Bytes& b) { b[settings + 125 + 22] = 11; }, stReadError},
        {"more fixed views than made", [=](Bytes& b) { b[fixed] = 2; }, stReadError},
        {"more views than bytes", [=](Bytes& b) { b[count] = 0xFF; b[count + 1] = 0x7F; }, stReadError},
        {"one view more than stored", [=](Bytes& b) { b[count] = 10; }, stReadError},
        {"unknown view type", [=](Bytes& b) { b[first] = 0x34; b[first + 1] = 0x12; }, stGetError},
        {"a design inside a design", [=](Bytes& b) { b[first] = 0xD0; b[first + 1] = 0x07; }, AnyError},
        {"a control that is no element",
         [=](Bytes& b) {
             b.resize(first);
             b[count] = 1;
             b[count + 1] = 0;
             b.insert(b.end(), button.begin(), button.end());
         },
         stGetError},
        {"kind tag of 6 in the last item", [](Bytes& b) { b[b.size() - 6] = 6; }, stReadError},
        {"cut in the last item", [](Bytes& b) { b.resize(b.size() - 100); }, stReadError},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes bytes = good;
        c.Apply(bytes);
        r.Do([&] {
            int windows = Windows();
            TMemoryStream in(bytes);
            auto d = in.Get<TDesignDialog>();
            EXPECT_EQ(d, nullptr);
            if (c.Status == AnyError)
                EXPECT_NE(in.Status, stOk);
            else
                EXPECT_EQ(in.Status, c.Status);
            EXPECT_EQ(Design.DesignItems->Count(), 0);
            EXPECT_EQ(Windows(), windows);
            EXPECT_EQ(Design.DialogSettings.ProcedureName.str(), "Dial");
        });
    }
}

TEST_F(DesignDialogTest, EveryCutOfADesignFails) {
    Bytes good;
    r.Do([&] {
        FillEveryKind(NewDesign("Anketa"));
        Design.DialogSettings.ProcedureName = "Other";
        good = Put(Design.CurrentDialog);
        ClearDesktop();
        Design.DialogSettings = TDialogSettings();
    });
    r.Do([&] {
        int windows = Windows();
        for (size_t n = 0; n < good.size(); n += (n < 400 ? 1 : 37)) {
            TMemoryStream in(good.data(), n);
            auto d = in.Get<TDesignDialog>();
            if (d || in.Ok() || Design.DesignItems->Count() != 0 || Windows() != windows ||
                Design.DialogSettings.ProcedureName.str() != "Dial") {
                ADD_FAILURE() << "a cut after " << n << " bytes";
                break;
            }
        }
    });
}

TEST_F(DesignDialogTest, ReadingStopsAtANullViewAndKeepsTheOnesBefore) {
    Bytes bytes;
    r.Do([&] {
        auto* d = NewDesign();
        TItemRec<TInputLineData> rec;
        rec.Data = {5};
        auto* a = NewItem<TInputLineItem>(rec);
        Place(d, a, new TInputLineView(TRect(1, 1, 7, 2), 5, a));
        bytes = Put(d);
        ClearDesktop();
    });
    // Two views announced: the one stored, then a null one (type number 0), then junk.
    const size_t count = 2 + 8 + 1 + 3 + 180 + 2;
    bytes[count] = 2;
    PutLE(bytes, 0);
    bytes.push_back(0x99);
    r.Do([&] {
        TMemoryStream in(bytes);
        auto d = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Count(), 2);
        EXPECT_EQ(Design.DesignItems->Count(), 0);
        Design.Open(std::move(d));
        EXPECT_EQ(Design.DesignItems->Count(), 1);
        EXPECT_EQ(in.Remaining(), 1);
    });
}

TEST_F(DesignDialogTest, LowMemoryReadsOnlyOriginSizeAndTitle) {
    Bytes bytes;
    r.Do([&] {
        FillEveryKind(NewDesign("Anketa"));
        Design.DialogSettings.ProcedureName = "Other";
        bytes = Put(Design.CurrentDialog);
        ClearDesktop();
        Design.DialogSettings = TDialogSettings();
    });
    r.Do([&] {
        TProgram::LowMemory = true;
        TMemoryStream in(bytes);
        auto d = in.Get<TDesignDialog>();
        TProgram::LowMemory = false;
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(App->OutOfMemoryCalls, 1);
        EXPECT_EQ(d->Title, "Anketa");
        EXPECT_EQ(d->GetBounds(), TRect(19, 6, 61, 21));
        EXPECT_EQ(d->Count(), 1);
        EXPECT_EQ(in.GetPos(), 2 + 8 + 1 + 6);
        EXPECT_EQ(Design.DesignItems->Count(), 0);
        EXPECT_EQ(Design.DialogSettings.ProcedureName.str(), "Dial");
    });
}

// ---------------------------------------------------------------- behaviour

TEST_F(DesignDialogTest, ValidityFollowsTheCheckMode) {
    struct Case {
        uint8_t Mode;
        bool WithGoodLine, WithBadLine;
    } cases[] = {{0, true, true}, {1, true, false}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        r.Do([&] {
            auto* d = NewDesign();
            d->CheckMode = c.Mode;
            TItemRec<TIntNumbData> rec;
            rec.Data = {10, 100, 1};
            auto* item = NewItem<TIntNumbItem>(rec);
            auto* line = new TIntNumbView(TRect(1, 1, 12, 2), 10, 100, 1, item);
            Place(d, item, line);
            line->SetText("50");
            EXPECT_EQ(d->Valid(cmOK), c.WithGoodLine) << int(c.Mode);
            line->SetText("abc");
            EXPECT_EQ(d->Valid(cmOK), c.WithBadLine) << int(c.Mode);
            ClearDesktop();
        });
    }
}

TEST_F(DesignDialogTest, DesignButtonBeepsAndGoesNoFurther) {
    r.Do([&] {
        auto* d = NewDesign();
        EXPECT_EQ(Message(d, evCommand, cmDesignButton, nullptr), d);
    });
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 50}}));
}

TEST_F(DesignDialogTest, ClosingADesignWithElementsAsksAndDeletesThemAll) {
    TDesignDialog* d = nullptr;
    r.Do([&] {
        d = NewDesign();
        TItemRec<TInputLineData> rec;
        rec.Data = {5};
        for (int i = 0; i < 3; ++i) {
            auto* item = NewItem<TInputLineItem>(rec);
            Place(d, item, new TInputLineView(TRect(1, 1 + 2 * i, 7, 2 + 2 * i), 5, item));
        }
        Design.Modified = true;
    });
    int windows = 0;
    r.Do([&] {
        windows = Windows();
        Message(d, evCommand, cmClose, nullptr);
    });
    EXPECT_TRUE(r.Driver.Contains("Диалог не пуст."));
    r.Driver.Key(kbEsc);   // Cancel: all stays
    r.Settle();
    r.Do([&] {
        EXPECT_EQ(Windows(), windows);
        EXPECT_EQ(Design.DesignItems->Count(), 3);
        EXPECT_EQ(Design.CurrentDialog, d);
        EXPECT_TRUE(Design.Modified);
        Message(d, evCommand, cmClose, nullptr);
    });
    r.Driver.Key(kbEnter);   // OK
    r.Settle();
    r.Do([&] {
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Design.DesignItems->Count(), 0);
        EXPECT_EQ(Design.CurrentDialog, nullptr);
        EXPECT_FALSE(Design.Modified);
        EXPECT_EQ(Windows(), windows - 4);   // three item windows and the dialog
    });
}

TEST_F(DesignDialogTest, ClosingAnEmptyDesignDoesNotAsk) {
    r.Do([&] {
        auto* d = NewDesign();
        Message(d, evCommand, cmClose, nullptr);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Design.CurrentDialog, nullptr);
    });
}

TEST_F(DesignDialogTest, ACloseMeantForAnotherWindowIsNotTheDesigns) {
    r.Do([&] {
        auto* d = NewDesign();
        TItemRec<TInputLineData> rec;
        rec.Data = {5};
        auto* item = NewItem<TInputLineItem>(rec);
        Place(d, item, new TInputLineView(TRect(1, 1, 7, 2), 5, item));
        Message(d, evCommand, cmClose, item);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(Design.CurrentDialog, d);
    });
}

// ---------------------------------------------------------------- the reorder collection

TEST_F(DesignDialogTest, ViewOrderSortsTopToBottomThenLeftToRightKeepingEqualOnes) {
    r.Do([&] {
        TViewOrder order(5, 5);
        EXPECT_TRUE(order.Duplicates);
        const TPoint origins[] = {{10, 3}, {2, 3}, {5, 1}, {2, 3}, {0, 7}};
        std::vector<TView*> views;
        for (TPoint p : origins) {
            auto v = std::make_unique<TView>(TRect(p.X, p.Y, p.X + 2, p.Y + 1));
            views.push_back(v.get());
            order.Insert(std::move(v));
        }
        ASSERT_EQ(order.Count(), 5);
        const TView* expected[] = {views[2], views[1], views[3], views[0], views[4]};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(order.At(i).get(), expected[i]) << i;
    });
}

TEST_F(DesignDialogTest, ViewOrderIsStoredAsASortedCollectionOfItemViews) {
    Bytes bytes;
    r.Do([&] {
        TViewOrder order(5, 5);
        TItemRec<TInputLineData> rec;
        rec.Data = {5};
        // Made in the sorted order, so that the same window is in front once they are read.
        auto* upper = NewItem<TInputLineItem>(rec);
        auto* lower = NewItem<TInputLineItem>(rec);
        order.Insert(std::make_unique<TInputLineView>(TRect(1, 4, 7, 5), 5, lower));
        order.Insert(std::make_unique<TInputLineView>(TRect(1, 2, 7, 3), 5, upper));
        EXPECT_EQ(order.At(0)->Origin, TPoint(1, 2));
        bytes = Put(&order);
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), 1211);
        EXPECT_EQ(bytes[2] | (bytes[3] << 8), 2);   // Count
        EXPECT_EQ(bytes[4] | (bytes[5] << 8), 5);   // Limit
        EXPECT_EQ(bytes[6] | (bytes[7] << 8), 5);   // Delta
        EXPECT_EQ(bytes[8] | (bytes[9] << 8), 1101);
        EXPECT_EQ(bytes.back(), 1);                 // Duplicates
        order.FreeAll();
        ClearDesktop();
    });
    r.Do([&] {
        TMemoryStream in(bytes);
        auto order = in.Get<TViewOrder>();
        ASSERT_TRUE(in.Ok());
        ASSERT_EQ(order->Count(), 2);
        EXPECT_EQ(Design.DesignItems->Count(), 0);
        for (auto& v : *order) Design.Adopt(*v);
        EXPECT_EQ(order->At(0)->Origin, TPoint(1, 2));
        EXPECT_EQ(order->At(1)->Origin, TPoint(1, 4));
        EXPECT_EQ(Design.DesignItems->Count(), 2);
        EXPECT_EQ(Put(order.get()), bytes);
        order.reset();
        EXPECT_EQ(Design.DesignItems->Count(), 2);   // the windows are the desktop's
        for (TDialogItem* item : *Design.DesignItems) EXPECT_EQ(item->View, nullptr);
    });
}

}  // namespace
