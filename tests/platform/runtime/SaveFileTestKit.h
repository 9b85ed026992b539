// What the save file's tests share: a fresh folder per test, file helpers,
// and the frames a writer commits, each of which a reader can check whole.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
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

#include "platform/Store.h"
#include "platform/runtime/savefile/SqliteStoreFile.h"

namespace fs = std::filesystem;

namespace savetest {

// A file that cannot be opened reads as an empty string, so a caller that needs content has to
// check for it.
inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back as
// soon as this returns.
inline void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements over a connection of its own. If that is the last connection to a
// WAL database, closing it folds the log into the main file.
inline void runSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The Store owns the file object, so resetting the returned pointer ends the session; tests do
// that before they reopen the same path.
inline std::unique_ptr<sp::Store> openStore(const fs::path& path) {
  return std::make_unique<sp::Store>(std::make_unique<sp::SqliteStoreFile>(path));
}

struct Opened {
  std::unique_ptr<sp::Store> store;
  std::string stderrText;
};

// Captures only what opening prints. GoogleTest allows one stderr capture at a time, so this must
// not be called while another is running.
inline Opened openCapturing(const fs::path& path) {
  testing::internal::CaptureStderr();
  auto store = openStore(path);
  return {std::move(store), testing::internal::GetCapturedStderr()};
}

// Reads four bytes, highest first: 00 00 01 02 gives 258. Too short an input throws from at().
inline uint32_t bigEndianAt(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes.at(offset + i));
  return v;
}

// Floats are compared by their bits, so a NaN equals itself and -0.0 differs from 0.0. Values of
// different types are never the same, not even int 3 and float 3.0.
inline bool sameValue(const sp::StoreValue& a, const sp::StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

inline std::string describe(const sp::StoreValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return "int " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) {
    return "float bits " + std::to_string(std::bit_cast<uint32_t>(*f));
  }
  return "string \"" + std::get<std::string>(v) + "\"";
}

// A save like the game's: achievements, level times, names.
inline void writeRealSave(const fs::path& path) {
  // Odd achievements are 1 and even ones 0, so ACH3 reads 1. The thirty 200-byte strings alone
  // exceed one 4096-byte page, which spreads the table over several pages for the tests that
  // damage it. The store closes on return.
  auto store = openStore(path);
  for (int i = 1; i <= 51; ++i) store->setInt("ACH" + std::to_string(i), i % 2);
  for (int i = 1; i <= 30; ++i) {
    store->setFloat("TimeCity" + std::to_string(i), 60.0f + static_cast<float>(i) * 0.25f);
    store->setFloat("TimeDesert" + std::to_string(i), 80.0f + static_cast<float>(i) * 0.5f);
    store->setString("Ghost" + std::to_string(i), std::string(200, static_cast<char>('a' + i)));
  }
  store->endFrame();
}

class SqliteStoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the string must be mutable and is
    // the folder's path afterwards.
    std::string pattern = (fs::path(testing::TempDir()) / "skidpad-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path save() const { return dir_ / "progress.db"; }

  // The folders the store kept files aside in.
  std::vector<fs::path> asides() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (isAsideName(entry.path().filename().string())) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the result stable.
    std::sort(found.begin(), found.end());
    return found;
  }

  // progress.db.<damaged|newer|orphan>-YYYYMMDD-HHMMSS, then -N when that was taken.
  static bool isAsideName(std::string_view name) {
    for (std::string_view prefix :
         {"progress.db.damaged-", "progress.db.newer-", "progress.db.orphan-"}) {
      if (!name.starts_with(prefix)) continue;
      std::string_view rest = name.substr(prefix.size());
      // Consumes `count` digits from `rest` on success and leaves it untouched on failure, so the
      // checks below can be chained.
      auto digits = [&](size_t count) {
        if (rest.size() < count) return false;
        for (size_t i = 0; i < count; ++i) {
          if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
        }
        rest.remove_prefix(count);
        return true;
      };
      auto dash = [&] { return rest.starts_with('-') && (rest.remove_prefix(1), true); };
      // "20260101-120000-2" passes as 8 digits, dash, 6 digits, dash, 1 digit.
      // "20260101-120000.partial" fails at the second dash, so an unfinished folder does not
      // count.
      if (!digits(8) || !dash() || !digits(6)) return false;
      if (rest.empty()) return true;
      if (!dash() || rest.empty()) return false;
      return digits(rest.size());
    }
    return false;
  }

  fs::path dir_;
};

namespace killtest {

inline constexpr int kKeyGroups = 7;

inline std::string label(int32_t frame) { return "frame \"" + std::to_string(frame) + "\" — ok"; }

// Runs in a forked child until it is killed. Numbering goes on from the last frame in the file, so
// the frames stay consecutive across runs, which expectWholeFrame relies on.
[[noreturn]] inline void writeFramesForever(const fs::path& path, int reportFd) {
  sp::Store store(std::make_unique<sp::SqliteStoreFile>(path));
  for (int32_t n = store.getInt("frame") + 1;; ++n) {
    store.setInt("frame", n);
    store.setInt("k" + std::to_string(n % kKeyGroups), n);
    store.setString("label", label(n));
    store.setFloat("half", static_cast<float>(n) * 0.5f);
    store.endFrame();
    // Scene loads: kills land inside checkpoints too.
    if (n % 50 == 0) store.checkpoint();
    // Sent only after endFrame() has returned, so a number in the pipe never runs ahead of the
    // store. _exit skips the exit handlers inherited from the parent.
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

// Everything in the file must be exactly frame `frame`'s state.
inline void expectWholeFrame(const sp::Store& store, int32_t frame) {
  if (frame == 0) {
    EXPECT_TRUE(store.sorted().empty());
    return;
  }
  EXPECT_EQ(store.getString("label"), label(frame));
  EXPECT_EQ(store.getFloat("half"), static_cast<float>(frame) * 0.5f);
  for (int group = 0; group < kKeyGroups; ++group) {
    // The latest frame up to `frame` that wrote this group. At frame 10, group 5 gives 10 - 5 = 5.
    // At frame 2, group 5 the remainder is -3, made 4 by adding 7, which gives -2: no frame has
    // written that key yet.
    const int32_t lastWriter = frame - ((frame - group) % kKeyGroups + kKeyGroups) % kKeyGroups;
    const std::string key = "k" + std::to_string(group);
    if (lastWriter >= 1) {
      // The default of -1 is no frame number, so a missing key cannot pass.
      EXPECT_EQ(store.getInt(key, -1), lastWriter) << key << " at frame " << frame;
    } else {
      EXPECT_FALSE(store.hasKey(key)) << key << " at frame " << frame;
    }
  }
}

}  // namespace killtest

}  // namespace savetest
