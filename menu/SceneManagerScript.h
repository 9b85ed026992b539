// The career screen: the player picks a mode, then a map, then a level from
// a list (or, in free mode, a normal or a drift ride), and the map scene
// loads with the choice stored in "CurrentGameMode", "CurrentState" and
// "CurrentLevel".
//
// "CurrentState" is the selection path: "" while the mode list shows, a mode
// word ("Free", "Time", "Park", "Drift") while its map buttons show, and the
// mode word with a map code ("City", "WF", "DA") once a map is chosen. Back
// walks the path one step up. A level opens once the level before it in the
// same list has at least one star; free mode waits for "FreeModeIsUnlocked"
// and its drift ride for "FreeModeDriftIsUnlocked".
//
// Buttons that share a handler are told apart by their object names:
// "FreeMode", "TimeMode", "ParkMode", "DriftMode"; "LeftCityButton",
// "MiddleCityButton", "WaterfrontButton", "DriftarenaButton"; "NormalFree",
// "DriftFree".
#pragma once

#include <string>
#include <vector>

#include "locale/Texts.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class LevelScript;

class SceneManagerScript : public Behaviour {
  SP_BEHAVIOUR(SceneManagerScript)

 public:
  ObjectRef freeMode, timeMode, parkMode, driftMode;  // the mode list
  ObjectRef back;
  ObjectRef leftCityButton;              // the city, beside the other maps
  ObjectRef middleCityButton;            // the city alone, for park mode
  ObjectRef loading;                     // shown while a map scene loads; it has an image
  ObjectRef normalDrift1, normaldrift2;  // the drift ride's lock marks
  ObjectRef ach;                         // the achievements list's content
  ObjectRef wfButton, daButton;
  ObjectRef normalFree, normalDrift;  // the two free rides
  ObjectRef emhLevelScroller;         // the 30-level list under EASY, MEDIUM, HARD
  ObjectRef onlyEasy;                 // the 10-level list
  ObjectRef closeButton;
  ObjectRef resetEMHLevels;        // the 30-level list's scrolled content
  ObjectRef freemode1, freemode2;  // free mode's lock marks
  std::vector<Ref<LevelScript>> eMHLevels;
  std::vector<Ref<LevelScript>> onlyEasyLevels;
  std::vector<ObjectRef> ceMHLevels;  // lock overlays, same order
  std::vector<ObjectRef> conlyEasyLevels;
  Ref<Label> mainText;
  std::vector<std::string> loadingImages;  // the first three are drawn from
  Ref<Button> free;
  Ref<Button> fdrift;

  void Start() override;

  void FirstMainModeButtons(GameObject* x);
  void SecondMapsButtons(GameObject* x);
  void FreeThirdLastButtons(GameObject* x);
  void BackFunc();
  void EMHFunc(int level);
  void OnlyEasyFunc(int level);
  void RefreshEMHLevelStars(std::string state);
  void RefreshOELevelStars(std::string state);
  void ResetObjects();
  void ResetAchScroll();
  void QuitGame();

 private:
  void setTitle(const TextRow* row);
  void showModeList();
  void showMaps(bool show);
  void refreshList(std::string_view state, const std::vector<Ref<LevelScript>>& buttons,
                   const std::vector<ObjectRef>& locks);
  void startLevel(int level, std::initializer_list<std::pair<std::string_view, int>> scenes);
};

}  // namespace sp
