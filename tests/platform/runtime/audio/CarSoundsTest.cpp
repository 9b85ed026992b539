// The car's sounds on the dummy audio device: loops while there is a car,
// following the state's pitch and volume; cues and clicks as one-shots.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/runtime/audio/CarSounds.h"

namespace sp::runtime {
namespace {

class CarSoundsTest : public testing::Test {
 protected:
  // Runs once before the first fixture is built, so the variable is already set when the
  // AudioOutput member is constructed.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  static CarSoundInputs driving(float kmh) {
    CarSoundInputs in;
    in.seconds = 1.0f / 60;
    in.car = true;
    in.speedKmh = kmh;
    in.rearSkid = 1;
    return in;
  }

  // Has to stay above `sounds`, which is constructed from it; members are built in this order and
  // destroyed in reverse.
  AudioOutput audio;
  CarSounds sounds{audio};
};

TEST_F(CarSoundsTest, LoopsPlayWhileThereIsACar) {
  sounds.update(driving(100));
  auto engine = audio.channelOf(sounds.engineVoice());
  auto skid = audio.channelOf(sounds.skidVoice());
  ASSERT_TRUE(engine);
  ASSERT_TRUE(skid);
  EXPECT_EQ(engine->clip, "engine");
  EXPECT_EQ(skid->clip, "skid");
  EXPECT_TRUE(engine->loop);
  EXPECT_FLOAT_EQ(engine->pitch, sounds.state().mix().enginePitch);
  EXPECT_FLOAT_EQ(skid->volume, sounds.state().mix().skidVolume);

  sounds.update(driving(150));
  EXPECT_FLOAT_EQ(audio.channelOf(sounds.engineVoice())->pitch, sounds.state().mix().enginePitch);

  // Default inputs stand for having no car, and Mix_Playing(-1) counts over all channels, so
  // nothing may be left playing.
  sounds.update(CarSoundInputs{});
  EXPECT_FALSE(audio.channelOf(sounds.engineVoice()));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(CarSoundsTest, CuesAndClicksPlayAsOneShots) {
  CarSoundInputs in = driving(50);
  in.checkpoint = 0;
  sounds.update(in);
  // Counting the loops first lets each one-shot show up as exactly one more channel.
  const int loops = Mix_Playing(-1);
  in.checkpoint = 1;
  sounds.update(in);
  EXPECT_EQ(Mix_Playing(-1), loops + 1);
  sounds.playClick();
  EXPECT_EQ(Mix_Playing(-1), loops + 2);

  in.soundOn = false;
  // The total must stay at loops + 2: the refused click adds nothing, and the channels already
  // playing still count.
  sounds.update(in);
  sounds.playClick();
  EXPECT_EQ(Mix_Playing(-1), loops + 2) << "a click with the sound off";
}

}  // namespace
}  // namespace sp::runtime
