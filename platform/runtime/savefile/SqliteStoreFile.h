// The saved-progress file on SQLite, behind sp::Store.
//
// One table of typed key/value rows in a WAL-mode database. Each frame's writes
// go in as one transaction, so a save is always some whole frame's state, even
// when the process is killed mid-write. Opening never overwrites or deletes a
// file it cannot use: a damaged, foreign or newer-format file is renamed aside
// and the game starts a fresh save. Anything else that goes wrong (no folder,
// full disk, read-only file) is reported on stderr once and the game carries on
// from the store's in-memory cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Store.h"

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
  // load() costs nothing more. Never throws: on failure the file stays closed
  // and the store runs from memory.
  explicit SqliteStoreFile(std::filesystem::path path);
  ~SqliteStoreFile() override;
  SqliteStoreFile(const SqliteStoreFile&) = delete;
  SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

  std::map<std::string, StoreValue> load() override;
  void commit(const std::vector<std::pair<std::string, StoreValue>>& writes) override;
  void checkpoint() override;
  void erase(const std::string& key) override;

  const std::filesystem::path& path() const { return path_; }
  // False when the file could not be opened: writes then live in memory only.
  bool isOpen() const { return db_ != nullptr; }

 private:
  enum class Opened { kReady, kUnusable, kClosed };
  Opened openAndRead(std::string* problem, bool* newer);
  // These answer an SQLite result code.
  int initialiseFresh();
  int prepareStatements();
  int readRows(std::string* problem);
  void moveAside(const std::string& problem, bool newer);
  void close(bool checkpointOnClose);
  bool writeAll(const std::vector<std::pair<std::string, StoreValue>>& writes);
  int upsert(const std::string& key, const StoreValue& value);
  void reportFailure(int rc);

  std::filesystem::path path_;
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
