/*
 * Answers reads from a hash map and mirrors changes to an optional StoreFile. Loading fills the
 * map directly, without queueing anything. The setters go through set(), which updates the map and
 * appends to pending_; flush() hands that queue over in write order, at frame end, before an erase
 * and at destruction. The typed getters share find() and return the fallback on a type mismatch,
 * without converting. With no file, nothing is queued and flushing does nothing.
 */
#include "platform/Store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace sp {

size_t Store::KeyHash::operator()(std::string_view key) const {
  // Mixing in the length separates keys whose zero-padded tails match, such as "a" and "a"
  // followed by a zero byte.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, key.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  // At most 7 bytes remain here; the unused bytes of `tail` stay zero.
  std::memcpy(&tail, key.data() + i, key.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

Store::Store(std::unique_ptr<StoreFile> file) : file_(std::move(file)) {
  if (file_) {
    for (auto& [key, value] : file_->load()) values_.emplace(key, std::move(value));
  }
}

Store::~Store() {
  // The caller's quit steps flush; this is the last chance for writes made
  // after them.
  flush();
}

const StoreValue* Store::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Store::hasKey(std::string_view key) const { return find(key) != nullptr; }

namespace {

const char* kindOf(const StoreValue& v) {
  if (std::holds_alternative<int32_t>(v)) return "an int";
  if (std::holds_alternative<float>(v)) return "a float";
  return "text";
}

std::string describe(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
  return text;
}

}  // namespace

void Store::reportMisread(std::string_view key, const std::string& what,
                          const std::string& as) const {
  // emplace reports false for a key already noted, which keeps per-frame reads from flooding
  // stderr. The getters share this set, and rewriting the key does not reset it.
  if (!misread_.emplace(key).second) return;
  std::string line = "skidpad: save key \"" + std::string(key) + "\" holds " + what +
                     "; reading it as " + as + "\n";
  std::fputs(line.c_str(), stderr);
}

int32_t Store::getInt(std::string_view key, int32_t fallback) const {
  const StoreValue* v = find(key);
  if (!v) return fallback;
  if (const auto* i = std::get_if<int32_t>(v)) return *i;
  if (std::holds_alternative<std::string>(*v))
    reportMisread(key, "text where a number is expected", std::to_string(fallback));
  return fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
  const StoreValue* v = find(key);
  if (!v) return fallback;
  if (const auto* f = std::get_if<float>(v)) return *f;
  if (std::holds_alternative<std::string>(*v))
    reportMisread(key, "text where a number is expected", describe(fallback));
  return fallback;
}

float Store::getFloatWithin(std::string_view key, float lowest, float highest,
                            float fallback) const {
  const StoreValue* v = find(key);
  if (!v) return fallback;
  const auto* f = std::get_if<float>(v);
  // NaN fails both comparisons, so it takes the reporting path below.
  if (f && *f >= lowest && *f <= highest) return *f;
  std::string what = f ? describe(*f) + ", outside " + describe(lowest) + " to " + describe(highest)
                       : std::string(kindOf(*v)) + " where a float is expected";
  reportMisread(key, what, describe(fallback));
  return fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  const StoreValue* v = find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

void Store::set(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  // Without a file nothing would ever drain the queue, so it stays empty.
  if (file_) pending_.emplace_back(std::string(key), std::move(value));
}

void Store::setInt(std::string_view key, int32_t value) { set(key, value); }
int32_t Store::addInt(std::string_view key, int32_t amount) {
  // The 64-bit sum cannot overflow: 2147483647 + 1 is held exactly, then capped back to
  // 2147483647. A key holding a float or text counts as 0 and becomes an int.
  int64_t sum = int64_t{getInt(key)} + amount;
  auto capped = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
  setInt(key, capped);
  return capped;
}
void Store::setFloat(std::string_view key, float value) { set(key, value); }
void Store::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void Store::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!file_) return;
  // A write of this key still in the queue would otherwise be committed after the erase and bring
  // it back.
  flush();
  file_->erase(std::string(key));
}

void Store::flush() {
  if (!file_ || pending_.empty()) return;
  file_->commit(pending_);
  // Cleared only once commit returns, so an exception there leaves the writes queued.
  pending_.clear();
}

void Store::endFrame() { flush(); }

void Store::checkpoint() {
  if (file_) file_->checkpoint();
}

std::map<std::string, StoreValue> Store::sorted() const { return {values_.begin(), values_.end()}; }

}  // namespace sp
