// Makes the process's rename() calls fail on demand, for the moves that keep
// a damaged save aside. Every other call goes through to the C library.
#pragma once

namespace sp::testing {

// The `nth` rename() from now on fails with `error`; 0 disarms.
void failRename(int nth, int error);

}  // namespace sp::testing
