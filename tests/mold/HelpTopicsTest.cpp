// Every help context the designer sets has a topic in its help file, and every help
// context is set by its name from mold/shell/HelpContexts.h, so that the list read
// from there is the whole list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "platform/help/HelpFile.h"
#include "platform/host/ProgramDir.h"
#include "platform/stream/FileStream.h"
#include "tests/mold/GenerateKit.h"

namespace fs = std::filesystem;

namespace {

fs::path SourceDir() { return genkit::SourceDir(); }

// The help contexts named in the designer's header: name to number.
std::map<std::string, int> NamedContexts() {
    const std::string header = genkit::ReadText(SourceDir() / "mold/shell/HelpContexts.h");
    std::map<std::string, int> named;
    const std::regex entry(R"(\b(hc[A-Z]\w*)\s*=\s*(\d+))");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), entry); it != std::sregex_iterator(); ++it)
        named[(*it)[1]] = std::stoi((*it)[2]);
    return named;
}

}  // namespace

TEST(HelpTopics, EveryHelpContextTheDesignerSetsHasATopic) {
    const std::map<std::string, int> named = NamedContexts();
    ASSERT_GT(named.size(), 60u) << "mold/shell/HelpContexts.h not read from " << SourceDir();
    RegisterHelpFile();
    const std::string file = FindDataFile("mold", "MOLD.HLP");
    ASSERT_FALSE(file.empty());
    THelpFile help(std::make_unique<TBufStream>(file, stOpenRead, 1024));
    ASSERT_TRUE(help.Ok());
    for (const auto& [name, context] : named)
        EXPECT_GE(help.Index->Position(uint16_t(context)), 0) << name << " = " << context << " has no topic";
}

TEST(HelpTopics, NoHelpContextIsSetByNumber) {
    // A help context given as a number, or named outside the header, would be missed
    // by the check above.
    const std::regex byNumber(R"((^|[^\w])HelpCtx\s*=\s*\d|\bhc[A-Z]\w*\s*=\s*\d|New(Item|SubMenu)\([^;]*,\s*\d+,\s*$)");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "mold")) {
        const fs::path& p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (p.filename() == "HelpContexts.h") continue;
        ++checked;
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            EXPECT_FALSE(std::regex_search(line, byNumber)) << p.string() << ":" << n << ": " << line;
    }
    EXPECT_GT(checked, 20);
}
