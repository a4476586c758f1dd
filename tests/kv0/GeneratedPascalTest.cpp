// What the compiler writes, proven with Free Pascal in TP mode against Free Vision and
// AuxItem: the unit builds, the record type builds inside a program that finds in the
// dialog exactly the texts typed (quotes, control characters, Cyrillic bytes) and whose
// data is exactly that record, and the
// demonstration program builds and shows the dialog in a terminal until it is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "platform/core/Cp866.h"
#include "tests/kv0/CompileFixture.h"
#include "tests/kv0/PascalBuild.h"

namespace fs = std::filesystem;

namespace {

// Walks the dialog the unit makes and prints its title, texts, button titles and
// cluster items, one a line, and the size of the record type.
const char* kWalk = R"(program Walk;
uses Objects, Views, Dialogs, AuxItem, EVERY;
{$PACKRECORDS 1}
{$I EVERY.Typ}
var
  P, V: PView;
  I: Integer;
  Rec: TD;
begin
  Dial(P);
  WriteLn('title ', PDialog(P)^.Title^);
  V := PGroup(P)^.First;
  repeat
    if TypeOf(V^) = TypeOf(TStaticText) then WriteLn('text ', PStaticText(V)^.Text^)
    else if TypeOf(V^) = TypeOf(TButton) then WriteLn('button ', PButton(V)^.Title^)
    else if (TypeOf(V^) = TypeOf(TCheckBoxes)) or (TypeOf(V^) = TypeOf(TRadioButtons)) then
      for I := 0 to PCluster(V)^.Strings.Count - 1 do
        WriteLn('item ', PString(PCluster(V)^.Strings.At(I))^);
    V := V^.Next;
  until V = PGroup(P)^.First;
  WriteLn('record ', SizeOf(TD));
  WriteLn('data ', P^.DataSize);
  P^.GetData(Rec);
end.
)";

std::vector<std::string> SortedLines(std::string text) {
    std::erase(text, '\r');
    std::vector<std::string> lines;
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class GeneratedPascal : public CompileFixture {};

}  // namespace

TEST_F(GeneratedPascal, FreePascalBuildsItAndTheDemonstrationShowsTheDialog) {
    TPascalBuild build("generated");
    ASSERT_TRUE(build.Ready()) << build.Log;
    FillEveryKind(NewDialog(Cp866(u8"Анкета 'A'")));
    TRecordingHost host;
    ASSERT_TRUE(Compile((build.Dir / "EVERY.Pas").string(), host)) << host.Reports.size();

    ASSERT_TRUE(build.Compile("EVERY.Pas")) << build.Log;
    build.Write("walk.pas", kWalk);
    ASSERT_TRUE(build.Compile("walk.pas")) << build.Log;
    std::string out;
    ASSERT_TRUE(build.Run("walk", out)) << out;
    std::vector<std::string> expected = {
        "title " + Cp866(u8"Анкета 'A'"),
        "text It's \"so\"",
        "text " + Cp866(u8"Привет") + "\x07" + Cp866(u8"мир"),
        "item One",
        "item Four's",
        "item " + Cp866(u8"Лево"),
        "item " + Cp866(u8"Право"),
        "button ~O~k",
        "button Can't",
        // string[12], two words, a LongInt and the 6-byte real
        "record 27",
        // the dialog moves exactly that record: its clusters move a Word each
        "data 27",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedLines(out), expected) << out;

    ASSERT_TRUE(build.Compile("EVERY_D.Pas")) << build.Log;
    ASSERT_TRUE(fs::exists(build.Dir / "EVERY_D"));

    // The demonstration in a terminal of its own.
    int status = 0;
    Shell("tmux -V", status);
    ASSERT_EQ(status, 0) << "tmux is not installed: run scripts/setup.sh";
    const std::string socket = "kv0pascal-demo-" + std::to_string(::getpid());
    const std::string tmux = "tmux -L " + socket + " ";
    Shell(tmux + "new-session -d -x 80 -y 25 \"cd '" + build.Dir.string() + "' && ./EVERY_D\"", status);
    ASSERT_EQ(status, 0);
    auto screen = [&] { return Shell(tmux + "capture-pane -p", status); };
    std::string shown;
    for (int i = 0; i < 100 && shown.find("'A'") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown = screen();
    }
    // Free Vision draws the bytes of the texts in code page 437: "Анкета" and "Привет"
    // come out as these.
    for (const char* s : {"Ç¡¬ÑΓá 'A'", "It's \"so\"", "Åα¿óÑΓ", "[ ] One", "[ ] Four's", "ïÑó«", "Ok", "Can't",
                          "Esc"})
        EXPECT_NE(shown.find(s), std::string::npos) << s << "\n" << shown;
    // Esc (twice, as Free Vision reads it in a terminal) closes the dialog, and the
    // program ends with it.
    Shell(tmux + "send-keys Escape Escape", status);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Shell(tmux + "has-session", status);
        ended = status != 0;
    }
    EXPECT_TRUE(ended) << screen();
    Shell(tmux + "kill-server", status);
    // The server leaves its socket behind.
    const char* tmpdir = std::getenv("TMUX_TMPDIR");
    std::error_code ec;
    fs::remove(fs::path(tmpdir ? tmpdir : "/tmp") / ("tmux-" + std::to_string(::getuid())) / socket, ec);
}
