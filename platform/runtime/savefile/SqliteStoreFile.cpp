#include "platform/runtime/savefile/SqliteStoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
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

// Startup may retry a file that fails to read this often, pausing 20, 40 and
// 80 ms in between: a transient I/O error or a busy file passes in that time.
constexpr int kOpenAttempts = 4;
constexpr auto kFirstOpenPause = std::chrono::milliseconds(20);
// A save loaded read-only is tried for writing at scene loads and at most this
// often between them, so a freed disk starts saving again within seconds.
constexpr auto kResumeInterval = std::chrono::seconds(5);
// At quit, how long another program holding the save is waited for.
constexpr auto kQuitWait = std::chrono::seconds(3);

// SQLite's URI form, for the read-only opens. '%', '?' and '#' would end or
// escape the path.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

bool sameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

bool sameRows(const std::map<std::string, StoreValue>& a,
              const std::map<std::string, StoreValue>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.first == y.first && sameValue(x.second, y.second);
  });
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
  switch (lock_.take(path_)) {
    case SaveLock::State::kTakenByOther: {
      std::string problem;
      if (readOnly(&problem)) {
        access_ = Access::kReadOnly;
        say("save file " + path_.string() +
            " is in use by another copy of Skidpad; this copy shows its progress but " +
            kMemoryOnly);
      } else {
        say("save file " + path_.string() + " is in use by another copy of Skidpad and " +
            "cannot be read (" + problem + "); " + kMemoryOnly);
      }
      return;
    }
    case SaveLock::State::kUnavailable:
      loadReadOnly(lock_.error());
      return;
    default:
      break;
  }
  std::vector<std::string> said;
  const bool tidy = tidySaveFolder(path_, &said);
  for (const std::string& line : said) say(line);
  if (!tidy) {
    say(std::string("not opening save file ") + path_.string() + "; " + kMemoryOnly);
    return;
  }
  openForWriting();
}

void SqliteStoreFile::openForWriting() {
  std::string problem;
  bool newer = false;
  Opened opened = Opened::kClosed;
  int damageSeen = 0;
  auto pause = kFirstOpenPause;
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    problem.clear();
    opened = openAndRead(Mode::kReadWrite, &problem, &newer);
    if (opened == Opened::kReady) {
      access_ = Access::kWriting;
      return;
    }
    close(false);
    loaded_.clear();
    // A read error can look like damage once; twice in a row it is damage.
    if (opened == Opened::kUnusable && ++damageSeen == 2) break;
    if (attempt < kOpenAttempts) {
      std::this_thread::sleep_for(pause);
      pause *= 2;
    }
  }
  if (opened == Opened::kUnusable && damageSeen == 2) {
    moveAside(problem, newer);
  } else if (opened == Opened::kUnusable) {
    // Damage and I/O errors by turns: not sure enough to move the file.
    loadReadOnly("it reads as damaged only some of the time");
  } else {
    loadReadOnly(problem);
  }
}

void SqliteStoreFile::loadReadOnly(const std::string& why) {
  const std::string path = path_.string();
  if (!holdsData(path)) {
    // Nothing to load: once the cause goes away a fresh file starts.
    access_ = Access::kWaiting;
    say("cannot create save file " + path + " (" + why + "); " + kMemoryOnly +
        " unless that changes");
    return;
  }
  std::string problem;
  if (!readOnly(&problem)) {
    say("cannot read save file " + path + " (" + why + "); " + kMemoryOnly);
    return;
  }
  access_ = Access::kWaiting;
  snapshot_ = loaded_;
  say("cannot write save file " + path + " (" + why + "); loaded its progress, but " + kMemoryOnly +
      " unless that changes");
}

bool SqliteStoreFile::readOnly(std::string* problem) {
  bool newer = false;
  Opened opened = openAndRead(Mode::kReadOnly, problem, &newer);
  // A read-only connection still needs the shared-memory index beside the
  // file, which a read-only folder cannot hold; without a log there is
  // nothing that index would add, and the file can be read as it stands.
  if (opened == Opened::kClosed && !holdsData(path_.string() + "-wal")) {
    close(false);
    loaded_.clear();
    problem->clear();
    opened = openAndRead(Mode::kImmutable, problem, &newer);
  }
  close(false);
  if (opened != Opened::kReady) {
    loaded_.clear();
    // "is damaged (...)" reads as a reason too, without the verb.
    if (problem->starts_with("is ")) *problem = "it " + *problem;
    return false;
  }
  return true;
}

void SqliteStoreFile::resume() {
  lastResume_ = std::chrono::steady_clock::now();
  if (lock_.take(path_) == SaveLock::State::kTakenByOther) {
    access_ = Access::kReadOnly;
    say("save file " + path_.string() + " is now in use by another copy of Skidpad; " +
        kMemoryOnly);
    return;
  }
  if (lock_.state() != SaveLock::State::kHeld) return;
  std::string problem;
  bool newer = false;
  if (openAndRead(Mode::kReadWrite, &problem, &newer) != Opened::kReady) {
    close(false);
    loaded_.clear();
    return;
  }
  const bool unchanged = sameRows(std::exchange(loaded_, {}), snapshot_);
  snapshot_.clear();
  if (!unchanged) {
    close(false);
    access_ = Access::kReadOnly;
    say("save file " + path_.string() +
        " was changed since this session loaded it; to keep those changes, " + kMemoryOnly);
    return;
  }
  access_ = Access::kWriting;
  say("save file " + path_.string() + " is being written again");
  commit({});
}

SqliteStoreFile::~SqliteStoreFile() {
  if (access_ == Access::kWaiting && !unsaved_.empty()) resume();
  if (access_ == Access::kWriting && !unsaved_.empty()) {
    // Another program may hold the file for a moment (a backup, the sqlite3
    // shell); the player's last changes are worth a short wait.
    // An I/O error gets one more try.
    const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
    for (int attempt = 1;; ++attempt) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      sqlite3_busy_timeout(db_, static_cast<int>(std::max<int64_t>(left.count(), 1)));
      const int rc = writeAll({});
      if (rc == SQLITE_OK) {
        unsaved_.clear();
        break;
      }
      const bool held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
      if (left.count() <= 0 || (!held && attempt >= 2)) break;
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(20)));
    }
  }
  // A session that never wrote was told so at launch.
  if (!unsaved_.empty() && access_ == Access::kWriting) {
    say(std::to_string(unsaved_.size()) + " changes could not be written to save file " +
        path_.string() + " and are lost");
  }
  close(true);
}

std::map<std::string, StoreValue> SqliteStoreFile::load() { return std::exchange(loaded_, {}); }

SqliteStoreFile::Opened SqliteStoreFile::openAndRead(Mode mode, std::string* problem, bool* newer) {
  const std::string path = path_.string();
  const bool writing = mode == Mode::kReadWrite;
  // NOMUTEX: the store belongs to the game thread, so SQLite's own locking
  // around every call is pure cost.
  const int flags = SQLITE_OPEN_NOMUTEX | (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  const std::string name = mode == Mode::kReadWrite  ? path
                           : mode == Mode::kReadOnly ? fileUri(path, "mode=ro")
                                                     // Nothing else writes the file while this
                                                     // reads it: the lock says no copy of the game
                                                     // does, and the folder refuses everyone else.
                                                     : fileUri(path, "mode=ro&immutable=1");
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  auto failed = [&](int code) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (int err = db_ ? sqlite3_system_errno(db_) : 0; err != 0 && !isDamage(code))
      reason += std::string(": ") + std::strerror(err);
    if (isDamage(code)) {
      *problem = "is damaged (" + reason + ")";
      return Opened::kUnusable;
    }
    *problem = reason;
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
  // A file that refuses writing opens read-only without a word; such a
  // connection would never write again, even once the cause is gone.
  if (writing && sqlite3_db_readonly(db_, "main") == 1) {
    *problem = "the file is read-only";
    return Opened::kClosed;
  }

  int64_t applicationId = 0, version = 0, objects = 0;
  if ((rc = queryInt(db_, "PRAGMA application_id", &applicationId)) != SQLITE_OK ||
      (rc = queryInt(db_, "PRAGMA user_version", &version)) != SQLITE_OK ||
      (rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK) {
    return failed(rc);
  }
  if (applicationId == 0 && version == 0 && objects == 0) {
    // New, or a first launch killed before its first commit finished.
    if (!writing) return Opened::kReady;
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
    // The check reports pages it could not read as findings ("unable to get
    // the page. error code=266"); a read error is not damage.
    if (size_t at = verdict.find("error code="); at != std::string::npos) {
      int code = std::atoi(verdict.c_str() + at + 11);
      if (code != 0 && !isDamage(code)) {
        *problem = std::string(sqlite3_errstr(code)) + " while checking it";
        return Opened::kClosed;
      }
    }
    *problem = "is damaged (integrity check: " + oneLine(verdict) + ")";
    return Opened::kUnusable;
  }

  if (!writing) {
    if ((rc = readRows(problem)) != SQLITE_OK) return failed(rc);
    return problem->empty() ? Opened::kReady : Opened::kUnusable;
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
  std::string error;
  const std::filesystem::path folder = setAside(path_, newer ? "newer" : "damaged", &error);
  if (folder.empty()) {
    say("save file " + path + " " + problem + " and could not be moved aside (" + error +
        "); left it untouched, " + kMemoryOnly);
    return;
  }
  say("save file " + path + " " + problem + "; kept it in " + folder.string() +
      " and started a fresh save");

  std::string again;
  bool againNewer = false;
  if (openAndRead(Mode::kReadWrite, &again, &againNewer) == Opened::kReady) {
    access_ = Access::kWriting;
    return;
  }
  close(false);
  loaded_.clear();
  if (again.starts_with("is ")) again = "it " + again;
  say("cannot start a fresh save file at " + path + " (" + again + "); " + kMemoryOnly);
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
  if (access_ == Access::kWaiting) {
    for (const auto& [key, value] : writes) unsaved_.insert_or_assign(key, value);
    if (std::chrono::steady_clock::now() - lastResume_ >= kResumeInterval) resume();
    return;
  }
  if (access_ != Access::kWriting || (writes.empty() && unsaved_.empty())) return;
  if (writeAll(writes) == SQLITE_OK) {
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

int SqliteStoreFile::writeAll(const std::vector<std::pair<std::string, StoreValue>>& writes) {
  int rc = stepOnce(begin_);
  if (rc != SQLITE_DONE) {
    reportFailure(rc);
    return rc;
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
  if (rc == SQLITE_DONE && (rc = stepOnce(commit_)) == SQLITE_DONE) return SQLITE_OK;
  reportFailure(rc);
  if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
  return rc;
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
  if (access_ == Access::kWaiting) resume();
  if (access_ != Access::kWriting) return;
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
