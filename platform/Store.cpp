#include "platform/Store.h"

namespace sp {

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

int32_t Store::getInt(std::string_view key, int32_t fallback) const {
  const StoreValue* v = find(key);
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
  const StoreValue* v = find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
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
  if (file_) pending_.emplace_back(std::string(key), std::move(value));
}

void Store::setInt(std::string_view key, int32_t value) { set(key, value); }
void Store::setFloat(std::string_view key, float value) { set(key, value); }
void Store::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Store::flush() {
  if (!file_ || pending_.empty()) return;
  file_->commit(pending_);
  pending_.clear();
}

void Store::endFrame() { flush(); }

void Store::checkpoint() {
  if (file_) file_->checkpoint();
}

std::map<std::string, StoreValue> Store::sorted() const { return {values_.begin(), values_.end()}; }

}  // namespace sp
