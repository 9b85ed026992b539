// Audio sources and the game's whole audio output.
//
// A source plays one clip at a time; its play position runs on real time, so
// the time scale does not slow music. The global pause (AudioOutput::paused)
// holds every source where it is without stopping it: a paused source still
// counts as playing. Backends render the sources' state; the headless one only
// advances the play positions.
#pragma once

#include <string>

#include "platform/GameObject.h"

namespace sp {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;  // 0 to 1
  float pitch = 1;

  void Play();
  void Stop();
  // Holds the clip where it is; UnPause goes on from there. A paused source is not playing.
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }  // seconds into the clip
  void setTime(float seconds);

  // Advances the play position by a frame of real time; the engine calls it.
  void advance(float seconds);

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
};

}  // namespace sp
