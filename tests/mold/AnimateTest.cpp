#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/dialogs/FormsList.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/StaticTextEditor.h"
#include "platform/app/HeadlessRunner.h"

namespace {

struct Animate : ::testing::Test {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;

    void SetUp() override {
        App = R.StartApp<TDesignerApp>();
    }
    TDesignerState& Shell() const { return App->Designer; }
    void TearDown() override {
        R.Shutdown();
    }

    // A form titled "FormN" with one byte field per help context, in item order; each
    // new form lies a little lower and further right than the one before, so that
    // every title row shows. The field with the first help context is its current item.
    TForm* AddForm(int16_t number, std::vector<uint16_t> helpCtxs = {0, 0}) {
        TForm* f = nullptr;
        R.Do([&] {
            const int k = DeskTop->Count();
            f = new TForm(TRect(2 + 4 * k, 2 * k, 44 + 4 * k, 8 + 2 * k), "Form" + std::to_string(number), number);
            f->Flags &= uint8_t(~wfClose);
            for (size_t i = 0; i < helpCtxs.size(); ++i) {
                auto* field = new TFieldByte(TRect(4, 1 + int(i), 12, 2 + int(i)));
                field->HelpCtx = helpCtxs[i];
                f->Insert(field);
            }
            DeskTop->Insert(f);
            if (Field(f, 0)) Field(f, 0)->Select();
            TDesignerApp::EnableFormCommands();
        });
        return f;
    }
    TCoordsWindow* AddCoords(int16_t number) {
        TCoordsWindow* w = nullptr;
        R.Do([&] {
            w = new TCoordsWindow();
            w->Number = number;
            DeskTop->Insert(w);
            TDesignerApp::EnableFormCommands();
        });
        return w;
    }
    // The i-th field of a form made by AddForm.
    static TView* Field(TForm* f, int i) {
        int n = 0;
        for (int j = 0; j < f->Count(); ++j)
            if (dynamic_cast<TFieldByte*>(f->At(j)) && n++ == i) return f->At(j);
        return nullptr;
    }
    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    bool Shows(const TForm* f) const { return R.Driver.Contains(" " + f->Title + " "); }
    bool DialogOpen() const { return TView::TheTopView && TView::TheTopView != Application; }
    std::string StatusRow() const { return R.Driver.Line(24); }
};

const std::string AnimateStatus =
    " Alt-F9 End Animate  Enter Call  ESC Return  F10 Menu ";

TEST_F(Animate, F9KeepsTheLowestFormAndAltF9ShowsEveryWindowAgain) {
    TForm* f3 = AddForm(3);
    TForm* f1 = AddForm(1);
    TForm* f2 = AddForm(2);
    TCoordsWindow* coords = AddCoords(4);
    const std::string normalStatus = StatusRow();
    ASSERT_EQ(normalStatus.find(AnimateStatus), std::string::npos);

    Key(kbF9);
    ASSERT_TRUE(Shell().AnimateActive);
    EXPECT_EQ(Shell().FormCallStack, std::string(1, '\x01'));
    EXPECT_TRUE(f1->GetState(sfVisible));
    for (TForm* f : {f3, f2, static_cast<TForm*>(coords)}) {
        EXPECT_FALSE(f->GetState(sfVisible)) << f->Title;
        EXPECT_FALSE(Shows(f)) << f->Title;
    }
    EXPECT_TRUE(Shows(f1));
    EXPECT_EQ(DeskTop->Current, f1);
    EXPECT_EQ(StatusRow(), AnimateStatus + std::string(80 - AnimateStatus.size(), ' '));

    // F9 while on is not even on the status line; the command itself changes nothing.
    Command(cmAnimate);
    EXPECT_FALSE(f2->GetState(sfVisible));
    EXPECT_EQ(Shell().FormCallStack, std::string(1, '\x01'));

    Key(kbAltF9);
    EXPECT_FALSE(Shell().AnimateActive);
    for (TForm* f : {f3, f1, f2, static_cast<TForm*>(coords)}) {
        EXPECT_TRUE(f->GetState(sfVisible)) << f->Title;
        EXPECT_TRUE(Shows(f)) << f->Title;
    }
    EXPECT_EQ(StatusRow(), normalStatus);
    // Both lists of definitions survive the round: a second one looks the same.
    Key(kbF9);
    EXPECT_TRUE(Shell().AnimateActive);
    EXPECT_EQ(StatusRow(), AnimateStatus + std::string(80 - AnimateStatus.size(), ' '));
    Key(kbAltF9);
    EXPECT_EQ(StatusRow(), normalStatus);
}

struct RefusalCase {
    const char* name;
    std::vector<int16_t> numbers;   // forms in item order, the last in front
    bool coordsInFront;             // a new coordinates window (number 0) in front of them
    int expectedCurrent;            // index in numbers, or -1 for the coordinates window
    const char* line1;
    const char* line2;
};

const char* const RangeLine1 = "Selected window must have";
const char* const RangeLine2 = "number BETWEEN  1 and 255 !";
const char* const DupLine1 = "Selected window and some other";
const char* const DupLine2 = " window has DUPLICATED numbers !";

TEST_F(Animate, F9RefusesBadNumbersAndMakesTheCulpritCurrent) {
    const RefusalCase cases[] = {
        {"zero behind", {0, 3, 2}, false, 0, RangeLine1, RangeLine2},
        {"256 has low byte 0 but is out of range", {1, 256, 2}, false, 1, RangeLine1, RangeLine2},
        {"negative", {-1, 1}, false, 0, RangeLine1, RangeLine2},
        {"a new coordinates window", {1, 2}, true, -1, RangeLine1, RangeLine2},
        // Front to back: the front 1 is seen first, the back 1 is the duplicate.
        {"duplicate found behind", {1, 2, 1}, false, 0, DupLine1, DupLine2},
        {"257 is no 1", {257, 1}, false, 0, RangeLine1, RangeLine2},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        R.Do([] {
            while (DeskTop->Count() > 1) DeskTop->Delete(DeskTop->Last());
        });
        std::vector<TForm*> forms;
        for (int16_t n : c.numbers) forms.push_back(AddForm(n));
        TForm* culprit = c.expectedCurrent < 0 ? AddCoords(0) : forms[size_t(c.expectedCurrent)];
        const std::string normalStatus = StatusRow();

        Key(kbF9);
        ASSERT_TRUE(DialogOpen());
        EXPECT_TRUE(R.Driver.Contains(c.line1)) << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains(c.line2)) << R.Driver.Text();
        EXPECT_TRUE(R.Driver.Contains("Cancel"));
        Key(kbEsc);
        ASSERT_FALSE(DialogOpen());
        EXPECT_EQ(DeskTop->Current, culprit);
        EXPECT_FALSE(Shell().AnimateActive);
        EXPECT_EQ(StatusRow(), normalStatus);
        for (TForm* f : forms) EXPECT_TRUE(f->GetState(sfVisible));
        EXPECT_TRUE(TView::CommandEnabled(cmNewForm));
    }
}

TEST_F(Animate, EnterCallsTheFormItsHelpContextNamesAndEscReturns) {
    // The low byte counts: 258 names form 2 as 2 does.
    for (uint16_t helpCtx : {uint16_t(2), uint16_t(258)}) {
        SCOPED_TRACE(helpCtx);
        R.Do([] {
            while (DeskTop->Count() > 1) DeskTop->Delete(DeskTop->Last());
        });
        TForm* f1 = AddForm(1, {helpCtx, 0});
        TForm* f2 = AddForm(2, {0, 0});
        TForm* f3 = AddForm(3, {0, 0});
        Key(kbF9);
        ASSERT_TRUE(Shell().AnimateActive);
        TView* caller = Field(f1, 0);
        ASSERT_EQ(f1->Current, caller);

        Key(kbEnter);
        EXPECT_TRUE(f2->GetState(sfVisible));
        EXPECT_EQ(DeskTop->Current, f2);
        EXPECT_EQ(DeskTop->Last(), f2);
        EXPECT_TRUE(Shows(f2));
        EXPECT_FALSE(f3->GetState(sfVisible));
        EXPECT_EQ(Shell().FormCallStack, std::string("\x01\x02"));
        // The key was taken: form 1 kept its focus where it was.
        EXPECT_EQ(f1->Current, caller);

        Key(kbEsc);
        EXPECT_FALSE(f2->GetState(sfVisible));
        EXPECT_FALSE(Shows(f2));
        EXPECT_EQ(DeskTop->Current, f1);
        EXPECT_EQ(Shell().FormCallStack, std::string(1, '\x01'));

        // Esc with only the first form on the path: taken, nothing happens, no form
        // is offered for erasing.
        Key(kbEsc);
        EXPECT_FALSE(DialogOpen());
        EXPECT_GE(DeskTop->IndexOf(f1), 0);
        EXPECT_TRUE(f1->GetState(sfVisible));
        EXPECT_EQ(Shell().FormCallStack, std::string(1, '\x01'));
        Key(kbAltF9);
    }
}

TEST_F(Animate, CallsChainAndReturnInOrder) {
    TForm* f1 = AddForm(1, {5, 0});
    TForm* f5 = AddForm(5, {9, 0});
    TForm* f9 = AddForm(9, {0, 0});
    Key(kbF9);
    Key(kbEnter);
    Key(kbEnter);
    EXPECT_EQ(Shell().FormCallStack, std::string("\x01\x05\x09"));
    EXPECT_EQ(DeskTop->Current, f9);
    Key(kbEsc);
    EXPECT_FALSE(f9->GetState(sfVisible));
    EXPECT_TRUE(f5->GetState(sfVisible));
    EXPECT_EQ(DeskTop->Current, f5);
    Key(kbEsc);
    EXPECT_FALSE(f5->GetState(sfVisible));
    EXPECT_EQ(DeskTop->Current, f1);
    EXPECT_EQ(Shell().FormCallStack, std::string(1, '\x01'));
    Key(kbAltF9);
}

TEST_F(Animate, EnterThatCallsNoHiddenFormReachesTheField) {
    struct Case {
        const char* name;
        uint16_t helpCtx;
    } const cases[] = {
        {"no help context", 0},
        {"the calling form, visible", 1},
        {"its own form", 2},
        {"no such form", 7},
        {"a hidden coordinates window is never called", 4},
    };
    TForm* f1 = AddForm(1, {2, 0});
    TForm* f2 = AddForm(2, {0, 0, 0});
    TForm* f3 = AddForm(3, {0, 0});
    TCoordsWindow* coords = AddCoords(4);
    Key(kbF9);
    Key(kbEnter);
    ASSERT_EQ(DeskTop->Current, f2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R.Do([&] {
            Field(f2, 0)->HelpCtx = c.helpCtx;
            Field(f2, 0)->Select();
        });
        Key(kbEnter);
        // The form moved the focus on, as Enter in a form does.
        EXPECT_EQ(f2->Current, Field(f2, 1));
        EXPECT_EQ(Shell().FormCallStack, std::string("\x01\x02"));
        EXPECT_TRUE(f1->GetState(sfVisible));
        EXPECT_FALSE(f3->GetState(sfVisible));
        EXPECT_FALSE(coords->GetState(sfVisible));
        EXPECT_EQ(DeskTop->Current, f2);
    }
    Key(kbAltF9);
}

TEST_F(Animate, LockedCommandsAreOffWhileOnAndBackAfter) {
    const uint16_t locked[] = {cmQuit, cmNext, cmNewForm, cmSaveFormFile, cmSaveFormLibrary,
                               cmLoadFormFile, cmLoadFormLibrary};
    TForm* f1 = AddForm(1, {2, 0});
    TForm* f2 = AddForm(2, {0, 0});
    for (uint16_t c : locked) ASSERT_TRUE(TView::CommandEnabled(c)) << c;

    Key(kbF9);
    for (uint16_t c : locked) EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    // Calling and returning select windows, which must not let F6 back in.
    Key(kbEnter);
    ASSERT_EQ(DeskTop->Current, f2);
    EXPECT_FALSE(TView::CommandEnabled(cmNext));
    Key(kbEsc);
    EXPECT_FALSE(TView::CommandEnabled(cmNext));

    // Nor does choosing a window with the mouse: F6 after the click does nothing.
    Key(kbEnter);
    R.Driver.Click(f1->Origin.X + 2, f1->Origin.Y + 1 + 1);
    R.Settle();
    ASSERT_EQ(DeskTop->Current, f1);
    Key(kbF6);
    EXPECT_EQ(DeskTop->Current, f1);
    // Alt+X quits no more, F2 and F3 open nothing, and Alt+Z repeating a locked
    // command does not slip it past the lock.
    Key(kbAltX);
    EXPECT_FALSE(R.Ended());
    for (TKeyCode k : {kbF2, kbF3, kbCtrlF3}) {
        Key(k);
        EXPECT_FALSE(DialogOpen()) << k;
    }
    R.Do([&] { Shell().LastCommand = cmNewForm; });
    Key(kbAltZ);
    EXPECT_FALSE(DialogOpen());
    if (DialogOpen()) Key(kbEsc);

    Key(kbAltF9);
    for (uint16_t c : locked) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    EXPECT_TRUE(Shell().FormCallStack.empty());
    // After the mode F2 works again.
    Key(kbF2);
    EXPECT_TRUE(DialogOpen());
    Key(kbEsc);
}

TEST_F(Animate, TheStaticTextEditorKeepsItsKeys) {
    TForm* f1 = AddForm(1, {0, 0});
    AddForm(2, {0, 0});
    Key(kbF9);
    ASSERT_EQ(DeskTop->Current, f1);
    Key(kbAltS);
    ASSERT_TRUE(Shell().StaticTextEditing);
    // Esc ends the editor instead of being taken as a return.
    Key(kbEsc);
    EXPECT_FALSE(Shell().StaticTextEditing);
    EXPECT_EQ(Shell().TextEditor, nullptr);
    EXPECT_TRUE(Shell().AnimateActive);
    // The editor gave back what it took, and the lock still holds.
    EXPECT_TRUE(TView::CommandEnabled(cmEndAnimate));
    EXPECT_FALSE(TView::CommandEnabled(cmNewForm));
    Key(kbAltF9);
    EXPECT_FALSE(Shell().AnimateActive);
}

TEST_F(Animate, F9WithoutFormsDoesNothing) {
    Command(cmAnimate);
    EXPECT_FALSE(Shell().AnimateActive);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(TView::CommandEnabled(cmNewForm));
    EXPECT_EQ(StatusRow().find("End Animate"), std::string::npos);
}

}  // namespace

TEST_F(Animate, TheFormsListOffersTheShowingFormsAndCannotDelete) {
    TForm* f1 = AddForm(1);
    AddForm(2);
    AddForm(3);
    Key(kbF9);
    ASSERT_TRUE(Shell().AnimateActive);
    Key(kbAlt0);
    ASSERT_TRUE(DialogOpen());
    auto* list = dynamic_cast<TFormsListDialog*>(TView::TheTopView);
    ASSERT_NE(list, nullptr);
    // Only form 1 shows; going to a hidden one would type into a form nobody sees.
    EXPECT_EQ(list->FormsBox->Forms, std::vector<TForm*>{f1});
    EXPECT_FALSE(TView::CommandEnabled(cmDeleteForm));
    Key(kbAltD);
    Command(cmDeleteForm);
    EXPECT_EQ(DeskTop->IndexOf(f1) >= 0, true);
    EXPECT_EQ(list->FormsBox->Forms.size(), 1u);
    Key(kbEsc);
    EXPECT_FALSE(DialogOpen());
    // Delete comes back with the end of the mode.
    Key(kbAltF9);
    Key(kbAlt0);
    EXPECT_TRUE(TView::CommandEnabled(cmDeleteForm));
    list = dynamic_cast<TFormsListDialog*>(TView::TheTopView);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FormsBox->Forms.size(), 3u);
    Key(kbEsc);
}
