// What the player's car sounds like this frame, worked out from plain numbers:
// no game objects, no device, so every rule here runs in a unit test.
//
//   CarSoundState state;
//   each frame: const CarSoundMix& mix = state.step(inputs);  // then CarSounds plays it
//
// The rules:
//   engine  a loop whose pitch follows the revs of a five-speed box: 0.6 at
//           rest, rising through each gear to 2.0 at its top and dropping at
//           the shift as the next gear takes the revs down; 2.0 at top speed.
//           The pitch glides to that over kPitchSeconds, so a shift sounds as
//           a quick drop, not a jump; the volume grows with speed;
//   skid    a loop as loud as the rear wheels slide, silent below walking pace;
//   hit     when the car's collision count goes up, as loud as the speed the
//           frame lost, never fainter than kFaintestHit; a touch that costs
//           under kMinImpactKmh makes no sound;
//   cues    "checkpoint" when the time mode's checkpoint goes up, "star" when
//           more star images of the win panel show, "cash" when the money
//           display shows more cash or gold, "go" when the time mode's
//           countdown hands over the car. Each rise plays once; a counter
//           that falls, appears or goes (a new car, level or scene) is only
//           taken as the new starting point.
// With the sound setting off the loops are silent and nothing plays; while
// the game's audio is paused nothing new plays either (the output holds what
// is playing). No car on the road: the loops stop.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sp::runtime {

struct CarSoundInputs {
  float seconds = 0;  // real time since the last step
  bool car = false;   // the player's car is on the road
  float speedKmh = 0;
  float topSpeedKmh = 190;
  float rearSkid = 0;  // the rear wheels' larger skid ratio: 0 gripping .. 1 sliding freely
  int collisions = 0;  // collision enters of this car so far
  std::optional<int> checkpoint;  // the time mode's current checkpoint while it runs
  std::optional<int> started;     // 1 once the time mode's countdown is over, 0 before
  std::optional<int> stars;       // star images showing on the win panel, while there is one
  struct Money {
    int cash = 0, gold = 0;
  };
  std::optional<Money> money;  // what the money display shows, while there is one
  bool soundOn = true;         // the game's sound setting
  bool paused = false;         // the game's audio is paused
};

struct OneShot {
  std::string_view clip;
  float volume = 1;
};

struct CarSoundMix {
  bool loops = false;  // the engine and skid loops should be playing
  float enginePitch = 0.6f;
  float engineVolume = 0;
  float skidVolume = 0;
  std::vector<OneShot> shots;  // to start this frame
};

class CarSoundState {
 public:
  static constexpr float kIdlePitch = 0.6f;
  static constexpr float kTopPitch = 2.0f;
  static constexpr float kPitchSeconds = 0.06f;  // time constant of the glide
  static constexpr float kSkidSeconds = 0.05f;
  static constexpr float kMinImpactKmh = 2;
  static constexpr float kLoudestImpactKmh = 60;  // and over: the hit at full volume
  static constexpr float kFaintestHit = 0.15f;
  static constexpr float kSkidFromKmh = 8;  // the squeal fades in from here to twice this
  static constexpr float kClickVolume = 0.5f;

  // The pitch the revs ask for at a speed, before the glide.
  static float enginePitchAt(float speedKmh, float topSpeedKmh);
  // The gear a speed is driven in, 1 to 5.
  static int gearAt(float speedKmh, float topSpeedKmh);

  const CarSoundMix& step(const CarSoundInputs& in);
  const CarSoundMix& mix() const { return mix_; }
  // Whether one-shots are heard just now (the sound setting, the pause).
  bool audible() const { return audible_; }

 private:
  CarSoundMix mix_;
  bool audible_ = true;
  bool hadCar_ = false;
  float lastSpeedKmh_ = 0;
  float skid_ = 0;
  std::optional<int> collisions_, checkpoint_, started_, stars_;
  std::optional<CarSoundInputs::Money> money_;
};

}  // namespace sp::runtime
