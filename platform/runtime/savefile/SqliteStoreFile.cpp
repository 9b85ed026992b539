#include "platform/runtime/savefile/SqliteStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <type_traits>

namespace sp {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// With automatic checkpoints off, a game that writes every frame for a long
// session would grow the WAL without bound. Past this many frames (32 MiB at
// 4 KiB pages) one checkpoint stall is the lesser evil; a checkpoint copies
// each live page once, so its cost follows the save's size, not the WAL's.
constexpr int kForcedCheckpointFrames = 8192;

// Beside the database SQLite may keep these; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

void say(const std::string& line) {
  // One call, so the line reaches a shared stderr in one piece.
  std::fputs(("skidpad: " + line + "\n").c_str(), stderr);
}

constexpr const char* kMemoryOnly = "progress will not be saved this session";

// Damage means the file itself is unusable: not SQLite, corrupt, or not laid
// out as we write it (our own statements failing to prepare). Everything else
// (I/O, permissions, locks, memory) is about this machine right now, and the
// file must be left alone.
bool isDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
      return true;
    default:
      return false;
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames without ever replacing `to`. renameat2 refuses atomically; where
// the filesystem lacks it, a hard link refuses too; where links are missing
// as well, a check just before the rename is the best left.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
  if (errno == EEXIST) return false;
  if (exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Runs a statement that answers one row of one integer (a PRAGMA, a count).
int queryInt(sqlite3* db, const char* sql, int64_t* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      *out = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

int stepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

// The report is one line, whatever SQLite or a key holds.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::filesystem::path defaultSavePath() {
  // Relative values are invalid by the XDG rules and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "skidpad" / "progress.db";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "skidpad" / "progress.db";
  }
  return {};
}

SqliteStoreFile::SqliteStoreFile(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.empty()) {
    say(std::string("no folder for the save file (neither XDG_DATA_HOME nor HOME is set); ") +
        kMemoryOnly);
    return;
  }
  if (path_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
      say("cannot create the save folder " + path_.parent_path().string() + " (" + ec.message() +
          "); " + kMemoryOnly);
      return;
    }
  }
  std::string problem;
  bool newer = false;
  if (openAndRead(&problem, &newer) == Opened::kUnusable) moveAside(problem, newer);
}

SqliteStoreFile::~SqliteStoreFile() {
  if (!unsaved_.empty()) commit({});
  if (!unsaved_.empty()) {
    say(std::to_string(unsaved_.size()) + " changes could not be written to save file " +
        path_.string() + " and are lost");
  }
  close(true);
}

std::map<std::string, StoreValue> SqliteStoreFile::load() { return std::exchange(loaded_, {}); }

SqliteStoreFile::Opened SqliteStoreFile::openAndRead(std::string* problem, bool* newer) {
  const std::string path = path_.string();
  // NOMUTEX: the store belongs to the game thread, so SQLite's own locking
  // around every call is pure cost.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  auto failed = [&](int code) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (isDamage(code)) {
      *problem = "is damaged (" + reason + ")";
      return Opened::kUnusable;
    }
    close(false);
    say("cannot read save file " + path + " (" + reason + "); " + kMemoryOnly);
    return Opened::kClosed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has proved to be ours, closing must not fold a WAL into
  // it: a file we move aside keeps exactly the bytes it had.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Startup can wait a moment for another program holding the file; frames
  // cannot (see below).
  sqlite3_busy_timeout(db_, 250);

  int64_t applicationId = 0, version = 0, objects = 0;
  if ((rc = queryInt(db_, "PRAGMA application_id", &applicationId)) != SQLITE_OK ||
      (rc = queryInt(db_, "PRAGMA user_version", &version)) != SQLITE_OK ||
      (rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK) {
    return failed(rc);
  }
  if (applicationId == 0 && version == 0 && objects == 0) {
    // New, or a first launch killed before its first commit finished.
    if ((rc = initialiseFresh()) != SQLITE_OK) return failed(rc);
  } else if (applicationId != kApplicationId) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%08X", static_cast<uint32_t>(applicationId));
    *problem =
        applicationId == 0
            ? "is not a Skidpad save (another program's SQLite database)"
            : std::string("is not a Skidpad save (SQLite database with application id ") + id + ")";
    return Opened::kUnusable;
  } else if (version > kSchemaVersion) {
    *newer = true;
    *problem = "comes from a newer Skidpad (save format " + std::to_string(version) +
               ", this build reads up to " + std::to_string(kSchemaVersion) + ")";
    return Opened::kUnusable;
  } else if (version < 1) {
    *problem = "is damaged (unknown save format " + std::to_string(version) + ")";
    return Opened::kUnusable;
  }
  // Migrations from older formats go here, each in one transaction, once a
  // second format exists.

  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr)) != SQLITE_OK) {
    return failed(rc);
  }
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text ? text : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return failed(rc);
  if (verdict != "ok") {
    *problem = "is damaged (integrity check: " + oneLine(verdict) + ")";
    return Opened::kUnusable;
  }

  // WAL: a commit appends to the log and never rewrites the database, and a
  // torn append fails its checksum and is ignored on the next open, so a
  // killed process leaves exactly its last whole commit.
  //
  // synchronous=NORMAL skips the fsync per commit. A commit's pages are in the
  // OS page cache once write() returns, and a killed process does not take
  // the page cache with it, so kills lose nothing. Only an OS crash or power
  // cut can lose the newest commits (rolling back to an older whole frame,
  // never corrupting the file); the fsync happens at each checkpoint instead.
  //
  // These are left unchecked: if a read-only file refuses them, the first
  // commit fails and says so.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // An automatic checkpoint fires inside some frame's commit and stalls it for
  // milliseconds; the game checkpoints at scene loads and quit instead. (Our
  // WAL hook below would displace the automatic one anyway; the pragma says
  // so where a reader looks for it.)
  sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteStoreFile*>(self)->walFrames_ = frames;
        return SQLITE_OK;
      },
      this);

  if ((rc = prepareStatements()) != SQLITE_OK) return failed(rc);
  if ((rc = readRows(problem)) != SQLITE_OK) return failed(rc);
  if (!problem->empty()) return Opened::kUnusable;

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // A frame never waits for a lock: a busy file fails the commit at once and
  // its writes are retried with the next one.
  sqlite3_busy_timeout(db_, 0);
  return Opened::kReady;
}

int SqliteStoreFile::initialiseFresh() {
  // Still in rollback-journal mode here, so identity and table land in the
  // database file itself, not in a WAL, and a kill half-way rolls back to an
  // empty file that the next launch initialises again.
  const std::string identity = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
  const std::string sql = "BEGIN IMMEDIATE;" + identity +
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "  key TEXT PRIMARY KEY NOT NULL,"
                          // Not IN (0, 1, 2): SQLite builds a temporary table
                          // for that on every insert, most of a commit's time.
                          "  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
                          "  value"
                          ") WITHOUT ROWID;"
                          "COMMIT;";
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

int SqliteStoreFile::prepareStatements() {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const statements[] = {
      // IMMEDIATE takes the write lock up front, so a busy file fails here and
      // not half-way through the frame's writes.
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (const auto& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int SqliteStoreFile::readRows(std::string* problem) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    const int type = sqlite3_column_type(select, 2);
    const int64_t number = sqlite3_column_int64(select, 2);
    bool readable = true;
    if (kind == kKindInt && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      loaded_.insert_or_assign(std::move(key), static_cast<int32_t>(number));
    } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
      loaded_.insert_or_assign(std::move(key),
                               static_cast<float>(sqlite3_column_double(select, 2)));
    } else if (kind == kKindFloat && type == SQLITE_INTEGER && number >= 0 &&
               number <= UINT32_MAX) {
      loaded_.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
    } else if (kind == kKindText && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      loaded_.insert_or_assign(
          std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 2))));
    } else {
      readable = false;
    }
    if (!readable) {
      // Not something this build writes: the file was edited or is broken.
      // Starting on it would silently drop the key; moving it aside keeps it.
      *problem = "is damaged (key \"" + oneLine(key) + "\" holds a value of an unknown kind)";
      break;
    }
  }
  sqlite3_finalize(select);
  if (!problem->empty()) {
    loaded_.clear();
    return SQLITE_OK;
  }
  if (rc != SQLITE_DONE) {
    loaded_.clear();
    return rc;
  }
  return SQLITE_OK;
}

void SqliteStoreFile::moveAside(const std::string& problem, bool newer) {
  close(false);
  const std::string path = path_.string();
  const std::string base = path + (newer ? ".newer-" : ".damaged-") + timestamp();
  std::string aside;
  int moveErrno = 0;
  for (int n = 1; n <= 1000 && aside.empty() && moveErrno == 0; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = exists(candidate);
    for (const char* companion : kCompanions) taken = taken || exists(candidate + companion);
    if (taken) continue;
    if (renameNoReplace(path, candidate)) {
      aside = candidate;
    } else if (errno != EEXIST) {
      moveErrno = errno;
    }
  }
  for (const char* companion : kCompanions) {
    if (aside.empty() || moveErrno != 0) break;
    // A WAL left behind would be replayed into the fresh save, or deleted by
    // SQLite as orphaned; either way it must go with its database.
    if (exists(path + companion) && !renameNoReplace(path + companion, aside + companion)) {
      moveErrno = errno;
    }
  }
  if (aside.empty() || moveErrno != 0) {
    say("save file " + path + " " + problem + " and could not be moved aside (" +
        std::strerror(moveErrno != 0 ? moveErrno : EEXIST) + "); left it untouched, " +
        kMemoryOnly);
    return;
  }
  say("save file " + path + " " + problem + "; kept it as " + aside + " and started a fresh save");

  std::string again;
  bool againNewer = false;
  if (openAndRead(&again, &againNewer) == Opened::kUnusable) {
    close(false);
    say("cannot start a fresh save file at " + path + " (it " + again + "); " + kMemoryOnly);
  }
}

void SqliteStoreFile::close(bool checkpointOnClose) {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) {
    if (!checkpointOnClose) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void SqliteStoreFile::commit(const std::vector<std::pair<std::string, StoreValue>>& writes) {
  if (!db_ || (writes.empty() && unsaved_.empty())) return;
  if (writeAll(writes)) {
    unsaved_.clear();
    if (failing_) {
      failing_ = false;
      say("save file " + path_.string() + " is being written again");
    }
    if (walFrames_ >= kForcedCheckpointFrames) checkpoint();
    return;
  }
  for (const auto& [key, value] : writes) unsaved_.insert_or_assign(key, value);
}

bool SqliteStoreFile::writeAll(const std::vector<std::pair<std::string, StoreValue>>& writes) {
  int rc = stepOnce(begin_);
  if (rc != SQLITE_DONE) {
    reportFailure(rc);
    return false;
  }
  // Older failed writes first, so this frame's values win over them.
  for (const auto& [key, value] : unsaved_) {
    if ((rc = upsert(key, value)) != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) {
    for (const auto& [key, value] : writes) {
      if ((rc = upsert(key, value)) != SQLITE_DONE) break;
    }
  }
  if (rc == SQLITE_DONE && (rc = stepOnce(commit_)) == SQLITE_DONE) return true;
  reportFailure(rc);
  if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
  return false;
}

void SqliteStoreFile::erase(const std::string& key) {
  unsaved_.erase(key);
  if (!db_) return;
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (int rc = stepOnce(erase_); rc != SQLITE_DONE) reportFailure(rc);
}

int SqliteStoreFile::upsert(const std::string& key, const StoreValue& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>) {
          sqlite3_bind_int(upsert_, 2, kKindInt);
          sqlite3_bind_int(upsert_, 3, v);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_int(upsert_, 2, kKindFloat);
          // SQLite turns a NaN into NULL; keep its exact bits as an integer.
          if (std::isnan(v)) {
            sqlite3_bind_int64(upsert_, 3, std::bit_cast<uint32_t>(v));
          } else {
            sqlite3_bind_double(upsert_, 3, v);
          }
        } else {
          sqlite3_bind_int(upsert_, 2, kKindText);
          sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        }
      },
      value);
  return stepOnce(upsert_);
}

void SqliteStoreFile::reportFailure(int rc) {
  if (failing_) return;
  failing_ = true;
  std::string reason = sqlite3_errstr(rc);
  if (int err = sqlite3_system_errno(db_); err != 0) {
    reason += std::string(": ") + std::strerror(err);
  }
  say("cannot write save file " + path_.string() + " (" + reason +
      "); keeping progress in memory and retrying");
}

void SqliteStoreFile::checkpoint() {
  if (!db_) return;
  // A scene load is a good moment to retry writes a full disk refused.
  if (!unsaved_.empty()) commit({});
  // TRUNCATE rather than PASSIVE: with no other connection it costs the same
  // copy and fsync, and it leaves an empty WAL, so the file on disk is whole
  // by itself and the next launch has no log to replay.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    walFrames_ = 0;
    return;
  }
  // Another program reading the file holds the WAL; the next checkpoint
  // catches up, and nothing saved is at risk meanwhile.
  if ((rc & 0xff) == SQLITE_BUSY || checkpointFailureReported_) return;
  checkpointFailureReported_ = true;
  say("cannot checkpoint save file " + path_.string() + " (" + sqlite3_errstr(rc) +
      "); saved progress is safe, its journal keeps growing");
}

}  // namespace sp
