/*
 * Holds the translated rows that code picks at run time and the lookup that picks a column from
 * them. A language key is matched against kLanguages, and its index there is the index into the
 * row, so the entries of every row must keep that order. The rows are constants over string
 * literals, so a view taken from one stays valid for the whole run.
 */
#include "locale/Texts.h"

#include <algorithm>

namespace sp {

// The match is exact, case included: "Turkish" passes, while "turkish" and "Türkçe" do not.
bool isLanguage(std::string_view key) {
  return std::find(kLanguages.begin(), kLanguages.end(), key) != kLanguages.end();
}

// The result points into the caller's row, so it must not outlive that row; the rows below live as
// long as the program.
const std::string_view* inLanguage(const TextRow& row, std::string_view language) {
  // The position in kLanguages becomes the column: "French" is found at i = 3, so Collected gives
  // "Collecté".
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return &row[i];
  // Callers must test for this before they read the text. A row written with too few entries is a
  // different case: it gives a valid pointer to an empty text.
  return nullptr;
}

namespace texts {

// The line breaks in these rows follow text width, not language, so find a column by counting
// entries.
const TextRow Collected = {"Collected", "Alındı",    "Recogido", "Collecté", "जुटाया हुआ",
                           "собранный", "Gesammelt", "Coletado", "Raccolto"};

// Each entry ends in its own hyphen, so the number follows directly: level 7 in Turkish begins
// "Bölüm-7".
const TextRow LevelPrefix = {"Level-",   "Bölüm-", "Nivel-", "Niveau-", "लेवल -",
                             "Уровень-", "Level-", "Nível-", "Livello-"};

// The leading space in each entry parts the word from the number: LevelPrefix, 7 and this row give
// "Level-7 Completed". Trimming it would run the two together.
const TextRow Completed = {" Completed", " Tamamlandı",    " Completado", " Complété",  " पूरा किया",
                           " завершен",  " Abgeschlossen", " Concluído",  " Completato"};

// The map's name is part of each sentence, so every map needs a whole row of its own instead of a
// name put into a shared text.
const TextRow TimeCityDone = {"You have finished time mode - city levels",
                              "Bütün zaman modu - şehir bölümlerini bitirdiniz.",
                              "Has terminado el modo horario - niveles de ciudad",
                              "Vous avez terminé le mode temps - niveaux de ville",
                              "आपके पास समय मोड - शहर का स्तर समाप्त हो गया है",
                              "Вы закончили режим времени - уровни города",
                              "Du hast den Zeitmodus beendet - Stadtlevel",
                              "Você terminou o modo de tempo - níveis da cidade",
                              "Hai finito la modalità ora - livelli di città"};

const TextRow TimeSeaportDone = {"You have finished time mode - seaport levels",
                                 "Bütün zaman modu - liman bölümlerini bitirdiniz.",
                                 "Has terminado el modo horario - niveles del puerto",
                                 "Vous avez terminé le mode temps - niveaux du port maritime",
                                 "आपके पास समय मोड समाप्त हो गया है - बंदरगाह स्तर",
                                 "Вы закончили режим времени - уровни морского порта",
                                 "Sie haben den Zeitmodus - Seehafenebenen beendet",
                                 "Você concluiu o modo de tempo - níveis do porto",
                                 "Hai finito la modalità ora - livelli del porto marittimo"};

const TextRow TimeDesertDone = {"You have finished time mode - desert town levels",
                                "Bütün zaman modu - çöl şehri bölümlerini bitirdiniz.",
                                "Has terminado el modo horario - niveles desérticos",
                                "Vous avez terminé le mode temps - niveaux de désert",
                                "आपके पास समय मोड समाप्त हो गया है - रेगिस्तान का स्तर",
                                "Вы закончили режим времени - уровни пустыни",
                                "Du hast den Zeitmodus beendet - Wüstenlevel",
                                "Você terminou o modo de tempo - níveis no deserto",
                                "Hai finito la modalità ora - livelli del deserto"};

// Drift mode has a row for the city alone, where time mode has three.
const TextRow DriftCityDone = {"You have finished drift mode - city levels",
                               "Bütün drift modu - şehir bölümlerini bitirdiniz",
                               "Has terminado el modo deriva - niveles de ciudad",
                               "Vous avez terminé le mode dérive - niveaux de ville",
                               "आपके पास बहाव मोड - शहर का स्तर समाप्त हो गया है",
                               "Вы закончили дрифт режим - уровни города",
                               "Du hast den Drift-Modus beendet - Stadtlevel",
                               "Você terminou o modo de desvio - níveis da cidade",
                               "Hai terminato la modalità deriva - livelli di città"};
// The five grade words are separate rows, so the caller first picks the row by grade and then the
// column with inLanguage.
const TextRow ParkReallyBad = {"Really Bad",        "Çok Kötü",   "Muy Mal",
                               "Vraiment Mauvais",  "सच में ख़राब",  "Действительно плохо",
                               "Wirklich Schlecht", "Muito Ruim", "Molto Brutto"};
const TextRow ParkBad = {"Bad",   "Kötü",     "Malo", "Mauvais", "खराब",
                         "Плохо", "Schlecht", "Ruim", "Brutto"};
const TextRow ParkGood = {"Good", "İyi", "Bueno", "Bien", "अच्छा", "Хороший", "Gut", "Bom", "Buono"};
const TextRow ParkPerfect = {"Perfect", "Mükemmel", "Perfecto", "Parfait", "उत्तम",
                             "Отлично", "Perfekt",  "Perfeito", "Perfetto"};
// Spanish and Portuguese happen to share a spelling here; both entries must stay, or the languages
// after them would shift by one column.
const TextRow ParkFantastic = {"Fantastic",  "Fantastik",   "Fantástico", "Fantastique", "बहुत खुबस",
                               "Фантастика", "Fantastisch", "Fantástico", "Fantastico"};

}  // namespace texts
}  // namespace sp
