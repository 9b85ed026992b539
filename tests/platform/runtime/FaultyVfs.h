// An SQLite file layer over the system's own that fails chosen calls, for the
// save file's fault tests: while a FaultyVfs lives it is SQLite's default, so
// every database the process opens goes through it. Syncs that do not fail
// return at once without reaching the disk.
#pragma once

namespace sp::testing {

class FaultyVfs {
 public:
  enum Op { kRead, kWrite, kSync, kTruncate, kOpCount };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Every `n`th call of `op` fails, once (0: none), with the I/O error SQLite
  // reports for that call, or with `code` when given.
  void failEvery(Op op, int n, int code = 0);
  // Only the `nth` call of `op` from now on fails.
  void failAt(Op op, int nth, int code = 0);
  // Every call of `op` fails with `code` (SQLITE_FULL: a full disk).
  void failAlways(Op op, int code);
  // No more faults; the counts stay.
  void heal();
  // Calls failed so far.
  int faults() const;

  static const char* name(Op op);
};

}  // namespace sp::testing
