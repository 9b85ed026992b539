// The career screen: the mode cards, the map cards, the two free rides and
// the two level lists, wired into SceneManagerScript.
#include "locale/CareerTitles.h"
#include "menu/LevelScript.h"
#include "menu/SceneManagerScript.h"
#include "platform/ScrollView.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

using menu_layout::kContentLeft;
constexpr float kListTop = 150;
constexpr float kLevelWidth = 300, kLevelHeight = 190, kLevelGap = 50, kRowGap = 20;
constexpr int kPerRow = 5;

// A large card button: a picture above its name.
Button& cardButton(Engine& e, std::string name, GameObject& parent, Layout at, std::string text,
                   std::string picture, GameObject& target, const char* operation) {
  Button& b = kit::button(e, name, &parent, at, std::move(text), 56);
  b.label()->gameObject().layout = Layout{0, at.height - 150, at.width, 110};
  kit::image(e, name + "Picture", &b.gameObject(), {at.width * 0.5f - 150, 60, 300, 300},
             std::move(picture));
  kit::bind(b, target, operation, ObjectRef(&b.gameObject()));
  return b;
}

// The lock shown over a card until it is earned, with the hint that says how.
std::pair<GameObject*, GameObject*> lockMarks(Engine& e, GameObject& card, std::string lockName,
                                              std::string hintName, std::string hint) {
  const Layout& at = *card.layout;
  GameObject& lock =
      kit::image(e, std::move(lockName), &card, {at.width - 130, 24, 100, 100}, "lock")
          .gameObject();
  Label& text =
      kit::label(e, std::move(hintName), &card, {30, 380, at.width - 60, 90}, std::move(hint), 30);
  return {&lock, &text.gameObject()};
}

// One level button: its number and five star slots of a filled and an
// empty star; the three middle slots serve three-star levels, all five park levels.
LevelScript& levelButton(Engine& e, std::string name, GameObject& parent, Layout at, int level,
                         SceneManagerScript& career, const char* operation,
                         std::vector<ObjectRef>& locks, std::string lockName) {
  Button& b = kit::button(e, std::move(name), &parent, at, std::to_string(level), 72);
  b.label()->gameObject().layout = Layout{0, 6, at.width, 104};
  kit::bind(b, career.gameObject(), operation, level);
  LevelScript& script = b.gameObject().add<LevelScript>();
  script.level = level;
  // Slot positions, left to right: first park star, stars 1 to 3, last park star.
  auto slotX = [&](int slot) { return 20 + static_cast<float>(slot) * 52; };
  struct Star {
    int slot;
    const char* picture;
  };
  constexpr Star kStars[10] = {
      {1, "starFull"},  {2, "starFull"}, {3, "starFull"}, {1, "starEmpty"}, {2, "starEmpty"},
      {3, "starEmpty"}, {0, "starFull"}, {4, "starFull"}, {0, "starEmpty"}, {4, "starEmpty"}};
  for (int i = 0; i < 10; ++i)
    script.stars.emplace_back(&kit::image(e, "stars[" + std::to_string(i) + "]", &b.gameObject(),
                                          {slotX(kStars[i].slot), 122, 48, 48}, kStars[i].picture)
                                   .gameObject());
  locks.emplace_back(
      &kit::image(e, std::move(lockName), &b.gameObject(), {at.width - 84, 14, 64, 64}, "lock")
           .gameObject());
  return script;
}

Layout levelAt(int i, float top) {
  int row = i / kPerRow, column = i % kPerRow;
  return {static_cast<float>(column) * (kLevelWidth + kLevelGap),
          top + static_cast<float>(row) * (kLevelHeight + kRowGap), kLevelWidth, kLevelHeight};
}

}  // namespace

SceneManagerScript& buildCareerScreen(Engine& e, GameObject& screen, GameObject& closeButton,
                                      GameObject& loading) {
  SceneManagerScript& career = screen.add<SceneManagerScript>();
  career.closeButton = &closeButton;
  career.loading = &loading;
  career.loadingImages = {"loadingDusk", "loadingDay", "loadingNight"};
  Label& title = kit::label(e, "mainText", &screen, {kContentLeft + 290, 24, 940, 104},
                            std::string(texts::GameModes[0]), 64);
  title.align = TextAlign::Left;
  career.mainText = &title;
  // The arrow beside its word, which every language puts in (not over the arrow).
  Button& back = kit::button(e, "back", &screen, {kContentLeft, 24, 260, 104}, "BACK", 40);
  back.label()->gameObject().layout = Layout{84, 0, 160, 98};
  kit::image(e, "backArrow", &back.gameObject(), {6, 14, 76, 76}, "arrowBack");
  kit::bind(back, screen, "BackFunc");
  career.back = &back.gameObject();

  // The mode list: four cards across.
  struct Mode {
    const char* name;
    const char* text;
    const char* picture;
    ObjectRef SceneManagerScript::*field;
  };
  constexpr Mode kModes[] = {
      {"FreeMode", "FREE MODE", "modeFree", &SceneManagerScript::freeMode},
      {"TimeMode", "TIME MODE", "modeTime", &SceneManagerScript::timeMode},
      {"ParkMode", "PARK MODE", "modePark", &SceneManagerScript::parkMode},
      {"DriftMode", "DRIFT MODE", "modeDrift", &SceneManagerScript::driftMode}};
  for (int m = 0; m < 4; ++m) {
    Button& b = cardButton(e, kModes[m].name, screen,
                           {kContentLeft + static_cast<float>(m) * 435, 200, 395, 680},
                           kModes[m].text, kModes[m].picture, screen, "FirstMainModeButtons");
    b.label()->fontSize = 48;
    career.*kModes[m].field = &b.gameObject();
    if (m == 0) {
      career.free = &b;
      auto [lock, hint] = lockMarks(e, b.gameObject(), "freemode1", "freemode2",
                                    "Earn 20 star in all modes to unlock free mode");
      career.freemode1 = lock;
      career.freemode2 = hint;
    }
  }

  // The maps: the city beside the other two, or alone in the middle for park mode.
  struct Map {
    const char* name;
    const char* text;
    const char* picture;
    float x;
    ObjectRef SceneManagerScript::*field;
  };
  constexpr Map kMaps[] = {
      {"LeftCityButton", "City", "mapCity", 0, &SceneManagerScript::leftCityButton},
      {"MiddleCityButton", "City", "mapCity", 590, &SceneManagerScript::middleCityButton},
      {"WaterfrontButton", "Seaport", "mapSeaport", 590, &SceneManagerScript::wfButton},
      {"DriftarenaButton", "Desert", "mapDesert", 1180, &SceneManagerScript::daButton}};
  for (const Map& m : kMaps) {
    Button& b = cardButton(e, m.name, screen, {kContentLeft + m.x, 200, 520, 640}, m.text,
                           m.picture, screen, "SecondMapsButtons");
    b.gameObject().SetActive(false);
    career.*m.field = &b.gameObject();
  }

  // The two free rides; the drift ride waits for its stars.
  Button& normal = cardButton(e, "NormalFree", screen, {kContentLeft + 230, 200, 540, 640},
                              "FREE RIDE", "rideNormal", screen, "FreeThirdLastButtons");
  Button& drift = cardButton(e, "DriftFree", screen, {kContentLeft + 930, 200, 540, 640},
                             "DRIFT RIDE", "rideDrift", screen, "FreeThirdLastButtons");
  normal.gameObject().SetActive(false);
  drift.gameObject().SetActive(false);
  career.normalFree = &normal.gameObject();
  career.normalDrift = &drift.gameObject();
  career.fdrift = &drift;
  auto [lock, hint] = lockMarks(e, drift.gameObject(), "normalDrift1", "normaldrift2",
                                "Earn 20 star in drift mode levels to unlock");
  career.normalDrift1 = lock;
  career.normaldrift2 = hint;

  // The 30-level list: three headed sections of two rows, taller than the
  // screen, so it scrolls.
  GameObject& emh =
      kit::panel(e, "emhLevelScroller", &screen, {kContentLeft, kListTop, 1700, 910}, false);
  career.emhLevelScroller = &emh;
  // The scrolled content fills the list's window; its rows run below it.
  GameObject& content = kit::panel(e, "resetEMHLevels", &emh, {0, 0, 1700, 910});
  content.add<ScrollView>();
  career.resetEMHLevels = &content;
  const char* headings[] = {"EASY", "MEDIUM", "HARD"};
  const char* headingNames[] = {"easyHeading", "mediumHeading", "hardHeading"};
  for (int section = 0; section < 3; ++section) {
    float top = static_cast<float>(section) * 500;
    Label& heading =
        kit::label(e, headingNames[section], &content, {0, top, 800, 70}, headings[section], 48);
    heading.align = TextAlign::Left;
    for (int i = 0; i < 10; ++i) {
      int index = section * 10 + i;
      std::string at = "[" + std::to_string(index) + "]";
      career.eMHLevels.emplace_back(&levelButton(e, "eMHLevels" + at, content, levelAt(i, top + 80),
                                                 index + 1, career, "EMHFunc", career.ceMHLevels,
                                                 "ceMHLevels" + at));
    }
  }

  GameObject& easy = kit::panel(e, "onlyEasy", &screen, {kContentLeft, kListTop, 1700, 910}, false);
  career.onlyEasy = &easy;
  Label& easyHeading = kit::label(e, "onlyEasyHeading", &easy, {0, 0, 800, 70}, "EASY", 48);
  easyHeading.align = TextAlign::Left;
  for (int i = 0; i < 10; ++i) {
    std::string at = "[" + std::to_string(i) + "]";
    career.onlyEasyLevels.emplace_back(
        &levelButton(e, "onlyEasyLevels" + at, easy, levelAt(i, 80), i + 1, career, "OnlyEasyFunc",
                     career.conlyEasyLevels, "conlyEasyLevels" + at));
  }
  return career;
}

}  // namespace sp
