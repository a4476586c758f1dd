#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Frame.h"
#include "platform/views/ListViewer.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds expected bytes from the layout tables.
struct B {
    Bytes v;
    B& u8(int x) {
        v.push_back(uint8_t(x));
        return *this;
    }
    B& i16(int x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
    B& str(std::string_view s) {
        u8(int(s.size()));
        for (char c : s) u8(uint8_t(c));
        return *this;
    }
    B& bytes(const Bytes& b) {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    // The 22-byte view part.
    B& view(int x, int y, int w, int h, int state, int options) {
        return i16(x).i16(y).i16(w).i16(h).i16(1).i16(0)   // Cursor (1, 0)
            .u8(0x04).u8(0x20)                               // GrowMode, DragMode
            .i16(77)                                         // HelpCtx
            .i16(state).i16(options).i16(0x0111);            // EventMask
    }
};

// Gives a view the fields that B::view writes.
template <class V>
V* Fields(V* v, int x, int y, int w, int h, uint16_t state, uint16_t options) {
    v->Origin = {x, y};
    v->Size = {w, h};
    v->Cursor = {1, 0};
    v->GrowMode = 0x04;
    v->DragMode = 0x20;
    v->HelpCtx = 77;
    v->State = state;
    v->Options = options;
    v->EventMask = 0x0111;
    return v;
}
template <class V>
std::unique_ptr<V> Fields(std::unique_ptr<V> v, int x, int y, int w, int h, uint16_t state, uint16_t options) {
    Fields(v.get(), x, y, w, h, state, options);
    return v;
}

Bytes PutBytes(const TStreamable* p) {
    TMemoryStream s;
    s.Put(p);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
}

class StreamViews : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
    }
};

TEST_F(StreamViews, TheViewPartIs22BytesWithoutTheTransientStateBits) {
    TView v(TRect(0, 0, 1, 1));
    Fields(&v, -3, 4, 50, 7, sfVisible | sfShadow | sfActive | sfSelected | sfFocused | sfExposed | sfDisabled, 0x0301);
    Bytes expected = B().i16(1).view(-3, 4, 50, 7, sfVisible | sfShadow | sfDisabled, 0x0301).v;
    ASSERT_EQ(expected.size(), 24u);
    EXPECT_EQ(PutBytes(&v), expected);
}

// Each control as built in code, and its stored form written by hand.
struct ControlCase {
    const char* name;
    std::function<std::unique_ptr<TView>()> make;
    Bytes bytes;
};

std::vector<ControlCase> ControlCases() {
    const TRect r(0, 0, 1, 1);
    return {
        {"view", [=] { return Fields(std::make_unique<TView>(r), 1, 2, 3, 4, 1, 0); }, B().i16(1).view(1, 2, 3, 4, 1, 0).v},
        {"frame", [=] { return Fields(std::make_unique<TFrame>(r), 0, 0, 30, 10, 1, 0); }, B().i16(2).view(0, 0, 30, 10, 1, 0).v},
        {"static text", [=] { return Fields(std::make_unique<TStaticText>(r, "Hello"), 1, 1, 10, 1, 1, 0); },
         B().i16(17).view(1, 1, 10, 1, 1, 0).str("Hello").v},
        {"label without a link", [=] { return Fields(std::make_unique<TLabel>(r, "~N~ame", nullptr), 2, 3, 6, 1, 1, 0x30); },
         B().i16(18).view(2, 3, 6, 1, 1, 0x30).str("~N~ame").i16(0).v},
        {"param text",
         [=] { return Fields(std::make_unique<TParamText>(r, "%d items", 1), 1, 1, 12, 1, 1, 0); },
         B().i16(20).view(1, 1, 12, 1, 1, 0).str("%d items").i16(1).v},
        {"button",
         [=] {
             auto b = Fields(std::make_unique<TButton>(r, "~O~k", cmOK, bfDefault), 5, 8, 10, 2, 1, 0x35);
             b->AmDefault = true;
             return b;
         },
         B().i16(12).view(5, 8, 10, 2, 1, 0x35).str("~O~k").i16(cmOK).u8(bfDefault).u8(1).v},
        {"check boxes",
         [=] {
             auto c = Fields(std::make_unique<TCheckBoxes>(r, std::vector<std::string>{"~A~lpha", "~B~eta"}), 2, 6, 18, 2, 3, 0x35);
             c->Value = 2;
             c->Sel = 1;
             return c;
         },
         B().i16(15).view(2, 6, 18, 2, 3, 0x35).i16(2).i16(1).i16(2).i16(2).i16(0).str("~A~lpha").str("~B~eta").v},
        {"radio buttons",
         [=] {
             auto c = Fields(std::make_unique<TRadioButtons>(r, std::vector<std::string>{"X", "Y", "Z"}), 2, 6, 18, 3, 3, 0x35);
             c->Value = 2;
             c->Sel = 2;
             return c;
         },
         B().i16(14).view(2, 6, 18, 3, 3, 0x35).i16(2).i16(2).i16(3).i16(3).i16(0).str("X").str("Y").str("Z").v},
        {"input line",
         [=] {
             auto l = Fields(std::make_unique<TInputLine>(r, 10), 2, 4, 14, 1, 3, 0x05);
             l->Data = "abc";
             l->CurPos = 3;
             l->SelStart = 1;
             l->SelEnd = 2;
             return l;
         },
         B().i16(11).view(2, 4, 14, 1, 3, 0x05).i16(10).i16(3).i16(0).i16(1).i16(2).str("abc").v},
        {"scroll bar",
         [=] {
             auto s = Fields(std::make_unique<TScrollBar>(TRect(0, 0, 1, 10)), 29, 1, 1, 8, 1, 0);
             s->Value = 5;
             s->Max = 20;
             s->PgStep = 4;
             s->Chars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
             return s;
         },
         B().i16(3).view(29, 1, 1, 8, 1, 0).i16(5).i16(0).i16(20).i16(4).i16(1).bytes({0x1E, 0x1F, 0xB1, 0xFE, 0xB2}).v},
        {"list viewer",
         [=] {
             auto l = Fields(std::make_unique<TListViewer>(r, 2, nullptr, nullptr), 1, 1, 20, 5, 1, 0x05);
             l->Focused = 3;
             l->Range = 7;
             return l;
         },
         B().i16(5).view(1, 1, 20, 5, 1, 0x05).i16(0).i16(0).i16(2).i16(0).i16(3).i16(7).v},
        {"list box over strings in their order",   // stored as a string collection
         [=] {
             auto l = std::make_unique<TListBox>(r, 1, nullptr);
             auto items = std::make_unique<TStringItems>(2, 0);
             items->Insert("b");
             items->Insert("a");
             l->NewList(std::move(items));
             Fields(l.get(), 1, 1, 20, 5, 1, 0x05)->Focused = 1;
             return l;
         },
         B().i16(16).view(1, 1, 20, 5, 1, 0x05).i16(0).i16(0).i16(1).i16(0).i16(1).i16(2)
             .i16(51).i16(2).i16(2).i16(0).str("b").str("a").u8(0).v},
        {"list box with no list",
         [=] { return Fields(std::make_unique<TListBox>(r, 1, nullptr), 1, 1, 20, 5, 1, 0x05); },
         B().i16(16).view(1, 1, 20, 5, 1, 0x05).i16(0).i16(0).i16(1).i16(0).i16(0).i16(0).i16(0).v},
        {"scroller",
         [=] {
             auto s = Fields(std::make_unique<TScroller>(r, nullptr, nullptr), 1, 1, 20, 5, 1, 0x01);
             s->Delta = {1, 2};
             s->Limit = {40, 30};
             return s;
         },
         B().i16(4).view(1, 1, 20, 5, 1, 0x01).i16(0).i16(0).i16(1).i16(2).i16(40).i16(30).v},
    };
}

TEST_F(StreamViews, ControlsStoreTheirFormsAndReadThemBack) {
    for (const ControlCase& c : ControlCases()) {
        std::unique_ptr<TView> v = c.make();
        EXPECT_EQ(PutBytes(v.get()), c.bytes) << c.name;
        TMemoryStream s(c.bytes);
        auto back = s.Get<TView>();
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_EQ(s.Status, stOk) << c.name;
        EXPECT_EQ(s.Remaining(), 0) << c.name;
        const TView &read = *back, &made = *v;
        EXPECT_EQ(typeid(read), typeid(made)) << c.name;
        EXPECT_EQ(PutBytes(back.get()), c.bytes) << c.name;
    }
}

TEST_F(StreamViews, ControlFieldsComeBack) {
    auto get = [](const Bytes& b) {
        TMemoryStream s(b);
        return s.Get<TView>();
    };
    auto cases = ControlCases();
    auto find = [&](std::string_view name) {
        for (auto& c : cases)
            if (name == c.name) return get(c.bytes);
        return std::unique_ptr<TView>();
    };
    auto button = find("button");
    auto* b = dynamic_cast<TButton*>(button.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Title, "~O~k");
    EXPECT_EQ(b->Command, cmOK);
    EXPECT_TRUE(b->AmDefault);
    EXPECT_EQ(b->Origin, TPoint(5, 8));
    EXPECT_EQ(b->HelpCtx, 77);
    auto boxes = find("check boxes");
    auto* c = dynamic_cast<TCheckBoxes*>(boxes.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Strings, (std::vector<std::string>{"~A~lpha", "~B~eta"}));
    EXPECT_EQ(c->Value, 2);
    EXPECT_EQ(c->Sel, 1);
    auto box = find("list box over strings in their order");
    auto* lb = dynamic_cast<TListBox*>(box.get());
    ASSERT_NE(lb, nullptr);
    ASSERT_NE(lb->List(), nullptr);
    EXPECT_EQ(std::vector<std::string>(lb->List()->begin(), lb->List()->end()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(lb->GetText(0, 10), "b");
    auto line = find("input line");
    auto* l = dynamic_cast<TInputLine*>(line.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Data, "abc");
    EXPECT_EQ(l->MaxLen, 10);
    EXPECT_EQ(l->CurPos, 3);
    EXPECT_EQ(l->SelEnd, 2);
}

// A window with a frame, a static text, an input line, a label linked to the line and a
// button, the input line current. Stored from the button (1) to the frame (5).
Bytes WindowBytes(int type) {
    return B().i16(type).view(0, 0, 30, 10, sfVisible | sfShadow, 0x43)
        .i16(5)
        .i16(12).view(10, 7, 10, 2, 1, 0x35).str("~O~k").i16(cmOK).u8(0).u8(0)
        .i16(18).view(2, 3, 6, 1, 1, 0x30).str("~N~ame").i16(3)
        .i16(11).view(9, 3, 12, 1, 3, 0x05).i16(8).i16(0).i16(0).i16(0).i16(0).str("")
        .i16(17).view(2, 1, 20, 1, 1, 0).str("Fill in")
        .i16(2).view(0, 0, 30, 10, 1, 0)
        .i16(3)                                  // current: the input line
        .u8(wfMove | wfClose)
        .i16(0).i16(0).i16(30).i16(10)           // ZoomRect
        .i16(3).i16(wpGrayWindow)                // Number, Palette
        .i16(5)                                  // the frame
        .str("Win").v;
}

TEST_F(StreamViews, AWindowStoresItsItemsLastToFirstWithIndexesInThatOrder) {
    TWindow w(TRect(0, 0, 30, 10), "Win", 3);
    auto* text = &w.Insert(std::make_unique<TStaticText>(TRect(0, 0, 1, 1), "Fill in"));
    auto* line = &w.Insert(std::make_unique<TInputLine>(TRect(0, 0, 1, 1), 8));
    auto* label = &w.Insert(std::make_unique<TLabel>(TRect(0, 0, 1, 1), "~N~ame", line));
    auto* button = &w.Insert(std::make_unique<TButton>(TRect(0, 0, 1, 1), "~O~k", cmOK, bfNormal));
    Fields(&w, 0, 0, 30, 10, sfVisible | sfShadow, 0x43);
    w.EventMask = 0x0111;
    Fields(w.Frame, 0, 0, 30, 10, 1, 0);
    Fields(text, 2, 1, 20, 1, 1, 0);
    Fields(line, 9, 3, 12, 1, 3, 0x05);
    Fields(label, 2, 3, 6, 1, 1, 0x30);
    Fields(button, 10, 7, 10, 2, 1, 0x35);
    button->AmDefault = false;
    w.Current = line;
    w.Flags = wfMove | wfClose;
    w.ZoomRect = TRect(0, 0, 30, 10);
    w.Palette = wpGrayWindow;
    EXPECT_EQ(PutBytes(&w), WindowBytes(7));
}

TEST_F(StreamViews, AWindowReadBackHasItsItemOrderFrameCurrentAndLinks) {
    for (int type : {7, 10}) {
        TMemoryStream s(WindowBytes(type));
        auto w = s.Get<TWindow>();
        ASSERT_NE(w, nullptr) << type;
        EXPECT_EQ(s.Status, stOk);
        const TWindow& read = *w;
        EXPECT_EQ(typeid(read), type == 7 ? typeid(TWindow) : typeid(TDialog));
        ASSERT_EQ(w->Count(), 5);
        EXPECT_EQ(w->Frame, w->At(0));
        EXPECT_NE(dynamic_cast<TFrame*>(w->At(0)), nullptr);
        EXPECT_NE(dynamic_cast<TStaticText*>(w->At(1)), nullptr);
        auto* line = dynamic_cast<TInputLine*>(w->At(2));
        ASSERT_NE(line, nullptr);
        auto* label = dynamic_cast<TLabel*>(w->At(3));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Link, line);
        EXPECT_NE(dynamic_cast<TButton*>(w->At(4)), nullptr);
        EXPECT_EQ(w->Current, line);
        EXPECT_TRUE(line->GetState(sfSelected));
        for (int i = 0; i < w->Count(); ++i) EXPECT_EQ(w->At(i)->Owner, w.get());
        EXPECT_EQ(w->Title, "Win");
        EXPECT_EQ(w->Number, 3);
        EXPECT_EQ(w->Palette, wpGrayWindow);
        EXPECT_EQ(w->Flags, wfMove | wfClose);
        EXPECT_EQ(w->ZoomRect, TRect(0, 0, 30, 10));
        EXPECT_EQ(PutBytes(w.get()), WindowBytes(type));
    }
}

// Counts its awakenings.
class TAwakeView : public TView {
public:
    using TView::TView;
    void Awaken() override { ++Awakened; }
    int Awakened = 0;
};

TEST_F(StreamViews, EveryViewIsAwakenedOnceWhenTheOutermostIsComplete) {
    RegisterType<TAwakeView>(9020, "TAwakeView");
    TWindow w(TRect(0, 0, 30, 10), "", 0);
    auto inner = std::make_unique<TGroup>(TRect(1, 1, 10, 5));
    inner->Insert(std::make_unique<TAwakeView>(TRect(0, 0, 1, 1)));
    w.Insert(std::move(inner));
    w.Insert(std::make_unique<TAwakeView>(TRect(0, 0, 1, 1)));
    TMemoryStream s;
    s.Put(&w);
    s.Seek(0);
    auto back = s.Get<TWindow>();
    ASSERT_NE(back, nullptr);
    auto* g = dynamic_cast<TGroup*>(back->At(1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(static_cast<TAwakeView*>(g->At(0))->Awakened, 1);
    EXPECT_EQ(static_cast<TAwakeView*>(back->At(2))->Awakened, 1);

    // Read without its type number, as a form file holds a window: its caller awakens it.
    s.Seek(2);
    TWindow direct(s);
    ASSERT_EQ(s.Status, stOk);
    auto* last = static_cast<TAwakeView*>(direct.At(2));
    EXPECT_EQ(last->Awakened, 0);
    direct.Awaken();
    EXPECT_EQ(last->Awakened, 1);
    EXPECT_EQ(static_cast<TAwakeView*>(static_cast<TGroup*>(direct.At(1))->At(0))->Awakened, 1);
}

TEST_F(StreamViews, BadStoredViewsAreBadInput) {
    const Bytes window = WindowBytes(7);
    auto patch = [&](size_t at, Bytes b) {
        Bytes w = window;
        std::copy(b.begin(), b.end(), w.begin() + long(at));
        return w;
    };
    // Offsets into the window: the item count at 24, the button from 26, the label
    // from 59 (its link at 90), the input line from 92, the frame index near the end.
    const size_t label = 26 + 2 + 22 + 5 + 2 + 1 + 1, link = label + 2 + 22 + 7;
    const size_t line = link + 2, maxLen = line + 2 + 22, textLen = maxLen + 10;
    const size_t frameIndex = window.size() - 4 - 2;
    struct Case {
        const char* name;
        Bytes bytes;
        int status;
    };
    const Case cases[] = {
        {"item count past the bytes", patch(24, {0xE8, 0x03}), stReadError},
        {"label link past the window", patch(link, {7, 0}), stReadError},
        {"input line text longer than MaxLen", patch(textLen, {9}), stReadError},
        {"input line MaxLen over 255", patch(maxLen, {0x2C, 0x01}), stReadError},
        {"input line cursor past the text", patch(maxLen + 2, {1, 0}), stReadError},
        {"frame index names the static text", patch(frameIndex, {4, 0}), stReadError},
        {"frame index past the window", patch(frameIndex, {9, 0}), stReadError},
        {"current past the window", patch(frameIndex - 15, {6, 0}), stReadError},
        {"an item that is no view",   // a group holding an empty collection
         B().i16(6).view(0, 0, 9, 9, 1, 0).i16(1).i16(50).i16(0).i16(0).i16(0).i16(0).v, stGetError},
        {"an unknown item type", patch(label, {0x39, 0x30}), stGetError},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get<TGroup>(), nullptr) << c.name;
        EXPECT_EQ(s.Status, c.status) << c.name;
    }
    for (size_t n = 0; n < window.size(); ++n) {
        TMemoryStream s(Bytes(window.begin(), window.begin() + long(n)));
        EXPECT_EQ(s.Get(), nullptr) << n;
        EXPECT_EQ(s.Status, stReadError) << n;
    }
}

TEST_F(StreamViews, BadControlFieldsAreBadInput) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"cluster selection past its items",
         B().i16(15).view(0, 0, 9, 2, 1, 0).i16(0).i16(2).i16(2).i16(2).i16(0).str("a").str("b").v},
        {"cluster selection negative", B().i16(14).view(0, 0, 9, 2, 1, 0).i16(0).i16(-1).i16(0).i16(0).i16(0).v},
        {"cluster item count past the bytes", B().i16(15).view(0, 0, 9, 2, 1, 0).i16(0).i16(0).i16(900).i16(0).i16(0).v},
        {"scroll bar maximum under its minimum",
         B().i16(3).view(0, 0, 1, 9, 1, 0).i16(0).i16(5).i16(4).i16(1).i16(1).bytes({1, 2, 3, 4, 5}).v},
        {"scroll bar value outside its range",
         B().i16(3).view(0, 0, 1, 9, 1, 0).i16(9).i16(0).i16(4).i16(1).i16(1).bytes({1, 2, 3, 4, 5}).v},
        {"list viewer with no columns", B().i16(5).view(0, 0, 9, 2, 1, 0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).v},
        {"param text count negative", B().i16(20).view(0, 0, 9, 1, 1, 0).str("%d").i16(-1).v},
        {"list viewer scroll bar outside any group", B().i16(5).view(0, 0, 9, 2, 1, 0).i16(1).i16(0).i16(1).i16(0).i16(0).i16(0).v},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get(), nullptr) << c.name;
        EXPECT_EQ(s.Status, stReadError) << c.name;
    }
    // A list of objects where a list box wants strings.
    TMemoryStream objects(B().i16(16).view(0, 0, 9, 2, 1, 0).i16(0).i16(0).i16(1).i16(0).i16(0).i16(0)
                              .i16(50).i16(0).i16(0).i16(0).v);
    EXPECT_EQ(objects.Get(), nullptr);
    EXPECT_EQ(objects.Status, stGetError);
}

}  // namespace
