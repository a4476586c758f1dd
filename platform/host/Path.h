#pragma once
// File names as the programs handle them: masks, full names, the parts of a name,
// and names written the DOS way in files the programs read.
#include <string>
#include <string_view>

// Whether a file name matches a mask of "*" (any run of characters) and "?" (one
// character), without regard to case. As on DOS, a mask ending in ".*" also takes
// names without an extension, so "*.*" takes every name.
bool MatchMask(std::string_view name, std::string_view mask);
// The same over a list of masks separated by ';' ("*.TFM;*.TFL").
bool MatchMasks(std::string_view name, std::string_view masks);

// The full name of path: relative to base (the current directory when base is
// empty), with "." and ".." resolved and repeated slashes dropped. ".." at the root
// stays at the root. A trailing slash is kept, so a directory stays one.
std::string FExpand(std::string_view path, std::string_view base = {});

// A name in three parts: the directory up to and including the last '/', the name,
// and the extension from its last dot. A leading dot belongs to the name (".profile"
// has no extension), as do the names "." and "..".
struct TPathParts {
    std::string Dir, Name, Ext;
};
TPathParts FSplit(std::string_view path);

// A name as stored by a DOS program, made ours: '\' becomes '/', a drive ("C:") is
// dropped, and the device NUL (in any case, in any directory) becomes /dev/null.
std::string DosPathToHost(std::string_view path);

// Joins a directory and a name with one '/'.
std::string JoinPath(std::string_view dir, std::string_view name);
