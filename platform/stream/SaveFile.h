#pragma once
// Saving a file so that a failed or interrupted save never destroys the file that was
// there: the new contents go to a temporary file beside the target, which is flushed
// to the disk and then renamed over the target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/stream/Stream.h"

struct TSaveResult {
    int Status = stOk;   // stOk, or the status of the stream that failed
    int ErrorInfo = 0;   // errno where the system said no
    explicit operator bool() const { return Status == stOk; }
};

// fill writes the contents into the stream it is given (a buffered file stream); it
// reports a failure of its own by setting the stream's status (Error). When the status
// is still stOk afterwards the temporary is synced, closed and renamed over path (a new
// file gets the mode a created file would get, an existing one keeps its mode).
// Otherwise, or when any of those steps fails, the temporary is removed and the target
// is left as it was.
TSaveResult SaveFile(const std::string& path, const std::function<void(TStream&)>& fill);
TSaveResult SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);
