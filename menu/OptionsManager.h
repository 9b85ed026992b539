// The options screen: graphics quality, driving controls, sound and music.
// Sound and music are remembered in the store; quality and controls are the
// engine's and the vehicle package's settings for as long as the app runs.
#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class OptionsManager : public Behaviour {
  SP_BEHAVIOUR(OptionsManager)

 public:
  ObjectRef optionButtons;
  ObjectRef generalSection;
  ObjectRef languageSection;
  ObjectRef closeButton;
  std::vector<ObjectRef> graphicCheckmarks;  // by quality level
  std::vector<ObjectRef> drivingCheckmarks;  // 0 tilt, 1 on-screen buttons, 2 steering wheel
  std::string soundOffSprite = "soundOffSprite";
  std::string soundOnSprite = "soundOnSprite";
  std::string musicOnSprite = "musicOnSprite";
  std::string musicOffSprite = "musicOffSprite";
  Ref<Button> soundButton;
  Ref<Button> musicButton;
  Ref<AudioSource> staticAudio;

  void Awake() override;

  void GoGeneralSection();
  void GoLanguageSection();
  void BackToOptionsSection();
  void ChangeQuality(int x);
  void ChangeCheckMarkGraphic(int x);
  void SetMobileControl(int x);
  void ChangeCheckMarkDriving(int x);
  void ChangeSound();
  void ChangeMusic();
};

// Shows mark x of a list and hides every other; shared by the options screen
// and the in-game options panel.
void showOnlyMark(const std::vector<ObjectRef>& marks, int x);
// The mark index of a mobile-control setting: tilt 0, buttons 1, wheel 2; -1 for none.
int controlMark(MobileControl control);
// Shows a picture on the image of a button's object.
void showPicture(const Ref<Button>& button, const std::string& picture);
// The sound button of both option panels: flips the global audio pause,
// shows the on or off picture and stores "Sound".
void toggleSound(Engine& e, const Ref<Button>& button, const std::string& onSprite,
                 const std::string& offSprite);

}  // namespace sp
