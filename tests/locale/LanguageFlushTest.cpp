// The language of a first launch, and English whenever it is chosen, reach
// the save file at once rather than at the frame's end; a later launch and
// the other languages wait for the frame's commit as every key does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/Keys.h"
#include "locale/LanguageScript.h"
#include "tests/support/RecordingSave.h"

namespace sp {
namespace {

// How many commits so far wrote "PreferredLanguage" as `language`.
long writesOf(const RecordingFile& file, std::string_view language) {
  return std::count_if(file.commits.begin(), file.commits.end(), [&](const auto& c) {
    return std::any_of(c.begin(), c.end(), [&](const auto& w) {
      return w.first == keys::PreferredLanguage && w.second == StoreValue(std::string(language));
    });
  });
}

// The menu scene loaded on a save holding `saved`, after its first frame.
struct Launch : MenuOnRecordingSave {
  explicit Launch(std::map<std::string, StoreValue> saved)
      : MenuOnRecordingSave(std::move(saved)),
        language(engine->FindObjectOfType<LanguageScript>()) {}
  LanguageScript* language;
};

TEST(LanguageFlush, AFirstLaunchWritesEnglishToTheFileAtOnceAndOnce) {
  Launch first({});
  ASSERT_NE(first.language, nullptr);
  first.engine->frame(1.0f / 60);
  EXPECT_EQ(writesOf(*first.file, "English"), 1);
  // The write is the wake's own, not the frame's: without a language the
  // wake puts English in the file before anything else runs.
  first.store->erase(keys::PreferredLanguage);
  first.file->commits.clear();
  first.language->Awake();
  EXPECT_EQ(writesOf(*first.file, "English"), 1);
}

TEST(LanguageFlush, ALaterLaunchAndOtherLanguagesWaitForTheFramesCommit) {
  Launch later(std::map<std::string, StoreValue>{
      {std::string(keys::PreferredLanguage), std::string("German")}});
  ASSERT_NE(later.language, nullptr);
  later.language->ChangeToNewLanguage("Russian");
  EXPECT_EQ(writesOf(*later.file, "Russian"), 0);
  later.engine->frame(1.0f / 60);
  EXPECT_EQ(writesOf(*later.file, "Russian"), 1);
  later.language->ChangeToNewLanguage("English");
  EXPECT_EQ(writesOf(*later.file, "English"), 1);
}

}  // namespace
}  // namespace sp
