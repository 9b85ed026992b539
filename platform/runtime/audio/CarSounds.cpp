/*
 * Turns each frame's inputs into calls on the audio output: update steps the state once, then
 * keeps or stops the two loops and starts that step's one-shots. The output must outlive this
 * object, whose destructor stops the loops through it.
 */
#include "platform/runtime/audio/CarSounds.h"

#include <string>

namespace sp::runtime {

CarSounds::~CarSounds() { stopLoops(); }

void CarSounds::update(const CarSoundInputs& inputs) {
  const CarSoundMix& mix = state_.step(inputs);
  if (mix.loops) {
    keepLoop(engine_, "engine", mix.engineVolume, mix.enginePitch);
    keepLoop(skid_, "skid", mix.skidVolume, 1);
  } else {
    stopLoops();
  }
  for (const OneShot& shot : mix.shots)
    output_.play({std::string(shot.clip), kShotSeconds}, {.volume = shot.volume});
}

void CarSounds::playClick() {
  if (!state_.audible()) return;
  output_.play({"click", kClickSeconds}, {.volume = CarSoundState::kClickVolume});
}

void CarSounds::keepLoop(VoiceHandle& voice, const char* clip, float volume, float pitch) {
  if (output_.playing(voice)) {
    output_.set(voice, volume, pitch);
  } else {
    // Reached again on the next update if a busy mixer dropped the loop, so it is retried.
    voice = output_.play({clip, kLoopSeconds}, {.volume = volume, .pitch = pitch, .loop = true});
  }
}

void CarSounds::stopLoops() {
  output_.stop(engine_);
  output_.stop(skid_);
  engine_ = skid_ = {};
}

}  // namespace sp::runtime
