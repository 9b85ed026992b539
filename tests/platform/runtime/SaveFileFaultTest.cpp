// The save file under faults: I/O errors, a full disk, interrupted moves, a
// second copy of the game, another program holding the file at quit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "FailingRename.h"
#include "FaultyVfs.h"
#include "SaveFileTestKit.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TextLines.h"

using namespace savetest;

namespace {

using sp::SqliteStoreFile;
using sp::testing::FaultyVfs;
using Access = SqliteStoreFile::Access;

using sp::testkit::lines;

bool says(const std::string& messages, const std::string& part) {
  return messages.find(part) != std::string::npos;
}

class SaveFileFaultTest : public SqliteStoreFileTest {
 protected:
  // A store over a file the test keeps a hand on, to ask how it stands.
  struct Session {
    std::unique_ptr<sp::Store> store;
    SqliteStoreFile* file;
    std::string messages;
  };
  Session openSession() {
    testing::internal::CaptureStderr();
    auto file = std::make_unique<SqliteStoreFile>(save());
    SqliteStoreFile* raw = file.get();
    auto store = std::make_unique<sp::Store>(std::move(file));
    return {std::move(store), raw, testing::internal::GetCapturedStderr()};
  }
  static std::string closeCapturing(std::unique_ptr<sp::Store>& store) {
    testing::internal::CaptureStderr();
    store.reset();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(SaveFileFaultTest, TransientErrorsAtOpenNeverMoveAGoodSaveAside) {
  const struct {
    const char* name;
    FaultyVfs::Op op;
    int code;  // 0: the call's own I/O error
  } cases[] = {
      {"the first read fails", FaultyVfs::kRead, 0},
      {"the first read looks like damage", FaultyVfs::kRead, SQLITE_CORRUPT},
      {"the first read finds the file busy", FaultyVfs::kRead, SQLITE_BUSY},
      {"the first write fails", FaultyVfs::kWrite, 0},
      {"the first truncate fails", FaultyVfs::kTruncate, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    writeRealSave(save());
    {
      FaultyVfs vfs;
      vfs.failAt(c.op, 1, c.code);
      auto s = openSession();
      EXPECT_EQ(s.messages, "");
      EXPECT_EQ(s.file->access(), Access::kWriting);
      EXPECT_EQ(s.store->getInt("ACH3"), 1);
      EXPECT_TRUE(asides().empty());
    }
  }
}

TEST_F(SaveFileFaultTest, AFullDiskAtLaunchLoadsTheSaveAndWritesOnceThereIsRoom) {
  {
    auto store = openStore(save());
    store->setInt("PlayerCredit", 5000000);
  }
  // A file-size limit refuses every growing write, as a full disk does; even
  // reading a log-mode save needs room for its shared-memory index.
  sp::testkit::FullDisk disk;
  auto s = openSession();
  s.store->addInt("PlayerCredit", 1000);
  s.store->endFrame();
  s.store->checkpoint();
  const bool waited = s.file->access() == Access::kWaiting;
  disk.makeRoom();

  EXPECT_TRUE(waited);
  EXPECT_EQ(lines(s.messages), 1) << s.messages;
  EXPECT_TRUE(says(s.messages, "cannot write save file " + save().string())) << s.messages;
  EXPECT_TRUE(says(s.messages, "loaded its progress, but progress will not be saved"))
      << s.messages;
  EXPECT_EQ(s.store->getInt("PlayerCredit"), 5001000);

  // The disk has room again: the next scene load writes.
  testing::internal::CaptureStderr();
  s.store->checkpoint();
  const std::string resumed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.file->access(), Access::kWriting);
  EXPECT_TRUE(says(resumed, "is being written again")) << resumed;
  s.store.reset();
  EXPECT_EQ(openStore(save())->getInt("PlayerCredit"), 5001000);
}

TEST_F(SaveFileFaultTest, ASaveThatChangedMeanwhileIsNotOverwrittenWhenWritingResumes) {
  {
    auto store = openStore(save());
    store->setInt("PlayerCredit", 100);
  }
  FaultyVfs vfs;
  // Every read fails: the save cannot even be loaded, so this session's
  // values rest on nothing and must never reach the file.
  vfs.failAlways(FaultyVfs::kRead, SQLITE_IOERR_READ);
  auto s = openSession();
  EXPECT_TRUE(says(s.messages, "cannot read save file")) << s.messages;
  EXPECT_EQ(s.store->getInt("PlayerCredit"), 0);
  vfs.heal();
  s.store->setInt("PlayerCredit", 10000);
  s.store->checkpoint();
  EXPECT_NE(s.file->access(), Access::kWriting);
  s.store.reset();
  EXPECT_EQ(openStore(save())->getInt("PlayerCredit"), 100);
}

// Every Nth call of one kind fails once, for a run of sessions that each
// write frames and checkpoint; after each, the file opens clean and holds
// every frame the session committed.
TEST_F(SaveFileFaultTest, EveryNthCallFailingOnceLosesNoCommittedFrame) {
  constexpr int kFramesPerSession = 60;
  int sessions = 0, faults = 0, unreadable = 0, lost = 0, unsaved = 0;
  for (int op = 0; op < FaultyVfs::kOpCount; ++op) {
    for (int every = 2; every <= 40; ++every) {
      SCOPED_TRACE(std::string(FaultyVfs::name(FaultyVfs::Op(op))) + " every " +
                   std::to_string(every));
      const size_t keptAside = asides().size();
      int32_t before = 0;
      {
        auto [store, messages] = openCapturing(save());
        before = store->getInt("frame");
      }
      int32_t last = before;
      std::string messages;
      {
        FaultyVfs vfs;
        vfs.failEvery(FaultyVfs::Op(op), every);
        auto s = openSession();
        testing::internal::CaptureStderr();
        const int32_t first = s.store->getInt("frame") + 1;
        for (int32_t n = first; n < first + kFramesPerSession; ++n) {
          s.store->setInt("frame", n);
          s.store->setInt("k" + std::to_string(n % killtest::kKeyGroups), n);
          s.store->setString("label", killtest::label(n));
          s.store->setFloat("half", static_cast<float>(n) * 0.5f);
          s.store->endFrame();
          if (n % 10 == 0) s.store->checkpoint();
          last = n;
        }
        const bool writing = s.file->access() == Access::kWriting;
        s.store.reset();
        messages = s.messages + testing::internal::GetCapturedStderr();
        faults += vfs.faults();
        if (!writing || says(messages, "could not be written"))
          ++unsaved;
        else
          before = last;  // every frame of the session must be there
      }
      ++sessions;
      auto [store, reopened] = openCapturing(save());
      if (!reopened.empty() || asides().size() != keptAside) {
        ++unreadable;
        ADD_FAILURE() << reopened << messages;
        continue;
      }
      const int32_t frame = store->getInt("frame");
      if (frame < before) {
        ++lost;
        ADD_FAILURE() << "frame " << frame << " on file, " << before << " committed\n" << messages;
      }
      killtest::expectWholeFrame(*store, frame);
    }
  }
  std::printf(
      "save file I/O faults: %d sessions, %d faults, %d files unreadable, %d committed values "
      "lost (%d sessions kept their frames in memory)\n",
      sessions, faults, unreadable, lost, unsaved);
  EXPECT_GT(faults, sessions);
}

struct InterruptedCase {
  const char* name;
  // Leaves the folder as a launch killed part-way, or a lost file, would.
  void (*make)(const fs::path& save, const fs::path& dir);
  const char* says;  // "" for nothing to say
  bool keepsSave;    // the live save is still the player's
  bool hadSave;      // the kept folder holds a save beside the log
};

// A save whose last changes (a row, and `more`) are still in its log.
void writeSaveWithLog(const fs::path& save, const std::string& more = "") {
  writeRealSave(save);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string sql = "INSERT INTO prefs VALUES ('inLog', 0, 7);" + more;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

const fs::path kPartial = "progress.db.damaged-20260101-120000.partial";

TEST_F(SaveFileFaultTest, AnInterruptedSetAsideIsCompletedAndAnOrphanLogKept) {
  const InterruptedCase cases[] = {
      {"a log without its save",
       [](const fs::path& save, const fs::path&) {
         writeSaveWithLog(save);
         fs::remove(save);
       },
       "without the file itself; kept it in", false, false},
      {"killed after the folder was made",
       [](const fs::path& save, const fs::path& dir) {
         writeSaveWithLog(save);
         fs::create_directory(dir / kPartial);
       },
       "", true, true},
      {"killed after the save moved, before its log",
       [](const fs::path& save, const fs::path& dir) {
         writeSaveWithLog(save);
         fs::create_directory(dir / kPartial);
         fs::rename(save, dir / kPartial / "progress.db");
       },
       "finished keeping a save aside in", false, true},
      {"killed after both moved, before the folder's name",
       [](const fs::path& save, const fs::path& dir) {
         writeSaveWithLog(save);
         fs::create_directory(dir / kPartial);
         for (const char* suffix : {"", "-wal", "-shm"})
           fs::rename(save.string() + suffix, (dir / kPartial / "progress.db").string() + suffix);
       },
       "finished keeping a save aside in", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(save(), dir_);
    const fs::path partialLog = dir_ / kPartial / "progress.db-wal";
    const std::string wal =
        readBytes(fs::exists(partialLog) ? partialLog : fs::path(save().string() + "-wal"));
    ASSERT_FALSE(wal.empty());
    auto [store, messages] = openCapturing(save());
    EXPECT_FALSE(fs::exists(dir_ / kPartial));
    if (c.keepsSave) {
      EXPECT_EQ(messages, "");
      EXPECT_EQ(store->getInt("inLog"), 7);
      EXPECT_TRUE(asides().empty());
      continue;
    }
    EXPECT_EQ(lines(messages), 1) << messages;
    EXPECT_TRUE(says(messages, c.says)) << messages;
    EXPECT_TRUE(store->sorted().empty());
    const auto moved = asides();
    ASSERT_EQ(moved.size(), 1u) << messages;
    EXPECT_TRUE(says(messages, moved[0].string())) << messages;
    // The folder holds the log byte for byte, with its save where there was one.
    EXPECT_EQ(readBytes(moved[0] / "progress.db-wal"), wal);
    EXPECT_EQ(fs::exists(moved[0] / "progress.db"), c.hadSave);
  }
}

TEST_F(SaveFileFaultTest, ASetAsideThatFailsHalfWayPutsTheSaveAndItsLogBack) {
  // A newer build's save with its last session still in the log.
  writeSaveWithLog(save(), "PRAGMA user_version = 99");
  const std::string wal = save().string() + "-wal";
  const std::string original = readBytes(save()), originalWal = readBytes(wal);
  ASSERT_FALSE(originalWal.empty());
  // The save moves, then its log refuses.
  sp::testing::failRename(2, EIO);
  auto [store, messages] = openCapturing(save());
  sp::testing::failRename(0, 0);
  EXPECT_EQ(lines(messages), 1) << messages;
  EXPECT_TRUE(says(messages, "could not be moved aside (Input/output error); left it untouched"))
      << messages;
  EXPECT_EQ(readBytes(save()), original);
  EXPECT_EQ(readBytes(wal), originalWal);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
  EXPECT_TRUE(asides().empty());
  store->setInt("PlayerCredit", 1);
  store.reset();
  EXPECT_EQ(readBytes(save()), original) << "a save left in place is never written";
}

TEST_F(SaveFileFaultTest, ASecondCopyShowsTheProgressButNeverWritesIt) {
  auto first = openSession();
  first.store->setInt("PlayerCredit", 3000000);
  first.store->flush();
  auto second = openSession();
  EXPECT_EQ(second.file->access(), Access::kReadOnly);
  EXPECT_EQ(lines(second.messages), 1) << second.messages;
  EXPECT_TRUE(says(second.messages, "in use by another copy of Skidpad")) << second.messages;
  EXPECT_EQ(second.store->getInt("PlayerCredit"), 3000000);
  // Both earn; only the first copy's total may reach the file.
  first.store->addInt("PlayerCredit", 3000000);
  second.store->addInt("PlayerCredit", 1000);
  second.store->checkpoint();
  EXPECT_EQ(closeCapturing(second.store), "");
  first.store.reset();
  EXPECT_EQ(openStore(save())->getInt("PlayerCredit"), 6000000);
}

TEST_F(SaveFileFaultTest, AtQuitASaveHeldByAnotherProgramIsWaitedFor) {
  auto s = openSession();
  s.store->setInt("PlayerCredit", 1);
  s.store->flush();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(save().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  s.store->setInt("PlayerCredit", 2);
  s.store->setInt("PlayerCoin", 3);
  s.store->endFrame();  // refused at once: a frame never waits
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  s.store.reset();
  release.join();
  sqlite3_close(other);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(says(messages, "could not be written")) << messages;
  auto reopened = openStore(save());
  EXPECT_EQ(reopened->getInt("PlayerCredit"), 2);
  EXPECT_EQ(reopened->getInt("PlayerCoin"), 3);
}

}  // namespace
