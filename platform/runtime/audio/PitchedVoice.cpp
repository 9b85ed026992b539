/*
 * Resamples a stereo clip into output buffers by linear interpolation. start() binds the clip and
 * leaves the position to seek(), which also decides whether the voice is finished. render()
 * advances that position and keeps its pitch and gain for the next call's glide.
 */
#include "platform/runtime/audio/PitchedVoice.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {

void PitchedVoice::start(const int16_t* pcm, size_t frames, double position, bool loop) {
  pcm_ = pcm;
  frames_ = pcm ? frames : 0;
  loop_ = loop;
  pitch_ = gain_ = -1;
  seek(position);
}

void PitchedVoice::seek(double position) {
  const double length = static_cast<double>(frames_);
  if (!(position >= 0)) position = 0;  // also a NaN
  if (loop_ && length > 0) position = std::fmod(position, length);
  position_ = position;
  // Decided afresh on each seek, so moving back inside the clip revives a finished voice.
  finished_ = position_ >= length;
}

float PitchedVoice::sample(size_t frame, int side) const {
  // render() asks for at most frames_, so one subtraction wraps: in a 100-frame loop, position
  // 99.5 blends frames 99 and 0 equally.
  if (frame >= frames_) {
    if (!loop_) return 0;
    frame -= frames_;
  }
  return pcm_[2 * frame + side];
}

void PitchedVoice::render(int16_t* out, size_t count, float pitch, float gain) {
  pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
  // After start() there is nothing to glide from, so the first buffer begins at its targets.
  if (pitch_ < 0) pitch_ = pitch;
  if (gain_ < 0) gain_ = gain;
  const double length = static_cast<double>(frames_);
  const float n = count > 0 ? static_cast<float>(count) : 1.0f;
  const float pitchStep = (pitch - pitch_) / n, gainStep = (gain - gain_) / n;
  float p = pitch_, g = gain_;
  size_t i = 0;
  for (; i < count && !finished_; ++i) {
    const auto at = static_cast<size_t>(position_);
    const auto t = static_cast<float>(position_ - static_cast<double>(at));
    for (int side = 0; side < 2; ++side) {
      const float a = sample(at, side), b = sample(at + 1, side);
      const float v = (a + (b - a) * t) * g;
      out[2 * i + side] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    p += pitchStep;
    g += gainStep;
    position_ += p;
    if (position_ >= length) {
      if (loop_ && length > 0) {
        // A step of up to 4 frames can cross a tiny loop more than once.
        position_ = std::fmod(position_, length);
      } else {
        finished_ = true;
      }
    }
  }
  std::fill(out + 2 * i, out + 2 * count, int16_t{0});
  pitch_ = pitch;
  gain_ = gain;
}

}  // namespace sp::runtime
