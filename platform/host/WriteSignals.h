#pragma once
// Writing into a pipe that nobody reads, or past the file size limit (ulimit -f),
// raises SIGPIPE or SIGXFSZ, whose default action ends the program in the middle of a
// save. The program ignores both, so the write fails with EPIPE or EFBIG and the
// stream reports it like a full disk. Child processes get the dispositions back.
// Ignores SIGPIPE and SIGXFSZ (the first call keeps what they were).
void IgnoreWriteSignals();
// In a child after fork, before exec: the dispositions found by the first call.
// Async-signal-safe.
void RestoreWriteSignals();
