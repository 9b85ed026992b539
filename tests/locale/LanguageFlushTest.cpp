// The language of a first launch, and English whenever it is chosen, reach
// the save file at once rather than at the frame's end; a later launch and
// the other languages wait for the frame's commit as every key does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/Keys.h"
#include "locale/LanguageScript.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace sp {
namespace {

class RecordingFile : public StoreFile {
 public:
  using Commit = std::vector<std::pair<std::string, StoreValue>>;
  explicit RecordingFile(std::map<std::string, StoreValue> saved) : saved_(std::move(saved)) {}
  std::map<std::string, StoreValue> load() override { return saved_; }
  void commit(const Commit& writes) override { commits.push_back(writes); }
  void checkpoint() override {}
  void erase(const std::string&) override {}
  // How many commits so far wrote "PreferredLanguage" as `language`.
  long writesOf(std::string_view language) const {
    return std::count_if(commits.begin(), commits.end(), [&](const Commit& c) {
      return std::any_of(c.begin(), c.end(), [&](const auto& w) {
        return w.first == keys::PreferredLanguage && w.second == StoreValue(std::string(language));
      });
    });
  }
  std::vector<Commit> commits;

 private:
  std::map<std::string, StoreValue> saved_;
};

// The menu scene loaded on a save holding `saved`, after its first frame.
struct Launch {
  explicit Launch(std::map<std::string, StoreValue> saved) {
    auto owned = std::make_unique<RecordingFile>(std::move(saved));
    file = owned.get();
    store = std::make_unique<Store>(std::move(owned));
    engine = std::make_unique<Engine>(*store);
    addScenes(*engine, SKIDPAD_DATA_DIR);
    engine->LoadScene(0);
    engine->frame(1.0f / 60);
    language = engine->FindObjectOfType<LanguageScript>();
  }
  RecordingFile* file;
  std::unique_ptr<Store> store;
  std::unique_ptr<Engine> engine;
  LanguageScript* language;
};

TEST(LanguageFlush, AFirstLaunchWritesEnglishToTheFileAtOnceAndOnce) {
  Launch first({});
  ASSERT_NE(first.language, nullptr);
  first.engine->frame(1.0f / 60);
  EXPECT_EQ(first.file->writesOf("English"), 1);
  // The write is the wake's own, not the frame's: without a language the
  // wake puts English in the file before anything else runs.
  first.store->erase(keys::PreferredLanguage);
  first.file->commits.clear();
  first.language->Awake();
  EXPECT_EQ(first.file->writesOf("English"), 1);
}

TEST(LanguageFlush, ALaterLaunchAndOtherLanguagesWaitForTheFramesCommit) {
  Launch later(std::map<std::string, StoreValue>{
      {std::string(keys::PreferredLanguage), std::string("German")}});
  ASSERT_NE(later.language, nullptr);
  later.language->ChangeToNewLanguage("Russian");
  EXPECT_EQ(later.file->writesOf("Russian"), 0);
  later.engine->frame(1.0f / 60);
  EXPECT_EQ(later.file->writesOf("Russian"), 1);
  later.language->ChangeToNewLanguage("English");
  EXPECT_EQ(later.file->writesOf("English"), 1);
}

}  // namespace
}  // namespace sp
