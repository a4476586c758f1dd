// The head and tails of the generated unit and record type, and the settings command
// in the running application.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogSettings.h"
#include "kv0/items/SettingsDialog.h"
#include "kv0/items/UnitWriter.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"
#include "tests/kv0/CompilerRun.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

const std::vector<std::string> kBanner = {
    "(*********************************************)",
    Cp866(u8"(*    Данный модуль создан программой        *)"),
    "(*            VuVivazo                       *)",
    "(*                                           *)",
    "(*********************************************)",
};

// The head of a unit named DLG1 for the design dialog at (19,6)-(61,21), with the
// directives lines given.
std::vector<std::string> Head(const std::vector<std::string>& directives, const std::string& titleLine,
                              const std::string& procedure = "Dial") {
    std::vector<std::string> l = kBanner;
    l.push_back(" Unit DLG1;");
    l.insert(l.end(), directives.begin(), directives.end());
    for (const char* s : {"Interface", " Uses Dos, Crt, Objects, Drivers, Views, Dialogs,AuxItem;"}) l.push_back(s);
    l.push_back(" procedure " + procedure + "(var P : PView);");
    for (const char* s : {"", "Implementation", ""}) l.push_back(s);
    l.push_back(" procedure " + procedure + "(var P : PView);");
    for (const char* s : {"  var ", "   S  : string;", "   R  : TRect;", "   PD : PDialog;", "   ID : PView;",
                          "   Pi : PSItem;", "", "   begin ", "    R.Assign( 19,  6, 61, 21);"})
        l.push_back(s);
    l.push_back(titleLine);
    l.push_back("    PD := New(PDialog, Init(R,S));");
    return l;
}

struct UnitText {
    std::string Code, Type;
};

UnitText WriteUnit(std::string_view title, const TDialogSettings& settings = TDialogSettings()) {
    TDesign design;
    design.DialogSettings = settings;
    TDesignDialog d(TRect(19, 6, 61, 21), title);
    d.Design = &design;
    d.UnitName = "DLG1";
    std::ostringstream code, type;
    d.WriteHead(code, type);
    WriteTails(code, type);
    return {code.str(), type.str()};
}

}  // namespace

TEST(UnitWriter, AnEmptyDesignGivesACompleteUnit) {
    for (const std::string& b : kBanner) EXPECT_EQ(b.size(), 47u) << b;
    UnitText u = WriteUnit("");
    std::vector<std::string> code = Head({"{$F+}", "{$O+}"}, "    S  := '';");
    for (const char* s : {"P := PD;", "end;", "end."}) code.push_back(s);
    EXPECT_EQ(u.Code, Lines(code));
    EXPECT_EQ(u.Type, Lines({"type", " TD  = record", "end;"}));
}

TEST(UnitWriter, DirectivesProcedureNameAndTitle) {
    TDialogSettings s;
    s.Directives[0] = "R -";
    s.Directives[1] = "   ";
    s.Directives[2] = " I\t+ ";
    s.Directives[3] = "";
    s.ProcedureName = "MakeIt";
    UnitText u = WriteUnit("Don't \"go\"", s);
    std::vector<std::string> code = Head({"{$R-}", "{$I+}", "{$O+}"}, "    S  := 'Don''t \"go\"';", "MakeIt");
    for (const char* s : {"P := PD;", "end;", "end."}) code.push_back(s);
    EXPECT_EQ(u.Code, Lines(code));
}

TEST(UnitWriter, SettingsThatWouldBreakTheUnitAreNamed) {
    TDialogSettings s;
    s.ProcedureName = "Dial";
    EXPECT_EQ(SettingsProblem(s), "");
    for (const char* bad : {"", "2nd", "my proc", "Dial;halt", "begin"}) {
        s.ProcedureName = bad;
        EXPECT_NE(SettingsProblem(s), "") << bad;
    }
    s.ProcedureName = "Dial";
    for (const char* bad : {"R-}halt{", "I\r+"}) {
        s.Directives[2] = bad;
        EXPECT_NE(SettingsProblem(s), "") << bad;
    }
}

namespace {

// The compiler as main starts it, with a design dialog on the desktop.
class SettingsCommand : public ::testing::Test {
protected:
    SettingsCommand() {
        RegisterCompilerTypes();
        InitOverlaidUnit();
        App = StartCompiler(R);
        R.Do([this] {
            Dialog = new TDesignDialog(TRect(19, 6, 61, 21), "");
            DeskTop->Insert(Dialog);
            Dialog->Design = &App->Design;
            App->Design.CurrentDialog = Dialog;
        });
    }
    ~SettingsCommand() override { R.Shutdown(); }
    const TDialogSettings& Settings() const { return App->Design.DialogSettings; }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    void Type(std::u8string_view text) {
        R.Driver.Keys(Cp866(text));
        R.Settle();
    }
    TSettingsDialog* Open() {
        TSettingsDialog* d = nullptr;
        R.Do([&] { d = dynamic_cast<TSettingsDialog*>(TView::TheTopView); });
        return d;
    }

    THeadlessRunner R{80, 25};
    TCompilerApp* App = nullptr;
    TDesignDialog* Dialog = nullptr;
};

}  // namespace

TEST_F(SettingsCommand, EditsTheSettingsAndRetitlesTheDesign) {
    Command(cmDialogSettings);
    TSettingsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->HelpCtx, 37);
    EXPECT_EQ(d->DataSize(), 180);
    EXPECT_TRUE(R.Driver.Contains("Параметры модуля"));
    // The title line has the focus; its text is the settings' one (empty).
    Type(u8"Анкета");
    ASSERT_TRUE(R.FocusLabelled(Cp866(u8"~И~мя процедуры")));
    R.Driver.Key(kbCtrlY);
    Type(u8"Form1");
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Settings().Title.str(), Cp866(u8"Анкета"));
    EXPECT_EQ(Settings().ProcedureName.str(), "Form1");
    EXPECT_EQ(Settings().Directives[3].str(), "F+");
    EXPECT_EQ(Dialog->Title, Cp866(u8"Анкета"));
    EXPECT_TRUE(R.Driver.Contains(" Анкета "));
    EXPECT_TRUE(App->Design.Modified);
}

TEST_F(SettingsCommand, DownAndUpStepThroughTheLinesAsInTheItemWindows) {
    Command(cmDialogSettings);
    Type(u8"Анкета");
    R.Driver.Key(kbDown);   // to the procedure's line, its name taken whole
    Type(u8"Form2");
    R.Driver.Key(kbDown);
    Type(u8"note");
    R.Driver.Key(kbUp);
    R.Driver.Key(kbUp);
    R.Driver.Key(kbEnd);
    Type(u8"!");
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Settings().Title.str(), Cp866(u8"Анкета!"));
    EXPECT_EQ(Settings().ProcedureName.str(), "Form2");
    EXPECT_EQ(Settings().Extra.str(), "note");
}

TEST_F(SettingsCommand, ARefusedNameKeepsTheDialogAndCancelChangesNothing) {
    Command(cmDialogSettings);
    Type(u8"New title");
    ASSERT_TRUE(R.FocusLabelled(Cp866(u8"~И~мя процедуры")));
    R.Driver.Key(kbCtrlY);
    Type(u8"two words");
    R.Driver.Key(kbEnter);
    R.Settle();
    EXPECT_TRUE(R.Driver.Contains("идентификатором Паскаля"));
    R.Driver.Key(kbEnter);   // the message's OK
    R.Settle();
    ASSERT_NE(Open(), nullptr);
    R.Driver.Key(kbEsc);
    R.Settle();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Settings().ProcedureName.str(), "Dial");
    EXPECT_EQ(Settings().Title.str(), "");
    EXPECT_EQ(Dialog->Title, "");
    EXPECT_FALSE(App->Design.Modified);
}
