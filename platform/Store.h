// The saved-progress store: one flat namespace of case-sensitive keys, each
// holding a 32-bit int, a 32-bit float or a string.
//
// Reads are served from an in-memory cache and never touch the disk, so the
// game may read keys every frame. Writes land in the cache at once (visible to
// every later read) and are queued for the backing file; `endFrame()` hands the
// queued writes of the frame to the file as one commit, and `flush()` does the
// same immediately. Without a backing file (tests, the headless runner without
// --save) the store lives in memory only.
//
// A read of the wrong type answers the reader's default, as a missing key does;
// a number read that finds text (a hand-edited or foreign save) also says so
// once per key on stderr, so a player's "lost" money has a visible cause.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace sp {

using StoreValue = std::variant<int32_t, float, std::string>;

// Where the store keeps its values between launches. The store calls `load`
// once when attached, then `commit` with the writes of each frame (last write
// of a key wins, in order), and `checkpoint` at moments where a pause of a few
// milliseconds goes unnoticed (scene loads, quit).
class StoreFile {
 public:
  virtual ~StoreFile() = default;
  virtual std::map<std::string, StoreValue> load() = 0;
  virtual void commit(const std::vector<std::pair<std::string, StoreValue>>& writes) = 0;
  virtual void checkpoint() = 0;
  // Removes the key from the file at once; the store commits its queued writes first.
  virtual void erase(const std::string& key) = 0;
};

class Store {
 public:
  Store() = default;
  explicit Store(std::unique_ptr<StoreFile> file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool hasKey(std::string_view key) const;
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  // A stored amount that only makes sense within [lowest, highest] (a
  // duration, say): NaN, infinity, a value outside the range or another type
  // reads as `fallback`, said once per key on stderr. Without this a NaN or a
  // value too large for a float to grow would stay stuck for good.
  float getFloatWithin(std::string_view key, float lowest, float highest, float fallback) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  // The stored value with its type, or nullptr while the key is missing.
  const StoreValue* find(std::string_view key) const;

  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  // Adds `amount` to the stored int (missing: 0) and returns the new value.
  // Money, stars and every counter grow through here: the sum stops at the
  // int's ends instead of wrapping, so a full purse stays full.
  int32_t addInt(std::string_view key, int32_t amount);
  // Forgets the key, in the file too, as if it had never been written. The
  // game's rules never remove a key; scripts and tools do.
  void erase(std::string_view key);

  // Commits this frame's writes to the file now.
  void flush();
  // The frame boundary: commits the frame's writes, if any.
  void endFrame();
  // Folds the file's journal back into it; a few milliseconds, so only at
  // scene loads and quit.
  void checkpoint();

  // Every key with its value, sorted by key (for dumps; not for frames).
  std::map<std::string, StoreValue> sorted() const;

 private:
  // Keys are short (most under 16 bytes) and read every frame, so the hash
  // takes them eight bytes at a time instead of byte by byte.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const;
  };
  void set(std::string_view key, StoreValue value);
  // One stderr line the first time `key` is read as something it cannot be.
  void reportMisread(std::string_view key, const std::string& what, const std::string& as) const;

  std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> values_;
  std::vector<std::pair<std::string, StoreValue>> pending_;
  std::unique_ptr<StoreFile> file_;
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> misread_;
};

}  // namespace sp
