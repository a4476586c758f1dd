// The designer inside the real compiler application, its menus and status line in
// front: new dialog, inserting and placing elements of every kind with keys and the
// mouse, rebuilding, moving, sizing, dragging, duplicating, centring, deleting, the
// reorder, the popup menus, the view attributes and options dialogs, leaving with
// the question, and the design marked modified by every change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DesignerCommands.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/Popup.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/DesignerDialogs.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/host/Speaker.h"
#include "platform/menus/MenuView.h"
#include "platform/stream/MemoryStream.h"
#include "tests/kv0/CompilerRun.h"

namespace {

// The design dialog of the new-dialog command: at (19,6) on the desktop, so at (19,7)
// on the screen; 42 by 15, so the marker starts at (20,7) inside it.
constexpr TPoint kDialogOnScreen{19, 7};
constexpr TPoint kMiddle{20, 7};

class Designer : public ::testing::Test {
protected:
    Designer() {
        RegisterCompilerTypes();
        InitOverlaidUnit();
        ClearSpeakerLog();
        App = StartCompiler(R);
    }
    ~Designer() override {
        R.Shutdown();
        TProgram::AppPalette = apColor;
        TProgram::LowMemory = false;
    }

    TDesign& D() { return App->Design; }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    void Key(TKeyCode k, int times = 1) {
        for (int i = 0; i < times; ++i) R.Driver.Key(k);
        R.Settle();
    }
    void Click(TPoint local, uint8_t button = mbLeftButton) {
        R.Driver.Click(kDialogOnScreen.X + local.X, kDialogOnScreen.Y + local.Y, button);
        R.Settle();
    }
    // Sends a command to a view on the program's thread (it may run a loop of its own).
    void Send(TView* v, uint16_t command) {
        R.Do([&] { Message(v, evCommand, command, nullptr); });
    }
    bool Shows(std::u8string_view text) { return R.Driver.Contains(Cp866ToUtf8(Cp866(text))); }

    TDesignDialog* NewDialog() {
        Command(cmNewDialog);
        return D().CurrentDialog;
    }
    // Inserts an element of the kind, gives its window data and returns it, unplaced.
    template <class Rec = char>
    TDialogItem* Insert(TKind kind, std::function<void(TDialogItem&)> fill = {}) {
        int before = D().DesignItems->Count();
        Command(KindInfo(kind).InsertCommand);
        EXPECT_EQ(D().DesignItems->Count(), before + 1);
        TDialogItem* item = D().DesignItems->At(before);
        R.Do([&] {
            if (fill) fill(*item);
            // A field of the record needs a name the code can take.
            auto* name = dynamic_cast<TInputLine*>(item->FirstField());
            if ((item->WindowParts & ipNameLine) && name && name->Data.empty())
                name->SetText("Field" + std::to_string(before + 1));
        });
        return item;
    }
    // Presses Ok in the item window and takes the marker to at with the arrow keys.
    void PlaceWithKeys(TDialogItem* item, TPoint at) {
        Send(item, cmItemOk);
        TPoint p = kMiddle;
        Key(at.X < p.X ? kbLeft : kbRight, std::abs(at.X - p.X));
        Key(at.Y < p.Y ? kbUp : kbDown, std::abs(at.Y - p.Y));
        Key(kbEnter);
    }
    TDialogItem* Placed(TKind kind, TPoint at, std::function<void(TDialogItem&)> fill = {}) {
        TDialogItem* item = Insert(kind, fill);
        PlaceWithKeys(item, at);
        return item;
    }
    // An element of every kind placed with keys, the rectangle at rectAt; returns it.
    TDialogItem* PlaceEveryKind(TPoint rectAt);
    // The window's whole data record, as a kind's record.
    template <class Data>
    static void SetOwn(TDialogItem& item, const Data& data, std::string_view name = "") {
        TItemRec<Data> rec;
        rec.FieldName = name;
        rec.Data = data;
        item.SetData(&rec);
    }
    // The design's stored form, with its first element selected: the buttons of the
    // item windows store whether their command is enabled.
    std::vector<uint8_t> Stored() {
        R.Do([&] { D().DesignItems->At(0)->View->Select(); });
        R.Driver.RunIdle(2);
        std::vector<uint8_t> bytes;
        R.Do([&] {
            TMemoryStream out;
            out.Put(D().CurrentDialog);
            EXPECT_TRUE(out.Ok()) << out.Status << " " << out.ErrorInfo;
            bytes = out.Bytes();
        });
        return bytes;
    }

    TStillGadgets Still;   // screens compared whole
    THeadlessRunner R{80, 25};
    TCompilerApp* App = nullptr;
};

TStTextData Text(std::string_view s) {
    TStTextData d;
    d.Text = s;
    return d;
}

TDialogItem* Designer::PlaceEveryKind(TPoint rectAt) {
    Placed(kInputLine, {2, 1}, [](TDialogItem& i) { SetOwn(i, TInputLineData{12}, "Surname"); });
    Placed(kStText, {2, 3}, [](TDialogItem& i) { SetOwn(i, Text("Name")); });
    Placed(kCheckBoxes, {2, 5}, [](TDialogItem& i) {
        TClusterData c;
        c.Lines[0] = "One";
        c.Lines[1] = "Two";
        SetOwn(i, c, "Opts");
    });
    Placed(kRadioButtons, {16, 5}, [](TDialogItem& i) {
        TClusterData c;
        c.Lines[0] = "L";
        SetOwn(i, c, "Side");
    });
    Placed(kButton, {30, 1}, [](TDialogItem& i) {
        TButtonData b;
        b.Title = "~O~k";
        b.Command = "cmOK";
        b.Flags = bdDefault;
        SetOwn(i, b);
    });
    Placed(kIntNumb, {2, 8}, [](TDialogItem& i) { SetOwn(i, TIntNumbData{6, 100, 1}, "Count"); });
    Placed(kRealNumb, {2, 10}, [](TDialogItem& i) { SetOwn(i, TRealNumbData{8, 50, 0, 2}, "Price"); });
    Placed(kPoint, {30, 8});
    return Placed(kRect, rectAt);
}

// ---------------------------------------------------------------- the dialog and inserting

TEST_F(Designer, NewDialogOpensAtItsPlaceWithTheSettingsAndEnablesTheInsertMenu) {
    R.Do([&] {
        D().DialogSettings.Title = "Anketa";
        D().CheckMode = 2;
        D().Modified = true;
    });
    EXPECT_FALSE(TView::CommandEnabled(cmInsInputLine));
    TDesignDialog* d = NewDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetBounds(), TRect(19, 6, 61, 21));
    EXPECT_EQ(d->Title, "Anketa");
    EXPECT_EQ(d->GrowMode, gfGrowLoX);
    EXPECT_EQ(d->Flags, wfMove | wfGrow | wfClose | wfZoom);
    EXPECT_EQ(d->CheckMode, 2);
    EXPECT_TRUE(d->Options & ofFirstClick);
    EXPECT_EQ(d->Design, &D());
    EXPECT_FALSE(D().Modified) << "a new dialog starts unchanged";
    for (uint16_t c : {cmInsInputLine, cmInsFrame, cmCloseDialog, cmCompile}) EXPECT_TRUE(TView::CommandEnabled(c));
    EXPECT_FALSE(TView::CommandEnabled(cmNewDialog));
    // The element commands wait for an element.
    EXPECT_FALSE(TView::CommandEnabled(cmDuplicate));
    // A second one is not made.
    Command(cmNewDialog);
    EXPECT_EQ(D().CurrentDialog, d);
    // From the menu, as a user finds it: Вставка, the first entry.
    R.Driver.Key(kbAltD);
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(D().DesignItems->Count(), 1);
}

TEST_F(Designer, InsertingGivesHelpContextDefaultsAndFrontToEveryKindButTheButton) {
    NewDialog();
    for (const TKindInfo& k : KindTable) {
        SCOPED_TRACE(k.WindowTypeName);
        std::vector<int> heard;
        TDialogItem* item = Insert(k.Kind);
        R.Do([&] {
            EXPECT_EQ(item->HelpCtx, k.HelpContext);
            EXPECT_TRUE(item->Options & ofFirstClick);
            EXPECT_EQ(item->Owner, DeskTop);
            EXPECT_EQ(item->Design, &D());
            EXPECT_EQ(DeskTop->Current == item, k.ToFront);
            EXPECT_EQ(item->View, nullptr);
            // What is filled in first has the focus: the name, else the kind's own first line.
            EXPECT_EQ(item->Current, item->FirstField());
            if (k.WindowParts & ipNameLine) {
                EXPECT_EQ(item->Current->Origin.X, 15);
            }
            if (k.Kind == kButton) {
                EXPECT_EQ(item->Current->Origin, TPoint(12, 2));
            }
        });
    }
    EXPECT_FALSE(KindInfo(kButton).ToFront);
    // The defaults of the numeric kinds.
    TDialogItem* line = D().DesignItems->At(kInputLine);
    TDialogItem* real = D().DesignItems->At(kRealNumb);
    R.Do([&] {
        TInputLineData il;
        line->GetData(&il);
        EXPECT_EQ(il.Length, 10);
        TRealNumbData rn;
        real->GetData(&rn);
        EXPECT_EQ(rn.Length, 10);
        EXPECT_EQ(rn.Max, -1);
        EXPECT_EQ(rn.Min, 0);
        EXPECT_EQ(rn.Decimals, 2);
    });
}

// ---------------------------------------------------------------- placing

TEST_F(Designer, TheMarkerMovesByArrowsAndClicksAndIsAcceptedByRightClickOrEnter) {
    TDesignDialog* d = NewDialog();
    TDialogItem* item = Insert(kInputLine);
    Send(item, cmItemOk);
    // The marker in the middle, the hint in the status line.
    EXPECT_EQ(R.Driver.Cell(kDialogOnScreen.X + kMiddle.X, kDialogOnScreen.Y + kMiddle.Y).Ch, '+');
    EXPECT_TRUE(Shows(u8"Укажите положение.Движение: лв.кнопка,"));
    EXPECT_EQ(d->HelpCtx, hcPlacing);
    Key(kbRight, 3);
    Key(kbUp);
    EXPECT_EQ(R.Driver.Cell(kDialogOnScreen.X + 23, kDialogOnScreen.Y + 6).Ch, '+');
    // A left click moves it and placing goes on.
    Click({5, 2});
    EXPECT_EQ(item->View, nullptr);
    EXPECT_EQ(R.Driver.Cell(kDialogOnScreen.X + 5, kDialogOnScreen.Y + 2).Ch, '+');
    // Keys and clicks meant elsewhere are dropped.
    R.Driver.Keys("x");
    R.Driver.Click(2, 2);
    R.Settle();
    EXPECT_EQ(item->View, nullptr);
    // A right click accepts the point clicked.
    Click({7, 3}, mbRightButton);
    ASSERT_NE(item->View, nullptr);
    EXPECT_EQ(item->View->GetBounds(), TRect(7, 3, 18, 4));
    EXPECT_EQ(item->Bounds, item->View->GetBounds());
    EXPECT_EQ(d->HelpCtx, hcDesignDialog);
    EXPECT_FALSE(Shows(u8"Укажите положение"));
    EXPECT_EQ(d->Count(), 2) << "the marker is gone";
    EXPECT_TRUE(D().Modified);
    // Enter accepts where the keys took it.
    TDialogItem* second = Insert(kInputLine);
    PlaceWithKeys(second, {2, 9});
    ASSERT_NE(second->View, nullptr);
    EXPECT_EQ(second->View->Origin, TPoint(2, 9));
    // The window went out of the way (the options keep item windows hidden).
    EXPECT_FALSE(item->GetState(sfVisible));
    EXPECT_TRUE(TView::CommandEnabled(cmDuplicate)) << "an element is in hand";
}

TEST_F(Designer, MoveAndSizeDoNothingBeforeTheFirstOk) {
    TDesignDialog* d = NewDialog();
    TDialogItem* item = Insert(kButton);
    int views = d->Count();
    Send(item, cmItemMove);
    Send(item, cmItemSize);
    EXPECT_EQ(d->Count(), views);
    EXPECT_EQ(TView::TheTopView, nullptr) << "no frame, no marker waits";
    EXPECT_EQ(item->View, nullptr);
    EXPECT_FALSE(D().Modified);
    // Closing it does not ask.
    Send(item, cmClose);
    EXPECT_EQ(D().DesignItems->Count(), 0);
    EXPECT_FALSE(Shows(u8"Уничтожить ?"));
}

// ---------------------------------------------------------------- every kind's view

struct ViewCase {
    TKind Kind;
    std::function<void(TDialogItem&)> Fill;
    TRect Expected;            // placed at (3, 2)
    const std::type_info* ViewType;
};

TEST_F(Designer, EachKindBuildsItsViewSizedFromItsData) {
    const ViewCase cases[] = {
        {kInputLine, [](TDialogItem& i) { Designer::SetOwn(i, TInputLineData{12}); }, {3, 2, 16, 3},
         &typeid(TInputLineView)},
        {kIntNumb, [](TDialogItem& i) { Designer::SetOwn(i, TIntNumbData{6, 100, 1}); }, {3, 2, 10, 3},
         &typeid(TIntNumbView)},
        {kRealNumb, [](TDialogItem& i) { Designer::SetOwn(i, TRealNumbData{8, 10, 0, 2}); }, {3, 2, 12, 3},
         &typeid(TRealNumbView)},
        {kButton,
         [](TDialogItem& i) {
             TButtonData b;
             b.Title = "~O~k";
             b.Command = "cmOK";
             b.Flags = bdDefault;
             Designer::SetOwn(i, b);
         },
         {3, 2, 10, 4}, &typeid(TButtonView)},
        {kCheckBoxes,
         [](TDialogItem& i) {
             TClusterData c;
             c.Lines[0] = "One";
             c.Lines[4] = "Fifth";
             Designer::SetOwn(i, c);
         },
         {3, 2, 13, 4}, &typeid(TCheckBoxesView)},
        {kRadioButtons,
         [](TDialogItem& i) {
             TClusterData c;
             c.Lines[1] = "Ab";
             Designer::SetOwn(i, c);
         },
         {3, 2, 10, 3}, &typeid(TRadioButtonsView)},
        // The static text is as wide as its text (blanks at the end dropped) and three more.
        {kStText, [](TDialogItem& i) { Designer::SetOwn(i, Text("Name:  ")); }, {3, 2, 11, 3},
         &typeid(TStTextView)},
        // The point is a static text of the one character 4: as wide as that and three more.
        {kPoint, {}, {3, 2, 7, 3}, &typeid(TStPointView)},
        {kRect, {}, {3, 2, 7, 6}, &typeid(TRectView)},
    };
    TDesignDialog* d = NewDialog();
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(KindInfo(c.Kind).WindowTypeName);
        TDialogItem* item = Placed(c.Kind, {3, 2}, c.Fill);
        ASSERT_NE(item->View, nullptr);
        TView* v = item->View;
        EXPECT_EQ(typeid(*v), *c.ViewType);
        EXPECT_EQ(v->GetBounds(), c.Expected);
        EXPECT_EQ(v->Owner, d);
        EXPECT_EQ(AsItemView(v)->Item, item);
        EXPECT_TRUE(v->EventMask & evBroadcast);
        R.Do([&] { Message(item, evCommand, cmNo, nullptr); });
    }
}

// The line of an item window's common part at the given row from its bottom (4 the
// name, 3 the comment).
TInputLine* CommonLine(TDialogItem& item, TKind kind, int fromBottom) {
    TPoint at{15, KindInfo(kind).WindowBounds.B.Y - fromBottom};
    for (int i = 0; i < item.Count(); ++i)
        if (auto* l = dynamic_cast<TInputLine*>(item.At(i)); l && l->Origin == at) return l;
    return nullptr;
}

TEST_F(Designer, EveryKindsOkTakesTheNameAndTheCommentTypedInItsWindow) {
    const auto OneText = [](TDialogItem& i) {
        TClusterData c;
        c.Lines[0] = "One";
        SetOwn(i, c);
    };
    struct Case {
        TKind Kind;
        std::function<void(TDialogItem&)> Fill;
        std::string Name;   // FieldName after Ok
        std::string Code;   // a line of its code that shows the comment
    } cases[] = {
        {kInputLine, {}, "Typed", "(*note*)"},
        {kIntNumb, {}, "Typed", "(*note*)"},
        {kRealNumb, {}, "Typed", "(*note*)"},
        {kButton,
         [](TDialogItem& i) {
             TButtonData b;
             b.Title = "Go";
             b.Command = "cmOK";
             SetOwn(i, b);
         },
         "Go", "(*note*)"},
        {kCheckBoxes, OneText, "Typed", ""},
        {kRadioButtons, OneText, "Typed", ""},
        {kStText, [](TDialogItem& i) { SetOwn(i, Text("Hello")); }, "Hello", ""},
        {kPoint, {}, "\x04", "(*note*)"},
        {kRect, {}, "", "(*note*)"},
    };
    NewDialog();
    for (const Case& c : cases) {
        const TKindInfo& k = KindInfo(c.Kind);
        SCOPED_TRACE(k.WindowTypeName);
        Command(k.InsertCommand);
        TDialogItem* item = D().DesignItems->At(D().DesignItems->Count() - 1);
        TInputLine* name = CommonLine(*item, c.Kind, 4);
        TInputLine* comment = CommonLine(*item, c.Kind, 3);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(comment, nullptr);
        R.Do([&] {
            if (c.Fill) c.Fill(*item);
            item->Select();
        });
        // Typed as a user types them, into the lines the window shows.
        if (k.WindowParts & ipNameLine) {
            R.Do([&] { name->Select(); });
            R.Driver.Keys("Typed");
        }
        if (k.WindowParts & ipCommentLine) {
            R.Do([&] { comment->Select(); });
            R.Driver.Keys("note");
        }
        Key(kbEnter);   // Ok, the window's default button
        Key(kbEnter);   // the place in the middle
        ASSERT_NE(item->View, nullptr);
        EXPECT_EQ(item->FieldName.str(), c.Name);
        EXPECT_EQ(item->Comment.str(), (k.WindowParts & ipCommentLine) ? "note" : "");
        std::ostringstream code, type;
        R.Do([&] { item->WriteCode(code, type); });
        if (!c.Code.empty()) {
            EXPECT_NE((code.str() + type.str()).find(c.Code), std::string::npos) << code.str();
        }
        EXPECT_EQ(code.str().find("(**)"), std::string::npos) << code.str();
    }
}

TEST_F(Designer, ClusterWithoutTextsBuildsNothingAndAButtonNamesItselfByItsTitle) {
    NewDialog();
    TDialogItem* boxes = Placed(kCheckBoxes, {3, 2});
    EXPECT_EQ(boxes->View, nullptr);
    EXPECT_EQ(D().DesignItems->Count(), 1);
    TDialogItem* button = Placed(kButton, {3, 5}, [](TDialogItem& i) {
        TButtonData b;
        b.Title = "~C~ancel";
        b.Command = "cmCancel";
        b.Flags = bdDefault | bdLeftJust;
        SetOwn(i, b);
    });
    auto* view = dynamic_cast<TButtonView*>(button->View);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Flags, bfDefault | bfLeftJust);
    EXPECT_EQ(view->Command, cmDesignButton);
    EXPECT_EQ(button->FieldName.str(), "~C~ancel");
    // Pressing it in the design beeps.
    ClearSpeakerLog();
    R.Do([&] { view->Press(); });
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{{440, 50}}));
}

TEST_F(Designer, OkAgainKeepsAWidenedViewAndItsTabPlace) {
    TDesignDialog* d = NewDialog();
    TDialogItem* a = Placed(kInputLine, {2, 1});
    TDialogItem* b = Placed(kInputLine, {2, 3});
    TDialogItem* c = Placed(kInputLine, {2, 5});
    R.Do([&] { b->View->GrowTo(20, 1); });
    TView* old = b->View;
    R.Do([&] {
        SetOwn(*b, TInputLineData{5}, "Surname");
        Message(b, evCommand, cmItemOk, nullptr);
    });
    ASSERT_NE(b->View, nullptr);
    EXPECT_NE(b->View, old);
    EXPECT_EQ(b->View->GetBounds(), TRect(2, 3, 22, 4));
    EXPECT_EQ(static_cast<TInputLine*>(static_cast<TInputLineView*>(b->View))->MaxLen, 5);
    EXPECT_EQ(b->FieldName.str(), "Surname");
    EXPECT_EQ(d->IndexOf(a->View), 1);
    EXPECT_EQ(d->IndexOf(b->View), 2);
    EXPECT_EQ(d->IndexOf(c->View), 3);
}

// ---------------------------------------------------------------- moving and sizing

TEST_F(Designer, MovingWithPosAndThenOkKeepsTheNewPlaceAndSize) {
    NewDialog();
    TDialogItem* item = Placed(kInputLine, {4, 4});
    R.Do([&] { item->View->GrowTo(15, 1); });
    Send(item, cmItemMove);
    EXPECT_TRUE(Shows(u8"Укажите положение"));
    Key(kbDown, 2);
    Key(kbLeft);
    Key(kbEnter);
    EXPECT_EQ(item->View->Origin, TPoint(3, 6));
    EXPECT_EQ(item->Bounds, TRect(3, 6, 18, 7));
    Send(item, cmItemOk);
    EXPECT_EQ(item->View->GetBounds(), TRect(3, 6, 18, 7));
}

TEST_F(Designer, TheSizingFrameLiesOverTheViewAndItsRectangleIsTaken) {
    struct Case {
        TKind Kind;
        std::function<void(TDialogItem&)> Fill;
        TRect After;   // two wider, one down from (4, 4) with the frame moved by Ctrl+Down
    } cases[] = {
        {kInputLine, {}, {4, 5, 17, 6}},
        {kButton, [](TDialogItem& i) { TButtonData b; b.Title = "Go"; b.Command = "cmOK"; SetOwn(i, b); }, {4, 5, 11, 8}},
        {kRadioButtons,
         [](TDialogItem& i) {
             TClusterData c;
             c.Lines[0] = "A";
             c.Lines[1] = "B";
             SetOwn(i, c);
         },
         {4, 5, 12, 8}},
        {kRect, {}, {4, 5, 10, 10}},
    };
    NewDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(KindInfo(c.Kind).WindowTypeName);
        TDialogItem* item = Placed(c.Kind, {4, 4}, c.Fill);
        TRect before = item->View->GetBounds();
        R.Do([&] { D().Modified = false; });
        Send(item, cmItemSize);
        TSizeFrame& frame = *D().SizeFrame;
        ASSERT_EQ(TView::TheTopView, &frame);
        // Over the view on the screen.
        EXPECT_EQ(frame.MakeGlobal({0, 0}), item->View->MakeGlobal({0, 0}));
        EXPECT_EQ(frame.Size, item->View->Size);
        Key(kbRight, 2);
        Key(kbDown);
        Key(kbCtrlDown);
        Key(kbEnter);
        EXPECT_EQ(TView::TheTopView, nullptr);
        TRect expected = c.After;
        if (c.Kind == kInputLine) expected.B.Y = expected.A.Y + 1;
        EXPECT_EQ(item->View->GetBounds(), expected) << "from " << before.A.X << "," << before.A.Y;
        EXPECT_EQ(item->Bounds, expected);
        EXPECT_TRUE(D().Modified);
        // Given up with Esc, nothing changes.
        Send(item, cmItemSize);
        Key(kbRight);
        Key(kbEsc);
        EXPECT_EQ(item->View->GetBounds(), expected);
        R.Do([&] { Message(item, evCommand, cmNo, nullptr); });
    }
}

TEST_F(Designer, DraggingMovesAViewAndItsCornerSizesItNeverBelowTheLimits) {
    NewDialog();
    TDialogItem* line = Placed(kInputLine, {4, 4});   // (4,4)-(15,5)
    R.Do([&] { D().Modified = false; });
    auto s = [](TPoint p) { return TPoint{kDialogOnScreen.X + p.X, kDialogOnScreen.Y + p.Y}; };
    TPoint from = s({6, 4}), to = s({9, 6});
    R.Driver.MouseDown(from.X, from.Y);
    R.Driver.MouseMove(to.X, to.Y);
    R.Driver.MouseUp(to.X, to.Y);
    R.Settle();
    EXPECT_EQ(line->View->GetBounds(), TRect(7, 6, 18, 7));
    EXPECT_EQ(line->Bounds, line->View->GetBounds());
    EXPECT_TRUE(D().Modified);
    // The bottom right cell sizes it.
    TDialogItem* rect = Placed(kRect, {20, 2});   // (20,2)-(24,6)
    TPoint corner = s({23, 5}), bigger = s({27, 8});
    R.Driver.MouseDown(corner.X, corner.Y);
    R.Driver.MouseMove(bigger.X, bigger.Y);
    R.Driver.MouseUp(bigger.X, bigger.Y);
    R.Settle();
    EXPECT_EQ(rect->View->GetBounds(), TRect(20, 2, 28, 9));
    // Dragged smaller than 2 x 2, the rectangle stays 2 x 2.
    corner = s({27, 8});
    TPoint small = s({18, 1});
    R.Driver.MouseDown(corner.X, corner.Y);
    R.Driver.MouseMove(small.X, small.Y);
    R.Driver.MouseUp(small.X, small.Y);
    R.Settle();
    EXPECT_EQ(rect->View->Size, TPoint(2, 2));
}

// ---------------------------------------------------------------- duplicating, centring, deleting

TEST_F(Designer, DuplicatingStartsAtTheSourceOrInTheMiddleWhenTheSourceIsOutside) {
    TDesignDialog* d = NewDialog();
    TDialogItem* item = Placed(kInputLine, {3, 3});
    R.Do([&] { item->View->GrowTo(16, 1); });
    Command(cmDuplicate);   // the element just placed is the selected one
    ASSERT_EQ(D().DesignItems->Count(), 2);
    TDialogItem* copy = D().DesignItems->At(1);
    EXPECT_EQ(typeid(*copy), typeid(TInputLineItem));
    // The marker starts on the source.
    EXPECT_EQ(R.Driver.Cell(kDialogOnScreen.X + 3, kDialogOnScreen.Y + 3).Ch, '+');
    Key(kbDown, 2);
    Key(kbEnter);
    ASSERT_NE(copy->View, nullptr);
    EXPECT_EQ(copy->View->GetBounds(), TRect(3, 5, 19, 6)) << "as big as the source";
    EXPECT_FALSE(D().CopyOrigin.Set);

    // A source right of the dialog: the copy starts in the middle.
    R.Do([&] { item->View->MoveTo(d->Size.X + 3, 2); });
    R.Do([&] {
        TDialogItem* c = nullptr;
        item->Duplicate(c);
    });
    EXPECT_EQ(R.Driver.Cell(kDialogOnScreen.X + kMiddle.X, kDialogOnScreen.Y + kMiddle.Y).Ch, '+');
    Key(kbEnter);
    EXPECT_EQ(D().DesignItems->At(2)->View->Origin, kMiddle);
}

TEST_F(Designer, CentringFromTheMenuActsOnTheSelectedView) {
    TDesignDialog* d = NewDialog();
    TDialogItem* item = Placed(kInputLine, {2, 2});   // 11 wide
    // Its window is not current: only the view is selected.
    R.Do([&] {
        item->View->Select();
        d->Select();
    });
    R.Driver.RunIdle(2);
    EXPECT_EQ(D().CurrentItem, nullptr);
    EXPECT_EQ(D().SelectedView, item->View);
    Command(cmCenterX);
    EXPECT_EQ(item->View->Origin.X, (d->Size.X - 11) / 2);
    EXPECT_EQ(item->View->Origin.Y, 2);
    Command(cmCenterXY);
    EXPECT_EQ(item->View->Origin.Y, (d->Size.Y - 1) / 2);
    EXPECT_EQ(item->Bounds, TRect(2, 2, 13, 3)) << "centring leaves Bounds";
}

TEST_F(Designer, DeletingAPlacedElementAsksWithItsName) {
    TDesignDialog* d = NewDialog();
    Placed(kInputLine, {2, 2}, [](TDialogItem& i) { SetOwn(i, TInputLineData{10}, "Surname"); });
    R.Do([&] { D().Modified = false; });
    Command(cmDeleteItem);
    EXPECT_TRUE(Shows(u8"Уничтожить ?"));
    EXPECT_TRUE(R.Driver.Contains("Surname"));
    Key(kbEsc);   // No
    EXPECT_EQ(D().DesignItems->Count(), 1);
    EXPECT_FALSE(D().Modified);
    Command(cmDeleteItem);
    Key(kbEnter);   // Yes
    EXPECT_EQ(D().DesignItems->Count(), 0);
    EXPECT_EQ(d->Count(), d->FixedViews);
    EXPECT_TRUE(D().Modified);
}

TEST_F(Designer, ACancelledElementKeepsItsWindowWhoseOkPlacesItAgain) {
    TDesignDialog* d = NewDialog();
    Placed(kInputLine, {2, 2});
    TDialogItem* item = Placed(kInputLine, {2, 4}, [](TDialogItem& i) { SetOwn(i, TInputLineData{8}, "Kept"); });
    Placed(kInputLine, {2, 6});
    Send(item, cmCancel);
    EXPECT_TRUE(Shows(u8"Уничтожить ?"));
    Key(kbEnter);
    EXPECT_EQ(item->View, nullptr);
    EXPECT_EQ(d->ItemViews().size(), 2u);
    // Still the second element, its window open with what it held.
    EXPECT_EQ(D().IndexOfItem(item), 1);
    EXPECT_EQ(item->Owner, DeskTop);
    EXPECT_TRUE(item->GetState(sfVisible));
    EXPECT_TRUE(D().Modified);
    // Its Ok places it again, as a new element, in its place in the code order.
    R.Do([&] { item->Select(); });
    Key(kbEnter);
    EXPECT_TRUE(Shows(u8"Укажите положение"));
    Key(kbDown, 3);
    Key(kbEnter);
    ASSERT_NE(item->View, nullptr);
    EXPECT_EQ(item->View->GetBounds(), TRect(20, 10, 29, 11));
    EXPECT_EQ(item->FieldName.str(), "Kept");
    // What the design stores and compiles, in that order.
    std::vector<TView*> views = d->ItemViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[1], item->View);
}

TEST_F(Designer, ClosingADialogOfThreeElementsAsksAndEmptiesTheDesign) {
    NewDialog();
    for (int i = 0; i < 3; ++i) Placed(kInputLine, {2, 2 + 2 * i});
    Command(cmCloseDialog);
    EXPECT_TRUE(Shows(u8"Диалог не пуст."));
    Key(kbEnter);
    EXPECT_EQ(D().DesignItems->Count(), 0);
    EXPECT_EQ(D().CurrentDialog, nullptr);
    EXPECT_FALSE(D().Modified);
    R.Driver.RunIdle(2);
    EXPECT_TRUE(TView::CommandEnabled(cmNewDialog));
    EXPECT_FALSE(TView::CommandEnabled(cmInsInputLine));
}

// ---------------------------------------------------------------- the static text

TEST_F(Designer, TheStaticTextFollowsItsEditingAndEnterStartsAnEmptyOneBelow) {
    TDesignDialog* d = NewDialog();
    TDialogItem* text = Placed(kStText, {2, 2}, [](TDialogItem& i) { SetOwn(i, Text("Ab")); });
    auto* view = dynamic_cast<TStTextView*>(text->View);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Options & ofSelectable);
    // Chosen from its popup menu it takes the keys.
    R.Do([&] { d->SetCurrent(view, normalSelect); });
    R.Do([&] {
        view->CurPos = int(view->Data.size());
        view->SelStart = view->SelEnd = 0;
    });
    R.Driver.Keys("cd");
    R.Settle();
    EXPECT_EQ(view->Data, "Abcd");
    EXPECT_EQ(view->Size.X, 7);
    EXPECT_EQ(text->FieldName.str(), "Abcd");
    TStTextData own;
    R.Do([&] { text->GetData(&own); });
    EXPECT_EQ(own.Text.str(), "Abcd");
    // Enter: a new static text placed by the user, empty.
    Key(kbEnter);
    ASSERT_EQ(D().DesignItems->Count(), 2);
    TDialogItem* next = D().DesignItems->At(1);
    Key(kbDown);
    Key(kbEnter);
    ASSERT_NE(next->View, nullptr);
    EXPECT_EQ(next->View->Origin, TPoint(2, 3));
    EXPECT_EQ(static_cast<TStTextView*>(next->View)->Data, "");
    EXPECT_FALSE(static_cast<TStTextItem*>(next)->NoText);
    EXPECT_FALSE(static_cast<TStTextItem*>(text)->NoText);
}

TEST_F(Designer, PointAndRectangleTakeNoKeys) {
    NewDialog();
    TDialogItem* point = Placed(kPoint, {2, 2});
    TDialogItem* rect = Placed(kRect, {6, 2});
    for (TView* v : {point->View, rect->View}) {
        TEvent e = TEvent::KeyDown(TKeyCode('a'));
        R.Do([&] { v->HandleEvent(e); });
        EXPECT_EQ(e.What, evNothing);
    }
    EXPECT_EQ(static_cast<TStTextView*>(point->View)->Data, "\x04");
    EXPECT_EQ(point->FieldName.str(), "\x04");
}

// ---------------------------------------------------------------- reorder

TEST_F(Designer, AfterTheReorderTabAndTheCodeOrderGoTopToBottomThenLeftToRight) {
    TDesignDialog* d = NewDialog();
    TDialogItem* low = Placed(kInputLine, {2, 9});
    TDialogItem* right = Placed(kInputLine, {20, 2});
    TDialogItem* unplaced = Insert(kButton);
    TDialogItem* left = Placed(kInputLine, {2, 2});
    R.Do([&] {
        right->View->Options |= ofCenterX;
        D().Modified = false;
    });
    Command(cmReorder);
    std::vector<TDialogItem*> order(D().DesignItems->begin(), D().DesignItems->end());
    EXPECT_EQ(order, (std::vector<TDialogItem*>{left, right, low, unplaced}));
    EXPECT_EQ(d->At(1), left->View);
    EXPECT_EQ(d->At(2), right->View);
    EXPECT_EQ(d->At(3), low->View);
    EXPECT_FALSE(right->View->Options & ofCenterX);
    EXPECT_TRUE(D().Modified);
    // Tab walks them so.
    R.Do([&] { d->SetCurrent(left->View, normalSelect); });
    Key(kbTab);
    EXPECT_EQ(d->Current, right->View);
    Key(kbTab);
    EXPECT_EQ(d->Current, low->View);
}

// ---------------------------------------------------------------- the popup menus

TEST_F(Designer, APopupNearTheBottomIsMovedUpInsideTheDesktop) {
    // The desktop holds rows 1 to 23: a menu of 10 rows asked for at row 20 ends on row 22.
    EXPECT_EQ(PopupPlace({30, 20}, {12, 10}, {80, 25}, 1, 24), TPoint(30, 13));
    EXPECT_EQ(PopupPlace({30, 5}, {12, 10}, {80, 25}, 1, 24), TPoint(30, 5));
    EXPECT_EQ(PopupPlace({75, 5}, {12, 10}, {80, 25}, 1, 24), TPoint(66, 5));

    NewDialog();
    TDialogItem* item = Placed(kInputLine, {2, 13});
    TPoint at = item->View->MakeGlobal({1, 0});
    R.Driver.Click(at.X, at.Y, mbRightButton);
    R.Settle();
    auto* menu = dynamic_cast<TMenuView*>(TView::TheTopView);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(D().PopupOpen);
    EXPECT_EQ(menu->Origin.Y + menu->Size.Y, 23) << "its last row is the desktop's last but one";
    EXPECT_TRUE(Shows(u8"Дублировать"));
    Key(kbEsc);
    EXPECT_FALSE(D().PopupOpen);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(Designer, EveryPopupMenuOffersItsEntriesAndTheirCommandsAct) {
    TDesignDialog* d = NewDialog();
    // The dialog's own menu on its empty area inserts.
    Click({30, 12}, mbRightButton);
    EXPECT_TRUE(Shows(u8"Прямоугольник"));
    EXPECT_FALSE(Shows(u8"Дублировать"));
    R.Driver.Keys(Cp866(u8"п"));   // Прямоугольник
    R.Settle();
    ASSERT_EQ(D().DesignItems->Count(), 1);
    EXPECT_EQ(typeid(*D().DesignItems->At(0)), typeid(TRectItem));
    TDialogItem* rect = D().DesignItems->At(0);
    PlaceWithKeys(rect, {3, 3});
    ASSERT_NE(rect->View, nullptr);

    // The element's menu: Дублировать, then the copy placed with Enter.
    auto popup = [&](TDialogItem* item) {
        TPoint at = item->View->MakeGlobal({0, 0});
        R.Driver.Click(at.X, at.Y, mbRightButton);
        R.Settle();
    };
    popup(rect);
    EXPECT_TRUE(Shows(u8"Размер"));
    R.Driver.Keys(Cp866(u8"д"));
    R.Settle();
    Key(kbRight, 6);
    Key(kbEnter);
    ASSERT_EQ(D().DesignItems->Count(), 2);
    TDialogItem* copy = D().DesignItems->At(1);
    ASSERT_NE(copy->View, nullptr);
    EXPECT_EQ(copy->View->Origin, TPoint(9, 3));
    // Свойства shows the window in front.
    popup(copy);
    R.Driver.Keys(Cp866(u8"с"));
    R.Settle();
    EXPECT_TRUE(copy->GetState(sfVisible));
    EXPECT_EQ(DeskTop->Current, copy);
    // Центр по горизонтали.
    popup(copy);
    R.Driver.Keys(Cp866(u8"г"));
    R.Settle();
    EXPECT_EQ(copy->View->Origin.X, (d->Size.X - 4) / 2);
    // Удалить asks.
    popup(copy);
    R.Driver.Keys(Cp866(u8"у"));
    R.Settle();
    EXPECT_TRUE(Shows(u8"Уничтожить ?"));
    Key(kbEnter);
    EXPECT_EQ(D().DesignItems->Count(), 1);

    // The point's and the static text's menus have no size to choose.
    TDialogItem* point = Placed(kPoint, {20, 9});
    popup(point);
    EXPECT_TRUE(Shows(u8"Дублировать"));
    EXPECT_FALSE(Shows(u8"Размер"));
    EXPECT_FALSE(Shows(u8"Выбрать"));
    Key(kbEsc);
    TDialogItem* text = Placed(kStText, {20, 11}, [](TDialogItem& i) { SetOwn(i, Text("Hi")); });
    popup(text);
    EXPECT_FALSE(Shows(u8"Размер"));
    EXPECT_TRUE(Shows(u8"Выбрать"));
    R.Driver.Keys(Cp866(u8"ы"));   // Выбрать
    R.Settle();
    EXPECT_EQ(d->Current, text->View);
    // Переместить: the marker keys move the view.
    popup(text);
    R.Driver.Keys(Cp866(u8"п"));
    R.Settle();
    Key(kbUp);
    Key(kbEnter);
    EXPECT_EQ(text->View->Origin, TPoint(20, 10));
    // Информация opens the information window.
    popup(text);
    R.Driver.Keys(Cp866(u8"и"));
    R.Settle();
    EXPECT_TRUE(Shows(u8"Сведения"));
    R.Driver.RunIdle(2);
    EXPECT_NE(D().InfoWindow, nullptr);
    EXPECT_EQ(D().InfoWindow->HelpCtx, hcInfoWindow);
}

TEST_F(Designer, ThePopupsAttributesEntryWorksOnItsOwnView) {
    NewDialog();
    TDialogItem* item = Placed(kInputLine, {2, 2}, [](TDialogItem& i) { SetOwn(i, TInputLineData{10}, "Surname1234567"); });
    TPoint at = item->View->MakeGlobal({0, 0});
    R.Driver.Click(at.X, at.Y, mbRightButton);
    R.Settle();
    R.Driver.Keys(Cp866(u8"а"));
    R.Settle();
    auto* dialog = dynamic_cast<TDialog*>(TView::TheTopView);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->HelpCtx, hcViewAttributes);
    TViewAttrRec rec;
    R.Do([&] { dialog->GetData(&rec); });
    EXPECT_EQ(rec.Name.str(), "Surname123");
    EXPECT_EQ(rec.Options, item->View->Options);
    // The shadow on, the rest kept.
    R.Do([&] {
        rec.State |= sfShadow;
        dialog->SetData(&rec);
    });
    Key(kbEnter);
    EXPECT_TRUE(item->View->State & sfShadow);
    EXPECT_EQ(item->FieldName.str(), "Surname1234567") << "the name is not written back";
}

// ---------------------------------------------------------------- options and leaving

TEST_F(Designer, OptionsChangeNothingUnlessEndedWithOk) {
    TDesignDialog* d = NewDialog();
    TDialogItem* item = Placed(kInputLine, {2, 2});
    TOptionsRec before = D().Options;
    auto open = [&] {
        Command(cmOptions);
        auto* dialog = dynamic_cast<TDialog*>(TView::TheTopView);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return;
        EXPECT_EQ(dialog->HelpCtx, hcOptions);
        TOptionsRec rec;
        R.Do([&] {
            dialog->GetData(&rec);
            rec.ScreenPalette = apMonochrome;
            rec.CheckMode = 2;
            rec.ItemWindows = iwStayVisible;
            dialog->SetData(&rec);
        });
    };
    for (uint16_t end : {cmCancel, cmYes, cmNo}) {
        open();
        R.Do([&] { TView::TheTopView->EndModal(end); });
        R.Settle();
        EXPECT_EQ(TProgram::AppPalette, apColor) << end;
        EXPECT_EQ(D().CheckMode, 0) << end;
        EXPECT_EQ(d->CheckMode, 0) << end;
        EXPECT_FALSE(item->GetState(sfVisible)) << end;
        EXPECT_EQ(D().Options.ItemWindows, before.ItemWindows) << end;
    }
    open();
    Key(kbEnter);
    EXPECT_EQ(TProgram::AppPalette, apMonochrome);
    EXPECT_EQ(D().CheckMode, 2);
    EXPECT_EQ(d->CheckMode, 2);
    EXPECT_TRUE(item->GetState(sfVisible)) << "the item windows are shown";
    EXPECT_EQ(D().Options.ItemWindows, iwStayVisible);
}

TEST_F(Designer, ARefusedDialogEndsTheCommandWithNoEffect) {
    NewDialog();
    TDialogItem* item = Placed(kInputLine, {2, 2});
    R.Do([&] { item->View->Select(); });
    R.Driver.RunIdle(2);
    int windows = DeskTop->Count();
    R.Do([&] { TProgram::LowMemory = true; });
    for (uint16_t c : {cmOptions, cmViewAttributes, cmMouseSettings, cmExitProgram, cmInfoWindow}) {
        R.Do([&] { D().Modified = true; });
        Command(c);
        // Said so, in a message that still finds room.
        EXPECT_TRUE(Shows(u8"Недостаточно памяти")) << c;
        Key(kbEnter);
        EXPECT_EQ(TView::TheTopView, nullptr) << c;
        EXPECT_EQ(DeskTop->Count(), windows) << c;
        EXPECT_FALSE(R.Ended()) << c;
    }
    R.Do([&] { TProgram::LowMemory = false; });
}

TEST_F(Designer, LeavingAsksOnlyWhenTheDesignChangedAndTheSecondAnswerQuits) {
    // Nothing changed: at once.
    {
        NewDialog();
        EXPECT_FALSE(D().Modified);
    }
    Placed(kInputLine, {2, 2});
    EXPECT_TRUE(D().Modified);
    Command(cmExitProgram);
    auto* question = dynamic_cast<TDialog*>(TView::TheTopView);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->HelpCtx, hcExitQuestion);
    EXPECT_TRUE(Shows(u8"Сохранить его перед выходом?"));
    // Cancel stays.
    Key(kbEsc);
    EXPECT_FALSE(R.Ended());
    // Save: the save's file dialog comes; left with Esc, nothing is saved and the
    // program goes on.
    Command(cmExitProgram);
    Key(kbEnter);
    ASSERT_NE(dynamic_cast<TFileDialog*>(TView::TheTopView), nullptr);
    Key(kbEsc);
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_FALSE(R.Ended());
    // The second answer quits without saving.
    Command(cmExitProgram);
    R.Do([&] { TView::TheTopView->EndModal(cmYes); });
    R.Settle();
    EXPECT_TRUE(R.Ended());
    EXPECT_EQ(R.Result, cmQuit);
}

TEST_F(Designer, WithoutChangesAltXLeavesAtOnce) {
    NewDialog();
    R.Driver.Key(kbAltX);
    R.Settle();
    EXPECT_TRUE(R.Ended());
}

// ---------------------------------------------------------------- the whole design

TEST_F(Designer, ADesignOfEveryKindIsStoredLoadedEditedAndStoredAgainTheSame) {
    NewDialog();
    PlaceEveryKind({30, 10});
    ASSERT_EQ(D().DesignItems->Count(), 9);
    std::vector<uint8_t> first = Stored();

    // Read into a fresh program state: the design closed, then the stored one taken.
    Command(cmCloseDialog);
    Key(kbEnter);
    ASSERT_EQ(D().CurrentDialog, nullptr);
    R.Do([&] {
        TMemoryStream in(first);
        auto d = in.Get<TDesignDialog>();
        ASSERT_TRUE(in.Ok());
        D().Open(std::move(d));
    });
    ASSERT_NE(D().CurrentDialog, nullptr);
    ASSERT_EQ(D().DesignItems->Count(), 9);
    EXPECT_FALSE(D().Modified);
    EXPECT_EQ(Stored(), first);

    // Edited: the input line rebuilt, moved away and back with Поз., sized and sized
    // back with the frame, dragged away and back; the button rebuilt.
    TDialogItem* line = D().DesignItems->At(0);
    Send(line, cmItemOk);
    Send(D().DesignItems->At(4), cmItemOk);
    Send(line, cmItemMove);
    Key(kbDown);
    Key(kbEnter);
    Send(line, cmItemMove);
    Key(kbUp);
    Key(kbEnter);
    Send(line, cmItemSize);
    Key(kbRight, 3);
    Key(kbEnter);
    Send(line, cmItemSize);
    Key(kbLeft, 3);
    Key(kbEnter);
    TPoint at = line->View->MakeGlobal({2, 0});
    R.Driver.MouseDown(at.X, at.Y);
    R.Driver.MouseMove(at.X + 5, at.Y + 3);
    R.Driver.MouseMove(at.X, at.Y);
    R.Driver.MouseUp(at.X, at.Y);
    R.Settle();
    EXPECT_TRUE(D().Modified);
    EXPECT_EQ(Stored(), first);
}

// ---------------------------------------------------------------- the windows of the commands

TEST_F(Designer, TheProgressWindowShowsWhatItIsGiven) {
    TProgressWindow* w = nullptr;
    R.Do([&] { w = &DeskTop->Insert(NewProgressWindow(9, 400)); });
    EXPECT_TRUE(Shows(u8"Элементы: 0 из 9"));
    EXPECT_TRUE(Shows(u8"Шаблон:   0 из 400"));
    R.Do([&] {
        TProgressRec rec{100, 3};
        w->SetData(&rec);
    });
    EXPECT_TRUE(Shows(u8"Элементы: 3 из 9"));
    EXPECT_TRUE(Shows(u8"Шаблон:   100 из 400"));
    TProgressRec back;
    R.Do([&] { w->GetData(&back); });
    EXPECT_EQ(back.Copied, 100);
    EXPECT_EQ(back.Written, 3);
}

TEST_F(Designer, TheInformationWindowFollowsTheElementInHand) {
    Command(cmInfoWindow);
    EXPECT_TRUE(Shows(u8"Диалога нет"));
    TView* info = D().InfoWindow;
    NewDialog();
    R.Driver.RunIdle(2);
    EXPECT_TRUE(Shows(u8"Элементов: 0, в диалоге 0"));
    TDialogItem* item = Placed(kInputLine, {4, 3}, [](TDialogItem& i) { SetOwn(i, TInputLineData{10}, "Fam"); });
    R.Driver.RunIdle(2);
    EXPECT_TRUE(Shows(u8"Элементов: 1, в диалоге 1"));
    EXPECT_TRUE(Shows(u8"Строка ввода \"Fam\""));
    EXPECT_TRUE(Shows(u8"Место 4,3  размер 11x1"));
    // Asked again, the window comes to the front; no second one.
    int windows = DeskTop->Count();
    R.Do([&] { item->Select(); });
    Command(cmInfoWindow);
    EXPECT_EQ(DeskTop->Count(), windows);
    EXPECT_EQ(D().InfoWindow, info);
    EXPECT_EQ(info->HelpCtx, hcInfoWindow);
}

}  // namespace

namespace {

// Every cell of the screen: its character and its attribute.
// The screen's rows and their colours.
std::string Screen(THeadlessDriver& d) {
    std::string s;
    for (int y = 0; y < d.Size().Y; ++y) s += d.Line(y) + "|" + d.Attrs(y) + "\n";
    return s;
}

// The rows where a screen differs from the one it should be, both shown.
std::string Differences(const std::string& now, const std::string& was) {
    std::istringstream x(now), y(was);
    std::string l, m, out;
    for (int row = 0; std::getline(x, l) && std::getline(y, m); ++row)
        if (l != m) out += std::to_string(row) + " now " + l + "\n" + std::to_string(row) + " was " + m + "\n";
    return out;
}

}  // namespace

TEST_F(Designer, ADesignSavedAndReadBackLooksAsItDid) {
    NewDialog();
    TDialogItem* rect = PlaceEveryKind({26, 9});
    // The rectangle made larger with the sizing frame, as a user frames a group.
    Send(rect, cmItemSize);
    Key(kbRight, 6);
    Key(kbDown, 1);
    Key(kbEnter);
    ASSERT_EQ(rect->View->Size, TPoint(10, 5));
    Placed(kRect, {12, 12});
    // Letting the first rectangle go took no window command away.
    EXPECT_TRUE(TView::CommandEnabled(cmNext));

    const std::string dir = ::testing::TempDir() + "kv0look" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/look.Dlg";
    // Both with the design dialog active and with another window in front.
    auto look = [&] {
        R.Driver.RunIdle(2);
        std::string active = Screen(R.Driver);
        R.Do([&] {
            D().DesignItems->At(0)->Show();
            D().DesignItems->At(0)->Select();
        });
        R.Driver.RunIdle(2);
        std::string behind = Screen(R.Driver);
        R.Do([&] {
            D().DesignItems->At(0)->Hide();
            D().CurrentDialog->Select();
        });
        R.Driver.RunIdle(2);
        return active + behind;
    };
    const std::string before = look();
    Command(cmSaveDesign);
    R.Driver.Keys(file);
    Key(kbEnter);
    ASSERT_FALSE(D().Modified);
    ASSERT_EQ(Differences(look(), before), "") << "saving changes nothing on the screen";
    Command(cmLoadDesign);
    R.Driver.Keys(file);
    Key(kbEnter);
    ASSERT_EQ(D().FileName, file);
    EXPECT_EQ(Differences(look(), before), "");
    std::filesystem::remove_all(dir);
}
