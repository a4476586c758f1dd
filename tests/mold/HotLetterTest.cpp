// In the designer's dialogs their own hot letters win over the status line's
// invisible keys of the same letter (Alt+D grow flags, Alt+Z repeat, Alt+M move),
// and those keys still work where the dialog has no such letter.
#include <gtest/gtest.h>

#include "mold/dialogs/ClusterDialog.h"
#include "mold/forms/Field.h"
#include "mold/shell/HelpContexts.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"
#include "tests/mold/EditTestKit.h"

namespace {

struct HotLetters : editkit::Kit {
    // The dialog in front and its focused view.
    static TView* Focused() {
        auto* d = dynamic_cast<TGroup*>(TView::TheTopView);
        return d ? d->Current : nullptr;
    }
    static std::string DialogTitle() {
        auto* d = dynamic_cast<TDialog*>(TView::TheTopView);
        return d ? d->Title : std::string();
    }
};

}  // namespace

TEST_F(HotLetters, AltDInTheFieldDialogGoesToDecimals) {
    AddForm();
    Key(kbAltI);
    ASSERT_EQ(DialogTitle(), "Insert Field");
    Key(kbAltD);
    // Still the field dialog, not the grow flags of the form's item.
    EXPECT_EQ(DialogTitle(), "Insert Field");
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->HelpCtx, 70);   // the decimals input
    Type("3");
    Key(kbEsc);
}

TEST_F(HotLetters, AltDInTheClusterDialogDeletesAndAltMStillMoves) {
    AddForm();
    Key(kbAltC);
    ASSERT_EQ(DialogTitle(), "Insert Cluster");
    auto* dialog = dynamic_cast<TClusterDialog*>(TView::TheTopView);
    ASSERT_NE(dialog, nullptr);
    for (const char* item : {"One", "Two"}) {
        Key(kbAltI);
        Type(item);
        Key(kbEnter);
    }
    ASSERT_EQ(dialog->ItemList->List()->Count(), 2);
    // Alt+M has no letter here: the status line's move command reaches the dialog.
    Key(kbAltM);
    EXPECT_EQ(dialog->ItemList->HelpCtx, hcMovingItem);
    Key(kbUp);
    Key(kbEnter);
    EXPECT_EQ(dialog->ItemList->List()->At(0), "Two");
    Key(kbAltD);
    EXPECT_EQ(DialogTitle(), "Insert Cluster");
    EXPECT_EQ(dialog->ItemList->List()->Count(), 1);
    Key(kbEsc);
}

TEST_F(HotLetters, AltZInFormAttributesTogglesCanZoom) {
    TForm* form = AddForm();
    Key(kbAltA);
    ASSERT_EQ(DialogTitle(), "Form Attributes");
    const bool zoom = (form->Flags & wfZoom) != 0;
    Key(kbAltZ);
    ASSERT_EQ(DialogTitle(), "Form Attributes");
    auto* box = dynamic_cast<TCheckBoxes*>(Focused());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Strings.at(0), "Can ~Z~oom");
    Key(kbEnter);
    EXPECT_EQ((form->Flags & wfZoom) != 0, !zoom);
}

TEST_F(HotLetters, OutsideDialogsTheInvisibleKeysAreTheStatusLines) {
    AddForm([](TForm& f) {
        auto* field = new TField(TRect(2, 2, 12, 3), 8);
        f.Insert(field);
        field->Select();
    });
    Key(kbAltD);
    EXPECT_EQ(DialogTitle(), "Set Grow Flags");
    Key(kbEsc);
}
