/*
 * Reads the advert settings and connects buttons to an advert manager object made for the scene.
 * In the menu it makes its own watch button; in a map it binds the reward buttons that the win
 * panels have already listed, so it has to run after those are built. In both cases a press calls
 * UserChoseToWatchAd on the manager object.
 */
#include "scenes/SceneAdverts.h"

#include "ads/AdManagerInGameScript.h"
#include "ads/AdManagerScript.h"
#include "scenes/SceneKit.h"

namespace sp {

AdSettings loadAdSettings(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "adverts.table");
  // Finds a setting's row by name, so the file's order is free. A missing setting and one given
  // twice both throw.
  auto row = [&](std::string_view name) {
    std::vector<size_t> rows = t.where("setting", name);
    if (rows.size() != 1)
      throw DataError(t.path() + ": expected one line for the setting " + std::string(name));
    return rows[0];
  };
  AdSettings s;
  s.unitId = t.getString(row("unitId"), "value");
  s.provider = t.getString(row("provider"), "value");
  if (s.provider != "house" && s.provider != "none")
    throw t.error(row("provider"), "value", "expected house or none");
  s.loadSeconds = t.getFloat(row("loadSeconds"), "value");
  s.showSeconds = t.getFloat(row("showSeconds"), "value");
  if (s.loadSeconds < 0 || s.showSeconds <= 0)
    throw t.error(row("showSeconds"), "value", "a load takes 0 s or more, a showing more than 0 s");
  s.failLoad = t.getBool(row("failLoad"), "value");
  s.failShow = t.getBool(row("failShow"), "value");
  return s;
}

void addMenuAdverts(Engine& e, const std::string& dataDir) {
  // Loaded before anything is created, so a bad table throws without leaving a half-built advert
  // object.
  AdSettings settings = loadAdSettings(dataDir);
  GameObject& object = e.create("AdManager");
  AdManagerScript& ads = object.add<AdManagerScript>();
  ads.adUnitId = settings.unitId;
  // Without a home screen the manager object still exists; only the watch button is left out.
  GameObject* home = e.Find("home");
  if (!home) return;
  // Under the game's name on the home screen, clear of the tab bar down the left edge, and
  // kept to the top edge with the name, clear of the turntable car on screens taller than 16:9.
  GameObject& watch = kit::panel(e, "watchAndEarn", home, {220, 250, 760, 100, 0.5f, 0});
  kit::label(e, "watchAndEarnText", &watch, {0, 0, 420, 100}, "Watch and Earn:", 40).align =
      TextAlign::Right;
  Button& button = kit::button(e, "watchButton", &watch, {440, 0, 300, 100}, "WATCH", 44);
  kit::bind(button, object, "UserChoseToWatchAd");
}

void addInGameAdverts(Engine& e, const std::string& dataDir) {
  AdSettings settings = loadAdSettings(dataDir);
  // A scene without an in-game manager gets no advert object, though its settings have been read
  // and checked by then.
  auto* manager = e.FindObjectOfType<InGameCarSpawnManager>();
  if (!manager) return;
  GameObject& object = e.create("AdManager");
  AdManagerInGameScript& ads = object.add<AdManagerInGameScript>();
  ads.adUnitId = settings.unitId;
  ads.inGameManager = manager;
  // Entries whose object is gone or has no Button are passed over. A button added to the list
  // after this loop stays unbound.
  for (const ObjectRef& reward : manager->inGameRewardButtons)
    if (GameObject* o = reward.get())
      if (Button* b = o->get<Button>()) kit::bind(*b, object, "UserChoseToWatchAd");
}

}  // namespace sp
