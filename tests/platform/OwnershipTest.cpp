// The owning entry points: what a group or the program gives back, and that a view
// they refuse or finish with is destroyed exactly once.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/InputLine.h"
#include "platform/host/Memory.h"

namespace {

// A view that counts how many of its kind are alive.
template <class Base>
class TCounted : public Base {
public:
    template <class... A>
    explicit TCounted(bool valid, A&&... args) : Base(std::forward<A>(args)...), IsValid(valid) { ++Alive; }
    ~TCounted() override { --Alive; }
    bool Valid(uint16_t command) override { return IsValid && Base::Valid(command); }
    bool IsValid;
    static inline int Alive = 0;
};
using TCountedView = TCounted<TView>;
using TCountedDialog = TCounted<TDialog>;

class TCountingProgram : public TProgram {
public:
    using TProgram::TProgram;
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    int OutOfMemoryCalls = 0;
};

std::unique_ptr<TCountedView> NewView(char tag, bool valid = true) {
    auto v = std::make_unique<TCountedView>(valid, TRect(0, 0, 1, 1));
    v->HelpCtx = uint16_t(tag);
    return v;
}

std::string Order(const TGroup& g) {
    std::string s;
    for (int i = 0; i < g.Count(); ++i) s += char(g.At(i)->HelpCtx);
    return s;
}

TEST(Ownership, TheGroupGivesBackWhatItTookAndDestroysItWithItself) {
    TCountedView::Alive = 0;
    {
        TGroup g(TRect(0, 0, 10, 10));
        TCountedView& a = g.Insert(NewView('a'));
        TCountedView& c = g.Insert(NewView('c'));
        TCountedView& b = g.InsertBefore(NewView('b'), &a);   // directly after a
        g.InsertBefore(NewView('0'), nullptr);               // behind all
        g.InsertAt(NewView('x'), 99);                        // clamped to the end
        TCountedView& m = g.InsertAt(NewView('m'), 2);
        EXPECT_EQ(Order(g), "0ambcx");
        EXPECT_EQ(a.Owner, &g);
        EXPECT_EQ(g.At(1), &a);
        EXPECT_EQ(g.At(2), &m);
        EXPECT_EQ(g.At(3), &b);
        EXPECT_EQ(g.At(4), &c);
        EXPECT_EQ(TCountedView::Alive, 6);
        g.Delete(&m);
        EXPECT_EQ(TCountedView::Alive, 5);
    }
    EXPECT_EQ(TCountedView::Alive, 0);
}

TEST(Ownership, ValidViewGivesBackAValidViewAndDestroysARefusedOne) {
    THeadlessDriver d(80, 25);
    TCountingProgram app(d);
    TCountedView::Alive = 0;

    auto good = NewView('g');
    TCountedView* raw = good.get();
    auto back = app.ValidView(std::move(good));
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(TCountedView::Alive, 1);

    EXPECT_EQ(app.ValidView(NewView('i', false)), nullptr);
    EXPECT_EQ(TCountedView::Alive, 1);
    EXPECT_EQ(app.OutOfMemoryCalls, 0);

    SetLowMemory(true);
    EXPECT_EQ(app.ValidView(NewView('l')), nullptr);
    SetLowMemory(false);
    EXPECT_EQ(TCountedView::Alive, 1);
    EXPECT_EQ(app.OutOfMemoryCalls, 1);

    EXPECT_EQ(app.ValidView(std::unique_ptr<TView>()), nullptr);
}

TEST(Ownership, InsertWindowPutsAValidWindowOnTheDesktop) {
    THeadlessDriver d(80, 25);
    TCountingProgram app(d);
    app.InitScreen();
    TCountedView::Alive = 0;
    int before = DeskTop->Count();

    auto w = NewView('w');
    TCountedView* raw = w.get();
    EXPECT_EQ(app.InsertWindow(std::move(w)), raw);
    EXPECT_EQ(raw->Owner, DeskTop);
    EXPECT_EQ(DeskTop->Count(), before + 1);

    EXPECT_EQ(app.InsertWindow(NewView('i', false)), nullptr);
    SetLowMemory(true);
    EXPECT_EQ(app.InsertWindow(NewView('l')), nullptr);
    SetLowMemory(false);
    EXPECT_EQ(DeskTop->Count(), before + 1);
    EXPECT_EQ(TCountedView::Alive, 1);

    // A focused view that won't let the focus go keeps new windows out.
    TCountedView& holder = DeskTop->Insert(NewView('h', false));
    holder.Options |= ofSelectable | ofValidate;
    holder.Select();
    EXPECT_EQ(app.InsertWindow(NewView('n')), nullptr);
    EXPECT_EQ(DeskTop->Count(), before + 2);
    EXPECT_EQ(TCountedView::Alive, 2);
}

#pragma pack(push, 1)
struct TLineRec {
    uint8_t Len;
    char Text[10];
};
#pragma pack(pop)

// A program that runs ExecuteDialog on a dialog with one line of 10 characters.
struct ExecuteDialogTest : ::testing::Test {
    THeadlessRunner r{80, 25};
    TInputLine* Line = nullptr;
    std::vector<uint16_t> Results;

    void SetUp() override {
        TCountedView::Alive = 0;
        TCountedDialog::Alive = 0;
        r.Start([](TDriver& d) {
            auto app = std::make_unique<TProgram>(d);
            app->InitScreen();
            return app;
        });
    }
    // Builds the dialog and runs it on the program thread; the test goes on while it runs.
    // With lowMemory the flag is up while ExecuteDialog looks (an idle pass may lower it).
    void Run(bool valid, const void* in, void* out, bool lowMemory = false) {
        r.Do([this, valid, in, out, lowMemory] {
            auto dlg = std::make_unique<TCountedDialog>(valid, TRect(10, 3, 50, 10), "Line");
            Line = &dlg->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
            Line->Select();
            SetLowMemory(lowMemory);
            Results.push_back(Application->ExecuteDialog(std::move(dlg), in, out));
            SetLowMemory(false);
        });
    }
};

TEST_F(ExecuteDialogTest, MovesTheRecordInAndOutAndReturnsTheCommand) {
    TLineRec in{3, {'a', 'b', 'c'}};
    TLineRec out{};
    std::memset(&out, 0x55, sizeof out);
    Run(true, &in, &out);
    EXPECT_EQ(Line->Data, "abc");
    EXPECT_TRUE(Results.empty());
    r.Driver.Keys("xy");
    r.Settle();
    r.Do([] { TView::TheTopView->EndModal(cmYes); });
    ASSERT_EQ(Results, std::vector<uint16_t>{cmYes});
    EXPECT_EQ(out.Len, 2);
    EXPECT_EQ(std::string(out.Text, 2), "xy");
    EXPECT_EQ(in.Len, 3);   // in is only read
    EXPECT_EQ(TCountedDialog::Alive, 0);
}

TEST_F(ExecuteDialogTest, WithoutRecordsOrWhenCancelledNothingIsMoved) {
    TLineRec out{};
    std::memset(&out, 0x55, sizeof out);
    Run(true, nullptr, &out);
    EXPECT_EQ(Line->Data, "");
    r.Driver.Keys("q");
    r.Driver.Key(kbEsc);
    r.Settle();
    ASSERT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(out.Len, 0x55);   // a cancelled dialog writes nothing

    TLineRec in{1, {'z'}};
    Run(true, &in, nullptr);
    EXPECT_EQ(Line->Data, "z");
    r.Do([] { TView::TheTopView->EndModal(cmOK); });
    EXPECT_EQ(Results, (std::vector<uint16_t>{cmCancel, cmOK}));
    EXPECT_EQ(TCountedDialog::Alive, 0);
}

TEST_F(ExecuteDialogTest, ARefusedDialogIsDestroyedUnrunAndGivesCancel) {
    TLineRec out{};
    std::memset(&out, 0x55, sizeof out);
    Run(false, nullptr, &out);
    EXPECT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(out.Len, 0x55);
    EXPECT_EQ(TCountedDialog::Alive, 0);

    Run(true, nullptr, &out, true);
    EXPECT_EQ(Results, (std::vector<uint16_t>{cmCancel, cmCancel}));
    EXPECT_EQ(TCountedDialog::Alive, 0);
}

}  // namespace
