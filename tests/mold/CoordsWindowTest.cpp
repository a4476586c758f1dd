#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/forms/Field.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/Label.h"
#include "platform/controls/ParamText.h"
#include "platform/host/Clock.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Window.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Params = std::array<int32_t, 4>;

// A program that keeps the commands that reach it.
class TCoordsApp : public TProgram {
public:
    explicit TCoordsApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        TProgram::HandleEvent(e);
        if (e.What == evCommand) {
            Commands.push_back(e.Message.Command);
            ClearEvent(e);
        }
    }
    std::vector<uint16_t> Commands;   // commands that reached the program
};

// The coordinates window at (38,1)-(78,5) of the desktop: screen rows 2 to 5, its
// two lines on rows 3 and 4 from column 39.
struct Coords : ::testing::Test {
    THeadlessRunner r{80, 25};
    TCoordsApp* App = nullptr;
    TCoordsWindow* coords = nullptr;

    void SetUp() override {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterForms();
        RegisterCoordsWindow();
        // As the designer sets it at start-up: the window is four rows high.
        MinWinSize = TPoint(16, 4);
    }
    ~Coords() override {
        r.Shutdown();
        MinWinSize = TPoint(16, 6);
    }

    // Puts the coordinates window on the desktop, then whatever more adds.
    void Start(std::function<void()> more = {}) {
        r.Start([this, more](TDriver& d) {
            auto app = std::make_unique<TCoordsApp>(d);
            App = app.get();
            coords = new TCoordsWindow();
            DeskTop->Insert(coords);
            if (more) more();
            return app;
        });
    }
    void Do(std::function<void()> fn) { r.Do(std::move(fn)); }
    // The time view's broadcast to the application; returns the view that took it.
    TView* Tick() {
        TView* taker = nullptr;
        Do([&] { taker = Message(Application, evBroadcast, cmClockTick, nullptr); });
        return taker;
    }
    std::string Row(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(x + i, y).Ch);
        return s;
    }
    std::string WindowRow() const { return Row(39, 3, 38); }
    std::string CurrentRow() const { return Row(39, 4, 38); }
};

const std::string ZeroWindow = " Window  XH=  0, YH= 0, XL=  0, YL= 0 ";
const std::string ZeroCurrent = " Current XH=  0, YH= 0, XL=  0, YL= 0 ";

TEST_F(Coords, IsAMovableFormWithTwoLinesOfZeros) {
    Start();
    EXPECT_EQ(coords->GetBounds(), TRect(38, 1, 78, 5));
    EXPECT_EQ(coords->Title, "Current Window Coords");
    EXPECT_EQ(coords->Number, 0);
    EXPECT_EQ(coords->Flags, wfMove);
    EXPECT_EQ(coords->HelpCtx, 156);
    EXPECT_TRUE(coords->FormPalette == CForm.view());
    ASSERT_EQ(coords->Count(), 3);
    EXPECT_EQ(coords->At(1), coords->WindowLine);
    EXPECT_EQ(coords->At(2), coords->CurrentLine);
    EXPECT_EQ(coords->DataSize(), 32);
    // No close icon, no zoom icon, no number; the title in the middle.
    std::string top = Row(38, 2, 40);
    EXPECT_EQ(top.find('['), std::string::npos) << top;
    EXPECT_EQ(top.find(" Current Window Coords "), 8u);
    EXPECT_EQ(WindowRow(), ZeroWindow);
    EXPECT_EQ(CurrentRow(), ZeroCurrent);
}

struct TickCase {
    const char* Name;
    std::function<void(Coords&)> Build;   // on the program thread, after the window is in
    Params Window, Current;
    std::string WindowText, CurrentText;
};

struct CoordsTick : Coords, ::testing::WithParamInterface<TickCase> {};

TEST_P(CoordsTick, ShowsTheCurrentWindowAndItsCurrentItem) {
    const TickCase& c = GetParam();
    Start([this, &c] { c.Build(*this); });
    EXPECT_EQ(Tick(), coords);   // the tick goes no further
    EXPECT_EQ(coords->WindowParams, c.Window);
    EXPECT_EQ(coords->CurrentParams, c.Current);
    EXPECT_EQ(WindowRow(), c.WindowText);
    EXPECT_EQ(CurrentRow(), c.CurrentText);
}

TForm* FormAt(TRect r) {
    auto* f = new TForm(r, "Form", 1);
    DeskTop->Insert(f);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, CoordsTick,
    ::testing::Values(
        TickCase{"FormWithFocusedField",
                 [](Coords&) {
                     TForm* f = FormAt(TRect(10, 5, 70, 20));
                     auto* field = new TField(TRect(12, 2, 20, 3), 6);
                     f->Insert(field);
                     f->Insert(new TField(TRect(12, 4, 30, 5), 16));
                     field->Select();
                 },
                 {10, 5, 70, 20}, {12, 2, 20, 3},
                 " Window  XH= 10, YH= 5, XL= 70, YL=20 ", " Current XH= 12, YH= 2, XL= 20, YL= 3 "},
        TickCase{"FormWithoutCurrentItem",
                 [](Coords&) {
                     TForm* f = FormAt(TRect(2, 6, 36, 12));
                     f->Insert(new TLabel(TRect(2, 2, 10, 3), "~N~ame", nullptr));
                 },
                 {2, 6, 36, 12}, {0, 0, 0, 0},
                 " Window  XH=  2, YH= 6, XL= 36, YL=12 ", ZeroCurrent},
        TickCase{"ItselfCurrent", [](Coords& t) { t.coords->Select(); },
                 {38, 1, 78, 5}, {0, 0, 0, 0},
                 " Window  XH= 38, YH= 1, XL= 78, YL= 5 ", ZeroCurrent},
        TickCase{"PartlyOffTheDesktop",
                 [](Coords&) {
                     TForm* f = FormAt(TRect(-5, 3, 20, 9));
                     auto* field = new TField(TRect(1, -1, 9, 0), 6);
                     f->Insert(field);
                     field->Select();
                 },
                 {-5, 3, 20, 9}, {1, -1, 9, 0},
                 " Window  XH= -5, YH= 3, XL= 20, YL= 9 ", " Current XH=  1, YH=-1, XL=  9, YL= 0 "}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Coords, FollowsTheCurrentWindowFromTickToTick) {
    TForm* a = nullptr;
    TForm* b = nullptr;
    Start([&] {
        a = FormAt(TRect(1, 2, 21, 8));
        auto* field = new TField(TRect(3, 1, 9, 2), 4);
        a->Insert(field);
        field->Select();
        b = FormAt(TRect(4, 10, 30, 20));
    });
    Tick();
    EXPECT_EQ(WindowRow(), " Window  XH=  4, YH=10, XL= 30, YL=20 ");
    Do([&] { a->Select(); });
    Tick();
    EXPECT_EQ(WindowRow(), " Window  XH=  1, YH= 2, XL= 21, YL= 8 ");
    EXPECT_EQ(CurrentRow(), " Current XH=  3, YH= 1, XL=  9, YL= 2 ");
    // Erasing the form leaves the coordinates window current: the old item's figures go.
    Do([&] { DeskTop->Delete(a); });
    Tick();
    EXPECT_EQ(coords->CurrentParams, (Params{0, 0, 0, 0}));
    EXPECT_EQ(CurrentRow(), ZeroCurrent);
}

TEST_F(Coords, OtherEventsGoToTheForm) {
    Start();
    Do([&] { coords->Select(); });
    // As any form that is not modal, it turns Esc into cmCancel for the designer.
    r.Driver.Key(kbEsc);
    r.Settle();
    EXPECT_EQ(App->Commands, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(DeskTop->Current, coords);
}

// ---------------------------------------------------------------- the stored form

Bytes Put(const TStreamable& obj) {
    TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
}

TEST_F(Coords, StoresTheLineIndexesAfterTheForm) {
    Start();
    Bytes b;
    Do([&] { b = Put(*coords); });
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(b[0], 0xDC);   // 65500
    EXPECT_EQ(b[1], 0xFF);
    // The form's palette (length 32 and the 32 entries), then the two indexes in the
    // stored order, the last item first: the window line is 2, the current line 1.
    size_t n = b.size();
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{2, 0, 1, 0}));
    EXPECT_EQ(b[n - 4 - 33], 32);
    EXPECT_EQ(Bytes(b.end() - 36, b.end() - 4),
              Bytes(reinterpret_cast<const uint8_t*>(CForm.Data), reinterpret_cast<const uint8_t*>(CForm.Data) + 32));
    // The parameters themselves are not stored: a window with other figures stores the same.
    Tick();
    Bytes again;
    Do([&] { again = Put(*coords); });
    EXPECT_EQ(again, b);
}

TEST_F(Coords, ALoadedWindowShowsItsOwnParameters) {
    Start();
    Bytes b;
    Do([&] {
        coords->MoveTo(30, 12);
        b = Put(*coords);
        DeskTop->Delete(coords);
        coords = nullptr;
    });
    TCoordsWindow* loaded = nullptr;
    Do([&] {
        TMemoryStream s(b);
        auto w = s.Get<TCoordsWindow>();
        ASSERT_TRUE(w);
        EXPECT_EQ(s.Status, stOk);
        EXPECT_EQ(s.Remaining(), 0);
        loaded = w.release();
        DeskTop->Insert(loaded);
        loaded->Select();
    });
    ASSERT_NE(loaded, nullptr);
    coords = loaded;
    EXPECT_EQ(loaded->WindowLine, loaded->At(1));
    EXPECT_EQ(loaded->CurrentLine, loaded->At(2));
    EXPECT_EQ(loaded->Flags, wfMove);
    EXPECT_EQ(Tick(), loaded);
    EXPECT_EQ(loaded->WindowParams, (Params{30, 12, 70, 16}));
    // Its lines are on rows 1 and 2 of the window at (30,12): screen rows 14 and 15.
    EXPECT_EQ(Row(31, 14, 38), " Window  XH= 30, YH=12, XL= 70, YL=16 ");
    EXPECT_EQ(Row(31, 15, 38), ZeroCurrent);
}

struct IndexCase {
    const char* Name;
    uint16_t WindowIndex, CurrentIndex;
    int Status;
    int WindowAt, CurrentAt;   // the item each line reads as; -1 for none
};

struct CoordsLoad : Coords, ::testing::WithParamInterface<IndexCase> {};

TEST_P(CoordsLoad, ReadsTheLinesByTheirIndexes) {
    const IndexCase& c = GetParam();
    Start();
    Bytes b;
    Do([&] { b = Put(*coords); });
    size_t n = b.size();
    b[n - 4] = uint8_t(c.WindowIndex);
    b[n - 3] = uint8_t(c.WindowIndex >> 8);
    b[n - 2] = uint8_t(c.CurrentIndex);
    b[n - 1] = uint8_t(c.CurrentIndex >> 8);
    int status = 1;
    std::unique_ptr<TCoordsWindow> w;
    Do([&] {
        TMemoryStream s(b);
        w = s.Get<TCoordsWindow>();
        status = s.Status;
    });
    EXPECT_EQ(status, c.Status);
    if (c.Status != stOk) {
        EXPECT_FALSE(w);
        return;
    }
    ASSERT_TRUE(w);
    EXPECT_EQ(w->WindowLine, c.WindowAt < 0 ? nullptr : w->At(c.WindowAt));
    EXPECT_EQ(w->CurrentLine, c.CurrentAt < 0 ? nullptr : w->At(c.CurrentAt));
    // The lines show the new window's figures, a line missing or not.
    TCoordsWindow* p = w.release();
    Do([&] {
        DeskTop->Insert(p);
        p->MoveTo(2, 12);
        p->Select();
    });
    EXPECT_EQ(Tick(), p);
    if (p->WindowLine) {
        EXPECT_EQ(p->WindowLine->Params, (std::vector<TFormatArg>{2, 12, 42, 16}));
    }
    if (p->CurrentLine) {
        EXPECT_EQ(p->CurrentLine->Params, (std::vector<TFormatArg>{0, 0, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoredIndexes, CoordsLoad,
    ::testing::Values(IndexCase{"Swapped", 1, 2, stOk, 2, 1},
                      IndexCase{"NoCurrentLine", 2, 0, stOk, 1, -1},
                      IndexCase{"TheFrame", 3, 1, stReadError, 0, 0},
                      IndexCase{"PastTheItems", 2, 4, stReadError, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- in the designer

TEST(CoordsInDesigner, TheClockKeepsItUpToDate) {
    SetFixedTime(2024, 5, 6, 12, 0, 0);
    {
        THeadlessRunner r(80, 25);
        TForm* form = nullptr;
        r.Start([&](TDriver& d) {
            auto app = std::make_unique<TDesignerApp>(d);
            DeskTop->Insert(new TCoordsWindow());
            form = new TForm(TRect(5, 8, 35, 18), "Form", 1);
            DeskTop->Insert(form);
            return app;
        });
        // The clock view ticks when the second changes. Playback calibration takes the
        // first three ticks; the fourth reaches the window.
        for (int second = 1; second <= 4; ++second) {
            SetFixedTime(2024, 5, 6, 12, 0, second);
            r.Driver.RunIdle(2);
        }
        std::string row;
        for (int x = 39; x < 77; ++x) row += char(r.Driver.Cell(x, 3).Ch);
        EXPECT_EQ(row, " Window  XH=  5, YH= 8, XL= 35, YL=18 ");
        r.Shutdown();
    }
    ClearFixedTime();
}

}  // namespace
