#pragma once
// The environment of the process, and looking for files along PATH.
#include <string>
#include <string_view>

// The value of an environment variable; empty when it is not set.
std::string GetEnv(std::string_view name);

// Looks for the file name as DOS did: first as given (relative to the current
// directory), then in each directory of dirList (separated by ':', an empty entry
// meaning the current directory). Only files count, not directories. Returns the
// name found (the directory joined to name), or empty. An absolute name is only
// looked at where it is.
std::string FSearch(std::string_view name, std::string_view dirList);
// FSearch along the PATH variable.
std::string SearchPath(std::string_view name);
// Finds a program the way the shell does: a name with a '/' is taken as it is,
// other names along PATH; the file must be executable. Empty when not found.
std::string FindProgram(std::string_view name);
