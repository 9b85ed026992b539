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

// A map's title is its mode's title, a dash and the map's name.
const std::array<Titled, 3> kMapNames{{
    {"City", {"City", "Şehir", "Ciudad", "Ville", "शहर", "город", "Stadt", "Cidade", "Città"}},
    {"WF",
     {"Seaport", "Liman", "Puerto marítimo", "Port de mer", "बंदरगाह", "морской порт", "Seehafen",
      "Porto Maritimo", "Porto di mare"}},
    {"DA",
     {"Desert", "Çöl Şehri", "Desierto", "Désert", "रेगिस्तान", "пустынный", "Wüste", "Deserto",
      "Deserto"}},
}};

// The one title that is not its parts: Italian free roaming on the seaport
// writes the port in lower case.
constexpr std::string_view kItalianFreeSeaport = "Modalità libera - porto di mare";

template <size_t N>
const TextRow* find(const std::array<Titled, N>& list, std::string_view key) {
  for (const Titled& t : list)
    if (t.key == key) return &t.row;
  return nullptr;
}

// Every mode's title on every map, made once; the rows view the texts, so
// the table is built where it stays.
class MapTitles {
 public:
  MapTitles() {
    for (size_t m = 0; m < kModes.size(); ++m)
      for (size_t c = 0; c < kMapNames.size(); ++c)
        for (size_t l = 0; l < kLanguages.size(); ++l) {
          std::string& text = texts_[m][c][l];
          text = std::string(kModes[m].row[l]) + " - " + std::string(kMapNames[c].row[l]);
          if (kModes[m].key == "Free" && kMapNames[c].key == "WF" && kLanguages[l] == "Italian")
            text = kItalianFreeSeaport;
          rows_[m][c][l] = text;
        }
  }

  const TextRow* find(std::string_view modeWord, std::string_view mapCode) const {
    // Park mode has the city's car park only.
    if (modeWord == "Park" && mapCode != "City") return nullptr;
    for (size_t m = 0; m < kModes.size(); ++m)
      for (size_t c = 0; c < kMapNames.size(); ++c)
        if (kModes[m].key == modeWord && kMapNames[c].key == mapCode) return &rows_[m][c];
    return nullptr;
  }

 private:
  std::array<std::array<std::array<std::string, 9>, kMapNames.size()>, kModes.size()> texts_;
  std::array<std::array<TextRow, kMapNames.size()>, kModes.size()> rows_;
};

}  // namespace

const TextRow GameModes = {"Game Modes",   "Oyun Modları",  "Modos de juego",
                           "Modes de jeu", "खेल के प्रकार",    "Режимы игры",
                           "Spielmodi",    "Modos de Jogo", "Modalità di gioco"};

const TextRow* modeTitle(std::string_view modeWord) { return find(kModes, modeWord); }

const TextRow* mapTitle(std::string_view modeWord, std::string_view mapCode) {
  static const MapTitles titles;
  return titles.find(modeWord, mapCode);
}

}  // namespace sp::texts
