#pragma once
// Where the running program lives, and the data files that come with it.
#include <string>
#include <string_view>

// The directory of the running executable, without a trailing '/'; empty when the
// system does not tell (no /proc).
std::string ProgramDir();

// Looks for a data file of a program beside its executable, then in
// ../share/<programName>/ beside it. fileName may be written the DOS way
// ("Tut\Tutor.evt") and may differ in case from the file on disk. Returns the
// full name found, or empty.
std::string FindDataFileIn(std::string_view exeDir, std::string_view programName,
                           std::string_view fileName);
// FindDataFileIn the directory of the running executable.
std::string FindDataFile(std::string_view programName, std::string_view fileName);
