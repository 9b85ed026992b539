// The saved-progress file on SQLite, behind sp::Store.
//
// One table of typed key/value rows in a WAL-mode database. Each frame's writes
// go in as one transaction, so a save is always some whole frame's state, even
// when the process is killed mid-write.
//
// Opening, in order:
// 1. The lock beside the save (SaveFolder.h): a second copy of the game loads
//    the save read-only and never writes it, since its values would be stale
//    by the time it wrote them.
// 2. A set-aside that a kill interrupted is completed; a log without its
//    database is kept aside.
// 3. The save is read. I/O errors and busy files are retried a few times and
//    never make a file "damaged". Damage (not SQLite, corrupt, foreign,
//    newer format) is confirmed by a second read, then the file and its logs
//    are moved aside together and a fresh save starts.
// 4. A save that can be read but not written (read-only folder or medium,
//    full disk, lasting I/O errors) is loaded read-only; the game says so
//    once and tries again to write at scene loads and every few seconds,
//    going on only if the file still holds what it loaded.
// During play a refused commit is kept and retried with the next one; at quit
// a file another program holds is waited for up to 3 s before the last
// changes are given up.
// Every problem is one line on stderr; nothing is ever overwritten or deleted,
// and the game always carries on from the store's in-memory cache.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Store.h"
#include "platform/runtime/savefile/SaveFolder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

// $XDG_DATA_HOME/skidpad/progress.db, or ~/.local/share/skidpad/progress.db
// when XDG_DATA_HOME is unset or not absolute. Empty when neither variable
// gives an absolute folder. The folder is created when the file is opened.
std::filesystem::path defaultSavePath();

class SqliteStoreFile : public StoreFile {
 public:
  // "SKID" in ASCII, so `file` and the sqlite3 shell can tell our saves apart.
  static constexpr int32_t kApplicationId = 0x534B4944;
  // Bump when the table layout changes, and teach the opening code to migrate
  // saves of the older value.
  static constexpr int32_t kSchemaVersion = 1;

  // Opens (creating folder and file as needed) and reads every row, so that
  // load() costs nothing more. Never throws.
  explicit SqliteStoreFile(std::filesystem::path path);
  ~SqliteStoreFile() override;
  SqliteStoreFile(const SqliteStoreFile&) = delete;
  SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

  std::map<std::string, StoreValue> load() override;
  void commit(const std::vector<std::pair<std::string, StoreValue>>& writes) override;
  void checkpoint() override;
  void erase(const std::string& key) override;

  enum class Access {
    kWriting,   // commits go to the file
    kWaiting,   // loaded read-only; writes are kept and retried
    kReadOnly,  // loaded read-only, never written this session (another copy)
    kNone,      // nothing of the file could be used: memory only
  };
  Access access() const { return access_; }
  const std::filesystem::path& path() const { return path_; }
  // False while writes live in memory only.
  bool isOpen() const { return access_ == Access::kWriting; }

 private:
  enum class Opened { kReady, kUnusable, kClosed };
  enum class Mode { kReadWrite, kReadOnly, kImmutable };
  // kUnusable: `problem` says what is wrong with the file ("is damaged (...)");
  // kClosed: `problem` says what kept it from being read.
  Opened openAndRead(Mode mode, std::string* problem, bool* newer);
  void openForWriting();
  void loadReadOnly(const std::string& why);
  bool readOnly(std::string* problem);
  // One more try to write a save that was loaded read-only.
  void resume();
  // These answer an SQLite result code.
  int initialiseFresh();
  int prepareStatements();
  int readRows(std::string* problem);
  void moveAside(const std::string& problem, bool newer);
  void close(bool checkpointOnClose);
  int writeAll(const std::vector<std::pair<std::string, StoreValue>>& writes);
  int upsert(const std::string& key, const StoreValue& value);
  void reportFailure(int rc);

  std::filesystem::path path_;
  SaveLock lock_;
  Access access_ = Access::kNone;
  // While kWaiting: what the file held when loaded, to tell whether anything
  // else wrote it before this session may.
  std::map<std::string, StoreValue> snapshot_;
  std::chrono::steady_clock::time_point lastResume_{};
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, StoreValue> loaded_;
  // Writes whose commit failed, retried with the next one; last value per key.
  std::map<std::string, StoreValue> unsaved_;
  bool failing_ = false;
  bool checkpointFailureReported_ = false;
  // Frames in the WAL after the last commit, as SQLite's WAL hook reports them.
  int walFrames_ = 0;
};

}  // namespace sp
