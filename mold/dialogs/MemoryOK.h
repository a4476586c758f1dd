#pragma once
// The low-memory check the designer's commands run before they build views.

// False, after a 1000 Hz tone of 200 ms and the error box "Low Memory !" (Cancel),
// while the program is short of memory (the safety pool is spent); true otherwise.
bool MemoryOK();
// The tone and the box alone: what the designer says when a command ran out of memory.
void LowMemoryMessage();
