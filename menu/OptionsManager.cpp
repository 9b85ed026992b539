/*
 * Applies the stored sound and music choices when the options object wakes, then changes one
 * setting at a time as buttons are pressed. Awake brings the engine's audio pause, the music
 * source, the button pictures and the check marks into line with the current settings. Setting a
 * quality or a control and moving its check mark are separate operations, so a button has to call
 * both for the mark to follow. The free functions get what they work on as arguments, which lets
 * another panel use them.
 */
#include "menu/OptionsManager.h"

#include "core/Keys.h"
#include "core/StaticScript.h"
#include "platform/Engine.h"

namespace sp {

SP_DESCRIBE(OptionsManager, 0) {
  c.field("optionButtons", &OptionsManager::optionButtons)
      .field("generalSection", &OptionsManager::generalSection)
      .field("languageSection", &OptionsManager::languageSection)
      .field("closeButton", &OptionsManager::closeButton)
      .field("graphicCheckmarks", &OptionsManager::graphicCheckmarks)
      .field("drivingCheckmarks", &OptionsManager::drivingCheckmarks)
      .field("soundOffSprite", &OptionsManager::soundOffSprite)
      .field("soundOnSprite", &OptionsManager::soundOnSprite)
      .field("musicOnSprite", &OptionsManager::musicOnSprite)
      .field("musicOffSprite", &OptionsManager::musicOffSprite)
      .field("soundButton", &OptionsManager::soundButton)
      .field("musicButton", &OptionsManager::musicButton)
      .field("staticAudio", &OptionsManager::staticAudio);
  c.op("GoGeneralSection", &OptionsManager::GoGeneralSection)
      .op("GoLanguageSection", &OptionsManager::GoLanguageSection)
      .op("BackToOptionsSection", &OptionsManager::BackToOptionsSection)
      .op("ChangeQuality", &OptionsManager::ChangeQuality)
      .op("ChangeCheckMarkGraphic", &OptionsManager::ChangeCheckMarkGraphic)
      .op("SetMobileControl", &OptionsManager::SetMobileControl)
      .op("ChangeCheckMarkDriving", &OptionsManager::ChangeCheckMarkDriving)
      .op("ChangeSound", &OptionsManager::ChangeSound)
      .op("ChangeMusic", &OptionsManager::ChangeMusic);
}

// An x that matches no position, such as -1, hides every mark. Unset references are skipped.
void showOnlyMark(const std::vector<ObjectRef>& marks, int x) {
  for (size_t i = 0; i < marks.size(); ++i)
    if (GameObject* m = marks[i].get()) m->SetActive(static_cast<int>(i) == x);
}

int controlMark(MobileControl control) {
  switch (control) {
    case MobileControl::Tilt:
      return 0;
    case MobileControl::TouchScreen:
      return 1;
    case MobileControl::SteeringWheel:
      return 2;
    case MobileControl::Joystick:
      return -1;
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new control is left out.
  return -1;
}

void showPicture(const Ref<Button>& button, const std::string& picture) {
  Button* b = button.get();
  if (Image* image = b ? b->gameObject().get<Image>() : nullptr) image->picture = picture;
}

void toggleSound(Engine& e, const Ref<Button>& button, const std::string& onSprite,
                 const std::string& offSprite) {
  // The old pause state is the new "on" state: if audio was paused, on is true, the pause is
  // lifted and True is stored. The flip starts from the engine's state, not from the stored text.
  bool on = e.audioPaused();
  e.setAudioPaused(!on);
  showPicture(button, on ? onSprite : offSprite);
  e.store().setString(keys::Sound, on ? keys::True : keys::False);
}

void OptionsManager::Awake() {
  Engine& e = engine();
  Store& store = e.store();
  std::string sound = store.getString(keys::Sound);
  // Without a stored choice sound counts as on: the key and picture are set and the engine's pause
  // state is left alone. A stored text that is neither True nor False changes nothing.
  if (!store.hasKey(keys::Sound)) {
    store.setString(keys::Sound, keys::True);
    showPicture(soundButton, soundOnSprite);
  } else if (sound == keys::True) {
    e.setAudioPaused(false);
    showPicture(soundButton, soundOnSprite);
  } else if (sound == keys::False) {
    e.setAudioPaused(true);
    showPicture(soundButton, soundOffSprite);
  }

  AudioSource* audio = staticAudio.get();
  if (store.getString(keys::Music) == keys::True) {
    showPicture(musicButton, musicOnSprite);
    if (audio) {
      // The source is stopped while its clip, loop and volume are set, then started again. The
      // clip is replaced only if Static's list has at least two entries; otherwise the source
      // plays the clip it already has.
      audio->Stop();
      GameObject* statics = e.Find("Static");
      StaticScript* s = statics ? statics->get<StaticScript>() : nullptr;
      if (s && s->musics.size() > 1) audio->clip = s->musics[1];
      audio->loop = true;
      audio->volume = StaticScript::kStartVolume;
      audio->Play();
    }
  } else {
    showPicture(musicButton, musicOffSprite);
    if (audio) audio->Stop();
  }

  int mark = controlMark(e.vehicleSettings().control);
  // Joystick control has no mark and gives -1. Skipping the call leaves the marks as the scene set
  // them, where passing -1 on would hide them all.
  if (mark >= 0) ChangeCheckMarkDriving(mark);
  ChangeCheckMarkGraphic(e.qualityLevel());
}

void OptionsManager::GoGeneralSection() {
  if (GameObject* o = optionButtons.get()) o->SetActive(false);
  if (GameObject* o = closeButton.get()) o->SetActive(false);
  if (GameObject* o = generalSection.get()) o->SetActive(true);
}

void OptionsManager::GoLanguageSection() {
  if (GameObject* o = optionButtons.get()) o->SetActive(false);
  if (GameObject* o = closeButton.get()) o->SetActive(false);
  if (GameObject* o = languageSection.get()) o->SetActive(true);
}

// Undoes either section's opening. It hides both sections, so it need not know which one was open.
void OptionsManager::BackToOptionsSection() {
  if (GameObject* o = optionButtons.get()) o->SetActive(true);
  if (GameObject* o = closeButton.get()) o->SetActive(true);
  if (GameObject* o = generalSection.get()) o->SetActive(false);
  if (GameObject* o = languageSection.get()) o->SetActive(false);
}

void OptionsManager::ChangeQuality(int x) {
  // A level outside 0 to kQualityLevels - 1 is ignored and the current quality stays.
  if (x >= 0 && x < Engine::kQualityLevels) engine().setQualityLevel(x);
}

void OptionsManager::ChangeCheckMarkGraphic(int x) { showOnlyMark(graphicCheckmarks, x); }

void OptionsManager::SetMobileControl(int x) { setMobileControl(engine().vehicleSettings(), x); }

void OptionsManager::ChangeCheckMarkDriving(int x) { showOnlyMark(drivingCheckmarks, x); }

void OptionsManager::ChangeSound() {
  toggleSound(engine(), soundButton, soundOnSprite, soundOffSprite);
}

void OptionsManager::ChangeMusic() {
  Engine& e = engine();
  GameObject* statics = e.Find("Static");
  // Looked up again on each press, replacing the reference held so far, so the press acts on the
  // Static object that exists now. Without one, the picture and the stored choice still change.
  staticAudio = statics ? statics->get<AudioSource>() : nullptr;
  AudioSource* audio = staticAudio.get();
  Store& store = e.store();
  if (store.getString(keys::Music) == keys::False) {
    showPicture(musicButton, musicOnSprite);
    store.setString(keys::Music, keys::True);
    if (audio) {
      audio->volume = StaticScript::kStartVolume;
      // Has to come before the isPlaying test: music paused by the branch below resumes where it
      // was, and Play is left for a source that is still silent.
      audio->UnPause();
      audio->loop = true;
      // Music that was off at launch was stopped, not paused: start it, or
      // the menu would stay silent until the next scene load.
      if (!audio->isPlaying()) audio->Play();
    }
  } else {
    showPicture(musicButton, musicOffSprite);
    store.setString(keys::Music, keys::False);
    // Pausing keeps the position, so switching the music on again continues from there.
    if (audio) audio->Pause();
  }
}

}  // namespace sp
