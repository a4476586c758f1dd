#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mold/forms/CharFields.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/host/Speaker.h"

namespace {

const TTone Beep{110, 70};

// A program that counts the cmCancel commands and keeps the keys that reach it, and
// runs a form with one byte field modally on F9.
class TFormApp : public TProgram {
public:
    explicit TFormApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown && e.Key.KeyCode == kbF9) {
            ClearEvent(e);
            auto f = std::make_unique<TForm>(TRect(5, 3, 40, 12), "Modal", 3);
            f->Insert(new TFieldByte(TRect(2, 2, 10, 3)));
            Modal = f.get();
            ModalResult = DeskTop->ExecView(f.get());
            Modal = nullptr;
            return;
        }
        TProgram::HandleEvent(e);
        if (e.What == evCommand && e.Message.Command == cmCancel) {
            ++Cancels;
            ClearEvent(e);
        } else if (e.What == evKeyDown) {
            Unhandled.push_back(e.Key.KeyCode);
        }
    }
    int Cancels = 0;
    std::vector<TKeyCode> Unhandled;
    TForm* Modal = nullptr;
    uint16_t ModalResult = 0;
};

// A form at (10, 5)-(70, 20) of the desktop, which starts at row 1: its interior row y
// is screen row 6 + y.
struct FormFixture : ::testing::Test {
    THeadlessRunner r{80, 25};
    TFormApp* app = nullptr;
    TForm* form = nullptr;
    TFieldByte* a = nullptr;
    TLabel* la = nullptr;
    TFieldWord* b = nullptr;
    TFieldLogical* c = nullptr;

    void SetUp() override { ClearSpeakerLog(); }

    // Items in this order: a, its label, b, c; a has the focus.
    void Start(std::function<void()> more = {}) {
        r.Start([this, more](TDriver& d) {
            auto p = std::make_unique<TFormApp>(d);
            app = p.get();
            form = new TForm(TRect(10, 5, 70, 20), "Form", 1);
            a = new TFieldByte(TRect(12, 2, 20, 3));
            la = new TLabel(TRect(2, 2, 10, 3), "~A~ge", a);
            b = new TFieldWord(TRect(12, 4, 20, 5));
            c = new TFieldLogical(TRect(12, 6, 20, 7));
            form->Insert(a);
            form->Insert(la);
            form->Insert(b);
            form->Insert(c);
            a->Select();
            DeskTop->Insert(form);
            if (more) more();
            return p;
        });
    }
    TView* Focused() const { return form->Current; }
    size_t Beeps() const {
        size_t n = 0;
        for (const TTone& t : SpeakerLog()) n += t == Beep;
        return n;
    }
};

}  // namespace

TEST_F(FormFixture, UpDownAndEnterMoveTheFocusInItemOrderWrappingAround) {
    Start();
    const std::vector<std::pair<TKeyCode, TView*>> steps = {
        {kbDown, b}, {kbEnter, c}, {kbEnter, a}, {kbUp, c}, {kbUp, b}, {kbDown, c}, {kbDown, a}};
    for (auto [key, then] : steps) {
        r.Driver.Key(key);
        r.Settle();
        EXPECT_EQ(Focused(), then) << std::hex << key;
    }
    EXPECT_EQ(Beeps(), 0u);
    EXPECT_TRUE(app->Unhandled.empty());
}

TEST_F(FormFixture, AnInvalidFieldKeepsTheFocusAndBeepsOnUpDownAndEnterButNotOnTab) {
    Start();
    r.Driver.Keys("300");   // replaces the selected "0"
    r.Settle();
    ASSERT_EQ(a->Data, "300");
    for (TKeyCode key : {kbDown, kbUp, kbEnter}) {
        r.Driver.Key(key);
        r.Settle();
        EXPECT_EQ(Focused(), a) << std::hex << key;
    }
    EXPECT_EQ(a->Data, "300");
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{Beep, Beep, Beep}));
    EXPECT_TRUE(app->Unhandled.empty());   // refused moves are consumed

    // Tab moves without asking.
    r.Driver.Key(kbTab);
    r.Settle();
    EXPECT_EQ(Focused(), b);

    // Once valid, the field lets the focus go.
    r.Driver.Key(kbShiftTab);
    r.Driver.Key(kbEnd);
    r.Driver.Key(kbBack);
    r.Driver.Key(kbBack);
    r.Driver.Keys("0");
    r.Driver.Key(kbDown);
    r.Settle();
    EXPECT_EQ(a->Data, "30");
    EXPECT_EQ(Focused(), b);
    EXPECT_EQ(Beeps(), 3u);
}

TEST_F(FormFixture, WithoutACurrentItemUpDownAndEnterAreLeftToOthers) {
    TForm* bare = nullptr;
    Start([&] {
        bare = new TForm(TRect(0, 0, 30, 8), "Bare", 2);
        bare->Insert(new TLabel(TRect(2, 2, 10, 3), "Text", nullptr));
        DeskTop->Insert(bare);
    });
    ASSERT_EQ(DeskTop->Current, bare);
    ASSERT_EQ(bare->Current, nullptr);
    r.Driver.Key(kbUp);
    r.Driver.Key(kbDown);
    r.Driver.Key(kbEnter);
    r.Settle();
    EXPECT_EQ(app->Unhandled, (std::vector<TKeyCode>{kbUp, kbDown, kbEnter}));
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(FormFixture, EscOnAFormOnTheDesktopGivesExactlyOneCancelCommand) {
    Start();
    r.Driver.Key(kbEsc);
    r.Settle();
    r.Driver.Wait(100);
    r.Settle();
    EXPECT_EQ(app->Cancels, 1);
    EXPECT_TRUE(app->Unhandled.empty());
    EXPECT_EQ(DeskTop->IndexOf(form), DeskTop->Count() - 1);   // still there, in front
    r.Driver.Key(kbEsc);
    r.Settle();
    EXPECT_EQ(app->Cancels, 2);
}

TEST_F(FormFixture, EscAndCancelEndAModalFormEvenWhenItsFieldIsInvalid) {
    Start();
    const int before = DeskTop->Count();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Esc" : "cmCancel");
        r.Driver.Key(kbF9);
        r.Driver.Keys("300");
        r.Settle();
        ASSERT_NE(app->Modal, nullptr);
        EXPECT_EQ(app->Modal->Current->Valid(cmOK), false);
        if (byKey)
            r.Driver.Key(kbEsc);
        else
            r.Driver.Push(TEvent::Command(evCommand, cmCancel));
        r.Settle();
        EXPECT_EQ(app->ModalResult, cmCancel);
        EXPECT_EQ(app->Modal, nullptr);
        EXPECT_EQ(DeskTop->Count(), before);
    }
    EXPECT_EQ(app->Cancels, 0);
}

TEST(FormPalette, ANewFormCarriesCFormAndGetPalettePointsAtIt) {
    const uint8_t expected[33] = {32,
        0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2F, 0x11, 0x15, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
        0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    TForm f(TRect(0, 0, 30, 10), "F", 1);
    const TPalette* p = f.GetPalette();
    ASSERT_EQ(p, &f.FormPalette.Len);
    EXPECT_EQ(std::vector<uint8_t>(p, p + 33), std::vector<uint8_t>(expected, expected + 33));
    EXPECT_EQ(std::vector<uint8_t>(&CForm.Len, &CForm.Len + 33), std::vector<uint8_t>(expected, expected + 33));
    // The window's defaults stay.
    EXPECT_EQ(f.Flags, wfMove | wfGrow | wfClose | wfZoom);
    EXPECT_TRUE(f.State & sfShadow);
    EXPECT_EQ(f.Palette, wpBlueWindow);
}

TEST(FormPalette, TheTitleIsCutTo80Characters) {
    TForm f(TRect(0, 0, 30, 10), std::string(100, 'x'), 1);
    EXPECT_EQ(f.Title, std::string(80, 'x'));
}

TEST_F(FormFixture, ItemsAreDrawnThroughTheFormsOwnPalette) {
    TForm* other = nullptr;
    Start([&] {
        // A second form, behind, whose label-normal entry points elsewhere.
        other = new TForm(TRect(0, 0, 9, 5), "", 2);
        other->FormPalette.Data[6] = 0x22;
        other->Insert(new TLabel(TRect(1, 1, 8, 2), "Xy", nullptr));
        DeskTop->Insert(other);
        form->Select();
    });
    const TPalette* app = Application->GetPalette();
    // a's label at (2, 2) of the form: its text starts one column in. a has the focus, so
    // the label is lit: label entry 8 -> form entry 0x11.
    EXPECT_EQ(r.Driver.Cell(13, 8).Ch, 'A');
    EXPECT_EQ(r.Driver.Cell(14, 8).Attr, app[0x11]);
    r.Driver.Key(kbDown);
    r.Settle();
    // Not lit: label entry 7 -> form entry 0x2F.
    EXPECT_EQ(r.Driver.Cell(14, 8).Attr, app[0x2F]);
    // The other form's label (at screen (2, 2)) uses its own palette.
    EXPECT_EQ(r.Driver.Cell(2, 2).Ch, 'X');
    EXPECT_EQ(r.Driver.Cell(2, 2).Attr, app[0x22]);
}

TEST(FormData, SetDataGivesEachItemWithDataItsSliceInItemOrder) {
    TForm f(TRect(0, 0, 60, 15), "F", 1);
    auto* byte = new TFieldByte(TRect(1, 1, 5, 2));
    auto* word = new TFieldWord(TRect(1, 2, 5, 3));
    auto* boxes = new TCheckBoxes(TRect(1, 3, 20, 5), {"~O~ne", "~T~wo"});
    auto* logical = new TFieldLogical(TRect(1, 6, 5, 7));
    f.Insert(byte);
    f.Insert(new TLabel(TRect(10, 1, 20, 2), "~B~yte", byte));
    f.Insert(word);
    f.Insert(new TButton(TRect(30, 1, 40, 3), "~O~k", cmOK, bfDefault));
    f.Insert(boxes);
    f.Insert(new TStaticText(TRect(30, 5, 40, 6), "text"));
    f.Insert(logical);
    ASSERT_EQ(f.DataSize(), 1 + 2 + 2 + 1);
    const uint8_t rec[6] = {200, 0x39, 0x30, 0x02, 0x00, 1};
    f.SetData(rec);
    EXPECT_EQ(byte->Data, "200");
    EXPECT_EQ(word->Data, "12345");
    EXPECT_EQ(boxes->Value, 2);
    EXPECT_EQ(logical->Data, "Y");
    uint8_t back[6] = {};
    f.GetData(back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(rec, rec + 6));
}

TEST(FormData, AFormWithoutFieldsHasNoDataAndSetDataReadsNothing) {
    TForm f(TRect(0, 0, 60, 15), "F", 1);
    f.Insert(new TLabel(TRect(10, 1, 20, 2), "~L~abel", nullptr));
    f.Insert(new TButton(TRect(30, 1, 40, 3), "~O~k", cmOK, bfDefault));
    f.Insert(new TStaticText(TRect(30, 5, 40, 6), "text"));
    EXPECT_EQ(f.DataSize(), 0);
    f.SetData(nullptr);   // nothing may be read
}
