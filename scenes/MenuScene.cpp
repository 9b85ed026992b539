#include "scenes/MenuScene.h"

#include "core/Keys.h"
#include "core/StaticScript.h"
#include "menu/GarageManager.h"
#include "menu/OptionsManager.h"
#include "menu/QuickPlay.h"
#include "menu/Turntable.h"
#include "modes/PlayerManager.h"
#include "platform/Render.h"
#include "scenes/CarTemplates.h"
#include "scenes/SceneAdverts.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTexts.h"

namespace sp {
namespace {

struct Achievement {
  int reward, currency;
  std::string description;
};

std::vector<Achievement> loadAchievements(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "achievements.table");
  t.expectSize(keys::kAchievementCount);
  std::vector<Achievement> out;
  for (size_t r = 0; r < t.size(); ++r) {
    if (t.getInt(r, "n") != static_cast<int>(r) + 1)
      throw t.error(r, "n", "expected achievement " + std::to_string(r + 1) + " here");
    int currency = t.getInt(r, "currency");
    if (currency != 0 && currency != 1)
      throw t.error(r, "currency", "expected 0 (cash) or 1 (gold)");
    out.push_back({t.getInt(r, "reward"), currency, t.getString(r, "description")});
  }
  return out;
}

std::vector<AudioClip> loadMusic(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "music.table");
  t.expectSize(5);
  std::vector<AudioClip> out;
  for (size_t r = 0; r < t.size(); ++r) {
    if (t.getInt(r, "index") != static_cast<int>(r))
      throw t.error(r, "index", "expected track " + std::to_string(r) + " here");
    float length = t.getFloat(r, "length");
    if (length <= 0) throw t.error(r, "length", "a track lasts more than 0 seconds");
    out.push_back({t.getString(r, "name"), length});
  }
  return out;
}

void buildAchievementList(Engine& e, GameObject& canvas, StaticScript& statics,
                          GameObject& achButton, const std::vector<Achievement>& list) {
  GameObject& panel = kit::panel(e, "Achievements", &canvas, {160, 60, 1600, 960}, false);
  kit::label(e, "achievementsTitle", &panel, {0, 0, 1600, 100}, "Achievements", 56);
  Button& close = kit::button(e, "closeAchievements", &panel, {1480, 10, 100, 80}, "X", 48);
  kit::bind(close, panel, "SetActive", false);
  kit::bind(*achButton.get<Button>(), panel, "SetActive", true);

  // Rows are the container's children in achievement order: a collect
  // button pays the achievement of its row's position.
  GameObject& ach = kit::panel(e, "ach", &panel, {0, 120, 1600, 840});
  for (size_t k = 0; k < list.size(); ++k) {
    std::string index = "[" + std::to_string(k) + "]";
    GameObject& row =
        kit::panel(e, "achievementRows" + index, &ach, {0, static_cast<float>(k) * 120, 1600, 110});
    Label& text =
        kit::label(e, "descriptions" + index, &row, {20, 0, 1100, 110}, list[k].description, 36);
    text.align = TextAlign::Left;
    const char* currency = list[k].currency == 0 ? "rewardCash" : "rewardGold";
    Image& price = kit::image(e, "priceImages" + index, &row, {1200, 15, 360, 80}, currency);
    kit::label(e, "rewardAmounts" + index, &price.gameObject(), {0, 0, 360, 80},
               std::to_string(2 * list[k].reward), 36);
    Button& collect =
        kit::button(e, "collectButtons" + index, &row, {1200, 15, 360, 80}, "Collect", 36);
    collect.gameObject().SetActive(false);
    kit::bind(collect, statics.gameObject(), "Collect", ObjectRef(&row));

    statics.priceImages.emplace_back(&price.gameObject());
    statics.collectButtons.emplace_back(&collect);
    statics.collectPrices.push_back(list[k].reward);
    statics.goldOrCredit.push_back(list[k].currency);
  }
}

// The options screen; the persistent object's music picture is its music button.
GameObject& buildOptions(Engine& e, GameObject& canvas, AudioSource& music, StaticScript& statics) {
  GameObject& screen = kit::panel(e, "options", &canvas, {0, 0, 1920, 1080}, false);
  OptionsManager& options = screen.add<OptionsManager>();
  options.staticAudio = &music;
  GameObject& buttons = kit::panel(e, "optionButtons", &screen, {660, 300, 600, 400});
  Button& general = kit::button(e, "generalButton", &buttons, {0, 0, 600, 160}, "GENERAL", 56);
  Button& language = kit::button(e, "languageButton", &buttons, {0, 220, 600, 160}, "LANGUAGE", 56);
  kit::bind(general, screen, "GoGeneralSection");
  kit::bind(language, screen, "GoLanguageSection");
  Button& close = kit::button(e, "closeButton", &screen, {1780, 20, 120, 100}, "X", 56);
  kit::bind(close, screen, "SetActive", false);
  options.optionButtons = &buttons;
  options.closeButton = &close.gameObject();

  GameObject& generalSection =
      kit::panel(e, "generalSection", &screen, {160, 100, 1600, 880}, false);
  options.generalSection = &generalSection;
  kit::label(e, "graphicTitle", &generalSection, {0, 0, 500, 80}, "Graphic", 44);
  const char* qualities[] = {"Low", "Medium", "High", "Ultra"};
  for (int q = 0; q < Engine::kQualityLevels; ++q) {
    std::string index = "[" + std::to_string(q) + "]";
    Button& b = kit::button(e, "qualityButtons" + index, &generalSection,
                            {static_cast<float>(q) * 380, 100, 340, 110}, qualities[q], 40);
    kit::bind(b, screen, "ChangeQuality", q);
    kit::bind(b, screen, "ChangeCheckMarkGraphic", q);
    options.graphicCheckmarks.emplace_back(
        &kit::image(e, "graphicCheckmarks" + index, &b.gameObject(), {280, 0, 60, 60}, "checkmark")
             .gameObject());
  }
  kit::label(e, "drivingTitle", &generalSection, {0, 260, 600, 80}, "Driving Options", 44);
  const char* controls[] = {"Tilt", "Buttons", "Steering Wheel"};
  for (int d = 0; d < 3; ++d) {
    std::string index = "[" + std::to_string(d) + "]";
    Button& b = kit::button(e, "drivingButtons" + index, &generalSection,
                            {static_cast<float>(d) * 500, 360, 460, 110}, controls[d], 40);
    kit::bind(b, screen, "SetMobileControl", d);
    kit::bind(b, screen, "ChangeCheckMarkDriving", d);
    options.drivingCheckmarks.emplace_back(
        &kit::image(e, "drivingCheckmarks" + index, &b.gameObject(), {400, 0, 60, 60}, "checkmark")
             .gameObject());
  }
  kit::label(e, "soundTitle", &generalSection, {0, 520, 400, 80}, "Sound", 44);
  Button& sound = kit::button(e, "soundButton", &generalSection, {0, 620, 200, 200}, "", 32);
  sound.gameObject().add<Image>().picture = options.soundOnSprite;
  kit::bind(sound, screen, "ChangeSound");
  options.soundButton = &sound;
  Button& musicButton =
      kit::button(e, "musicButton", &generalSection, {260, 620, 200, 200}, "", 32);
  musicButton.gameObject().add<Image>().picture = options.musicOnSprite;
  kit::bind(musicButton, screen, "ChangeMusic");
  options.musicButton = &musicButton;
  statics.musicButton = &musicButton;
  Button& back = kit::button(e, "generalBack", &generalSection, {1300, 760, 300, 110}, "Back", 44);
  kit::bind(back, screen, "BackToOptionsSection");

  GameObject& languageSection =
      kit::panel(e, "languageSection", &screen, {160, 100, 1600, 880}, false);
  options.languageSection = &languageSection;
  Button& languageBack =
      kit::button(e, "languageBack", &languageSection, {1300, 760, 300, 110}, "Back", 44);
  kit::bind(languageBack, screen, "BackToOptionsSection");
  return screen;
}

// The player's car on a turntable behind the menu, seen from a fixed camera.
void buildShowroom(Engine& e, const std::vector<CarEntry>& cars) {
  GameObject& floor = e.create("showroom");
  floor.add<Renderer>().mesh = "showroomFloor";
  GameObject& turntable = e.create("turntable", &floor);
  turntable.add<Turntable>();
  turntable.setRotation(Quat::fromEuler({0, 210, 0}));

  // A stored index outside the garage shows the first car; the map scene says why when it spawns.
  int stored = e.store().getInt(keys::PlayableActiveCarIndex);
  auto index =
      stored >= 0 && static_cast<size_t>(stored) < cars.size() ? static_cast<size_t>(stored) : 0;
  const CarEntry& car = cars[index];
  GameObject& showcase = e.create("showcaseCar", &turntable);
  showcase.localPosition = {0, 0.16f, 0};
  Renderer& body = showcase.add<Renderer>();
  body.mesh = "car:" + std::to_string(index);
  std::vector<MaterialRef> paint{car.factoryPaint};
  if (car.body == CarEntry::Body::TwoSlots) paint.push_back(car.factoryPaint);
  body.setMaterials(paint);

  GameObject& camera = e.create("showroomCamera");
  Vec3 eye{6.6f, 2.7f, -8.2f}, target{0, 0.3f, 0.9f};
  camera.setPosition(eye);
  camera.setRotation(Quat::lookRotation(target - eye));
  camera.add<Camera>();
}

}  // namespace

void buildMenuScene(Engine& e, const std::string& dataDir) {
  // Read and check every data file before building anything.
  std::vector<Achievement> achievements = loadAchievements(dataDir);
  std::vector<AudioClip> musics = loadMusic(dataDir);
  std::vector<CarEntry> cars = loadCars(dataDir);

  GameObject& garageObject = e.create("GarageManager");
  garageObject.add<GarageManager>();

  GameObject& staticObject = e.create("Static");
  AudioSource& music = staticObject.add<AudioSource>();
  music.clip = musics[1];
  music.loop = true;
  StaticScript& statics = staticObject.add<StaticScript>();
  statics.musics = musics;

  buildShowroom(e, cars);
  GameObject& canvas = kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080});
  GameObject& home = kit::panel(e, "home", &canvas, {0, 0, 1920, 1080});
  Image& achButton = kit::image(e, "achButton", &home, {40, 880, 160, 160}, statics.achNor);
  achButton.gameObject().add<Button>();
  statics.achButton = &achButton;

  GameObject& moneys = kit::panel(e, "moneys", &home, {1400, 20, 500, 80});
  PlayerManager& money = moneys.add<PlayerManager>();
  money.playerCreditText = &kit::label(e, "playerCreditText", &moneys, {0, 0, 240, 80}, "", 40);
  money.playerCoinText = &kit::label(e, "playerCoinText", &moneys, {260, 0, 240, 80}, "", 40);

  GameObject& quickPlay = kit::panel(e, "quickPlay", &home, {560, 860, 800, 180});
  QuickPlay& play = quickPlay.add<QuickPlay>();
  Button& timeTrial =
      kit::button(e, "timeTrialButton", &quickPlay, {0, 0, 390, 180}, "TIME TRIAL", 44);
  kit::bind(timeTrial, quickPlay, "PlayTimeTrial");
  play.timeTrialButtonText = timeTrial.label();
  Button& freeRoam =
      kit::button(e, "freeRoamButton", &quickPlay, {410, 0, 390, 180}, "FREE ROAM", 44);
  kit::bind(freeRoam, quickPlay, "PlayFreeRoam");
  play.freeRoamButton = &freeRoam;
  play.freeRoamButtonText = freeRoam.label();

  Button& optionsTab = kit::button(e, "optionsTab", &home, {1720, 880, 160, 160}, "OPTIONS", 28);
  buildAchievementList(e, canvas, statics, achButton.gameObject(), achievements);
  kit::bind(optionsTab, buildOptions(e, canvas, music, statics), "SetActive", true);
  addMenuAdverts(e, dataDir);
  addMenuTexts(e, dataDir);
}

}  // namespace sp
