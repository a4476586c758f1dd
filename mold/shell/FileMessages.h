#pragma once
// What the designer tells the user about a file it could not read or write: the
// line that goes under the file's name in its messages.
#include <string>

// The error of a file that opened but holds nothing the designer can use whole (cut
// short, or bytes that are not what its kind holds); beside errno and
// errNotRegularFile.
inline constexpr int errDamagedFile = 0x10001;
// A file that is not of the kind asked for (a text file named as a form library).
inline constexpr int errWrongKind = 0x10002;

// "File not found.", "Permission denied.", "The file is damaged." and the like, for an
// errno, errNotRegularFile, errDamagedFile or errWrongKind (of a form library).
std::string FileTrouble(int error);
