// What the driving screen tells the player at a glance, besides the rules'
// own labels: the speed, the figure of the mode (checkpoints passed of all
// in time mode, the live drift score in drift mode, a health bar in park
// mode), a "+N s" pop-up when a checkpoint adds time, "GO!" when the
// countdown hands over the car, and on the fail panel why the run failed.
//
// It only reads the game (the in-game manager, the time and drift
// controllers) and writes its own labels, once a frame; no rule depends on
// it. Its texts come from the game's text catalog in the stored language.
// The mode figure and the health bar are plain labels and an image a mode's
// manager may also set through showFigure and showHealth.
#pragma once

#include <memory>
#include <string>

#include "locale/TextCatalog.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class InGameCarSpawnManager;

class DrivingHud : public Behaviour {
  SP_BEHAVIOUR(DrivingHud)

 public:
  static constexpr float kPopupSeconds = 1.2f;  // real time a pop-up stays

  Ref<InGameCarSpawnManager> inGameManager;
  Ref<Label> speedText;              // "87 km/h"
  ObjectRef modePanel;               // holds the title and the figure
  Ref<Label> modeTitle, modeFigure;  // "CHECKPOINTS" over "2/4"
  ObjectRef healthBar;               // the frame of the bar
  ObjectRef healthFill;              // its fill, as wide as the health left
  Ref<Label> popupText;              // "+12.8 s", "GO!"
  Ref<Label> failReason;             // on the fail panel
  // The caption of the time counted on the win panel; the time and reward
  // captions beside it are rows of the in-game language group.
  Ref<Label> countedCaption;
  std::shared_ptr<const TextCatalog> catalog;

  void Start() override;
  void Update() override;

  void showFigure(const std::string& title, const std::string& figure);
  // 0 to 1 of the bar; below 0 hides it.
  void showHealth(float share);
  void popUp(const std::string& text);

 private:
  std::string text(std::string_view id, std::string_view english) const;
  void readTimeMode(const InGameCarSpawnManager* m);
  void readFail();

  int lastCheckpoint_ = -1;
  float lastClock_ = 0;
  bool lastStarted_ = false;
  float popupLeft_ = 0;
  float fullWidth_ = -1;  // of the fill, as laid out
};

}  // namespace sp
