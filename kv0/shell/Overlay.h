#pragma once
// The overlay file and its manager.
//
// Our overlaid routines are compiled in; what stays of the overlay file Kv0.Ovr is a
// companion file that must be found, opened and recognised before the program may
// show a window, and that can be copied to a faster place first. The manager opens a
// name as given (relative to the current directory); when that fails it looks for the
// same file name beside the program (then in ../share/kv0/ beside it), then in each
// directory of PATH, as the DOS overlay manager did. File names match without regard
// to case.
//
// Relocation: the key "o<place>" copies the file to <place> under the name
// Kv0$#$.Ovr and uses the copy. There are no drives here, so <place> is a directory:
// backslashes are read as slashes, a drive prefix is dropped ("oj:" means the current
// directory, "oj:\tmp\" means /tmp/) and the file goes inside the directory whether
// or not <place> ends in a slash. "o/dev/shm/" puts it on the RAM disk.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

inline constexpr std::string_view OverlayBase = "Kv0";
inline constexpr std::string_view OverlayExt = ".Ovr";
inline constexpr std::string_view RelocatedSuffix = "$#$";
// The first line of every overlay file of ours.
inline constexpr std::string_view OverlayHeader = "Kv0 overlay 1.5";
// The relocation copies in blocks of this size.
inline constexpr size_t OverlayCopyBlock = 2048;

// Results of the last OvrInit.
constexpr int ovrOk = 0, ovrError = -1, ovrNotFound = -2, ovrIOError = -4;
extern int OvrResult;
// The full name of the overlay file in use; empty while none is open.
extern std::string OvrFileName;
// The file the last OvrInit found (even when it was refused), else the name it was given.
extern std::string OvrTriedName;

// The destination of the relocation as typed (empty: the file is used in place), and
// "$#$" while the relocated copy is in use.
extern std::string OverlayDestDir;
extern std::string OverlaySuffix;

// Opens the overlay file, searching as said above, and checks that it is ours. The
// file opened before is closed first, whatever the outcome. Sets OvrResult and
// OvrFileName; exeDir is the program's directory.
int OvrInit(std::string_view fileName, std::string_view exeDir);
// Closes the overlay file.
void OvrDone();
// The open overlay file, or null.
std::FILE* OvrFile();

// Whether the file at path starts with the overlay header.
bool IsOverlayFile(std::string_view path);

// The directory that a relocation key's place means (see above), with a trailing '/',
// or empty for the current directory.
std::string OverlayPlaceDir(std::string_view place);

// Copies the overlay file of exeDir to the place of the key (its text after the first
// character) and opens the copy; on failure says so on out, waits for a line on in,
// and opens the bare name Kv0.Ovr instead. Sets OverlayDestDir and OverlaySuffix.
void RelocateOverlay(std::string_view key, std::string_view exeDir, std::ostream& out,
                     std::istream& in);
