// The Pascal units shipped for generated forms (MoldForm, MoldDate), compiled with Free
// Pascal in Turbo Pascal mode against Free Vision, and their check program run: every
// typed field gives back through GetData what SetData put in.
#include "GenerateKit.h"

using namespace genkit;

TEST(PascalFields, CheckProgramCompilesAndPasses) {
    ASSERT_TRUE(HaveFpc()) << "Free Pascal (fpc) is not installed: run scripts/setup.sh";
    TScratch work("moldform_pascal");
    fs::copy_file(fs::path(SourceDir()) / "tests" / "mold" / "pascal" / "FieldCheck.pas",
                  work.Dir / "FieldCheck.pas");
    TRun built = CompilePascal(work.Dir, "FieldCheck.pas");
    ASSERT_TRUE(built.Ok()) << built.Output;
    // The shipped units compile without a warning.
    EXPECT_EQ(built.Output.find("MoldForm.pas("), std::string::npos) << built.Output;
    EXPECT_EQ(built.Output.find("MoldDate.pas("), std::string::npos) << built.Output;
    TRun ran = RunCommand(Quoted(work.Dir / "FieldCheck"));
    std::string out;
    for (char c : ran.Output)
        if (c != '\a') out += c;   // the field beep of the refused key
    EXPECT_EQ(ran.Status, 0);
    EXPECT_EQ(out, "OK\n");
    EXPECT_NE(ran.Output.find('\a'), std::string::npos) << "the refused key beeps";
}
