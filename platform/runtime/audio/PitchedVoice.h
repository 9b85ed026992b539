// One clip played at a pitch: the resampler behind every channel of the
// audio output.
//
//   PitchedVoice v;
//   v.start(pcm.data(), pcm.size() / 2, 12.5 * 44100, /*loop=*/true);
//   v.render(out, 1024, /*pitch=*/1.5f, /*gain=*/0.8f);   // once per device buffer
//
// The clip is interleaved 16-bit stereo; the voice reads it from a fractional
// position, interpolating between neighbouring frames, and steps `pitch` clip
// frames per output frame, so pitch 2 plays twice as fast and an octave up.
// Pitch and gain glide from the last buffer's values to the new ones across
// the buffer, so a pitch sweep bends without steps and a fade never clicks.
// A looping clip reads across its end into its start; one that does not loop
// goes silent at its end and reports finished(). Pure arithmetic on memory it
// does not own: no allocation, no lock, safe on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sp::runtime {

class PitchedVoice {
 public:
  // Pitches outside this range are clamped: below it a voice all but stops,
  // above it reading skips so many frames that it only aliases.
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  // `frames` stereo frames at `pcm`, which must outlive the voice's use of
  // them; starts `position` frames in (wrapped into a looping clip).
  void start(const int16_t* pcm, size_t frames, double position, bool loop);
  // Moves the play position, as start does, keeping pitch and gain.
  void seek(double position);
  void setLoop(bool loop) { loop_ = loop; }

  // Writes `count` interleaved stereo frames to `out`.
  void render(int16_t* out, size_t count, float pitch, float gain);

  double position() const { return position_; }  // frames into the clip
  bool finished() const { return finished_; }

 private:
  float sample(size_t frame, int side) const;

  const int16_t* pcm_ = nullptr;
  size_t frames_ = 0;
  double position_ = 0;
  float pitch_ = -1;  // the last buffer's; below 0 before the first
  float gain_ = -1;
  bool loop_ = false;
  bool finished_ = true;
};

}  // namespace sp::runtime
