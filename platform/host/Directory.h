#pragma once
// The current directory and the contents of directories, as the file and
// change-directory dialogs want them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The current directory; "/" when it can't be read.
std::string GetCurDir();
// Makes path the current directory: 0, or the error number (errno) when it fails.
int ChDir(std::string_view path);
bool IsDirectory(std::string_view path);
// Whether path names something that is not a directory.
bool FileExists(std::string_view path);

// Local time of a file's last change.
struct TFileTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

struct TDirEntry {
    std::string Name;
    uint64_t Size = 0;   // 0 for directories
    TFileTime Time;
    bool Directory = false;
};

// What ReadDirectory lists.
constexpr unsigned ldFiles = 0x01;        // files that match the mask
constexpr unsigned ldDirectories = 0x02;  // every directory, whatever the mask
constexpr unsigned ldParent = 0x04;       // ".." below the root
constexpr unsigned ldHidden = 0x08;       // names beginning with a dot as well
constexpr unsigned ldFileDialog = ldFiles | ldDirectories | ldParent;

// Lists dir into out in the order of a file list: files by name, then directories by
// name, then "..". Names are ordered without regard to case. masks is one mask or
// several separated by ';' (MatchMask). Returns 0, or the error number when the
// directory can't be read (out is then empty).
int ReadDirectory(std::string_view dir, std::vector<TDirEntry>& out, std::string_view masks = "*",
                  unsigned what = ldFileDialog);

// A name stored by a DOS program may differ in case from the file on disk. Returns
// path when it exists, else the existing path whose parts equal it without regard
// to case, else path unchanged.
std::string MatchFileCase(std::string_view path);
