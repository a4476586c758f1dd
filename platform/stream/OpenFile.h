#pragma once
// Opening the files that users name. A named pipe, a device or a socket can make an
// open or a read wait for ever, or read without end (/dev/zero), so nothing that is
// not a regular file is opened: the open itself never waits, and what it finds is
// looked at before a byte is read or written.
#include <string>
#include <sys/types.h>

// The error number (in place of an errno) of a file that exists but is not a regular
// file; the system has none for it.
inline constexpr int errNotRegularFile = 0x10000;

// What a caller tells its user about an error number (errno or errNotRegularFile).
enum class TFileProblem { None, NotFound, NoPermission, IsDirectory, NotRegular, Other };
TFileProblem FileProblem(int error);

// Opens a regular file without blocking. flags are open(2)'s access and creation
// flags (O_RDONLY, O_WRONLY, O_RDWR, O_CREAT, O_EXCL, O_TRUNC, O_NOFOLLOW); a file that
// O_TRUNC would empty is emptied only once it is known to be a regular file. Returns
// the descriptor (close-on-exec, blocking again), or -1 with the error number in err:
// EISDIR for a directory, errNotRegularFile for any other file that is not regular.
int OpenRegularFile(const std::string& path, int flags, int& err, mode_t mode = 0666);
