#include "locale/CareerTitles.h"

#include <array>
#include <string>

namespace sp::texts {
namespace {

struct Titled {
  std::string_view key;
  TextRow row;
};

const std::array<Titled, 4> kModes{{
    {"Free",
     {"Free Mode", "Serbest Mod", "Modo libre", "Mode libre", "फ्री मोड", "Свободный режим",
      "Freier Modus", "Modo livre", "Modalità libera"}},
    {"Time",
     {"Time Mode", "Zaman Modu", "El modo de hora", "Mode temps", "समय विधा", "Режим времени",
      "Zeitmodus", "Modo de tempo", "Modalità ora"}},
    {"Park",
     {"Park Mode", "Park Modu", "Modo parque", "Mode Parc", "पार्क मोड", "Режим парковки",
      "Parkmodus", "Modo Park", "Modalità parcheggio"}},
    {"Drift",
     {"Drift Mode", "Drift Modu", "Modo deriva", "Mode dérive", "बहाव मोड", "Режим дрейфа",
      "Drift-Modus", "Modo Drift", "Modalità deriva"}},
}};

const std::array<Titled, 10> kMaps{{
    {"FreeCity",
     {"Free Mode - City", "Serbest Mod - Şehir", "Modo libre - Ciudad", "Mode libre - Ville",
      "फ्री मोड - शहर", "Свободный режим - город", "Freier Modus - Stadt", "Modo livre - Cidade",
      "Modalità libera - Città"}},
    {"TimeCity",
     {"Time Mode - City", "Zaman Modu - Şehir", "El modo de hora - Ciudad", "Mode temps - Ville",
      "समय विधा - शहर", "Режим времени - город", "Zeitmodus - Stadt", "Modo de tempo - Cidade",
      "Modalità ora - Città"}},
    {"ParkCity",
     {"Park Mode - City", "Park Modu - Şehir", "Modo parque - Ciudad", "Mode Parc - Ville",
      "पार्क मोड - शहर", "Режим парковки - город", "Parkmodus - Stadt", "Modo Park - Cidade",
      "Modalità parcheggio - Città"}},
    {"DriftCity",
     {"Drift Mode - City", "Drift Modu - Şehir", "Modo deriva - Ciudad", "Mode dérive - Ville",
      "बहाव मोड - शहर", "Режим дрейфа - город", "Drift-Modus - Stadt", "Modo Drift - Cidade",
      "Modalità deriva - Città"}},
    {"FreeWF",
     {"Free Mode - Seaport", "Serbest Mod - Liman", "Modo libre - Puerto marítimo",
      "Mode libre - Port de mer", "फ्री मोड - बंदरगाह", "Свободный режим - морской порт",
      "Freier Modus - Seehafen", "Modo livre - Porto Maritimo", "Modalità libera - porto di mare"}},
    {"TimeWF",
     {"Time Mode - Seaport", "Zaman Modu - Liman", "El modo de hora - Puerto marítimo",
      "Mode temps - Port de mer", "समय विधा - बंदरगाह", "Режим времени - морской порт",
      "Zeitmodus - Seehafen", "Modo de tempo - Porto Maritimo", "Modalità ora - Porto di mare"}},
    {"DriftWF",
     {"Drift Mode - Seaport", "Drift Modu - Liman", "Modo deriva - Puerto marítimo",
      "Mode dérive - Port de mer", "बहाव मोड - बंदरगाह", "Режим дрейфа - морской порт",
      "Drift-Modus - Seehafen", "Modo Drift - Porto Maritimo", "Modalità deriva - Porto di mare"}},
    {"FreeDA",
     {"Free Mode - Desert", "Serbest Mod - Çöl Şehri", "Modo libre - Desierto",
      "Mode libre - Désert", "फ्री मोड - रेगिस्तान", "Свободный режим - пустынный",
      "Freier Modus - Wüste", "Modo livre - Deserto", "Modalità libera - Deserto"}},
    {"TimeDA",
     {"Time Mode - Desert", "Zaman Modu - Çöl Şehri", "El modo de hora - Desierto",
      "Mode temps - Désert", "समय विधा - रेगिस्तान", "Режим времени - пустынный", "Zeitmodus - Wüste",
      "Modo de tempo - Deserto", "Modalità ora - Deserto"}},
    {"DriftDA",
     {"Drift Mode - Desert", "Drift Modu - Çöl Şehri", "Modo deriva - Desierto",
      "Mode dérive - Désert", "बहाव मोड - रेगिस्तान", "Режим дрейфа - пустынный",
      "Drift-Modus - Wüste", "Modo Drift - Deserto", "Modalità deriva - Deserto"}},
}};

template <size_t N>
const TextRow* find(const std::array<Titled, N>& list, std::string_view key) {
  for (const Titled& t : list)
    if (t.key == key) return &t.row;
  return nullptr;
}

}  // namespace

const TextRow GameModes = {"Game Modes",   "Oyun Modları",  "Modos de juego",
                           "Modes de jeu", "खेल के प्रकार",    "Режимы игры",
                           "Spielmodi",    "Modos de Jogo", "Modalità di gioco"};

const TextRow* modeTitle(std::string_view modeWord) { return find(kModes, modeWord); }

const TextRow* mapTitle(std::string_view modeWord, std::string_view mapCode) {
  std::string key(modeWord);
  key += mapCode;
  return find(kMaps, key);
}

}  // namespace sp::texts
