// Quitting the designer while forms hold unsaved changes, and the Esc key of the
// status line, which closes a form though a form has no close icon.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "mold/forms/IntegerFields.h"
#include "mold/shell/FormFiles.h"
#include "platform/controls/Label.h"
#include "tests/mold/EditTestKit.h"

namespace fs = std::filesystem;

namespace {

struct Unsaved : editkit::Kit {
    fs::path Dir;
    void SetUp() override {
        Kit::SetUp();
        Dir = fs::temp_directory_path() / ("unsaved-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override {
        // Whatever still asks is answered so that the program can end.
        for (int i = 0; i < 6 && !R.Ended() && DialogOpen(); ++i) Key(kbEsc);
        R.Do([] {
            for (int i = DeskTop->Count() - 1; i >= 0; --i)
                if (auto* f = dynamic_cast<TForm*>(DeskTop->At(i))) f->Modified = false;
        });
        Kit::TearDown();
        fs::remove_all(Dir);
    }
    // A form with one labelled integer field, as if just loaded: nothing to save.
    TForm* SavedForm(const std::string& title = "Orders") {
        TForm* f = AddForm([](TForm& form) {
            auto* field = new TFieldInteger(TRect(12, 2, 20, 3));
            form.Insert(field);
            form.Insert(new TLabel(TRect(2, 2, 10, 3), "~Q~ty", field));
            field->Select();
        });
        R.Do([&] {
            f->Title = title;
            f->Modified = false;
        });
        return f;
    }
    std::string StatusAttr(std::string_view text) const {
        TPoint p = R.Driver.Find(text);
        return p.X < 0 ? std::string() : R.Driver.Attrs(24).substr(size_t(2 * p.X), 2);
    }
};

}  // namespace

TEST_F(Unsaved, EscCloseIsAvailableWhileAFormIsCurrentAndClosesItAfterTheQuestion) {
    const std::string disabled = StatusAttr("ESC-Close");
    EXPECT_EQ(disabled, StatusAttr("F4-Save"));   // both disabled on the empty desktop
    SavedForm();
    EXPECT_NE(StatusAttr("ESC-Close"), disabled);
    EXPECT_EQ(StatusAttr("ESC-Close"), StatusAttr("F2-New"));
    Key(kbEsc);
    ASSERT_TRUE(R.Driver.Contains("Current Form Will Be Erased !"));
    Key(kbEnter);
    EXPECT_EQ(DeskTop->Current, nullptr);
    EXPECT_EQ(StatusAttr("ESC-Close"), disabled);
}

TEST_F(Unsaved, EscInAMenuClosesTheMenuOnlyAndAClickOnTheItemAsks) {
    TForm* form = SavedForm();
    Key(kbF10);
    Key(kbEsc);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(DeskTop->Current, form);
    TPoint item = R.Driver.Find("ESC-Close");
    ASSERT_GE(item.X, 0);
    Click(item.X + 1, item.Y);
    EXPECT_TRUE(R.Driver.Contains("Current Form Will Be Erased !"));
    Key(kbEsc);
    EXPECT_EQ(DeskTop->Current, form);
}

TEST_F(Unsaved, EscStillCancelsAKeyboardMoveWhileItIsAvailable) {
    TForm* form = SavedForm();
    TView* field = form->Current;
    const TRect before = field->GetBounds();
    Key(kbAltM);
    Key(kbRight);
    Key(kbRight);
    EXPECT_NE(field->GetBounds(), before);
    Key(kbEsc);
    EXPECT_EQ(field->GetBounds(), before);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(form->Modified);
}

// Esc ends every keyboard move or resize of the designer by putting things back, the
// status line never sees it: a form's move and resize (Ctrl+F5), an item's and a
// label's (Alt+M, Alt+L), and the file viewer's window.
TEST_F(Unsaved, EscCancelsEveryKeyboardDragAndNothingElse) {
    const fs::path text = Dir / "NOTES.TXT";
    std::ofstream(text) << "first line\nsecond line\n";
    TForm* form = SavedForm();
    TView* field = form->Current;
    TView* label = form->At(form->IndexOf(field) + 1);
    struct Case {
        const char* what;
        std::function<TView*()> start;   // the view that moves
        TKeyCode key;
    } cases[] = {
        {"form, Ctrl+F5", [&] { return static_cast<TView*>(form); }, kbCtrlF5},
        {"item, Alt+M", [&] { return field; }, kbAltM},
        {"label, Alt+L", [&] { return label; }, kbAltL},
        {"file viewer, Ctrl+F5",
         [&]() -> TView* {
             Key(kbAltV);
             Type(text.string());
             Key(kbEnter);
             return DeskTop->Current;
         },
         kbCtrlF5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TView* v = c.start();
        ASSERT_NE(v, nullptr);
        TView* window = DeskTop->Current;
        const int windows = DeskTop->Count();
        const TRect before = v->GetBounds();
        Key(c.key);
        Key(kbLeft);
        Key(kbUp);
        Key(kbRight, kbLeftShift);
        ASSERT_NE(v->GetBounds(), before) << R.Driver.Text();
        Key(kbEsc);
        EXPECT_EQ(v->GetBounds(), before);
        EXPECT_FALSE(DialogOpen()) << R.Driver.Text();
        EXPECT_EQ(DeskTop->Current, window);
        EXPECT_EQ(DeskTop->Count(), windows);
        EXPECT_FALSE(form->Modified);
        // The next Esc is the status line's again: a form asks, the viewer closes.
        Key(kbEsc);
        if (window == form) {
            EXPECT_TRUE(R.Driver.Contains("Current Form Will Be Erased !")) << R.Driver.Text();
            Key(kbEsc);
        } else {
            EXPECT_EQ(DeskTop->Count(), windows - 1);
        }
    }
}

TEST_F(Unsaved, AnUntouchedFormQuitsAtOnce) {
    SavedForm("Orders");
    Key(kbAltX);
    EXPECT_TRUE(R.Ended());
}

TEST_F(Unsaved, EachChangedFormIsAskedAboutInTurn) {
    TForm* a = SavedForm("First");
    Key(kbF8);
    TForm* b = SavedForm("Second");
    Key(kbF8);
    SavedForm("Third");   // unchanged: not asked about
    Key(kbAltX);
    // The form asked about is brought to the front first.
    EXPECT_EQ(DeskTop->IndexOf(b), DeskTop->Count() - 2);
    EXPECT_TRUE(R.Driver.Contains("\"Second\"")) << R.Driver.Text();
    Key(kbAltD);
    EXPECT_TRUE(R.Driver.Contains("\"First\""));
    Key(kbAltD);
    EXPECT_TRUE(R.Ended());
    (void)a;
    (void)b;
}

TEST_F(Unsaved, CancelStaysDontSaveQuits) {
    TForm* form = SavedForm("Orders");
    Key(kbF8);   // deletes the field: an edit
    ASSERT_TRUE(form->Modified);
    Key(kbAltX);
    ASSERT_FALSE(R.Ended());
    EXPECT_TRUE(R.Driver.Contains("The form \"Orders\"")) << R.Driver.Text();
    EXPECT_TRUE(R.Driver.Contains("has changes that are not saved."));
    Key(kbEsc);
    EXPECT_FALSE(R.Ended());
    EXPECT_FALSE(DialogOpen());
    // The Exit entry asks too; "Don't save" (its hot letter, not the status line's
    // Alt+D) lets the program end.
    Key(kbAltF);
    Type("x");
    ASSERT_TRUE(R.Driver.Contains("has changes that are not saved."));
    Key(kbAltD);
    EXPECT_TRUE(R.Ended());
}

TEST_F(Unsaved, SaveWritesTheFormThenQuits) {
    SavedForm("Orders");
    Key(kbF8);
    Key(kbAltX);
    Key(kbAltS);
    ASSERT_TRUE(R.Driver.Contains("Save to file"));
    const fs::path file = Dir / "ORDERS.TFM";
    Type(file.string());
    Key(kbEnter);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(R.Ended());
}

TEST_F(Unsaved, CancellingTheFileDialogKeepsTheProgramRunning) {
    SavedForm("Orders");
    Key(kbF8);
    Key(kbAltX);
    Key(kbEnter);   // Save, the default
    ASSERT_TRUE(R.Driver.Contains("Save to file"));
    Key(kbEsc);
    EXPECT_FALSE(R.Ended());
    EXPECT_FALSE(DialogOpen());
}

TEST_F(Unsaved, EditsMarkTheFormAndCancelledDialogsDoNot) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    } cases[] = {
        {"grow flags cancelled", [&] { Key(kbAltD); Key(kbEsc); }, false},
        {"grow flags", [&] { Key(kbAltD); Key(kbSpace); Key(kbEnter); }, true},
        {"title cancelled", [&] { Command(cmFormTitle); Type("x"); Key(kbEsc); }, false},
        {"title", [&] { Command(cmFormTitle); Type("x"); Key(kbEnter); }, true},
        {"keyboard move", [&] { Key(kbAltM); Key(kbDown); Key(kbEnter); }, true},
        {"keyboard move undone", [&] { Key(kbAltM); Key(kbDown); Key(kbEsc); }, false},
        {"window resized", [&] { Key(kbCtrlF5); Key(kbLeft, kbLeftShift); Key(kbEnter); }, true},
        {"window zoomed", [&] { Key(kbF5); }, true},
        {"form colours pasted", [&] {
             R.Do([&] { App->Designer.FormColorClipboard.Data[3] = 0x4E; });
             Command(cmPasteFormColor);
         }, true},
        {"the same colours pasted", [&] {
             R.Do([&] { App->Designer.FormColorClipboard = CForm; });
             Command(cmPasteFormColor);
         }, false},
        {"edit cancelled", [&] { Key(kbAltE); Key(kbEsc); }, false},
        {"edit", [&] { Key(kbAltE); Key(kbEnter); }, true},
        {"static text", [&] { Key(kbAltS); Type("Hello"); Key(kbEnter); }, true},
        {"static text left alone", [&] { Key(kbAltS); Key(kbEsc); }, false},
        {"right drag", [&] {
             TPoint p = DeskTop->Current ? static_cast<TForm*>(DeskTop->Current)->Current->MakeGlobal({1, 0})
                                         : TPoint{0, 0};
             RightDrag(p.X, p.Y, p.X + 3, p.Y + 1, false);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm* form = SavedForm();
        c.act();
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(form->Modified, c.changes);
        R.Do([&] {
            form->Modified = false;
            DeskTop->Delete(form);
        });
    }
}

TEST_F(Unsaved, SavingAndLoadingLeaveTheFormUnchanged) {
    TForm* form = SavedForm("Orders");
    Key(kbF8);
    ASSERT_TRUE(form->Modified);
    const fs::path file = Dir / "ORDERS.TFM";
    Key(kbF4);
    Type(file.string());
    Key(kbEnter);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(form->Modified);
    Key(kbF3);
    Type(file.string());
    Key(kbEnter);
    auto* loaded = dynamic_cast<TForm*>(DeskTop->Current);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, form);
    EXPECT_FALSE(loaded->Modified);
    Key(kbAltX);
    EXPECT_TRUE(R.Ended());
}
