// Texts code composes: figures filled into a translation where its grammar
// puts them, and the keys panel's notices in the stored language.
#include <gtest/gtest.h>

#include <sstream>

#include "core/Keys.h"
#include "locale/StoredText.h"
#include "menu/KeysPanel.h"
#include "platform/Engine.h"
#include "tests/support/GameTexts.h"

namespace sp {
namespace {

TEST(FillIn, PutsEachValueWhereItsMarkIs) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{action}: {key}", "Gas: W"},
      {"{key} — {action}, {key}", "W — Gas, W"},    // a mark twice, in any order
      {"{action} needs a key", "Gas needs a key"},  // a name the text lacks
      {"{akcja}: {key}", "{akcja}: W"},             // a misspelt mark stays as written
      {"no marks at all", "no marks at all"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fillIn(c.text, {{"action", "Gas"}, {"key", "W"}}), c.expected) << c.text;
  // A value that holds a mark is put in as it is, not filled again.
  EXPECT_EQ(fillIn("{key} {other}", {{"key", "{other}"}, {"other", "Up"}}), "{other} Up");
}

using testkit::gameTexts;

TEST(StoredLanguageText, FallsBackToTheEnglishGiven) {
  Store store;
  store.setString(keys::PreferredLanguage, "German");
  EXPECT_EQ(storedLanguageText(&gameTexts(), store, "keys.handbrake", "Handbrake"), "Handbremse");
  EXPECT_EQ(storedLanguageText(nullptr, store, "keys.handbrake", "Handbrake"), "Handbrake");
  EXPECT_EQ(storedLanguageText(&gameTexts(), store, "no.such.id", "Handbrake"), "Handbrake");
  store.setString(keys::PreferredLanguage, "Klingon");
  EXPECT_EQ(storedLanguageText(&gameTexts(), store, "keys.handbrake", "Handbrake"), "Handbrake");
}

TEST(KeysPanelNotice, SpeaksTheStoredLanguageWithTheActionsNamesInIt) {
  Store store;
  Engine engine{store};
  KeysPanel& panel = engine.create("keysSection").add<KeysPanel>();
  panel.catalog = std::shared_ptr<const TextCatalog>(&gameTexts(), [](const TextCatalog*) {});
  KeyChange swap{KeyChange::Outcome::Swapped, 0, 0, "Space", 4, "Up"};
  EXPECT_EQ(panel.notice(swap), "Throttle: Space. Handbrake takes Up in its place");
  store.setString(keys::PreferredLanguage, "German");
  EXPECT_EQ(panel.notice(swap), "Gas: Space. Handbremse nimmt stattdessen Up");
  store.setString(keys::PreferredLanguage, "Russian");
  EXPECT_EQ(panel.notice({KeyChange::Outcome::RefusedOnlyKey, 2, 0, "A", 3, ""}),
            "A — единственная клавиша действия «Руль вправо»: сначала назначьте ему другую");
}

}  // namespace
}  // namespace sp
