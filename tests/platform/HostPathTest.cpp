#include <gtest/gtest.h>

#include "platform/host/Path.h"

namespace {

struct TMaskCase {
    const char* Name;
    const char* Mask;
    bool Match;
};

const TMaskCase MaskCases[] = {
    {"FORM1.TFM", "*.TFM", true},
    {"form1.tfm", "*.TFM", true},        // without regard to case
    {"Form1.Tfm", "*.tfm", true},
    {"form1.tfl", "*.TFM", false},
    {"form1.tfm.bak", "*.TFM", false},
    {"a.b.tfm", "*.tfm", true},
    {"Makefile", "*.*", true},           // "*.*" takes names without an extension
    {"abc", "ab*.*", true},
    {"xbc", "ab*.*", false},
    {".profile", "*.*", true},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"abbc", "a?c", false},
    {"abc", "*", true},
    {"", "*", true},
    {"", "?", false},
    {"abc", "", false},
    {"tutor.evt", "t*r.e?t", true},
    {"tutor.evx", "t*r.e?t", false},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*c", false},   // no blow-up
    {"mississippi", "*sip*", true},
    {"mississippi", "m*iss*ppi", true},
    {"mississippi", "m*x*", false},
};

TEST(HostPath, MatchMaskTable) {
    for (const auto& c : MaskCases)
        EXPECT_EQ(MatchMask(c.Name, c.Mask), c.Match) << c.Name << " ~ " << c.Mask;
}

TEST(HostPath, MatchMasksTakesAnyOfTheList) {
    EXPECT_TRUE(MatchMasks("a.tfl", "*.TFM;*.TFL"));
    EXPECT_TRUE(MatchMasks("a.TFM", "*.TFM;*.TFL"));
    EXPECT_FALSE(MatchMasks("a.pas", "*.TFM;*.TFL"));
    EXPECT_FALSE(MatchMasks("a.pas", ";;"));
}

struct TSplitCase {
    const char* Path;
    const char* Dir;
    const char* Name;
    const char* Ext;
};

const TSplitCase SplitCases[] = {
    {"/home/u/forms/Demo.TFM", "/home/u/forms/", "Demo", ".TFM"},
    {"Demo.TFM", "", "Demo", ".TFM"},
    {"Tut/Tutor.evt", "Tut/", "Tutor", ".evt"},
    {"/a.b/c", "/a.b/", "c", ""},
    {"x/archive.tar.gz", "x/", "archive.tar", ".gz"},
    {"dir/", "dir/", "", ""},
    {"/", "/", "", ""},
    {"", "", "", ""},
    {".profile", "", ".profile", ""},
    {"a/..", "a/", "..", ""},
    {"a/.", "a/", ".", ""},
    {"name.", "", "name", "."},
};

TEST(HostPath, FSplitTable) {
    for (const auto& c : SplitCases) {
        TPathParts p = FSplit(c.Path);
        EXPECT_EQ(p.Dir, c.Dir) << c.Path;
        EXPECT_EQ(p.Name, c.Name) << c.Path;
        EXPECT_EQ(p.Ext, c.Ext) << c.Path;
        EXPECT_EQ(p.Dir + p.Name + p.Ext, c.Path);
    }
}

struct TExpandCase {
    const char* Path;
    const char* Base;
    const char* Full;
};

const TExpandCase ExpandCases[] = {
    {"Demo.TFM", "/home/u", "/home/u/Demo.TFM"},
    {"Demo.TFM", "/home/u/", "/home/u/Demo.TFM"},
    {"./forms/../Demo.TFM", "/home/u", "/home/u/Demo.TFM"},
    {"..", "/home/u", "/home"},
    {"../..", "/home/u", "/"},
    {"../../../..", "/home/u", "/"},       // ".." at the root stays there
    {"/etc//passwd", "/home/u", "/etc/passwd"},
    {"/a/./b/../c", "/home/u", "/a/c"},
    {"forms/", "/home/u", "/home/u/forms/"},
    {"*.TFM", "/home/u/forms", "/home/u/forms/*.TFM"},
    {"", "/home/u/", "/home/u"},
    {"/", "/home/u", "/"},
    {".", "/", "/"},
    {"a/b/..", "/x", "/x/a"},
    {"...", "/x", "/x/..."},               // only "." and ".." are special
};

TEST(HostPath, FExpandTable) {
    for (const auto& c : ExpandCases) EXPECT_EQ(FExpand(c.Path, c.Base), c.Full) << c.Path << " in " << c.Base;
}

struct TDosCase {
    const char* Stored;
    const char* Ours;
};

const TDosCase DosCases[] = {
    {"Tut\\Tutor.evt", "Tut/Tutor.evt"},
    {"C:\\TP\\FORMS\\DEMO.TFM", "/TP/FORMS/DEMO.TFM"},
    {"c:DEMO.TFM", "DEMO.TFM"},
    {"NUL", "/dev/null"},
    {"nul", "/dev/null"},
    {"NUL:", "/dev/null"},
    {"C:\\TEMP\\NUL", "/dev/null"},
    {"NULL", "NULL"},
    {"nul.txt", "nul.txt"},
    {"plain/name", "plain/name"},
    {"", ""},
};

TEST(HostPath, DosPathToHostTable) {
    for (const auto& c : DosCases) EXPECT_EQ(DosPathToHost(c.Stored), c.Ours) << c.Stored;
}

TEST(HostPath, JoinPathPutsOneSlash) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

}  // namespace
