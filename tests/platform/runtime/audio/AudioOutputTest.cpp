// The engine's audio sources on the mixer, on SDL's dummy audio device: a
// source's life mirrored onto a channel, the pauses, seeking, the runtime's
// own voices, and a machine with no sound at all.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/runtime/audio/AudioOutput.h"

namespace sp::runtime {
namespace {

constexpr float kEngineFrame = 1.0f / 60;

// Gives the audio thread the chance to mix until `done` holds; false if it
// never does. The limit only guards against a hang.
bool mixUntil(const std::function<bool()>& done) {
  // At 5 ms a turn, 400 turns give up after about two seconds. The condition is tested once more
  // after the last sleep, so a late success still counts.
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    SDL_Delay(5);
  }
  return done();
}

class AudioOutputTest : public testing::Test {
 protected:
  // Runs before the first fixture is constructed, so the driver is already chosen when the audio
  // member opens its device.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Puts a new source on an object of its own, without starting it. It loops unless told
  // otherwise, so that a short clip doesn't end by itself while a test is still looking at its
  // channel.
  AudioSource& source(AudioClip clip, bool loop = true) {
    AudioSource& s = engine.create("Player").add<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
  // One frame of the game followed by the output's sync, as the loop runs them.
  void frame() {
    engine.frame(kEngineFrame);
    audio.sync(engine);
  }

  // The order matters: the engine is built on the store, and the output, declared last, is
  // destroyed first, while the engine and its sources still exist.
  Store store;
  Engine engine{store};
  AudioOutput audio;
};

TEST_F(AudioOutputTest, APlayingSourceHasAChannelPlayingItsClip) {
  ASSERT_TRUE(audio.active());
  AudioSource& s = source({"engine", 2});
  s.volume = 0.4f;
  s.pitch = 1.5f;
  frame();
  EXPECT_FALSE(audio.channelOf(s)) << "not asked to play yet";
  s.Play();
  frame();
  auto channel = audio.channelOf(s);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->clip, "engine");
  EXPECT_TRUE(channel->playing);
  EXPECT_FALSE(channel->held);
  EXPECT_TRUE(channel->loop);
  EXPECT_FLOAT_EQ(channel->volume, 0.4f);
  EXPECT_FLOAT_EQ(channel->pitch, 1.5f);
  // A channel marked as playing could still be stuck; a position above zero shows that the mixer
  // has really taken samples from it.
  EXPECT_TRUE(mixUntil([&] { return audio.channelOf(s)->seconds > 0; })) << "the voice never ran";

  // Changed on the source alone, with no new Play: the next sync has to carry all three over to
  // the channel already running.
  s.volume = 0.9f;
  s.pitch = 0.8f;
  s.loop = false;
  frame();
  channel = audio.channelOf(s);
  EXPECT_FLOAT_EQ(channel->volume, 0.9f);
  EXPECT_FLOAT_EQ(channel->pitch, 0.8f);
  EXPECT_FALSE(channel->loop);
}

TEST_F(AudioOutputTest, AChannelGoesWithItsSource) {
  struct Case {
    const char* name;
    std::function<void(Engine&, AudioSource&)> end;
    // False when the case destroys the object. The reference to its source must not be used after
    // that, so only the mixer's own count is checked.
    bool objectLives;
  };
  const Case cases[] = {
      {"stopped", [](Engine&, AudioSource& s) { s.Stop(); }, true},
      {"object switched off", [](Engine&, AudioSource& s) { s.gameObject().SetActive(false); },
       true},
      {"object destroyed", [](Engine& e, AudioSource& s) { e.Destroy(s.gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& s = source({"skid", 1});
    s.Play();
    frame();
    ASSERT_TRUE(audio.channelOf(s));
    c.end(engine, s);
    frame();
    if (c.objectLives) {
      EXPECT_FALSE(audio.channelOf(s));
    }
    // Channel -1 makes SDL_mixer count the playing channels as a whole, so a channel left over
    // from an earlier case would show up here too.
    EXPECT_EQ(Mix_Playing(-1), 0) << "a channel still plays";
  }
}

TEST_F(AudioOutputTest, ANewClipRestartsTheChannelWithIt) {
  AudioSource& s = source({"engine", 2});
  s.Play();
  frame();
  // The source keeps playing and nobody calls Stop or Play, so the sync itself has to notice that
  // the channel holds another clip.
  s.clip = {"skid", 1};
  frame();
  auto channel = audio.channelOf(s);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->clip, "skid");
  EXPECT_TRUE(channel->playing);
}

TEST_F(AudioOutputTest, PausedSourcesAndTheGlobalPauseHoldTheirChannels) {
  AudioSource& music = source({"menu", 20});
  AudioSource& other = source({"engine", 2});
  music.Play();
  other.Play();
  frame();
  ASSERT_TRUE(mixUntil([&] { return audio.channelOf(music)->seconds > 0; }));

  music.Pause();
  frame();
  ASSERT_TRUE(audio.channelOf(music)->held);
  EXPECT_FALSE(audio.channelOf(other)->held);
  const double heldAt = audio.channelOf(music)->seconds;
  const double otherAt = audio.channelOf(other)->seconds;
  // Waiting for the other source to move proves that the mixer ran in the meantime; otherwise the
  // unchanged position below would prove nothing. The test is for a different position, not a
  // greater one, because a two-second loop can wrap back to a smaller value.
  ASSERT_TRUE(mixUntil([&] { return audio.channelOf(other)->seconds != otherAt; }));
  EXPECT_EQ(audio.channelOf(music)->seconds, heldAt) << "a paused source's channel moved on";

  // Lifts the source's own pause just as the global one begins. The music has to stay held for the
  // second reason, and runs again only when both are gone.
  music.UnPause();
  engine.setAudioPaused(true);
  const VoiceHandle voice = audio.play({"skid", 1}, {.loop = true});
  frame();
  EXPECT_TRUE(audio.channelOf(music)->held);
  EXPECT_TRUE(audio.channelOf(other)->held);
  EXPECT_TRUE(audio.channelOf(voice)->held) << "the runtime's voices hold too";

  engine.setAudioPaused(false);
  frame();
  EXPECT_FALSE(audio.channelOf(music)->held);
  EXPECT_FALSE(audio.channelOf(other)->held);
  EXPECT_FALSE(audio.channelOf(voice)->held);
  EXPECT_TRUE(mixUntil([&] { return audio.channelOf(music)->seconds != heldAt; }));
}

TEST_F(AudioOutputTest, ASourceStartedMidClipIsHeardFromThere) {
  // As the game resumes its music: the time it kept, then Play.
  AudioSource& music = source({"menu", 20});
  music.setTime(12);
  music.Play();
  frame();
  auto channel = audio.channelOf(music);
  ASSERT_TRUE(channel);
  // The upper bound leaves two seconds for whatever the audio thread mixes between the sync and
  // this reading.
  EXPECT_GE(channel->seconds, 12);
  EXPECT_LT(channel->seconds, 14);

  // A jump while playing (setTime, or Stop and Play in one frame) is followed.
  music.setTime(3);
  frame();
  // The music was at 12 or later, and its 20-second loop would need several seconds to wrap round,
  // far longer than mixUntil waits. A position below 6 therefore comes from the jump to 3.
  EXPECT_TRUE(mixUntil([&] { return audio.channelOf(music)->seconds < 6; }));
}

TEST_F(AudioOutputTest, AnUnplayableClipIsReportedOnceAndSkipped) {
  AudioSource& unknown = source({"no-such-clip", 3});
  // The same clip name plays in other tests at 20 seconds, so here it is the length that gets
  // refused.
  AudioSource& tooLong = source({"menu", 5000});
  AudioSource& fine = source({"engine", 2});
  for (AudioSource* s : {&unknown, &tooLong, &fine}) s->Play();
  testing::internal::CaptureStderr();
  frame();
  // The second frame meets the same unplayable sources again, which is where a repeated report
  // would appear.
  frame();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(audio.channelOf(unknown));
  EXPECT_FALSE(audio.channelOf(tooLong));
  EXPECT_TRUE(audio.channelOf(fine));
  EXPECT_NE(err.find("no-such-clip"), std::string::npos) << err;
  // The first and last places where the name occurs are the same only if it was printed once.
  EXPECT_EQ(err.find("no-such-clip"), err.rfind("no-such-clip")) << "reported every frame";
  EXPECT_NE(err.find("5000"), std::string::npos) << err;
}

TEST_F(AudioOutputTest, AOneShotVoiceFreesItsChannelWhenDone) {
  const VoiceHandle shot = audio.play({"click", 0.05f}, {.volume = 0.5f});
  ASSERT_TRUE(audio.playing(shot));
  ASSERT_TRUE(mixUntil([&] { return !audio.playing(shot); }));
  audio.sync(engine);
  EXPECT_FALSE(audio.channelOf(shot));
  EXPECT_EQ(Mix_Playing(-1), 0);

  // A stale handle is harmless, even once its channel plays something else.
  const VoiceHandle next = audio.play({"engine", 2}, {.loop = true});
  // The checks below mean something only if the new voice took over the same channel number, hence
  // the assert. The two handles must still be told apart, so that set and stop through the old one
  // leave the new voice alone.
  ASSERT_EQ(next.channel, shot.channel);
  audio.set(shot, 0, 3);
  audio.stop(shot);
  EXPECT_TRUE(audio.playing(next));
  EXPECT_FLOAT_EQ(audio.channelOf(next)->pitch, 1);
  audio.stop(next);
  EXPECT_FALSE(audio.playing(next));
}

TEST_F(AudioOutputTest, SoundsPastTheLastChannelAreDropped) {
  for (int i = 0; i < AudioOutput::kChannels; ++i)
    ASSERT_TRUE(audio.playing(audio.play({"engine", 2}, {.loop = true})));
  // With each channel taken by a loop, a further sound is refused and no running one is cut off.
  // The caller still gets a handle, which simply reads as not playing.
  EXPECT_FALSE(audio.playing(audio.play({"engine", 2}, {.loop = true})));
  AudioSource& s = source({"skid", 1});
  s.Play();
  frame();
  EXPECT_FALSE(audio.channelOf(s));
}

// A plain TEST, because the fixture would open its own output on the dummy driver before the body
// could choose another.
TEST(AudioOutputWithoutDevice, RunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  {
    AudioOutput audio;
    // Read straight after construction, since that is when the missing device is reported.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.active());
    EXPECT_NE(err.find("no sound"), std::string::npos) << err;
    Store store;
    Engine engine(store);
    AudioSource& s = engine.create("Static").add<AudioSource>();
    s.clip = {"menu", 20};
    s.Play();
    engine.frame(kEngineFrame);
    audio.sync(engine);
    EXPECT_FALSE(audio.channelOf(s));
    const VoiceHandle v = audio.play({"click", 0.1f}, {});
    EXPECT_FALSE(audio.playing(v));
  }
  // The variable belongs to the whole process, so it is put back for tests that run later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace sp::runtime
