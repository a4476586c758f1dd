#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/Utility.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/help/HelpCompiler.h"
#include "platform/stream/MemoryStream.h"

namespace {

struct Designer {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;
    Designer() {
        App = R.StartApp<TDesignerApp>();
    }
    ~Designer() {
        R.Shutdown();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
};

}  // namespace

TEST(DesignerUtilities, AboutTextIsKeptScrambled) {
    TAboutBlock b{};
    const char* text = "plain words";
    std::memcpy(b.Words, text, std::strlen(text));
    TAboutBlock scrambled = b;
    Scramble(scrambled);
    EXPECT_NE(std::memcmp(&scrambled, &b, sizeof b), 0);
    Unscramble(scrambled);
    EXPECT_EQ(std::memcmp(&scrambled, &b, sizeof b), 0);

    Designer d;
    d.Command(cmAbout);
    EXPECT_TRUE(d.R.Driver.Contains("the form designer")) << d.R.Driver.Text();
    // Every line of it shows, the last one too.
    EXPECT_TRUE(d.R.Driver.Contains("applications and try them out.")) << d.R.Driver.Text();
    d.R.Driver.Key(kbEsc);
    d.R.Settle();
    EXPECT_FALSE(d.R.Driver.Contains("the form designer"));
    EXPECT_EQ(DeskTop->HelpCtx, hcNoContext);
}

TEST(DesignerUtilities, HelpOpensTheContentsAndReopensWhereItWasLeft) {
    Designer d;
    // The help file beside the test binary is the designer's own, built with it.
    d.R.Driver.Key(kbF1);
    d.R.Settle();
    ASSERT_FALSE(d.R.Driver.Contains("Could not open help file."));
    EXPECT_TRUE(d.R.Driver.Contains("MOLD help")) << d.R.Driver.Text();
    EXPECT_TRUE(d.App->Designer.HelpShowing);
    // A second F1 while help shows is ignored; Esc closes and the place is kept.
    d.R.Driver.Key(kbF1);
    d.R.Driver.Key(kbCtrlF5);
    d.R.Driver.Key(kbRight);
    d.R.Driver.Key(kbEnter);
    d.R.Driver.Key(kbEsc);
    d.R.Settle();
    EXPECT_FALSE(d.App->Designer.HelpShowing);
    EXPECT_EQ(d.App->Designer.HelpBounds, TRect(13, 3, 69, 22));
}

TEST(DesignerUtilities, CoordsWindowEnablesTheFormCommands) {
    Designer d;
    EXPECT_FALSE(TView::CommandEnabled(cmInsertField));
    d.Command(cmCoordsWindow);
    EXPECT_NE(dynamic_cast<TCoordsWindow*>(DeskTop->Current), nullptr);
    EXPECT_TRUE(TView::CommandEnabled(cmInsertField));
}

TEST(DesignerUtilities, MouseOptionsTakeTheReverseFlagBack) {
    Designer d;
    TEventQueue::MouseReverse = false;
    d.Command(cmMouseOptions);
    EXPECT_TRUE(d.R.Driver.Contains("Reverse mouse buttons")) << d.R.Driver.Text();
    d.R.Driver.Key(kbAltR);
    d.R.Driver.Key(kbEnter);
    d.R.Settle();
    EXPECT_TRUE(TEventQueue::MouseReverse);
    TEventQueue::MouseReverse = false;
}
