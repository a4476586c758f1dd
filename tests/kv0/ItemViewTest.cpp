// The item views: what each kind's view is made of, the queries they answer, and their
// stored form: the record of the control they are built on, then their item window's
// record with no type number, read back as the item window of the view's kind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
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
#include "platform/core/Cp866.h"
#include "platform/dialogs/Dialog.h"
#include "platform/host/Speaker.h"
#include "platform/stream/MemoryStream.h"

namespace {

struct ItemViewTest : ::testing::Test {
    TDesign Design;
    THeadlessRunner r{80, 25};
    TDesignDialog* Dlg = nullptr;

    void SetUp() override {
        RegisterItems();
        r.Start([&](TDriver& d) {
            auto app = std::make_unique<TApplication>(d);
            app->InitScreen();
            Dlg = new TDesignDialog(TRect(19, 6, 61, 21), "Dlg");
            DeskTop->Insert(Dlg);
            Dlg->Design = &Design;
            Design.CurrentDialog = Dlg;
            return app;
        });
    }
    void TearDown() override { r.Shutdown(); }

    template <class T>
    T* NewItem() {
        auto* item = new T();
        DeskTop->Insert(item);
        Design.AppendItem(item);
        return item;
    }
    bool OnDesktop(const TView* w) const {
        for (int i = 0; i < DeskTop->Count(); ++i)
            if (DeskTop->At(i) == w) return true;
        return false;
    }
};

// The bytes of a string field of at most n characters, as the layout gives them.
void PutField(std::vector<uint8_t>& out, std::string_view s, size_t n) {
    out.push_back(uint8_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), n - s.size(), 0);
}
void PutLE(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
// What follows the dialog in an item window's record.
std::vector<uint8_t> Trailer(TRect b, std::string_view name, uint16_t parts, std::string_view comment,
                             std::string_view tag) {
    std::vector<uint8_t> t;
    for (int v : {b.A.X, b.A.Y, b.B.X, b.B.Y}) PutLE(t, v);
    PutField(t, name, 80);
    PutLE(t, parts);
    PutField(t, comment, 80);
    PutField(t, tag, 5);
    return t;
}

// One element of a kind: its item window with a name and comment, and its view.
struct Element {
    TDialogItem* Item;
    TView* View;
};

struct ViewCase {
    const char* Name;
    uint16_t ViewType;
    const std::type_info& ViewClass;
    const std::type_info& ItemClass;
    std::u8string_view Title;
    const char* Tag;
    const char* Field;   // the name Make gives the item
    std::function<Element(ItemViewTest&)> Make;
    // Reads the record of the control the view is built on.
    std::function<std::unique_ptr<TView>(TStream&)> ReadBase;
};

template <class Item>
Item* Named(ItemViewTest& t, std::string_view name) {
    auto* item = t.NewItem<Item>();
    item->FieldName = name;
    item->Comment = "note";
    item->Bounds = TRect(2, 3, 9, 4);
    return item;
}

const ViewCase kViews[] = {
    {"input line", 1101, typeid(TInputLineView), typeid(TInputLineItem), u8"InputLine", "InpLi", "Name",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TInputLineItem>(t, "Name");
         return {i, new TInputLineView(TRect(2, 3, 13, 4), 10, i)};
     },
     [](TStream& s) { return std::make_unique<TInputLine>(s); }},
    {"static text", 1102, typeid(TStTextView), typeid(TStTextItem), u8"Текст", "StTex", "Hello",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TStTextItem>(t, "Hello");
         return {i, new TStTextView(TRect(2, 3, 8, 4), "Hello", i)};
     },
     [](TStream& s) { return std::make_unique<TNumInputLine>(s); }},
    {"check boxes", 1103, typeid(TCheckBoxesView), typeid(TCheckBoxesItem), u8"CheckBoxes", "ChBox", "Boxes",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TCheckBoxesItem>(t, "Boxes");
         return {i, new TCheckBoxesView(TRect(2, 3, 10, 5), {"One", "Two"}, i)};
     },
     [](TStream& s) { return std::make_unique<TCheckBoxes>(s); }},
    {"radio buttons", 1104, typeid(TRadioButtonsView), typeid(TRadioButtonsItem), u8"RadioButtons", "RadBu", "Radios",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TRadioButtonsItem>(t, "Radios");
         return {i, new TRadioButtonsView(TRect(2, 3, 10, 5), {"Left", "Right"}, i)};
     },
     [](TStream& s) { return std::make_unique<TRadioButtons>(s); }},
    {"button", 1105, typeid(TButtonView), typeid(TButtonItem), u8"Button", "Butto", "~O~k",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TButtonItem>(t, "~O~k");
         return {i, new TButtonView(TRect(2, 3, 9, 5), "~O~k", bfDefault, i)};
     },
     [](TStream& s) { return std::make_unique<TButton>(s); }},
    {"integer line", 1106, typeid(TIntNumbView), typeid(TIntNumbItem), u8"IntNumb", "IntNu", "Count",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TIntNumbItem>(t, "Count");
         return {i, new TIntNumbView(TRect(2, 3, 13, 4), 10, 100, 1, i)};
     },
     [](TStream& s) { return std::make_unique<TIntNumb>(s); }},
    {"real line", 1107, typeid(TRealNumbView), typeid(TRealNumbItem), u8"RealNumb", "RealN", "Price",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TRealNumbItem>(t, "Price");
         return {i, new TRealNumbView(TRect(2, 3, 13, 4), 100, 0, 10, 2, i)};
     },
     [](TStream& s) { return std::make_unique<TRealNumb>(s); }},
    {"point", 1108, typeid(TStPointView), typeid(TStPointItem), u8"Точка", "StPoi", "\x04",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TStPointItem>(t, "\x04");
         return {i, new TStPointView(TRect(2, 3, 4, 4), i)};
     },
     [](TStream& s) { return std::make_unique<TNumInputLine>(s); }},
    {"rectangle", 1109, typeid(TRectView), typeid(TRectItem), u8"TRect", "TRect", "Box",
     [](ItemViewTest& t) -> Element {
         auto* i = Named<TRectItem>(t, "Box");
         return {i, new TRectView(TRect(2, 3, 6, 7), i)};
     },
     [](TStream& s) { return std::make_unique<TWindow>(s); }},
};

// ---------------------------------------------------------------- construction

TEST_F(ItemViewTest, ViewsAreLinkedToTheirItemsAndHearBroadcasts) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.Name);
        r.Do([&] {
            Element e = c.Make(*this);
            EXPECT_EQ(e.Item->View, e.View);
            ASSERT_NE(AsItemView(e.View), nullptr);
            EXPECT_EQ(AsItemView(e.View)->Item, e.Item);
            EXPECT_TRUE(e.View->EventMask & evBroadcast);
            delete e.View;
            EXPECT_EQ(e.Item->View, nullptr);
        });
    }
}

TEST_F(ItemViewTest, EachViewIsTheControlOfItsKind) {
    r.Do([&] {
        auto* il = NewItem<TInputLineItem>();
        TInputLineView line(TRect(0, 0, 11, 1), 10, il);
        EXPECT_EQ(line.MaxLen, 10);

        auto* in = NewItem<TIntNumbItem>();
        TIntNumbView numb(TRect(0, 0, 11, 1), 10, 100, 1, in);
        EXPECT_EQ(numb.MaxLen, 10);
        EXPECT_EQ(numb.MaxValue, 100);
        EXPECT_EQ(numb.MinValue, 1);

        auto* rn = NewItem<TRealNumbItem>();
        TRealNumbView real(TRect(0, 0, 11, 1), 100, -1, 10, 2, rn);
        EXPECT_EQ(real.MaxLen, 10);
        EXPECT_EQ(real.Width, 10);
        EXPECT_EQ(real.Decimals, 2);
        EXPECT_EQ(real.MaxValue, 100);
        EXPECT_EQ(real.MinValue, -1);

        auto* bi = NewItem<TButtonItem>();
        TButtonView button(TRect(0, 0, 7, 2), "~O~k", bfDefault | bfLeftJust, bi);
        EXPECT_EQ(button.Title, "~O~k");
        EXPECT_EQ(button.Command, cmDesignButton);
        EXPECT_EQ(button.Flags, bfDefault | bfLeftJust);

        auto* ci = NewItem<TCheckBoxesItem>();
        TCheckBoxesView boxes(TRect(0, 0, 9, 2), {"One", "Two"}, ci);
        EXPECT_EQ(boxes.Strings, (std::vector<std::string>{"One", "Two"}));

        auto* ri = NewItem<TRectItem>();
        TRectView frame(TRect(0, 0, 4, 4), ri);
        EXPECT_EQ(frame.Flags, 0);
        EXPECT_EQ(frame.Title, "");
        EXPECT_EQ(frame.Number, wnNoNumber);
        TPoint mn, mx;
        frame.SizeLimits(mn, mx);
        EXPECT_EQ(mn, TPoint(2, 2));
    });
}

TEST_F(ItemViewTest, StaticTextViewIsALineAsWideAsItsTextAndThree) {
    struct Case {
        const char* In;
        const char* Shown;
        int Width;
    } cases[] = {{"Hello", "Hello", 8}, {"a   b\t\tc", "a b c", 8}, {"", "", 3}};
    for (const Case& c : cases) {
        r.Do([&] {
            auto* item = NewItem<TStTextItem>();
            TStTextView v(TRect(4, 2, 5, 3), c.In, item);
            EXPECT_EQ(v.Data, c.Shown) << c.In;
            EXPECT_EQ(v.Size, TPoint(c.Width, 1)) << c.In;
            EXPECT_EQ(v.Origin, TPoint(4, 2));
            EXPECT_EQ(v.MaxLen, 255);
            EXPECT_EQ(v.PaletteKind, 4);
            EXPECT_EQ(v.ActivateCommand, 0);
            EXPECT_EQ(v.ActivateKey, 0);
        });
    }
    r.Do([&] {
        auto* point = NewItem<TStPointItem>();
        TStPointView p(TRect(10, 2, 12, 3), point);
        EXPECT_EQ(p.Data, "\x04");
        EXPECT_EQ(p.Size.X, 4);
        EXPECT_FALSE(p.GetState(sfCursorVis));
        EXPECT_EQ(p.PaletteKind, 4);
    });
}

// ---------------------------------------------------------------- queries

TEST_F(ItemViewTest, SelectedViewQueryAnswersTheCurrentControlNotTheStaticText) {
    r.Do([&] {
        auto* ti = NewItem<TStTextItem>();
        auto* text = new TStTextView(TRect(1, 1, 2, 2), "Label", ti);
        text->Options &= ~ofSelectable;   // as placing a static text leaves it
        Dlg->Insert(text);
        // Nothing current yet: the static text answers.
        EXPECT_EQ(Message(Dlg, evBroadcast, cmSelectedView, nullptr), text);

        auto* li = NewItem<TInputLineItem>();
        auto* line = new TInputLineView(TRect(1, 3, 12, 4), 10, li);
        Dlg->Insert(line);
        auto* bi = NewItem<TButtonItem>();
        auto* button = new TButtonView(TRect(1, 5, 8, 7), "~O~k", 0, bi);
        Dlg->Insert(button);
        line->Select();
        EXPECT_EQ(Message(Dlg, evBroadcast, cmSelectedView, nullptr), line);
        button->Select();
        EXPECT_EQ(Message(Dlg, evBroadcast, cmSelectedView, nullptr), button);
    });
}

TEST_F(ItemViewTest, NoViewAnswersWhenNothingIsCurrentAndNoStaticTextIsThere) {
    r.Do([&] {
        auto* ri = NewItem<TRectItem>();
        auto* frame = new TRectView(TRect(1, 1, 5, 5), ri);
        frame->Options &= ~ofSelectable;
        Dlg->Insert(frame);
        EXPECT_EQ(Dlg->Current, nullptr);
        EXPECT_EQ(Message(Dlg, evBroadcast, cmSelectedView, nullptr), nullptr);
    });
}

TEST_F(ItemViewTest, DuplicateItemCommandDuplicatesTheViewsItem) {
    r.Do([&] {
        auto* item = NewItem<TCheckBoxesItem>();
        TItemRec<TClusterData> rec;
        rec.FieldName = "Boxes";
        rec.Data.Lines[0] = "a";
        rec.Data.Lines[1] = "b";
        item->SetData(&rec);
        item->FieldName = "Boxes";
        auto* view = new TCheckBoxesView(TRect(3, 4, 10, 6), {"a", "b"}, item);
        Dlg->Insert(view);
        EXPECT_EQ(Message(view, evCommand, cmDuplicateItem, nullptr), view);
    });
    // The copy is being placed, from the source's origin.
    ASSERT_EQ(Design.DesignItems->Count(), 2);
    TDialogItem* copy = Design.DesignItems->At(1);
    EXPECT_EQ(typeid(*copy), typeid(TCheckBoxesItem));
    EXPECT_EQ(copy->FieldName.str(), "Boxes");
    EXPECT_TRUE(OnDesktop(copy));
    EXPECT_EQ(copy->Bounds.A, TPoint(3, 4));
    r.Driver.Key(kbEnter);
    r.Settle();
    ASSERT_NE(copy->View, nullptr);
    EXPECT_EQ(copy->View->GetBounds(), TRect(3, 4, 10, 6));
}

TEST_F(ItemViewTest, ButtonViewPressSendsTheDesignButtonCommand) {
    r.Do([&] {
        auto* bi = NewItem<TButtonItem>();
        auto* button = new TButtonView(TRect(1, 1, 8, 3), "~O~k", 0, bi);
        Dlg->Insert(button);
        Dlg->Select();
        button->Select();
        ClearSpeakerLog();
        button->Press();
    });
    // The design dialog answers it with a short beep.
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 50}}));
}

// ---------------------------------------------------------------- stored forms

TEST_F(ItemViewTest, ViewRecordIsTheControlThenTheItemWindowWithoutTypeNumber) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> bytes;
        TRect viewBounds;
        int controls = 0;
        uint16_t parts = 0;
        r.Do([&] {
            Element e = c.Make(*this);
            Dlg->Insert(e.View);
            viewBounds = e.View->GetBounds();
            controls = e.Item->Count();
            parts = e.Item->WindowParts;
            TMemoryStream out;
            out.Put(e.View);
            ASSERT_TRUE(out.Ok());
            bytes = out.Bytes();
        });
        ASSERT_GE(bytes.size(), 2u + 178u);
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), c.ViewType);
        r.Do([&] {
            TMemoryStream in(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
            std::unique_ptr<TView> base = c.ReadBase(in);
            ASSERT_TRUE(in.Ok());
            EXPECT_EQ(base->GetBounds(), viewBounds);
            TDialog window(in);
            ASSERT_TRUE(in.Ok());
            EXPECT_EQ(window.Title, Cp866(c.Title));
            EXPECT_EQ(window.Count(), controls);
            std::vector<uint8_t> rest(size_t(in.Remaining()));
            in.Read(rest.data(), rest.size());
            EXPECT_EQ(rest, Trailer(TRect(2, 3, 9, 4), c.Field, parts, "note", c.Tag));
        });
        r.Do([&] {
            while (Design.DesignItems->Count()) DeskTop->Delete(Design.DesignItems->At(0));
            while (Dlg->Count() > Dlg->FixedViews) Dlg->Delete(Dlg->Last());
        });
    }
}

TEST_F(ItemViewTest, EachViewReadsBackWithItsItemWindowOfTheSameKind) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> data;
        r.Do([&] {
            Element e = c.Make(*this);
            Dlg->Insert(e.View);
            TMemoryStream out;
            out.Put(e.View);
            bytes = out.Bytes();
            data.resize(e.Item->DataSize());
            e.Item->TAuxDialog::GetData(data.data());
            DeskTop->Delete(e.Item);
            Dlg->Delete(e.View);
            EXPECT_EQ(Design.DesignItems->Count(), 0);
        });
        r.Do([&] {
            TMemoryStream in(bytes);
            std::unique_ptr<TView> v = in.Get<TView>();
            ASSERT_TRUE(in.Ok());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(in.Remaining(), 0);
            TView* raw = v.get();
            EXPECT_EQ(typeid(*raw), c.ViewClass);
            TItemView* iv = AsItemView(v.get());
            ASSERT_NE(iv, nullptr);
            ASSERT_NE(iv->Item, nullptr);
            TDialogItem* item = iv->Item;
            EXPECT_EQ(typeid(*item), c.ItemClass);
            EXPECT_EQ(item->View, v.get());
            // The window stays with the view until the design takes it.
            EXPECT_FALSE(OnDesktop(item));
            EXPECT_EQ(Design.IndexOfItem(item), -1);
            Design.Adopt(*v);
            EXPECT_TRUE(OnDesktop(item));
            EXPECT_EQ(Design.IndexOfItem(item), 0);
            EXPECT_EQ(item->Bounds, TRect(2, 3, 9, 4));
            EXPECT_EQ(item->Comment.str(), "note");
            EXPECT_EQ(item->KindTag.str(), c.Tag);
            std::vector<uint8_t> back(item->DataSize());
            item->TAuxDialog::GetData(back.data());
            EXPECT_EQ(back, data);

            Dlg->Insert(v.release());
            TMemoryStream again;
            again.Put(item->View);
            EXPECT_EQ(again.Bytes(), bytes);

            DeskTop->Delete(item);
            while (Dlg->Count() > Dlg->FixedViews) Dlg->Delete(Dlg->Last());
        });
    }
}

TEST_F(ItemViewTest, PointComesBackAsAPoint) {
    std::vector<uint8_t> bytes;
    r.Do([&] {
        auto* item = NewItem<TStPointItem>();
        auto* view = new TStPointView(TRect(10, 2, 12, 3), item);
        Dlg->Insert(view);
        TMemoryStream out;
        out.Put(view);
        bytes = out.Bytes();
        DeskTop->Delete(item);
        Dlg->Delete(view);
    });
    EXPECT_EQ(bytes[0], 0x54);   // 1108
    EXPECT_EQ(bytes[1], 0x04);
    r.Do([&] {
        TMemoryStream in(bytes);
        auto v = in.Get<TView>();
        ASSERT_TRUE(in.Ok());
        auto* point = dynamic_cast<TStPointView*>(v.get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Data, "\x04");
        ASSERT_NE(point->Item, nullptr);
        EXPECT_EQ(typeid(*point->Item), typeid(TStPointItem));
        EXPECT_EQ(point->Item->Title, Cp866(u8"Точка"));
    });
}

// ---------------------------------------------------------------- damaged records

struct DamageCase {
    const char* Name;
    // Changes the stored bytes of an input-line view whose record ends in the trailer.
    std::function<void(std::vector<uint8_t>&)> Damage;
    int Status;
};

TEST_F(ItemViewTest, DamagedItemRecordsFailAndLeaveNothingBehind) {
    std::vector<uint8_t> good;
    r.Do([&] {
        auto* item = NewItem<TInputLineItem>();
        auto* view = new TInputLineView(TRect(1, 1, 12, 2), 10, item);
        Dlg->Insert(view);
        TMemoryStream out;
        out.Put(view);
        good = out.Bytes();
        DeskTop->Delete(item);
        Dlg->Delete(view);
    });
    const size_t n = good.size();
    // Offsets from the end: KindTag at 6, Comment at 87, WindowParts at 89, FieldName at 170.
    const DamageCase cases[] = {
        {"field name longer than 80", [n](auto& b) { b[n - 170] = 81; }, stReadError},
        {"comment longer than 80", [n](auto& b) { b[n - 87] = 81; }, stReadError},
        {"kind tag longer than 5", [n](auto& b) { b[n - 6] = 6; }, stReadError},
        {"cut in the trailer", [](auto& b) { b.resize(b.size() - 3); }, stReadError},
        {"cut in the window", [n](auto& b) { b.resize(n - 400); }, stReadError},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> bytes = good;
        c.Damage(bytes);
        r.Do([&] {
            int windows = DeskTop->Count();
            TMemoryStream in(bytes);
            auto v = in.Get<TView>();
            EXPECT_EQ(v, nullptr);
            EXPECT_EQ(in.Status, c.Status);
            EXPECT_EQ(Design.DesignItems->Count(), 0);
            EXPECT_EQ(DeskTop->Count(), windows);
        });
    }
}

TEST_F(ItemViewTest, ItemWindowWhoseControlsDoNotGiveItsKindsDataIsRefused) {
    std::vector<uint8_t> bytes;
    r.Do([&] {
        auto* item = NewItem<TInputLineItem>();
        item->Insert(new TInputLine(TRect(1, 1, 5, 2), 3));   // 4 more data bytes
        auto* view = new TInputLineView(TRect(1, 1, 12, 2), 10, item);
        Dlg->Insert(view);
        TMemoryStream out;
        out.Put(view);
        bytes = out.Bytes();
        DeskTop->Delete(item);
        Dlg->Delete(view);
    });
    r.Do([&] {
        TMemoryStream in(bytes);
        EXPECT_EQ(in.Get<TView>(), nullptr);
        EXPECT_EQ(in.Status, stReadError);
        EXPECT_EQ(Design.DesignItems->Count(), 0);
    });
}

TEST_F(ItemViewTest, AViewWithoutItsItemWindowCannotBeStored) {
    r.Do([&] {
        auto* item = NewItem<TInputLineItem>();
        auto* view = new TInputLineView(TRect(1, 1, 12, 2), 10, item);
        Dlg->Insert(view);
        DeskTop->Delete(item);
        EXPECT_EQ(view->Item, nullptr);
        TMemoryStream out;
        out.Put(view);
        EXPECT_EQ(out.Status, stPutError);
    });
}

}  // namespace
