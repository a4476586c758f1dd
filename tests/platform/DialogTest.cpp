#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/History.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint16_t cmApply = 200;

// A line that is valid only when it holds text.
class TNeededLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    bool Valid(uint16_t command) override { return command == cmCancel || !Data.empty(); }
};

struct DialogTest : kit::Kit {
    TInputLine* line = nullptr;
    TButton* ok = nullptr;
    TButton* apply = nullptr;
    // A modal dialog: a line, "O~K~" (default), "~A~pply" (cmApply), "Cancel", "~Y~es", "~N~o".
    void RunForm(bool needed = false) {
        StartEmpty();
        RunModal(TRect(10, 3, 60, 15), [&, needed](TDialog& d) {
            line = needed ? &d.Insert(std::make_unique<TNeededLine>(TRect(3, 2, 30, 3), 20))
                          : &d.Insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 20));
            ok = &d.Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
            apply = &d.Insert(std::make_unique<TButton>(TRect(13, 8, 23, 10), "~A~pply", cmApply, bfNormal));
            d.Insert(std::make_unique<TButton>(TRect(24, 8, 34, 10), "Cancel", cmCancel, bfNormal));
            d.Insert(std::make_unique<TButton>(TRect(35, 8, 44, 10), "~Y~es", cmYes, bfNormal));
            d.Insert(std::make_unique<TButton>(TRect(2, 10, 12, 12), "~N~o", cmNo, bfNormal));
            line->Select();
        });
    }
};

TEST_F(DialogTest, IsAGrayWindowWithACloseIconAndNoNumberOrZoom) {
    Open(TRect(10, 3, 40, 10), [](TDialog&) {}, "Options");
    EXPECT_EQ(Dlg->Flags, wfMove | wfClose);
    EXPECT_EQ(Dlg->GrowMode, 0);
    std::string top = Chars(0, 0, 30);
    EXPECT_EQ(top.substr(0, 5), "\xC9\xCD[\xFE]");
    EXPECT_NE(top.find(" Options "), std::string::npos);
    EXPECT_EQ(top.back(), '\xBB');   // no zoom icon
    EXPECT_EQ(Attr(0, 0), 0x7F);     // the gray dialog's active frame
    EXPECT_EQ(Attr(3, 0), 0x7A);     // its icons
    EXPECT_EQ(Attr(5, 3) & 0xF0, 0x70);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEndsTheRun) {
    RunForm();
    Type("abc");
    Key(kbEnter);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_TRUE(App->Commands.empty());
}

TEST_F(DialogTest, EscCancels) {
    RunForm();
    Key(kbEsc);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonInstead) {
    RunForm();
    Key(kbTab);
    Key(kbTab);   // Apply
    Key(kbTab);   // Cancel
    Key(kbEnter);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

struct EndCase {
    TKeyCode key;
    std::vector<uint16_t> results;
};

struct DialogEndTest : DialogTest, ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEndTest, OKCancelYesAndNoEndTheRunOtherCommandsDoNot) {
    RunForm();
    Key(GetParam().key);
    EXPECT_EQ(App->Results, GetParam().results);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogEndTest,
                         ::testing::Values(EndCase{kbAltY, {cmYes}}, EndCase{kbAltN, {cmNo}}, EndCase{kbAltA, {}},
                                           EndCase{kbAltK, {cmOK}}));

TEST_F(DialogTest, ValidKeepsItOpenButCancelAlwaysCloses) {
    RunForm(true);
    Key(kbEnter);
    Key(kbAltK);
    EXPECT_TRUE(App->Results.empty());
    Type("x");
    Key(kbEnter);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    RunModal(TRect(10, 3, 60, 15), [&](TDialog& d) {
        d.Insert(std::make_unique<TNeededLine>(TRect(3, 2, 30, 3), 20));
    });
    Key(kbEsc);
    EXPECT_EQ(App->Results, (std::vector<uint16_t>{cmOK, cmCancel}));
}

TEST_F(DialogTest, TheCloseIconCancelsAModalRun) {
    RunForm();
    TPoint icon = At(3, 0);
    r.Driver.Click(icon.X, icon.Y);
    r.Settle();
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

TEST_F(DialogTest, ADefaultButtonWhoseCommandIsOffIgnoresEnter) {
    StartEmpty();
    Do([] { TView::DisableCommand(cmOK); });
    RunModal(TRect(10, 3, 60, 15), [&](TDialog& d) {
        d.Insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 20));
        d.Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
    });
    Key(kbEnter);
    EXPECT_TRUE(App->Results.empty());
    Key(kbEsc);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

#pragma pack(push, 1)
struct TFormRec {
    uint8_t Name[21];
    uint16_t Flags;
    uint16_t Kind;
};
#pragma pack(pop)
static_assert(sizeof(TFormRec) == 25);

TEST_F(DialogTest, ExecuteDialogMovesTheRecordInAndOut) {
    StartEmpty();
    TFormRec rec{};
    rec.Name[0] = 3;
    std::memcpy(rec.Name + 1, "Bob", 3);
    rec.Flags = 0x0001;
    rec.Kind = 2;
    TInputLine* name = nullptr;
    TCheckBoxes* flags = nullptr;
    Do([&] {
        auto d = std::make_unique<TDialog>(TRect(10, 3, 60, 15), "Record");
        auto line = std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 20);
        name = line.get();
        d->Insert(std::make_unique<TLabel>(TRect(3, 1, 10, 2), "~N~ame", name));
        d->Insert(std::move(line));
        flags = &d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 4, 20, 6), std::vector<std::string>{"~F~irst", "~S~econd"}));
        d->Insert(std::make_unique<TRadioButtons>(TRect(22, 4, 40, 7), std::vector<std::string>{"~A~", "~B~", "~C~"}));
        d->Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
        d->SelectNext(false);
        EXPECT_EQ(d->DataSize(), sizeof(TFormRec));
        App->Results.push_back(Application->ExecuteDialog(std::move(d), &rec, &rec));
    });
    EXPECT_EQ(name->Data, "Bob");
    Type("Al");    // replaces the selected text
    Key(kbAltS);   // second check box
    Key(kbAltA);   // first radio button
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.Name[0], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.Name + 1), 2), "Al");
    EXPECT_EQ(rec.Name[3], 0);
    EXPECT_EQ(rec.Flags, 0x0003);
    EXPECT_EQ(rec.Kind, 0);
}

TEST_F(DialogTest, NothingIsPaintedAgainWhileNothingChanges) {
    Open(TRect(2, 1, 78, 22), [](TDialog& d) {
        auto owned = std::make_unique<TInputLine>(TRect(12, 2, 40, 3), 20);
        TInputLine* line = owned.get();
        d.Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", line));
        d.Insert(std::move(owned));
        d.Insert(std::make_unique<THistory>(TRect(40, 2, 43, 3), line, 1));
        d.Insert(std::make_unique<TCheckBoxes>(TRect(2, 4, 20, 6), std::vector<std::string>{"~A~", "~B~"}));
        d.Insert(std::make_unique<TRadioButtons>(TRect(22, 4, 40, 6), std::vector<std::string>{"~C~", "~D~"}));
        d.Insert(std::make_unique<TStaticText>(TRect(2, 7, 40, 8), "Static"));
        d.Insert(std::make_unique<TParamText>(TRect(2, 8, 40, 9), "%d", 1));
        auto box = std::make_unique<TListBox>(TRect(2, 10, 40, 14), 1, nullptr);
        auto items = std::make_unique<TStringItems>(2, 2);
        items->Insert("item");
        box->NewList(std::move(items));
        d.Insert(std::move(box));
        d.Insert(std::make_unique<TButton>(TRect(2, 15, 12, 17), "O~K~", cmOK, bfDefault));
        line->Select();
    });
    // Each control in turn has the focus while the program idles.
    for (int i = 0; i < 8; ++i) {
        int before = r.Driver.Flushes();
        r.Driver.RunIdle(20);
        EXPECT_EQ(r.Driver.Flushes(), before) << "focus step " << i;
        Key(kbTab);
    }
}

}  // namespace
