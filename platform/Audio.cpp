/*
 * Keeps a clip's play position and its playing and paused flags, of which at most one is set;
 * advance moves the position and wraps or stops at the end.
 */
#include "platform/Audio.h"

#include <cmath>

namespace sp {

void AudioSource::Play() {
  playing_ = clip.length > 0;
  paused_ = false;
  if (time_ >= clip.length) time_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

void AudioSource::setTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }

void AudioSource::advance(float seconds) {
  if (!playing_) return;
  time_ += seconds * pitch;
  if (time_ < clip.length) return;
  if (loop && clip.length > 0) {
    // Keeps the overshoot: in a 10 s clip, 10.25 wraps to 0.25.
    time_ = std::fmod(time_, clip.length);
  } else {
    Stop();
  }
}

}  // namespace sp
