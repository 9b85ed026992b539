/*
 * Walks the player down a path of mode, map and level by showing one group of buttons and hiding
 * the others. The stored CurrentState is the only record of the position: each handler reads it,
 * acts only on values it knows, and writes the next one. The level handlers and the free rides
 * turn that path into a scene number and load it. Stars and locks are refreshed from the same path
 * when a level list opens.
 */
#include "menu/SceneManagerScript.h"

#include "core/Keys.h"
#include "core/PlayableStates.h"
#include "core/SceneIndex.h"
#include "locale/CareerTitles.h"
#include "menu/LevelScript.h"
#include "menu/MenuObjects.h"
#include "platform/ScrollView.h"

namespace sp {
namespace {

using menu::show;

// The mode word at the front of a selection path, or "" for none.
std::string_view modeWordOf(std::string_view state) {
  // No word is a prefix of another, so their order here does not matter. The returned view points
  // at a literal and not into the argument, so it stays valid after the caller's string changes.
  for (std::string_view word : {"Free", "Time", "Park", "Drift"})
    if (state.starts_with(word)) return word;
  return {};
}

}  // namespace

SP_DESCRIBE(SceneManagerScript, 0) {
  c.field("freeMode", &SceneManagerScript::freeMode)
      .field("timeMode", &SceneManagerScript::timeMode)
      .field("parkMode", &SceneManagerScript::parkMode)
      .field("driftMode", &SceneManagerScript::driftMode)
      .field("back", &SceneManagerScript::back)
      .field("leftCityButton", &SceneManagerScript::leftCityButton)
      .field("middleCityButton", &SceneManagerScript::middleCityButton)
      .field("loading", &SceneManagerScript::loading)
      .field("normalDrift1", &SceneManagerScript::normalDrift1)
      .field("normaldrift2", &SceneManagerScript::normaldrift2)
      .field("ach", &SceneManagerScript::ach)
      .field("wfButton", &SceneManagerScript::wfButton)
      .field("daButton", &SceneManagerScript::daButton)
      .field("normalFree", &SceneManagerScript::normalFree)
      .field("normalDrift", &SceneManagerScript::normalDrift)
      .field("emhLevelScroller", &SceneManagerScript::emhLevelScroller)
      .field("onlyEasy", &SceneManagerScript::onlyEasy)
      .field("closeButton", &SceneManagerScript::closeButton)
      .field("resetEMHLevels", &SceneManagerScript::resetEMHLevels)
      .field("freemode1", &SceneManagerScript::freemode1)
      .field("freemode2", &SceneManagerScript::freemode2)
      .field("eMHLevels", &SceneManagerScript::eMHLevels)
      .field("onlyEasyLevels", &SceneManagerScript::onlyEasyLevels)
      .field("ceMHLevels", &SceneManagerScript::ceMHLevels)
      .field("conlyEasyLevels", &SceneManagerScript::conlyEasyLevels)
      .field("mainText", &SceneManagerScript::mainText)
      .field("loadingImages", &SceneManagerScript::loadingImages)
      .field("free", &SceneManagerScript::free)
      .field("fdrift", &SceneManagerScript::fdrift);
  c.op("FirstMainModeButtons", &SceneManagerScript::FirstMainModeButtons)
      .op("SecondMapsButtons", &SceneManagerScript::SecondMapsButtons)
      .op("FreeThirdLastButtons", &SceneManagerScript::FreeThirdLastButtons)
      .op("BackFunc", &SceneManagerScript::BackFunc)
      .op("EMHFunc", &SceneManagerScript::EMHFunc)
      .op("OnlyEasyFunc", &SceneManagerScript::OnlyEasyFunc)
      .op("RefreshEMHLevelStars", &SceneManagerScript::RefreshEMHLevelStars)
      .op("RefreshOELevelStars", &SceneManagerScript::RefreshOELevelStars)
      .op("ResetObjects", &SceneManagerScript::ResetObjects)
      .op("ResetAchScroll", &SceneManagerScript::ResetAchScroll)
      .op("QuitGame", &SceneManagerScript::QuitGame);
}

void SceneManagerScript::Start() {
  // The upper bound is exclusive, so r is 0, 1 or 2. The size check below keeps the panel's own
  // picture when the list is shorter than that.
  int r = engine().random().range(0, 3);
  GameObject* panel = loading.get();
  Image* image = panel ? panel->get<Image>() : nullptr;
  if (image && static_cast<size_t>(r) < loadingImages.size())
    image->picture = loadingImages[static_cast<size_t>(r)];
}

void SceneManagerScript::setTitle(const TextRow* row) {
  // A null row, or a row without a text for the preferred language, leaves the title as it stands.
  if (!row) return;
  const std::string_view* text =
      inLanguage(*row, engine().store().getString(keys::PreferredLanguage));
  if (Label* title = mainText.get(); title && text) title->text = std::string(*text);
}

void SceneManagerScript::showModeList() {
  show({freeMode, timeMode, parkMode, driftMode}, true);
  // Only the presence of the key counts, not its value. The lock marks and the button are set from
  // the same answer, so they cannot disagree.
  bool unlocked = engine().store().hasKey(keys::FreeModeIsUnlocked);
  show({freemode1, freemode2}, !unlocked);
  if (Button* b = free.get()) b->interactable = unlocked;
}

// The middle city button is left out because park mode shows it in place of these three; callers
// switch it separately.
void SceneManagerScript::showMaps(bool visible) {
  show({leftCityButton, wfButton, daButton}, visible);
}

void SceneManagerScript::FirstMainModeButtons(GameObject* x) {
  show({freeMode, timeMode, parkMode, driftMode, closeButton}, false);
  if (!x) return;
  // The name is matched against the pressed object, the mode is stored and picks the handling
  // preset, and the word starts the selection path. parkOnly chooses the single middle button over
  // the three map buttons.
  struct Row {
    std::string_view name, mode, word;
    bool parkOnly;
  };
  static constexpr Row kRows[] = {
      {"FreeMode", "FreeMode", "Free", false},
      {"TimeMode", "TimeMode", "Time", false},
      {"ParkMode", "ParkMode", "Park", true},
      {"DriftMode", "DriftMode", "Drift", false},
  };
  for (const Row& row : kRows) {
    if (x->name() != row.name) continue;
    Store& store = engine().store();
    store.setString(keys::CurrentGameMode, row.mode);
    store.setString(keys::CurrentState, row.word);
    showMaps(!row.parkOnly);
    show(middleCityButton, row.parkOnly);
    show(back, true);
    // Where the mode has no preset, the handling stays as it was.
    if (auto preset = presetOfMode(row.mode)) engine().vehicleSettings().handling = *preset;
    setTitle(texts::modeTitle(row.word));
    return;
  }
}

void SceneManagerScript::SecondMapsButtons(GameObject* x) {
  showMaps(false);
  show(middleCityButton, false);
  if (!x) return;
  std::string_view map;
  const std::string& name = x->name();
  // Both city buttons give the same code, so the path does not tell which of them was pressed:
  // "Park" and "Time" become "ParkCity" and "TimeCity".
  if (name == "LeftCityButton" || name == "MiddleCityButton") map = "City";
  if (name == "WaterfrontButton") map = "WF";
  if (name == "DriftarenaButton") map = "DA";
  Store& store = engine().store();
  std::string word = store.getString(keys::CurrentState);
  // Only a bare mode word leads on, and only to a map that mode has.
  const TextRow* title = map.empty() ? nullptr : texts::mapTitle(word, map);
  if (!title) return;

  std::string state = word + std::string(map);
  // These four paths use the 30-level list, the other timed and drift paths the 10-level one.
  // "Drift" with "WF" gives "DriftWF" and the long list; "Time" with "WF" gives "TimeWF" and the
  // short one.
  bool emh = state == "TimeCity" || state == "ParkCity" || state == "DriftWF" || state == "DriftDA";
  // Free mode has no levels, so both lists are hidden and the two rides take their place, the
  // drift ride with its own lock.
  if (word == "Free") {
    show({normalFree, normalDrift}, true);
    show({emhLevelScroller, onlyEasy}, false);
    bool unlocked = store.hasKey(keys::FreeModeDriftIsUnlocked);
    show({normalDrift1, normaldrift2}, !unlocked);
    if (Button* b = fdrift.get()) b->interactable = unlocked;
  } else {
    show(emh ? emhLevelScroller : onlyEasy, true);
    show(emh ? onlyEasy : emhLevelScroller, false);
    show({normalFree, normalDrift}, false);
  }
  setTitle(title);
  // The stars read the stored selection, so it is written first.
  store.setString(keys::CurrentState, state);
  // Free rides have no stars to refresh.
  if (word == "Free") return;
  if (emh)
    RefreshEMHLevelStars(state);
  else
    RefreshOELevelStars(state);
}

void SceneManagerScript::FreeThirdLastButtons(GameObject* x) {
  if (!x) return;
  // Both rides use the same map scene and differ only in this preset. An object with another name
  // leaves it empty, and nothing happens.
  std::optional<HandlingPreset> preset;
  if (x->name() == "NormalFree") preset = HandlingPreset::SemiArcade;
  if (x->name() == "DriftFree") preset = HandlingPreset::Drift;
  if (!preset) return;
  std::string state = engine().store().getString(keys::CurrentState);
  int scene = state == "FreeCity" ? kCityScene
              : state == "FreeWF" ? kWaterfrontScene
              : state == "FreeDA" ? kArenaScene
                                  : 0;
  // 0 stands for a path that is not a free ride; leaving here keeps the loading panel hidden and
  // the handling unchanged.
  if (scene == 0) return;
  show(loading, true);
  engine().vehicleSettings().handling = *preset;
  engine().LoadScene(scene);
}

void SceneManagerScript::BackFunc() {
  Store& store = engine().store();
  std::string state = store.getString(keys::CurrentState);
  std::string_view word = modeWordOf(state);
  // A bare mode word means the map buttons are showing, so the step up leads to the mode list and
  // empties the path. With the path already empty, neither this test nor the ones below match and
  // nothing changes.
  if (state == "Free" || state == "Time" || state == "Drift" || state == "Park") {
    showMaps(false);
    show({middleCityButton, back}, false);
    showModeList();
    show(closeButton, true);
    store.setString(keys::CurrentState, "");
    setTitle(&texts::GameModes);
    return;
  }
  bool emh = state == "TimeCity" || state == "ParkCity" || state == "DriftWF" || state == "DriftDA";
  bool easy = state == "TimeWF" || state == "TimeDA" || state == "DriftCity";
  bool freeRide = state == "FreeCity" || state == "FreeWF" || state == "FreeDA";
  if (!emh && !easy && !freeRide) return;
  if (freeRide) show({normalFree, normalDrift}, false);
  if (emh) show(emhLevelScroller, false);
  if (easy) show(onlyEasy, false);
  // Park mode came here through the middle button alone, so that button returns instead of the
  // three maps.
  if (state == "ParkCity")
    show(middleCityButton, true);
  else
    showMaps(true);
  // "TimeCity" is cut back to "Time", so the next press of back takes the first branch and reaches
  // the mode list.
  store.setString(keys::CurrentState, word);
  setTitle(texts::modeTitle(word));
}

// Stores the level, then looks up the current path in the caller's list of path and scene pairs.
// The level is written before the load so that the choice is complete when the scene starts. A
// path that is not in the list loads nothing.
void SceneManagerScript::startLevel(
    int level, std::initializer_list<std::pair<std::string_view, int>> scenes) {
  Store& store = engine().store();
  store.setInt(keys::CurrentLevel, level);
  std::string state = store.getString(keys::CurrentState);
  for (const auto& [name, scene] : scenes)
    if (state == name) {
      show(loading, true);
      engine().LoadScene(scene);
      return;
    }
}

void SceneManagerScript::EMHFunc(int level) {
  // Two modes share the city scene; the stored path is what still tells them apart after loading.
  startLevel(level, {{"TimeCity", kCityScene},
                     {"ParkCity", kCityScene},
                     {"DriftWF", kWaterfrontScene},
                     {"DriftDA", kArenaScene}});
}

void SceneManagerScript::OnlyEasyFunc(int level) {
  startLevel(level,
             {{"DriftCity", kCityScene}, {"TimeWF", kWaterfrontScene}, {"TimeDA", kArenaScene}});
}

// Goes through the list in order because each button's lock depends on the one before it, whose
// stars have been refreshed by then. With 2, 1, 0 and 0 stars on four buttons, the first three are
// open and the fourth is locked.
void SceneManagerScript::refreshList(std::string_view state,
                                     const std::vector<Ref<LevelScript>>& buttons,
                                     const std::vector<ObjectRef>& locks) {
  std::string s(state);
  LevelScript* previous = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    LevelScript* level = buttons[i].get();
    if (level) level->RefreshThisLevelStar(s);
    // The first level is open without condition. An empty entry in the list counts as having no
    // stars, so the level after it stays locked.
    bool open = i == 0 || (previous && previous->GetLevelStars() > 0);
    if (level)
      if (Button* b = level->gameObject().get<Button>()) b->interactable = open;
    // The overlay list may be shorter than the button list; buttons past its end go without an
    // overlay.
    if (i < locks.size()) show(locks[i], !open);
    previous = level;
  }
}

void SceneManagerScript::RefreshEMHLevelStars(std::string state) {
  refreshList(state, eMHLevels, ceMHLevels);
  // The list opens at its start: its scrolled content back to position 0.
  if (GameObject* content = resetEMHLevels.get())
    if (ScrollView* scroll = content->get<ScrollView>()) scroll->setPosition(0);
}

void SceneManagerScript::RefreshOELevelStars(std::string state) {
  refreshList(state, onlyEasyLevels, conlyEasyLevels);
}

// Hides every deeper group without asking which one was showing, so it gives the same screen from
// any depth.
void SceneManagerScript::ResetObjects() {
  showModeList();
  show(closeButton, true);
  show({back, leftCityButton, middleCityButton, wfButton, daButton, normalFree, normalDrift,
        emhLevelScroller, onlyEasy},
       false);
  setTitle(&texts::GameModes);
}

void SceneManagerScript::ResetAchScroll() {
  if (GameObject* content = ach.get())
    if (ScrollView* scroll = content->get<ScrollView>()) scroll->setPosition(0);
}

void SceneManagerScript::QuitGame() { engine().Quit(); }

}  // namespace sp
