#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/History.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/ResourceFile.h"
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
    // What a window stores after its group part.
    B& window(int flags, int zoomW, int zoomH, int number, int palette, int frame, std::string_view title) {
        return u8(flags).i16(0).i16(0).i16(zoomW).i16(zoomH).i16(number).i16(palette).i16(frame).str(title);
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
        {"history without a link",
         [=] { return Fields(std::make_unique<THistory>(r, nullptr, 7), 22, 2, 3, 1, 1, 0); },
         B().i16(19).view(22, 2, 3, 1, 1, 0).i16(0).i16(7).v},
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
        .window(wfMove | wfClose, 30, 10, 3, wpGrayWindow, 5, "Win").v;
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
        // Larger than any screen: nothing could show it, and drawing it would never end.
        {"a view of 30000 x 30000", B().i16(1).view(0, 0, 30000, 30000, 1, 0).v, stReadError},
        {"a view one column wider than the widest screen", B().i16(1).view(0, 0, maxViewSize + 1, 1, 1, 0).v,
         stReadError},
        {"a view of negative size", B().i16(1).view(0, 0, 5, -1, 1, 0).v, stReadError},
        {"a list of 30000 columns",
         B().i16(5).view(0, 0, 20, 5, 1, 0).i16(0).i16(0).i16(30000).i16(0).i16(0).i16(10).v, stReadError},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get<TGroup>(), nullptr) << c.name;
        EXPECT_EQ(s.Status, c.status) << c.name;
    }
    // The largest screen's size is still a view.
    TMemoryStream largest(B().i16(1).view(0, 0, maxViewSize, maxViewSize, 1, 0).v);
    EXPECT_NE(largest.Get(), nullptr);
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

// A dialog with an input line and its history button: the history names the line by
// its stored index (2) and keeps its 16-bit id.
Bytes HistoryDialogBytes() {
    return B().i16(10).view(0, 0, 30, 8, sfVisible | sfShadow, 0x43)
        .i16(3)
        .i16(19).view(22, 2, 3, 1, 1, 0x20).i16(2).i16(0x0107)
        .i16(11).view(2, 2, 20, 1, 3, 0x05).i16(30).i16(0).i16(0).i16(0).i16(0).str("")
        .i16(2).view(0, 0, 30, 8, 1, 0)
        .i16(2)                                  // current: the input line
        .window(wfMove | wfClose, 30, 8, 0, wpGrayWindow, 3, "Find").v;
}

TEST_F(StreamViews, AHistoryIsStoredWithItsLineAsAPeerAndItsId) {
    TDialog d(TRect(0, 0, 30, 8), "Find");
    auto& line = d.Insert(std::make_unique<TInputLine>(TRect(2, 2, 22, 3), 30));
    auto& history = d.Insert(std::make_unique<THistory>(TRect(22, 2, 25, 3), &line, 0x0107));
    Fields(&d, 0, 0, 30, 8, sfVisible | sfShadow, 0x43);
    Fields(d.Frame, 0, 0, 30, 8, 1, 0);
    Fields(&line, 2, 2, 20, 1, 3, 0x05);
    Fields(&history, 22, 2, 3, 1, 1, 0x20);
    d.Current = &line;
    EXPECT_EQ(PutBytes(&d), HistoryDialogBytes());

    TMemoryStream s(HistoryDialogBytes());
    auto back = s.Get<TDialog>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(back->Count(), 3);
    auto* h = dynamic_cast<THistory*>(back->At(2));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Link, back->At(1));
    EXPECT_EQ(h->HistoryId, 0x0107);
    EXPECT_EQ(PutBytes(back.get()), HistoryDialogBytes());

    // The link must name an input line.
    Bytes toFrame = HistoryDialogBytes();
    toFrame[2 + 22 + 2 + 2 + 22] = 3;
    TMemoryStream bad(toFrame);
    EXPECT_EQ(bad.Get(), nullptr);
    EXPECT_EQ(bad.Status, stReadError);
}

TEST_F(StreamViews, ScrollBarsStoreTheLibrarysCharactersAndNoWheel) {
    // As the constructors make them: the wheel is asked for but not stored.
    TScrollBar v(TRect(0, 0, 1, 10)), h(TRect(0, 0, 10, 1));
    EXPECT_TRUE(v.EventMask & evMouseWheel);
    auto bar = [](int w, int ht, int grow, const Bytes& chars) {
        return B().i16(3).i16(0).i16(0).i16(w).i16(ht).i16(0).i16(0).u8(grow).u8(dmLimitLoY)
            .i16(0).i16(sfVisible).i16(0).i16(evMouseDown | evKeyDown | evCommand)
            .i16(0).i16(0).i16(0).i16(1).i16(1).bytes(chars).v;
    };
    const Bytes vertical = bar(1, 10, gfGrowLoX | gfGrowHiX | gfGrowHiY, {0x1E, 0x1F, 0xB1, 0xFE, 0xB2});
    const Bytes horizontal = bar(10, 1, gfGrowLoY | gfGrowHiX | gfGrowHiY, {0x11, 0x10, 0xB1, 0xFE, 0xB2});
    EXPECT_EQ(PutBytes(&v), vertical);
    EXPECT_EQ(PutBytes(&h), horizontal);
    for (const Bytes& b : {vertical, horizontal}) {
        TMemoryStream s(b);
        auto back = s.Get<TScrollBar>();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->EventMask, evMouseDown | evKeyDown | evCommand | evMouseWheel);
        EXPECT_EQ(PutBytes(back.get()), b);
    }
}

TEST_F(StreamViews, StoredEventMasksHoldOnlyTheLibrarysBits) {
    const uint16_t plain = evMouseDown | evKeyDown | evCommand;
    TListViewer list(TRect(0, 0, 20, 5), 1, nullptr, nullptr);
    EXPECT_EQ(list.EventMask, plain | evBroadcast | evMouseWheel);
    const Bytes listBytes = B().i16(5).i16(0).i16(0).i16(20).i16(5).i16(0).i16(0).u8(0).u8(dmLimitLoY)
        .i16(0).i16(sfVisible).i16(ofSelectable | ofFirstClick).i16(plain | evBroadcast)
        .i16(0).i16(0).i16(1).i16(0).i16(0).i16(0).v;
    EXPECT_EQ(PutBytes(&list), listBytes);
    TMemoryStream s(listBytes);
    auto back = s.Get<TListViewer>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EventMask, plain | evBroadcast | evMouseWheel);
    // One stored with the wheel bit (as this layer once wrote it) is written without.
    Bytes withWheel = listBytes;
    withWheel[22] |= evMouseWheel;
    TMemoryStream old(withWheel);
    auto mended = old.Get<TListViewer>();
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(PutBytes(mended.get()), listBytes);

    // A mask of all events, as a group's (or a stored one's), keeps every bit.
    TScrollBar all(TRect(0, 0, 1, 10));
    all.EventMask = 0xFFFF;
    Bytes allBytes = PutBytes(&all);
    EXPECT_EQ(allBytes[22], 0xFF);
    EXPECT_EQ(allBytes[23], 0xFF);
    TMemoryStream s2(allBytes);
    auto again = s2.Get<TScrollBar>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->EventMask, 0xFFFF);
    EXPECT_EQ(PutBytes(again.get()), allBytes);
    TGroup g(TRect(0, 0, 5, 5));
    EXPECT_EQ(PutBytes(&g)[22], 0xFF);
}

// A window holding a frame, an input line and a static text; the line's options and
// what follows its text are given.
Bytes LineWindowBytes(int lineOptions, const Bytes& afterText) {
    return B().i16(7).view(0, 0, 30, 6, 1, 0x03)
        .i16(3)
        .i16(17).view(2, 3, 10, 1, 1, 0).str("after")
        .i16(11).view(2, 1, 14, 1, 3, lineOptions).i16(10).i16(3).i16(0).i16(0).i16(0).str("abc")
        .bytes(afterText)
        .i16(2).view(0, 0, 30, 6, 1, 0)
        .i16(2)
        .window(wfMove, 30, 6, 1, wpBlueWindow, 3, "").v;
}

TEST_F(StreamViews, TheLaterVersionsInputLineIsReadWithoutAValidatorAndWrittenInTodaysForm) {
    TMemoryStream s(LineWindowBytes(ofVersion20 | 0x05, B().i16(0).v));   // no validator
    auto w = s.Get<TWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(w->Count(), 3);
    auto* line = dynamic_cast<TInputLine*>(w->At(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Data, "abc");
    EXPECT_EQ(line->Options, 0x05);
    auto* text = dynamic_cast<TStaticText*>(w->At(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "after");
    EXPECT_EQ(PutBytes(w.get()), LineWindowBytes(0x05, {}));

    // Set in memory, the mark is still not written: the form written is today's.
    line->Options |= ofVersion20;
    EXPECT_EQ(PutBytes(w.get()), LineWindowBytes(0x05, {}));
}

TEST_F(StreamViews, TheLaterVersionsFormsThatAreNotOursToReadAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        int errorInfo;
    };
    const Case cases[] = {
        {"input line holding a validator",
         LineWindowBytes(ofVersion20 | 0x05, B().i16(0x50).str("0-9").v), 0x50},
        {"check boxes with a 32-bit value and an enable mask",
         B().i16(15).view(0, 0, 9, 2, 1, ofVersion20 | 0x35).i16(1).i16(0).i16(0).i16(-1).i16(-1)
             .i16(1).i16(1).i16(0).str("a").v,
         15},
        {"radio buttons of the later version", B().i16(14).view(0, 0, 9, 2, 1, ofVersion20).i16(0).i16(0).v, 14},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get(), nullptr) << c.name;
        EXPECT_EQ(s.Status, stGetError) << c.name;
        EXPECT_EQ(s.ErrorInfo, c.errorInfo) << c.name;
    }
    // What we write keeps today's form, the mark clear.
    TCheckBoxes boxes(TRect(0, 0, 9, 2), {"a"});
    Fields(&boxes, 0, 0, 9, 2, 1, ofVersion20 | 0x35);
    EXPECT_EQ(PutBytes(&boxes), B().i16(15).view(0, 0, 9, 2, 1, 0x35).i16(0).i16(0).i16(1).i16(1).i16(0).str("a").v);
}

// Every standard control in one dialog, as the constructors make them.
std::unique_ptr<TDialog> EveryControlDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "Every control");
    d->Insert(std::make_unique<TStaticText>(TRect(2, 1, 30, 2), "Static"));
    d->Insert(std::make_unique<TParamText>(TRect(32, 1, 58, 2), "%d of %s", 2));
    auto& line = d->Insert(std::make_unique<TInputLine>(TRect(10, 3, 40, 4), 40));
    line.Data = "typed";
    d->Insert(std::make_unique<TLabel>(TRect(2, 3, 9, 4), "~N~ame", &line));
    d->Insert(std::make_unique<THistory>(TRect(40, 3, 43, 4), &line, 12));
    auto& boxes = d->Insert(std::make_unique<TCheckBoxes>(TRect(2, 5, 20, 7), std::vector<std::string>{"~O~ne", "~T~wo"}));
    boxes.Value = 2;
    auto& radios = d->Insert(std::make_unique<TRadioButtons>(TRect(22, 5, 40, 8), std::vector<std::string>{"~A~", "~B~", "~C~"}));
    radios.Value = 1;
    auto& bar = d->Insert(std::make_unique<TScrollBar>(TRect(30, 9, 31, 15)));
    auto& list = d->Insert(std::make_unique<TListBox>(TRect(2, 9, 30, 15), 2, &bar));
    auto items = std::make_unique<TStringCollection>(4, 4);
    for (const char* t : {"pear", "apple", "fig"}) items->Insert(t);
    list.NewList(std::move(items));
    d->Insert(std::make_unique<TScrollBar>(TRect(2, 16, 30, 17)));
    d->Insert(std::make_unique<TButton>(TRect(44, 16, 54, 18), "~O~k", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(32, 16, 42, 18), "Cancel", cmCancel, bfNormal));
    line.Select();
    return d;
}

TEST_F(StreamViews, ADialogOfEveryControlComesBackByteIdentical) {
    auto d = EveryControlDialog();
    const Bytes stored = PutBytes(d.get());
    ASSERT_FALSE(stored.empty());

    TMemoryStream direct(stored);
    auto read = direct.Get<TDialog>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(direct.Status, stOk);
    EXPECT_EQ(direct.Remaining(), 0);
    EXPECT_EQ(PutBytes(read.get()), stored);

    // Through a resource file, as a library holds it.
    auto mem = std::make_unique<TMemoryStream>();
    TMemoryStream* file = mem.get();
    TResourceFile rf(std::move(mem));
    rf.Put(d.get(), "EVERY");
    rf.Flush();
    ASSERT_EQ(rf.Stream().Status, stOk);
    TResourceFile lib(std::make_unique<TMemoryStream>(file->Bytes()));
    auto back = lib.Get<TDialog>("EVERY");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(lib.Stream().Status, stOk);
    EXPECT_EQ(PutBytes(back.get()), stored);

    ASSERT_EQ(back->Count(), d->Count());
    for (int i = 0; i < d->Count(); ++i) {
        const TView &a = *d->At(i), &b = *back->At(i);
        EXPECT_EQ(typeid(a), typeid(b)) << i;
        EXPECT_EQ(a.EventMask, b.EventMask) << i;   // the wheel where it is wanted
    }
    auto* line = dynamic_cast<TInputLine*>(back->At(3));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Data, "typed");
    EXPECT_EQ(back->Current, line);
    EXPECT_EQ(dynamic_cast<TLabel&>(*back->At(4)).Link, line);
    EXPECT_EQ(dynamic_cast<THistory&>(*back->At(5)).Link, line);
    EXPECT_EQ(dynamic_cast<THistory&>(*back->At(5)).HistoryId, 12);
    auto& list = dynamic_cast<TListBox&>(*back->At(9));
    EXPECT_EQ(list.VScrollBar, back->At(8));
    ASSERT_NE(list.List(), nullptr);
    EXPECT_EQ(list.GetText(0, 20), "apple");
    EXPECT_TRUE(list.EventMask & evMouseWheel);
    EXPECT_EQ(dynamic_cast<TCheckBoxes&>(*back->At(6)).Value, 2);
    EXPECT_EQ(dynamic_cast<TRadioButtons&>(*back->At(7)).Value, 1);
    EXPECT_EQ(dynamic_cast<TScrollBar&>(*back->At(10)).Chars, TScrollBar::HChars);
}

}  // namespace
