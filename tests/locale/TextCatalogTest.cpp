/*
 * Checks how translations are loaded from .po files against the English template skidpad.pot,
 * first with small files written to a temporary folder, then with the game's real texts. The first
 * test spoils translations in different ways and expects the English in their place, with a
 * warning that names the file and, where there is one, the line. The later tests read the shared
 * catalog from gameTexts(): it must load without a problem, hold the ids that rows and scene
 * tables refer to, and return a fixed set of wordings unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "locale/TextCatalog.h"
#include "locale/TextGroups.h"
#include "platform/DataTable.h"
#include "tests/support/GameTexts.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Scratch directory that lives as long as the object. The process id in its name keeps test
// processes that run side by side apart, but two Folders alive in one process would share a
// directory, and the first to go would delete it for both.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("skidpad-texts-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before a catalog is loaded from the folder.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
  }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

std::string entry(const char* id, const char* english, const char* text) {
  return std::string("msgctxt \"") + id + "\"\nmsgid \"" + english + "\"\nmsgstr \"" + text +
         "\"\n\n";
}

TEST(TextCatalog, AMissingOrDamagedTextShowsInEnglishAndIsToldOnce) {
  Folder f;
  // The template gives the English in msgid and leaves msgstr empty.
  f.write("skidpad.pot", entry("play", "PLAY", "") + entry("back", "Back", "") +
                             entry("buy", "Buy", "") + entry("sure", "Are you sure?", ""));
  // German: one good, one stale, one fuzzy, one missing, one unknown.
  f.write("de.po", entry("play", "PLAY", "ABSPIELEN") + entry("back", "Return", "Zurück") +
                       "#, fuzzy\n" + entry("buy", "Buy", "Kaufen") + entry("gone", "Gone", "Weg"));
  f.write("tr.po", "msgctxt \"play\"\nmsgid \"PLAY\"\nmsgstr \"OYNA\n");  // damaged
  std::ostringstream warnings;
  TextCatalog c = TextCatalog::load(f.path(), warnings);

  EXPECT_EQ(*c.text("play", "German"), "ABSPIELEN");
  for (const char* id : {"back", "buy", "sure"})
    EXPECT_EQ(*c.text(id, "German"), *c.text(id, "English"));
  EXPECT_EQ(*c.text("play", "Turkish"), "PLAY");
  EXPECT_EQ(*c.text("play", "Spanish"), "PLAY");  // no es.po at all
  // An unknown language gives null, while a known one without a file still gives English.
  EXPECT_EQ(c.text("play", "Klingon"), nullptr);
  EXPECT_EQ(c.text("gone", "German"), nullptr);

  std::string said = warnings.str();
  for (const char* part :
       {"de.po:6: \"back\" translates \"Return\", but its English is now \"Back\"",
        "de.po:11: \"buy\" is marked fuzzy", "de.po: \"sure\" is missing",
        "de.po:15: \"gone\" is not a text of the game", "tr.po:3: the string has no closing quote",
        "; Turkish texts show in English", "es.po: cannot be opened"})
    EXPECT_NE(said.find(part), std::string::npos) << part << "\nin:\n" << said;
  // Every problem is told once, on its own line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(c.problems().size()));
  EXPECT_EQ(c.problems().size(), 4u + 7u);  // German's four, then Turkish and six absent files
}

using testkit::gameTexts;

TEST(GameTexts, EveryTextIsTranslatedInEveryLanguage) {
  EXPECT_EQ(gameTexts().problems(), std::vector<std::string>{});
  // Every row of every group has its text.
  std::vector<std::span<const std::string_view>> all = {
      groups::kCareerRows, groups::kGarageRows, groups::kOptionsRows,      groups::kHomeOtherRows,
      groups::kTipsRows,   groups::kInfoRows,   groups::kAchievementsRows, groups::kInGameRows};
  for (auto rows : all)
    for (std::string_view id : rows) EXPECT_TRUE(gameTexts().has(id)) << id;
  // And every label the scenes give a text of its own.
  for (const char* table :
       {"menu-other-labels.table", "ingame-other-labels.table", "showcase-labels.table"}) {
    DataTable t = DataTable::load(std::string(SKIDPAD_DATA_DIR) + "/" + table);
    for (size_t r = 0; r < t.size(); ++r)
      EXPECT_TRUE(gameTexts().has(t.getString(r, "id"))) << table << " " << t.getString(r, "id");
  }
}

TEST(GameTexts, TheGamesOwnWordsStandAsGiven) {
  // The texts stand in the order of kLanguages, because the loop below pairs them by index. A row
  // with fewer than nine would end in null pointers.
  struct Row {
    const char* id;
    std::array<const char*, 9> texts;
  } rows[] = {
      {"career.play",
       {"PLAY", "OYNA", "JUGAR", "JOUER", "खेल", "ИГРАТЬ", "ABSPIELEN", "TOQUE", "GIOCARE"}},
      {"options.language",
       {"LANGUAGE", "DİL", "IDIOMA", "LA LANGUE", "भाषा: हिन्दी", "ЯЗЫК", "SPRACHE", "LÍNGUA",
        "LINGUA"}},
      {"ach.title",
       {"Achievements", "Başarılar", "Logros", "Réalisations", "उपलब्धियां", "достижения", "Erfolge",
        "Conquistas", "Realizzazioni"}},
      {"ach.collect",
       {"Collect", "Al", "Recoger", "Collecte", "एकत्र", "собирать", "Sammeln", "Coletar",
        "Raccogliere"}},
      {"ingame.nextLevel",
       {"Next Level", "Sonraki Bölüm", "Siguiente Nivel", "Niveau Suivant", "अगला स्तर",
        "Следующий уровень", "Nächste Ebene", "Próximo Nível", "Livello Successivo"}},
      {"tutorial.dontShow",
       {"Don't show again", "Bir daha gösterme", "No mostrar de nuevo", "Ne plus montrer",
        "फिर मत दिखाना", "Не показывать снова", "Nicht mehr anzeigen", "Não mostrar novamente",
        "Non mostrare più"}},
      {"info.noCash",
       {"Not enough cash!", "Yeterli nakit yok!", "¡No hay suficiente efectivo!",
        "Pas assez d'argent!", "पर्याप्त नकद नहीं!", "Не достаточно наличных!", "Nicht genug Geld!",
        "O dinheiro não é suficiente!", "Non ci sono abbastanza contanti!"}},
  };
  for (const Row& r : rows)
    for (size_t l = 0; l < kLanguages.size(); ++l)
      EXPECT_EQ(*gameTexts().text(r.id, kLanguages[l]), r.texts[l]) << r.id << " " << kLanguages[l];
}

}  // namespace
}  // namespace sp
