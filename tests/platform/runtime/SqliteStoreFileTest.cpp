/*
 * Checks the SQLite save file through sp::Store, mostly by writing in one session, destroying the
 * store and reading the file back in another. Destroying the store matters because a live one
 * answers from memory, so only a reopened one shows what reached the file. The tests go from
 * values and erasures through the file's header and log to processes killed while writing,
 * unusable files, refused writes and the default path. Each works in the fixture's own folder, and
 * expected messages are compared with what was captured from stderr.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "SaveFileTestKit.h"
#include "platform/Store.h"
#include "platform/runtime/savefile/SqliteStoreFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScopedEnv.h"

using namespace savetest;
using sp::testkit::ScopedEnv;

namespace {

// The values are ones that a conversion on the way would alter: limits, a NaN with a payload, a
// whole float that could come back as an int, text with a NUL inside, and keys that differ only in
// case.
TEST_F(SqliteStoreFileTest, ValuesRoundTripExactlyWithTheirTypes) {
  const std::vector<std::pair<std::string, sp::StoreValue>> cases = {
      {"zero", int32_t{0}},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"tenth", 0.1f},
      {"negativeZero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"infinity", -std::numeric_limits<float>::infinity()},
      {"nanWithPayload", std::bit_cast<float>(uint32_t{0x7FC12345})},
      {"wholeFloat", 3.0f},
      {"empty", std::string()},
      {"utf8", std::string("Ünïcødé 東京 🏎️")},
      {"quotes", std::string(R"(it's "fast"'); DROP TABLE prefs; --)")},
      {"embeddedNul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
      {"Key with 'quotes' and \"more\"", int32_t{7}},
      {"key", int32_t{1}},
      {"Key", int32_t{2}},
      {"", std::string("empty key")},
  };
  {
    auto store = openStore(save());
    for (const auto& [key, value] : cases) {
      std::visit(
          [&, &key = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Each value reaches just the setter for its type. The choice has to be made at
            // compile time, since setString() could not be compiled for an int or a float.
            if constexpr (std::is_same_v<T, int32_t>) store->setInt(key, v);
            if constexpr (std::is_same_v<T, float>) store->setFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store->setString(key, v);
          },
          value);
    }
    store->endFrame();
  }
  auto [store, messages] = openCapturing(save());
  EXPECT_EQ(messages, "");
  // A matching count shows that no two keys were merged, such as "key" and "Key", and that the
  // file adds no rows of its own.
  EXPECT_EQ(store->sorted().size(), cases.size());
  for (const auto& [key, value] : cases) {
    const sp::StoreValue* found = store->find(key);
    ASSERT_NE(found, nullptr) << key;
    EXPECT_TRUE(sameValue(*found, value))
        << key << ": wrote " << describe(value) << ", read " << describe(*found);
  }
}

TEST_F(SqliteStoreFileTest, OverwritingAKeyTakesTheNewType) {
  {
    auto store = openStore(save());
    store->setInt("a", 5);
    store->setString("b", "text");
    store->setFloat("c", 1.5f);
    store->endFrame();
    // Each key takes a type other than the one already committed, so both the kind and the value
    // in its row have to change.
    store->setString("a", "five");
    store->setFloat("b", 2.5f);
    store->setInt("c", 7);
    // Within one frame the last write wins.
    store->setInt("d", 1);
    store->setString("d", "last");
    store->endFrame();
  }
  auto store = openStore(save());
  EXPECT_TRUE(sameValue(*store->find("a"), std::string("five")));
  EXPECT_TRUE(sameValue(*store->find("b"), 2.5f));
  EXPECT_TRUE(sameValue(*store->find("c"), int32_t{7}));
  EXPECT_TRUE(sameValue(*store->find("d"), std::string("last")));
  // "a" now holds text, so asking for an int gives the default instead of a converted value.
  EXPECT_EQ(store->getInt("a", -1), -1);
}

TEST_F(SqliteStoreFileTest, AnErasedKeyStaysGoneInTheFileWhateverWasQueued) {
  {
    auto store = openStore(save());
    store->setInt("kept", 1);
    store->setInt("saved", 2);
    // Ends the frame so that "saved" is already committed; erasing it then has to remove a row,
    // not just a queued write.
    store->endFrame();
    // Written this frame, then erased: the queued write must not bring it back.
    store->setInt("queued", 3);
    store->erase("saved");
    store->erase("queued");
    // Erasing a key that was never set must do no harm to the rest of the frame.
    store->erase("never");
    EXPECT_EQ(store->find("saved"), nullptr);
    store->endFrame();
  }
  auto store = openStore(save());
  EXPECT_TRUE(sameValue(*store->find("kept"), int32_t{1}));
  EXPECT_EQ(store->find("saved"), nullptr);
  EXPECT_EQ(store->find("queued"), nullptr);
}

TEST_F(SqliteStoreFileTest, ReadsAreServedFromWhatWasLoadedAtOpen) {
  auto store = openStore(save());
  store->setInt("lap", 1);
  // Puts the row in the file first; without it the UPDATE below would match nothing.
  store->flush();
  // Behind the store's back; a read that went to the file would see it.
  runSql(save(), "UPDATE prefs SET value = 99 WHERE key = 'lap'");
  EXPECT_EQ(store->getInt("lap"), 1);
  store.reset();
  // 99 proves that the UPDATE did land, so the 1 read above came from memory, and that closing the
  // first store did not write its old value back.
  EXPECT_EQ(openStore(save())->getInt("lap"), 99);
}

TEST_F(SqliteStoreFileTest, FileCarriesWalModeApplicationIdAndSchemaVersion) {
  // The temporary store is destroyed at the end of this statement, so the header is read from a
  // closed file.
  openStore(save())->setInt("x", 1);
  // An SQLite database starts with a 100-byte header.
  const std::string header = readBytes(save()).substr(0, 100);
  ASSERT_EQ(header.size(), 100u);
  // The length is given because the magic string ends in a NUL, which a plain literal conversion
  // would drop.
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header[18], 2) << "write version: WAL";
  EXPECT_EQ(header[19], 2) << "read version: WAL";
  // The header stores its numbers big-endian: the user version at offset 60 and the application id
  // at 68.
  EXPECT_EQ(bigEndianAt(header, 60), uint32_t{sp::SqliteStoreFile::kSchemaVersion});
  EXPECT_EQ(bigEndianAt(header, 68), uint32_t{sp::SqliteStoreFile::kApplicationId});
}

TEST_F(SqliteStoreFileTest, CommitsGrowTheWalUntilTheGameCheckpoints) {
  constexpr int kFrames = 1200;  // past SQLite's default automatic checkpoint at 1000 pages
  // A WAL frame is a 24-byte header plus one page. With at least one page per commit, 1200 commits
  // need 1200 * 4120 = 4,944,000 bytes, a size the log can only reach if nothing restarted it on
  // the way.
  constexpr uintmax_t kFrameBytes = 4096 + 24;
  auto store = openStore(save());
  for (int n = 1; n <= kFrames; ++n) {
    store->setInt("frame", n);
    store->endFrame();
  }
  const fs::path wal = save().string() + "-wal";
  EXPECT_GE(fs::file_size(wal), kFrames * kFrameBytes);
  store->checkpoint();
  // The checkpoint has to cut the log to nothing, not merely copy it into the database and leave
  // its length.
  EXPECT_EQ(fs::file_size(wal), 0u);
  store.reset();
  EXPECT_EQ(openStore(save())->getInt("frame"), kFrames);
}

// The child writes frames as fast as it can and tells the parent each one it
// has committed; the parent kills it at a random moment and checks the file.

TEST_F(SqliteStoreFileTest, KillAtAnyMomentKeepsEveryCommittedFrameWhole) {
  constexpr int kRuns = 240;
  // A fixed seed repeats the same delays in each run of the test, though where a kill lands still
  // depends on scheduling.
  std::mt19937 rng(20261222);
  // Up to 20 ms, so some kills can land while the child is still opening the file and others well
  // into its frames.
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  // The frame found after the previous run. It is the lower bound when a child dies before it
  // reports anything.
  int32_t onDisk = 0;
  int kills = 0, unreadable = 0, lost = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Never returns, so the child cannot fall through into the parent's half of the loop.
      killtest::writeFramesForever(save(), fds[1]);
    }
    ::close(fds[1]);
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has to die by the signal; an exit status would mean that it stopped by itself, for
    // instance because its report failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;

    // The pipe keeps what the child wrote before it died. Both write ends are closed by now, so
    // the loop drains it and stops at end of file, leaving the last complete number.
    std::optional<int32_t> reported;
    int32_t n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    ::close(fds[0]);

    auto [store, messages] = openCapturing(save());
    if (!messages.empty() || !asides().empty()) ++unreadable;
    ASSERT_EQ(messages, "");
    const int32_t frame = store->getInt("frame");
    // The child may have committed one frame more than it lived to report.
    const int32_t floor = reported.value_or(onDisk);
    // If the last report was 41, the file may hold 41, or 42 when the kill fell between the commit
    // and the report. 40 would be a lost frame, and 43 cannot happen because 42 is reported before
    // 43 starts.
    if (frame < floor) ++lost;
    EXPECT_GE(frame, floor);
    EXPECT_LE(frame, floor + 1);
    killtest::expectWholeFrame(*store, frame);
    ++kills;
    // Later runs build on this file and its frame number, so after one failure their results would
    // mean little.
    if (HasFailure()) break;
    onDisk = frame;
  }
  std::printf(
      "save file kills: %d kills, %d frames written, %d files unreadable, %d committed "
      "frames lost\n",
      kills, onDisk, unreadable, lost);
  // Asks for more than one frame per run on average.
  EXPECT_GT(onDisk, kRuns) << "the child barely wrote; the kills tested little";
}

// One way to spoil the save, with the words expected in the message and in the name of the folder
// it is kept in.
struct DamageCase {
  const char* name;
  // Leaves something unusable at the save path.
  void (*make)(const fs::path& save);
  const char* says;
  const char* asideKind;
};

void makeRandomBytesWithWal(const fs::path& save) {
  // Seeded, so the same bytes are made each time and a failure can be repeated.
  std::mt19937 rng(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  writeBytes(save, bytes);
  // A log that is noise as well: it has to be kept beside the file exactly as it was.
  writeBytes(save.string() + "-wal", bytes.substr(0, 1000));
}

constexpr const char* kNotes = "best lap 1:02.3\nnotes: go faster\n";

void makeTextFile(const fs::path& save) { writeBytes(save, kNotes); }

// The start of the file stays valid, so the damage lies beyond the header.
void makeTruncatedSave(const fs::path& save) {
  writeRealSave(save);
  fs::resize_file(save, fs::file_size(save) / 2);
}

// Page 1, with the header and the schema, stays whole. The file still looks like a save until its
// table is read.
void makeSaveWithBrokenPage(const fs::path& save) {
  writeRealSave(save);
  std::string bytes = readBytes(save);
  // The prefs table's root page: its b-tree header becomes nonsense.
  bytes.replace(4096, 16, std::string(16, '\xFF'));
  writeBytes(save, bytes);
}

// A valid database with its own application id and a table that has nothing to do with a save.
void makeForeignDatabase(const fs::path& save) {
  runSql(save, "PRAGMA application_id = 305419896; CREATE TABLE t(x); INSERT INTO t VALUES (1)");
}

// Has the table and columns of a save but sets no application id, so the table's shape alone must
// not be enough to pass.
void makePlainDatabase(const fs::path& save) {
  runSql(save, "CREATE TABLE prefs(key, kind, value); INSERT INTO prefs VALUES ('a', 0, 1)");
}

// A newer build's last session, still in its WAL: opening must not fold that
// WAL into the file it is about to keep aside.
void makeNewerSave(const fs::path& save) {
  writeRealSave(save);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
  // Closing the last connection would normally fold the log into the file and delete it; this
  // setting leaves the session in the log.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string sql =
      "PRAGMA user_version = " + std::to_string(sp::SqliteStoreFile::kSchemaVersion + 1) +
      "; INSERT INTO prefs VALUES ('fromNewer', 0, 1)";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Makes sure the case is set up as meant: with an empty log it would test no more than a version
  // number.
  ASSERT_GT(fs::file_size(save.string() + "-wal"), 0u);
}

// The database itself is sound and SQLite accepts the row. Only loading can object, because kind 0
// is an int and the value is text.
void makeSaveWithUnreadableRow(const fs::path& save) {
  writeRealSave(save);
  runSql(save, "INSERT INTO prefs VALUES ('laps', 0, 'not a number')");
}

TEST_F(SqliteStoreFileTest, UnusableFilesAreMovedAsideAndAFreshSaveStarts) {
  const DamageCase cases[] = {
      {"random bytes with a WAL", makeRandomBytesWithWal, "is damaged", "damaged"},
      {"text file", makeTextFile, "is damaged", "damaged"},
      {"truncated save", makeTruncatedSave, "is damaged", "damaged"},
      {"save with a broken page", makeSaveWithBrokenPage, "is damaged", "damaged"},
      {"another program's database", makeForeignDatabase, "is not a Skidpad save", "damaged"},
      {"plain SQLite database", makePlainDatabase, "is not a Skidpad save", "damaged"},
      {"save from a newer build", makeNewerSave, "newer", "newer"},
      {"save with an unreadable row", makeSaveWithUnreadableRow, "is damaged", "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with an empty folder, so the single aside counted below can only come from
    // this one.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(save());
    // The bytes are taken before the store opens the path, so any change made while it examines
    // the file would show in the comparison below.
    const std::string original = readBytes(save());
    const fs::path wal = save().string() + "-wal";
    // Only some of the cases leave a log; for the others there is nothing to compare.
    const std::optional<std::string> originalWal =
        fs::exists(wal) ? std::optional(readBytes(wal)) : std::nullopt;

    auto [store, messages] = openCapturing(save());
    EXPECT_TRUE(store->sorted().empty());
    const auto moved = asides();
    // Stops here unless there is exactly one, since moved[0] is used from here on.
    ASSERT_EQ(moved.size(), 1u) << messages;
    EXPECT_NE(moved[0].filename().string().find(c.asideKind), std::string::npos);
    // The file and its log stay together, byte for byte.
    EXPECT_EQ(readBytes(moved[0] / "progress.db"), original);
    if (originalWal) {
      EXPECT_EQ(readBytes(moved[0] / "progress.db-wal"), *originalWal);
    }
    // One newline means one message, however many things are wrong with the file.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_EQ(messages.back(), '\n');
    EXPECT_NE(messages.find("skidpad: save file " + save().string() + " "), std::string::npos)
        << messages;
    EXPECT_NE(messages.find(c.says), std::string::npos) << messages;
    // The space after the path makes the match end there, so a longer name, such as one with "-2"
    // added, would not pass.
    EXPECT_NE(messages.find("kept it in " + moved[0].string() + " "), std::string::npos)
        << messages;

    // The replacement must be a working save: it keeps a value, reopens without a message and is
    // not moved aside in its turn.
    store->setInt("fresh", 1);
    store.reset();
    auto [again, secondMessages] = openCapturing(save());
    EXPECT_EQ(secondMessages, "");
    EXPECT_EQ(again->getInt("fresh"), 1);
    EXPECT_EQ(asides().size(), 1u);
  }
}

TEST_F(SqliteStoreFileTest, MovingAsideNeverOverwritesAnEarlierOne) {
  // Occupy this second's name, and its neighbours in case the clock ticks.
  std::vector<std::pair<fs::path, std::string>> occupied;
  const std::time_t now = std::time(nullptr);
  // Five names, from two seconds before now to two seconds after.
  for (std::time_t t = now - 2; t <= now + 2; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    // The same local-time stamp that the kept folders carry; in another format the names would not
    // collide and the test would prove nothing.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path name = save().string() + ".damaged-" + stamp;
    occupied.emplace_back(name, "earlier aside " + std::string(stamp));
    // Plain files, not folders, hold the names, so any existing entry has to count as taken.
    // asides() goes by name and lists them too.
    writeBytes(name, occupied.back().second);
  }
  makeTextFile(save());
  auto [store, messages] = openCapturing(save());
  for (const auto& [name, bytes] : occupied) EXPECT_EQ(readBytes(name), bytes) << name;
  const auto moved = asides();
  ASSERT_EQ(moved.size(), occupied.size() + 1);
  // The new folder is the one whose name was not occupied beforehand.
  const auto fresh = std::find_if(moved.begin(), moved.end(), [&](const fs::path& p) {
    return std::none_of(occupied.begin(), occupied.end(),
                        [&](const auto& o) { return o.first == p; });
  });
  ASSERT_NE(fresh, moved.end());
  // The plain stamp counts as the first, so the first free name ends in "-2".
  EXPECT_TRUE(fresh->string().ends_with("-2")) << *fresh;
  EXPECT_EQ(readBytes(*fresh / "progress.db"), kNotes);
  EXPECT_NE(messages.find(fresh->string()), std::string::npos) << messages;
}

TEST_F(SqliteStoreFileTest, ZeroLengthFileIsAFreshSave) {
  // What a first launch killed before its first commit can leave.
  writeBytes(save(), "");
  // SQLite takes a zero-length file for an empty database, so there is nothing to report or keep
  // aside.
  auto [store, messages] = openCapturing(save());
  EXPECT_EQ(messages, "");
  EXPECT_TRUE(asides().empty());
  store->setInt("x", 3);
  store.reset();
  EXPECT_EQ(openStore(save())->getInt("x"), 3);
}

TEST_F(SqliteStoreFileTest, MissingFolderLeavesTheGameRunningFromMemory) {
  // A file in the place of a parent folder makes creating the path fail whatever the user's rights
  // are; a read-only folder would not stop root.
  writeBytes(dir_ / "blocker", "a file where the folder should be");
  const fs::path path = dir_ / "blocker" / "skidpad" / "progress.db";
  testing::internal::CaptureStderr();
  auto file = std::make_unique<sp::SqliteStoreFile>(path);
  EXPECT_FALSE(file->isOpen());
  sp::Store store(std::move(file));
  store.setInt("laps", 4);
  store.endFrame();
  store.checkpoint();
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.getInt("laps"), 4);
  // The failed open is reported once; the frame and the checkpoint that follow add nothing.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
  EXPECT_NE(messages.find("cannot create the save folder " + (dir_ / "blocker/skidpad").string()),
            std::string::npos)
      << messages;
  EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where the folder should be");
}

TEST_F(SqliteStoreFileTest, RefusedWritesStayInMemoryAndAreRetried) {
  auto store = openStore(save());
  store->setInt("a", 1);
  store->flush();
  store->checkpoint();  // empty WAL: the next commit must grow it

  testing::internal::CaptureStderr();
  // A file-size limit makes every growing write fail, as a full disk does.
  sp::testkit::FullDisk disk;
  // Two frames are refused in a row, and the second changes "a", which is already in the file as
  // 1. The retry therefore has to carry new keys and an overwrite.
  store->setInt("b", 2);
  store->endFrame();
  store->setInt("c", 3);
  store->setInt("a", 10);
  store->endFrame();
  disk.makeRoom();
  EXPECT_EQ(store->getInt("b"), 2);
  store->setInt("d", 4);
  // The first frame with room again. It has to write b, c and the new a from the refused frames
  // along with its own d.
  store->endFrame();
  const std::string messages = testing::internal::GetCapturedStderr();

  // One line when writing stops and one when it resumes; the second refused frame prints nothing.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2) << messages;
  // Found at position 0, so the refusal is the first thing printed.
  EXPECT_EQ(messages.find("skidpad: cannot write save file " + save().string() + " ("), 0u)
      << messages;
  EXPECT_NE(messages.find("is being written again"), std::string::npos) << messages;
  store.reset();
  auto reopened = openStore(save());
  EXPECT_EQ(reopened->getInt("a"), 10);
  EXPECT_EQ(reopened->getInt("b"), 2);
  EXPECT_EQ(reopened->getInt("c"), 3);
  EXPECT_EQ(reopened->getInt("d"), 4);
}

TEST_F(SqliteStoreFileTest, DefaultPathFollowsXdgThenHome) {
  const std::string xdg = (dir_ / "data").string();
  const std::string home = (dir_ / "home").string();
  // Absent values stand for unset variables. A relative XDG_DATA_HOME is ignored, as the XDG rules
  // ask, and gives the same path as an unset one.
  const struct {
    const char* name;
    std::optional<std::string> xdg, home;
    fs::path expected;
  } cases[] = {
      {"XDG_DATA_HOME set", xdg, home, dir_ / "data/skidpad/progress.db"},
      {"XDG_DATA_HOME unset", std::nullopt, home, dir_ / "home/.local/share/skidpad/progress.db"},
      {"XDG_DATA_HOME relative", "data", home, dir_ / "home/.local/share/skidpad/progress.db"},
      {"neither set", std::nullopt, std::nullopt, fs::path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same path, and the folder must not exist before the file is opened, so
    // what the previous case created is removed.
    fs::remove_all(dir_ / "data");
    fs::remove_all(dir_ / "home");
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    ScopedEnv homeEnv("HOME", c.home);
    const fs::path path = sp::defaultSavePath();
    EXPECT_EQ(path, c.expected);
    // With neither variable set there is no path, hence nothing to open.
    if (path.empty()) continue;
    // Working out the path creates nothing on disk; the folder appears only when the file is
    // opened below.
    EXPECT_FALSE(fs::exists(path.parent_path()));
    sp::SqliteStoreFile file(path);
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
    EXPECT_TRUE(fs::is_regular_file(path));
  }
}

}  // namespace
