/*
 * Registers an SQLite VFS that is a copy of the default one with only xOpen replaced, so calls on
 * paths, such as deleting a file, still go straight to the system's code. A file opened through it
 * gets this method table placed in front of the real file: reads, writes, syncs and truncates
 * first ask fault(), while locking, size and shared-memory calls are passed on. The callbacks find
 * their rules through one global State, which is why two instances cannot coexist. Databases must
 * be opened after the FaultyVfs is built and closed before it goes, since their files point into
 * that State.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace sp::testing {
namespace {

// `always` overrides `every`. Setting a rule replaces the whole struct, so `calls` counts from the
// moment the rule was set.
struct Rule {
  int every = 0;  // 0: no fault
  bool always = false;
  bool once = false;
  int code = 0;
  long calls = 0;
};

// SQLite keeps the addresses of `vfs` and `methods`, so they must stay put until the VFS is
// unregistered.
struct State {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  sqlite3_io_methods methods{};
  Rule rules[FaultyVfs::kOpCount];
  int faults = 0;
};

State* state = nullptr;

// Our file comes first; the system's file follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite only knows a sqlite3_file*, and of() casts that same
  // address back to File.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Indexed by Op, so the order must follow the enum: read, write, sync, truncate.
constexpr int kDefaultCode[FaultyVfs::kOpCount] = {SQLITE_IOERR_READ, SQLITE_IOERR_WRITE,
                                                   SQLITE_IOERR_FSYNC, SQLITE_IOERR_TRUNCATE};

// The code to fail with, or SQLITE_OK to go ahead.
int fault(FaultyVfs::Op op) {
  Rule& r = state->rules[op];
  ++r.calls;
  // With every = 3, calls 1 and 2 pass and call 3 fails, then call 6, and so on. Zero is tested
  // first because it cannot be a divisor.
  if (!r.always && (r.every == 0 || r.calls % r.every != 0)) return SQLITE_OK;
  // Disarms a failAt rule after its hit; otherwise nth = 3 would fail again at call 6.
  if (r.once) r.every = 0;
  ++state->faults;
  return r.code != 0 ? r.code : kDefaultCode[op];
}

int xClose(sqlite3_file* f) { return of(f)->real()->pMethods->xClose(of(f)->real()); }
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  if (int rc = fault(FaultyVfs::kRead)) return rc;
  return of(f)->real()->pMethods->xRead(of(f)->real(), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (int rc = fault(FaultyVfs::kWrite)) return rc;
  return of(f)->real()->pMethods->xWrite(of(f)->real(), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = fault(FaultyVfs::kTruncate)) return rc;
  return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
// A sync that goes ahead does nothing: these tests stop processes, never the
// machine, so the page cache keeps every write, and hundreds of real fsyncs
// would only make the runs slow.
int xSync(sqlite3_file*, int) { return fault(FaultyVfs::kSync); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
  return of(f)->real()->pMethods->xLock(of(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return of(f)->real()->pMethods->xUnlock(of(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return of(f)->real()->pMethods->xShmMap(of(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), deleteFlag);
}
// Memory-mapped reads would pass by xRead; refusing them sends every read
// through it.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null pointer tells SQLite that no mapping is available, so it falls back to
  // xRead; an error code would fail the read itself.
  return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = of(f);
  // SQLite calls xClose after a failed open if pMethods is set, so ours is set only when the real
  // file's is.
  file->base.pMethods = nullptr;
  int rc = state->real->xOpen(state->real, name, file->real(), flags, outFlags);
  if (file->real()->pMethods) file->base.pMethods = &state->methods;
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  if (state) throw std::logic_error("one FaultyVfs at a time");
  state = new State;
  // Looked up before ours is registered as the default, or it would find itself.
  state->real = sqlite3_vfs_find(nullptr);
  state->vfs = *state->real;
  // SQLite allocates this many bytes per open file, so it must cover both parts: an 8-byte File
  // before a 120-byte system file needs 128.
  state->vfs.szOsFile = static_cast<int>(sizeof(File)) + state->real->szOsFile;
  state->vfs.zName = "skidpad-faulty";
  state->vfs.pNext = nullptr;
  state->vfs.xOpen = xOpen;
  // Version 3 of the table makes SQLite use the shared-memory entries, which WAL needs, and
  // xFetch.
  state->methods = {3,
                    xClose,
                    xRead,
                    xWrite,
                    xTruncate,
                    xSync,
                    xFileSize,
                    xLock,
                    xUnlock,
                    xCheckReservedLock,
                    xFileControl,
                    xSectorSize,
                    xDeviceCharacteristics,
                    xShmMap,
                    xShmLock,
                    xShmBarrier,
                    xShmUnmap,
                    xFetch,
                    xUnfetch};
  sqlite3_vfs_register(&state->vfs, 1);
}

// The State is freed last because the registered VFS is part of it.
FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&state->vfs);
  sqlite3_vfs_register(state->real, 1);
  delete state;
  state = nullptr;
}

void FaultyVfs::failEvery(Op op, int n, int code) { state->rules[op] = {n, false, false, code, 0}; }

void FaultyVfs::failAt(Op op, int nth, int code) { state->rules[op] = {nth, false, true, code, 0}; }

void FaultyVfs::failAlways(Op op, int code) { state->rules[op] = {0, true, false, code, 0}; }

// Clears the rules but not state->faults, so faults() still gives the total afterwards.
void FaultyVfs::heal() {
  for (Rule& r : state->rules) r = {};
}

int FaultyVfs::faults() const { return state->faults; }

const char* FaultyVfs::name(Op op) {
  static const char* const names[] = {"read", "write", "sync", "truncate"};
  return names[op];
}

}  // namespace sp::testing
