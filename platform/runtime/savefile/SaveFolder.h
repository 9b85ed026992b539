// The files beside a save file: the lock that keeps a second copy of the game
// from writing it, and the dated folders that keep a damaged save, or a log
// without its save, aside. Linux (flock, renameat2, with fallbacks where a
// filesystem lacks them).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// The logs SQLite keeps beside a database; they belong to it and move with it.
// The first two hold committed data; the shared-memory index is rebuilt from
// them but moves too, so a folder kept aside holds exactly what was there.
inline constexpr const char* kSaveLogs[] = {"-wal", "-journal"};
inline constexpr const char* kSaveCompanions[] = {"-wal", "-journal", "-shm"};

// True when `path` is a file with something in it (a link counts as itself,
// not followed): an empty or missing file holds nothing worth keeping.
bool holdsData(const std::string& path);

// An advisory lock on `<save>.lock`, held for the whole session by the one
// copy of the game that writes the save. It binds only copies of the game:
// other programs can still open the save (SQLite's own locks keep each of
// their transactions whole). The lock file itself holds nothing.
class SaveLock {
 public:
  enum class State { kNotTaken, kHeld, kTakenByOther, kUnavailable };

  SaveLock() = default;
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // One try, no waiting. kUnavailable when the lock file can be neither
  // created nor opened (a read-only folder, a full disk): `error()` says why.
  State take(const std::filesystem::path& save);
  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::kNotTaken;
  std::string error_;
};

// Moves whichever of `save` and its companions exist into a new folder
// `<save>.<kind>-YYYYMMDD-HHMMSS[-N]` (kind: "damaged", "newer", "orphan"),
// never replacing anything. The files gather in `<folder>.partial` first, the
// database before its logs, and the folder takes its name last; a kill at any
// point leaves either everything in place or a partial folder that
// `tidySaveFolder` completes. Answers the folder; on failure an empty path and
// `error`, with the files back in place where a rename back works.
std::filesystem::path setAside(const std::filesystem::path& save, std::string_view kind,
                               std::string* error);

// Run with the lock held, before the save is opened: completes a set-aside
// that a kill interrupted, and keeps a log whose database is missing aside
// (SQLite would replay it into a fresh save, or delete it). Adds one line for
// the player per thing it did to `said`. False when such a log could not be
// moved: the save must then not be opened for writing.
bool tidySaveFolder(const std::filesystem::path& save, std::vector<std::string>* said);

}  // namespace sp
