// The resampler behind every channel: pitch as a change of frequency, loops
// that wrap, one-shots that end, glides without steps, bad numbers that stay
// silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/runtime/audio/PitchedVoice.h"

namespace sp::runtime {
namespace {

constexpr int kRate = 44100;

// A stereo sine of `hz` over `frames` frames, a whole number of cycles so it loops.
std::vector<int16_t> sine(double hz, size_t frames) {
  std::vector<int16_t> pcm(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(16000 * std::sin(6.283185307179586 * hz * i / kRate));
    pcm[2 * i] = pcm[2 * i + 1] = v;
  }
  return pcm;
}

std::vector<int16_t> render(PitchedVoice& voice, size_t frames, float pitch, float gain = 1) {
  std::vector<int16_t> out(2 * frames, 1234);
  voice.render(out.data(), frames, pitch, gain);
  return out;
}

// Sign changes of the left side; twice the frequency times the duration.
int zeroCrossings(const std::vector<int16_t>& stereo) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return crossings;
}

struct PitchCase {
  float pitch;
  int crossings;  // over a tenth of a second of a 441 Hz sine
};

class PitchFrequency : public testing::TestWithParam<PitchCase> {};

TEST_P(PitchFrequency, ScalesTheFrequency) {
  const std::vector<int16_t> pcm = sine(441, kRate);
  PitchedVoice voice;
  voice.start(pcm.data(), kRate, 0, true);
  EXPECT_NEAR(zeroCrossings(render(voice, kRate / 10, GetParam().pitch)), GetParam().crossings, 2);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchFrequency,
                         testing::Values(PitchCase{1, 88}, PitchCase{2, 176}, PitchCase{0.5f, 44},
                                         PitchCase{1.5f, 132}));

TEST(PitchedVoice, LoopReadsAcrossItsEnd) {
  const std::vector<int16_t> pcm = sine(441, 1000);
  PitchedVoice voice;
  voice.start(pcm.data(), 1000, 1500, true);  // wraps into the clip
  EXPECT_DOUBLE_EQ(voice.position(), 500);
  const std::vector<int16_t> out = render(voice, 2500, 1.3f);
  EXPECT_FALSE(voice.finished());
  EXPECT_LT(voice.position(), 1000);
  EXPECT_GT(zeroCrossings({out.end() - 400, out.end()}), 0);  // still sounding
}

TEST(PitchedVoice, OneShotEndsInSilence) {
  const std::vector<int16_t> pcm = sine(441, 1000);
  PitchedVoice voice;
  voice.start(pcm.data(), 1000, 0, false);
  const std::vector<int16_t> out = render(voice, 1024, 2);  // 500 frames of clip
  EXPECT_TRUE(voice.finished());
  for (size_t i = 2 * 501; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
  voice.start(pcm.data(), 1000, 2000, false);  // past the end: nothing to play
  EXPECT_TRUE(voice.finished());
}

TEST(PitchedVoice, GlidesBetweenBuffers) {
  // A constant clip shows the gain: a ramp from full to silent over one buffer,
  // never a step.
  std::vector<int16_t> pcm(2 * 4096, 10000);
  PitchedVoice voice;
  voice.start(pcm.data(), 4096, 0, true);
  render(voice, 256, 1, 1);
  const std::vector<int16_t> out = render(voice, 256, 1, 0);
  EXPECT_NEAR(out[0], 10000, 100);
  EXPECT_NEAR(out[out.size() - 2], 0, 100);
  for (size_t i = 2; i < out.size(); i += 2) {
    ASSERT_LE(out[i], out[i - 2]);
    ASSERT_LE(out[i - 2] - out[i], 100);
  }
}

TEST(PitchedVoice, BadNumbersNeverReadOutsideTheClip) {
  const std::vector<int16_t> pcm = sine(441, 1000);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  PitchedVoice voice;
  voice.start(pcm.data(), 1000, std::nan(""), true);
  EXPECT_EQ(voice.position(), 0);
  for (float pitch : {nan, inf, -3.0f, 0.0f, 1e9f}) {
    render(voice, 512, pitch, 1);
    ASSERT_GE(voice.position(), 0);
    ASSERT_LT(voice.position(), 1000);
  }
  render(voice, 64, 1, nan);  // fades out over this buffer
  for (int16_t s : render(voice, 64, 1, nan)) ASSERT_EQ(s, 0);

  PitchedVoice empty;
  empty.start(nullptr, 1000, 0, true);
  const std::vector<int16_t> out = render(empty, 64, 1);
  EXPECT_TRUE(empty.finished());
  for (int16_t s : out) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace sp::runtime
