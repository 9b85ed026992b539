/*
 * Builds the menu scene in one pass. buildMenuScene loads its tables into plain values, creates
 * the persistent object, the showroom and the canvas with its four screens, then hands those
 * objects to helper builders that fill them. Nothing here runs the menu afterwards: kit::bind ties
 * each button to an operation by its name as a string, so renaming an operation in a script means
 * changing the string here too. The scripts are joined by pointers to shared objects, so a builder
 * that fills a script's field has to run before the line that copies that field into another
 * script.
 */
#include "scenes/MenuScene.h"

#include "core/Keys.h"
#include "core/StaticScript.h"
#include "menu/ButtonScript.h"
#include "menu/GarageManager.h"
#include "menu/MenuTransitionScript.h"
#include "menu/OptionsManager.h"
#include "menu/SceneManagerScript.h"
#include "menu/Turntable.h"
#include "modes/PlayerManager.h"
#include "platform/Render.h"
#include "platform/ScrollView.h"
#include "scenes/CarTemplates.h"
#include "scenes/HomeExtras.h"
#include "scenes/KeysSection.h"
#include "scenes/MenuScreens.h"
#include "scenes/OptionsRows.h"
#include "scenes/SceneAdverts.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTexts.h"

namespace sp {
namespace {

using menu_layout::kContentLeft;

// One row of achievements.table. The member order matters, because loadAchievements fills the
// struct by position with reward, currency and description; currency is 0 for cash and 1 for gold.
struct Achievement {
  int reward, currency;
  std::string description;
};

// Turns the table into a vector whose index k is achievement k + 1. That position is the
// achievement's identity from here on, so the loader refuses a table that is out of order rather
// than sorting it.
std::vector<Achievement> loadAchievements(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "achievements.table");
  t.expectSize(keys::kAchievementCount);
  std::vector<Achievement> out;
  for (size_t r = 0; r < t.size(); ++r) {
    // Row numbers start at 1 in the file: the third row (r = 2) must carry n = 3. A swapped,
    // repeated or skipped number throws here and can't shift the later rewards onto the wrong
    // rows.
    if (t.getInt(r, "n") != static_cast<int>(r) + 1)
      throw t.error(r, "n", "expected achievement " + std::to_string(r + 1) + " here");
    int currency = t.getInt(r, "currency");
    // buildAchievementList treats every value other than 0 as gold, so a stray 2 has to be stopped
    // here.
    if (currency != 0 && currency != 1)
      throw t.error(r, "currency", "expected 0 (cash) or 1 (gold)");
    out.push_back({t.getInt(r, "reward"), currency, t.getString(r, "description")});
  }
  return out;
}

// Loads the five tracks in index order. buildMenuScene takes musics[1] without a check of its own,
// so it relies on the size asked for here.
std::vector<AudioClip> loadMusic(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "music.table");
  t.expectSize(5);
  std::vector<AudioClip> out;
  for (size_t r = 0; r < t.size(); ++r) {
    // Unlike the achievements, tracks are numbered from 0, so a track's index in the file equals
    // its place in the vector.
    if (t.getInt(r, "index") != static_cast<int>(r))
      throw t.error(r, "index", "expected track " + std::to_string(r) + " here");
    float length = t.getFloat(r, "length");
    if (length <= 0) throw t.error(r, "length", "a track lasts more than 0 seconds");
    out.push_back({t.getString(r, "name"), length});
  }
  return out;
}

// Builds the hidden achievements panel and one row per entry, and hands the rows' parts to
// StaticScript. The achievement button must already have its Button component, since it is fetched
// and bound here, and the career script must exist to receive the row container.
void buildAchievementList(Engine& e, GameObject& canvas, StaticScript& statics,
                          SceneManagerScript& career, GameObject& achButton,
                          const std::vector<Achievement>& list) {
  GameObject& panel = kit::panel(e, "Achievements", &canvas, {160, 60, 1600, 960}, false);
  kit::label(e, "achievementsTitle", &panel, {0, 0, 1600, 100}, "Achievements", 56);
  Button& close = kit::button(e, "closeAchievements", &panel, {1480, 10, 100, 80}, "X", 48);
  kit::bind(close, panel, "SetActive", false);
  kit::bind(*achButton.get<Button>(), panel, "SetActive", true);

  // Rows are the container's children in achievement order: a collect
  // button pays the achievement of its row's position.
  GameObject& ach = kit::panel(e, "ach", &panel, {0, 120, 1600, 840});
  ach.add<ScrollView>();
  career.ach = &ach;
  // The list opens at its start every time.
  kit::bind(*achButton.get<Button>(), career.gameObject(), "ResetAchScroll");
  // Each pass appends one element to four vectors of StaticScript, so entry k of each belongs to
  // achievement k. Skipping an append for some row would put all later entries out of step.
  for (size_t k = 0; k < list.size(); ++k) {
    std::string index = "[" + std::to_string(k) + "]";
    // Rows are 110 high at a step of 120, so row 3 spans 360 to 470 and the 840 high container
    // shows seven rows before scrolling. Only rows may be children of the container: another child
    // placed among them would change the positions the collect buttons depend on.
    GameObject& row =
        kit::panel(e, "achievementRows" + index, &ach, {0, static_cast<float>(k) * 120, 1600, 110});
    Label& text =
        kit::label(e, "descriptions" + index, &row, {20, 0, 1100, 110}, list[k].description, 36);
    text.align = TextAlign::Left;
    const char* currency = list[k].currency == 0 ? "rewardCash" : "rewardGold";
    Image& price = kit::image(e, "priceImages" + index, &row, {1200, 15, 360, 80}, currency);
    // The text is twice the table's reward, while collectPrices below takes the plain value: a
    // reward of 500 reads 1000 here and is stored as 500.
    kit::label(e, "rewardAmounts" + index, &price.gameObject(), {0, 0, 360, 80},
               std::to_string(2 * list[k].reward), 36);
    Button& collect =
        kit::button(e, "collectButtons" + index, &row, {1200, 15, 360, 80}, "Collect", 36);
    // The collect button covers exactly the same rectangle as the price picture, so it starts
    // hidden and the price is what shows at first.
    collect.gameObject().SetActive(false);
    // The row itself travels as the argument, which lets one Collect operation serve every button.
    kit::bind(collect, statics.gameObject(), "Collect", ObjectRef(&row));

    statics.priceImages.emplace_back(&price.gameObject());
    statics.collectButtons.emplace_back(&collect);
    statics.collectPrices.push_back(list[k].reward);
    statics.goldOrCredit.push_back(list[k].currency);
  }
}

// The options screen; the persistent object's music picture is its music button.
OptionsManager& buildOptions(Engine& e, GameObject& screen, GameObject& closeButton,
                             AudioSource& music, StaticScript& statics) {
  // The OptionsManager sits on the screen object, which is why the buttons below bind their
  // operations to `screen`. Both sections start hidden over the same area, leaving the two section
  // buttons as the first view.
  OptionsManager& options = screen.add<OptionsManager>();
  options.staticAudio = &music;
  options.closeButton = &closeButton;
  menu_layout::card(e, "optionsCard", &screen, {kContentLeft, 150, 1700, 890});
  Label& title =
      kit::label(e, "optionsTitle", &screen, {kContentLeft, 24, 1000, 104}, "OPTIONS", 64);
  title.align = TextAlign::Left;
  GameObject& buttons = kit::panel(e, "optionButtons", &screen, {750, 360, 600, 400});
  Button& general = kit::button(e, "generalButton", &buttons, {0, 0, 600, 160}, "GENERAL", 56);
  Button& language = kit::button(e, "languageButton", &buttons, {0, 220, 600, 160}, "LANGUAGE", 56);
  kit::bind(general, screen, "GoGeneralSection");
  kit::bind(language, screen, "GoLanguageSection");
  options.optionButtons = &buttons;

  GameObject& generalSection =
      kit::panel(e, "generalSection", &screen, {kContentLeft + 60, 180, 1580, 840}, false);
  options.generalSection = &generalSection;
  Button& back = buildOptionsRows(e, generalSection, optionsWiring(options, screen, "generalBack"));
  // This has to follow buildOptionsRows, which creates the music button and stores it through the
  // wiring; read earlier, the field would not hold that button yet.
  statics.musicButton = options.musicButton;
  kit::bind(back, screen, "BackToOptionsSection");

  GameObject& languageSection =
      kit::panel(e, "languageSection", &screen, {kContentLeft + 60, 180, 1580, 840}, false);
  options.languageSection = &languageSection;
  Button& languageBack =
      kit::button(e, "languageBack", &languageSection, {1280, 700, 300, 110}, "Back", 44);
  kit::bind(languageBack, screen, "BackToOptionsSection");
  return options;
}

// The lit showroom behind the menu: a turntable the garage's cars stand on,
// seen from a fixed camera.
GameObject& buildShowroom(Engine& e) {
  // The turntable is a child of the floor but the camera has no parent, so turning the table turns
  // the cars and leaves the view still.
  GameObject& floor = e.create("showroom");
  floor.add<Renderer>().mesh = "showroomFloor";
  GameObject& turntable = e.create("turntable", &floor);
  turntable.add<Turntable>();
  turntable.setRotation(Quat::fromEuler({0, 210, 0}));
  GameObject& camera = e.create("showroomCamera");
  Vec3 eye{6.6f, 2.7f, -8.2f}, target{0, 0.3f, 0.9f};
  camera.setPosition(eye);
  // The view direction is target minus eye, here (-6.6, -2.4, 9.1): slightly downwards and across
  // the turntable. Moving either point keeps the camera aimed at the target.
  camera.setRotation(Quat::lookRotation(target - eye));
  camera.add<Camera>();
  return turntable;
}

// The game's page in the app store, a setting of the scene data.
std::string loadGamePage(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "links.table");
  std::vector<size_t> rows = t.where("name", "gamePage");
  // Both a missing entry and a duplicate are errors, so there is never a silent choice between two
  // addresses.
  if (rows.size() != 1) throw DataError(t.path() + ": expected one entry 'gamePage'");
  const std::string& address = t.getString(rows[0], "address");
  if (!address.starts_with("https://"))
    throw t.error(rows[0], "address", "the game's page is an https:// address");
  return address;
}

// The tab bar down the left edge: home, career, garage, options.
void buildTabBar(Engine& e, GameObject& canvas, MenuTransitionScript& transitions) {
  // Builds the tabs in two passes, because each tab's ButtonScript points at the other three
  // buttons and they must all exist first.
  GameObject& bar = kit::panel(e, "tabBar", &canvas, {0, 0, 180, 1080});
  struct Tab {
    const char* name;
    const char* text;
    const char* picture;
    const char* operation;
  };
  // The order sets each tab's place, from y = 200 for home to y = 740 for options in steps of 180,
  // and the garage's index 2 is used by number below. Reordering the entries means changing that
  // number as well.
  constexpr Tab kTabs[] = {{"homeTab", "HOME", "tabHome", "GoHome"},
                           {"careerTab", "PLAY", "tabCareer", "GoCareer"},
                           {"garageTab", "GARAGE", "tabGarage", "GoGarage"},
                           {"optionsTab", "OPTIONS", "tabOptions", "GoOptions"}};
  std::vector<Button*> tabs;
  for (int t = 0; t < 4; ++t) {
    Button& b = kit::button(e, kTabs[t].name, &bar,
                            {20, 200 + static_cast<float>(t) * 180, 140, 160}, kTabs[t].text, 26);
    // The caption moves to the foot of the 160 high button (112 to 152), leaving the space above
    // it to the picture.
    b.label()->gameObject().layout = Layout{0, 112, 140, 40};
    b.gameObject().add<Image>().picture = kTabs[t].picture;
    kit::bind(b, transitions.gameObject(), kTabs[t].operation);
    tabs.push_back(&b);
    // mainButtons and normalImages grow together, so one index finds a tab's button and its
    // unselected picture.
    transitions.mainButtons.emplace_back(&b);
    transitions.normalImages.emplace_back(kTabs[t].picture);
  }
  for (int t = 0; t < 4; ++t) {
    ButtonScript& script = tabs[static_cast<size_t>(t)]->gameObject().add<ButtonScript>();
    script.myButton = tabs[static_cast<size_t>(t)];
    script.selectedImage = std::string(kTabs[t].picture) + "On";
    // Collects the other tabs and their unselected pictures in step: for t = 1 both lists hold
    // tabs 0, 2 and 3 in that order.
    for (int o = 0; o < 4; ++o)
      if (o != t) {
        script.otherButtons.emplace_back(tabs[static_cast<size_t>(o)]);
        script.otherNormalImage.emplace_back(kTabs[o].picture);
      }
    if (t == 2) transitions.garageButton = &script;
  }
}

}  // namespace

void buildMenuScene(Engine& e, const std::string& dataDir) {
  // Read and check every data file before building anything.
  std::vector<Achievement> achievements = loadAchievements(dataDir);
  std::vector<AudioClip> musics = loadMusic(dataDir);
  std::vector<CarEntry> cars = loadCars(dataDir);
  GaragePaints paints = loadGaragePaints(dataDir);
  // This rule spans two tables, so it waits until both are loaded. It makes sure that the paint a
  // car starts with can be found among the garage's normal paints.
  for (const CarEntry& car : cars)
    if (!paints.normal(car.factoryPaint->name))
      throw DataError("cars.table: car '" + car.name + "' wears paint '" + car.factoryPaint->name +
                      "', which is not a normal paint of paints.table");
  std::vector<std::string> tips = loadTips(dataDir);
  std::string gamePage = loadGamePage(dataDir);

  GameObject& garageObject = e.create("GarageManager");
  GarageManager& garage = garageObject.add<GarageManager>();
  garage.gamePageAddress = gamePage;

  GameObject& staticObject = e.create("Static");
  AudioSource& music = staticObject.add<AudioSource>();
  // The music starts with the second track, since the vector counts from 0. StaticScript gets the
  // full list below.
  music.clip = musics[1];
  music.loop = true;
  StaticScript& statics = staticObject.add<StaticScript>();
  statics.musics = musics;

  GameObject& turntable = buildShowroom(e);
  GameObject& transitionsObject = e.create("MenuTransition");
  MenuTransitionScript& transitions = transitionsObject.add<MenuTransitionScript>();
  transitions.garageManager = &garage;
  transitions.garageCars = &turntable;

  GameObject& canvas = kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080});
  GameObject& screens = kit::panel(e, "screens", &canvas, {0, 0, 1920, 1080});
  GameObject& garageScreen = kit::panel(e, "garage", &screens, {0, 0, 1920, 1080});
  GameObject& careerScreen = kit::panel(e, "career", &screens, {0, 0, 1920, 1080});
  // The options wake when first opened, as their rules expect.
  GameObject& optionsScreen = kit::panel(e, "options", &screens, {0, 0, 1920, 1080}, false);
  GameObject& home = kit::panel(e, "home", &screens, {0, 0, 1920, 1080});
  // This order is garage, career, options, home, which is not the order of the tabs, so an index
  // into the tab lists does not fit this one.
  transitions.canvases = {&garageScreen, &careerScreen, &optionsScreen, &home};

  GameObject& moneys = kit::panel(e, "moneys", &screens, {1110, 30, 640, 90});
  menu_layout::card(e, "moneysCard", &moneys, {0, 0, 640, 90});
  kit::image(e, "moneysCash", &moneys, {16, 10, 70, 70}, "rewardCash");
  kit::image(e, "moneysGold", &moneys, {350, 10, 70, 70}, "rewardGold");
  PlayerManager& money = moneys.add<PlayerManager>();
  money.playerCreditText = &kit::label(e, "playerCreditText", &moneys, {96, 0, 240, 90}, "", 44);
  money.playerCoinText = &kit::label(e, "playerCoinText", &moneys, {430, 0, 200, 90}, "", 44);
  money.playerCreditText->align = money.playerCoinText->align = TextAlign::Left;
  transitions.moneys = &moneys;

  buildTabBar(e, canvas, transitions);
  Button& close = kit::button(e, "closeButton", &canvas, {1780, 24, 112, 104}, "", 32);
  close.gameObject().add<Image>().picture = "close";
  // One close button serves all the screens and leads home from each; the builders below receive
  // it so their scripts can refer to it.
  kit::bind(close, transitionsObject, "GoHome");
  transitions.closeButton = &close.gameObject();

  // Home: the game's name over the showroom, the way to play, achievements, tips, quit.
  // The name keeps to the top edge, so on a screen taller than 16:9 the rows under it
  // (the advert's) stay clear of the turntable car's roof.
  Label& logo =
      kit::label(e, "logo", &home, {kContentLeft + 20, 30, 900, 150, 0.5f, 0}, "SKIDPAD", 128);
  logo.align = TextAlign::Left;
  Label& tagline = kit::label(e, "tagline", &home, {kContentLeft + 28, 170, 900, 60, 0.5f, 0},
                              "Drive. Drift. Park.", 40);
  tagline.align = TextAlign::Left;
  addHomeSparkles(e, home);
  Button& play = kit::button(e, "playButton", &home, {1300, 860, 600, 170}, "PLAY", 72);
  kit::bind(play, transitionsObject, "GoCareer");
  Image& achButton =
      kit::image(e, "achButton", &home, {kContentLeft + 20, 890, 140, 140}, statics.achNor);
  // The picture comes first and the Button is added to it, because StaticScript keeps the Image.
  // buildAchievementList later looks up this Button, so it must be added before that call.
  achButton.gameObject().add<Button>();
  statics.achButton = &achButton;
  Button& tipsButton =
      kit::button(e, "tipsButton", &home, {kContentLeft + 190, 890, 140, 140}, "", 32);
  tipsButton.gameObject().add<Image>().picture = "tips";
  Button& quit = kit::button(e, "quitButton", &home, {kContentLeft + 360, 890, 140, 140}, "", 32);
  quit.gameObject().add<Image>().picture = "quit";

  // The loading panel: a picture over the whole frame while a map loads.
  GameObject& loading = kit::panel(e, "loading", &canvas, {0, 0, 1920, 1080}, false);
  loading.add<Image>();
  kit::label(e, "loadingText", &loading, {0, 880, 1920, 120}, "Loading...", 64);
  // Needs the close button and the loading panel made above. The returned script is not complete
  // yet: buildAchievementList still gives it the row container.
  SceneManagerScript& career = buildCareerScreen(e, careerScreen, close.gameObject(), loading);
  transitions.sceneManager = &career;
  buildQuitDialog(e, canvas, quit, careerScreen);

  GameObject& notice = kit::panel(e, "notEnou", &canvas, {560, 340, 800, 400}, false);
  // The two messages share one rectangle, so only one should be visible at a time. The garage
  // holds both in order to tell them apart.
  garage.notCash =
      &kit::label(e, "notCash", &notice, {40, 60, 720, 140}, "Not enough cash!", 56).gameObject();
  garage.notGold =
      &kit::label(e, "notGold", &notice, {40, 60, 720, 140}, "Not enough gold!", 56).gameObject();
  kit::bind(kit::button(e, "notEnouOk", &notice, {250, 250, 300, 110}, "OK", 48), notice,
            "SetActive", false);
  buildRatingCard(e, home, garageObject);
  transitions.garageThings = buildGarageScreen(e, garage, garageScreen, turntable, notice,
                                               close.gameObject(), transitionsObject, cars, paints);
  // These copies must stay after buildGarageScreen, which wires the cars and buttons into the
  // garage; taken earlier, they would miss them.
  transitions.cars = garage.garageCars;
  transitions.buyButton = garage.buyButton;
  transitions.carPaintButton = garage.carPaintButton;

  OptionsManager& options = buildOptions(e, optionsScreen, close.gameObject(), music, statics);
  // The keys section is built inside this list and dereferences options.generalSection, so
  // buildOptions has to have run.
  transitions.optionsThings = {options.optionButtons, options.generalSection,
                               options.languageSection,
                               &buildKeysSection(e, optionsScreen, *options.generalSection.get())};
  buildAchievementList(e, canvas, statics, career, achButton.gameObject(), achievements);
  GameObject& tipsPanel = buildTips(e, canvas, tips);
  // One press does two things: it shows the panel and asks for a random tip, which is needed
  // because buildTips leaves every tip hidden.
  kit::bind(tipsButton, tipsPanel, "SetActive", true);
  kit::bind(tipsButton, tipsPanel, "OpenTipsWithRandomTip");
  addMenuAdverts(e, dataDir);
  addMenuTexts(e, dataDir);
}

}  // namespace sp
