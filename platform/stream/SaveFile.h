#pragma once
// Saving a file so that a failed or interrupted save never destroys the file that was
// there: the new contents go to a temporary file beside the target, which is flushed
// to the disk and then renamed over the target.
//
// The target is the file the name leads to: a symbolic link is followed, and the file
// it names is replaced (the link stays a link). A target that exists must be a regular
// file that may be written (a read-only file is refused with EACCES, also for root).
// The temporary is "<name>.save-<process id>-<n>.tmp" in the target's directory; those
// that a process which no longer runs left behind (a save that was killed) are removed
// before the next save in that directory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream/Stream.h"

struct TSaveResult {
    int Status = stOk;   // stOk, or the status of the stream that failed
    int ErrorInfo = 0;   // errno where the system said no (or errNotRegularFile)
    explicit operator bool() const { return Status == stOk; }
};

struct TSaveOptions {
    // False: a symbolic link at the name is refused (ELOOP), not followed.
    bool FollowLinks = true;
};

// fill writes the contents into the stream it is given (a buffered file stream); it
// reports a failure of its own by setting the stream's status (Error). When the status
// is still stOk afterwards the temporary is synced, closed and renamed over the target
// (a new file gets the mode a created file would get, an existing one keeps its mode
// and, where the system allows, its owner). Otherwise, or when any of those steps
// fails, the temporary is removed and the target is left as it was. A target that
// can't be saved (see above) gives stInitError before fill runs.
TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill,
                     TSaveOptions options = {});
TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The same in steps, for several files saved together: the temporary is made when the
// object is, written through Stream, synced and closed by Finish, and renamed over the
// target by Commit (which finishes first when that has not been done). A file that is
// not committed leaves the target as it was: its temporary goes with the object.
// The target is found (and refused) as SaveFile does.
class TSaveFile {
public:
    explicit TSaveFile(std::string path, TSaveOptions options = {});
    ~TSaveFile();
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    // Whether the temporary could be made; Result says why not.
    bool Ok() const { return bool(result_); }
    // The name given, and the file it leads to (where a link points).
    const std::string& Path() const { return path_; }
    const std::string& Target() const { return target_; }
    // The stream on the temporary; a stream whose status is not ok when the temporary
    // could not be made.
    TStream& Stream();
    TSaveResult Finish();
    TSaveResult Commit();
    TSaveResult Result() const { return result_; }

private:
    std::string path_, target_, temp_;
    std::unique_ptr<TStream> stream_;
    TSaveResult result_;
    bool finished_ = false, committed_ = false;
};

// The temporary's name for a target, and whether a name is one (with its process id).
std::string SaveTemporaryName(const std::string& target, int pid, unsigned attempt);
bool IsSaveTemporary(const std::string& name, int& pid);
