// A save file that keeps every commit it is handed, for tests of what reaches
// the file and when, and the menu scene started on one.
//
//   MenuOnRecordingSave menu({{"PlayerCredit", StoreValue(500)}});
//   menu.engine->frame(1.0f / 60);
//   menu.file->commits  // each commit's writes, in order
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace sp {

class RecordingFile : public StoreFile {
 public:
  using Commit = std::vector<std::pair<std::string, StoreValue>>;
  explicit RecordingFile(std::map<std::string, StoreValue> saved = {}) : saved_(std::move(saved)) {}
  std::map<std::string, StoreValue> load() override { return saved_; }
  void commit(const Commit& writes) override { commits.push_back(writes); }
  void checkpoint() override {}
  void erase(const std::string&) override {}
  std::vector<Commit> commits;

 private:
  std::map<std::string, StoreValue> saved_;
};

// The menu scene loaded on a recording save holding `saved`, after its first frame.
struct MenuOnRecordingSave {
  explicit MenuOnRecordingSave(std::map<std::string, StoreValue> saved = {}) {
    auto owned = std::make_unique<RecordingFile>(std::move(saved));
    file = owned.get();
    store = std::make_unique<Store>(std::move(owned));
    engine = std::make_unique<Engine>(*store);
    addScenes(*engine, SKIDPAD_DATA_DIR);
    engine->LoadScene(0);
    engine->frame(1.0f / 60);
  }
  RecordingFile* file;
  std::unique_ptr<Store> store;
  std::unique_ptr<Engine> engine;
};

}  // namespace sp
