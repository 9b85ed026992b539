// The player's car and the game's cues on the audio output: plays what
// CarSoundState works out, frame by frame.
//
//   AudioOutput audio;
//   CarSounds sounds(audio);
//   each frame: audio.sync(engine); sounds.update(inputs);
//   a button pressed: sounds.playClick();
//
// The engine and skid loops play on voices of their own while a car is on
// the road, their pitch and volume set every update; the one-shots ("hit",
// "checkpoint", "star", "cash", "click") start as they are asked for and free
// their channels when done. The output's global pause holds the loops.
#pragma once

#include "platform/Audio.h"
#include "platform/runtime/audio/AudioOutput.h"
#include "platform/runtime/audio/CarSoundState.h"

namespace sp::runtime {

class CarSounds {
 public:
  // Lengths of the clips, seconds; the loops are long enough not to be heard repeating.
  static constexpr float kLoopSeconds = 4;
  static constexpr float kShotSeconds = 1.5f;
  static constexpr float kClickSeconds = 0.12f;

  explicit CarSounds(AudioOutput& output) : output_(output) {}
  ~CarSounds();
  CarSounds(const CarSounds&) = delete;
  CarSounds& operator=(const CarSounds&) = delete;

  void update(const CarSoundInputs& inputs);
  // A button's tick; silent while the sound setting is off or audio is paused.
  void playClick();

  const CarSoundState& state() const { return state_; }
  VoiceHandle engineVoice() const { return engine_; }
  VoiceHandle skidVoice() const { return skid_; }

 private:
  void keepLoop(VoiceHandle& voice, const char* clip, float volume, float pitch);
  void stopLoops();

  AudioOutput& output_;
  CarSoundState state_;
  VoiceHandle engine_, skid_;
};

}  // namespace sp::runtime
