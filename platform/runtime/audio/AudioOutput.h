// The sound card: plays the engine's audio sources and the runtime's own
// voices through SDL_mixer.
//
//   AudioOutput audio;                  // after the window; silent without a device
//   each frame: engine.frame(dt); audio.sync(engine);
//   VoiceHandle v = audio.play({"engine", 2}, {.volume = 0.5f, .loop = true});
//   audio.set(v, 0.6f, 1.4f);           // volume, pitch
//
// Implements:
//   - the device: 44.1 kHz, stereo, 16-bit, 1024-frame buffers, converted by
//     SDL when the card wants something else; without a device one line goes
//     to stderr and every call does nothing, so the game runs on in silence;
//   - sync(engine), once a frame: every source on an active object that plays
//     or is paused has a mixer channel playing its clip (ClipSynth makes it
//     from the name). A source that starts or restarts is heard from its
//     time(), so music resumed after a pause goes on where it was; a source
//     moved with setTime while playing is followed; a new clip restarts the
//     channel; volume, loop and pitch follow each frame; a paused source holds
//     its channel, a stopped one frees it. While engine.audioPaused() every
//     channel, the runtime's voices too, holds where it is;
//   - voices of the runtime's own (the car's sounds), behind checked handles:
//     a one-shot frees its channel when it has played out; a handle to a
//     finished or stopped voice reads as not playing and is ignored by set;
//   - pitch by resampling on the audio thread (PitchedVoice, one per channel,
//     run as the channel's effect), gliding across each buffer.
// Threads: the audio thread reads only its channel's voice and a few atomics
// the main thread writes; it never touches the engine or its objects.
// Limits: kChannels channels; a sound asked for when all are busy is dropped.
// A clip the synth does not know (or of a length it refuses) is reported once
// on stderr and not played.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/runtime/audio/ClipSynth.h"

struct Mix_Chunk;

namespace sp {
class Engine;
}

namespace sp::runtime {

struct VoiceHandle {
  int channel = -1;
  uint32_t generation = 0;
  friend bool operator==(VoiceHandle, VoiceHandle) = default;
};

struct VoiceSettings {
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback rate; PitchedVoice clamps it
  bool loop = false;
  float seconds = 0;  // where in the clip to start
};

// What a channel is doing, as the mixer sees it.
struct ChannelState {
  std::string clip;  // the clip the channel's chunk was made from
  bool playing = false;
  bool held = false;   // paused by its source or by the global pause
  double seconds = 0;  // play position in the clip
  float volume = 0, pitch = 0;
  bool loop = false;
};

class AudioOutput {
 public:
  static constexpr int kChannels = 24;
  static constexpr int kRate = ClipSynth::kSampleRate;
  static constexpr int kBufferFrames = 1024;
  // A source whose time moves further than this from where playing would
  // have taken it has been moved by the game (seconds).
  static constexpr double kSeekTolerance = 0.25;

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // False when there was no audio device: everything is silent.
  bool active() const { return open_; }

  void sync(const Engine& engine);

  VoiceHandle play(const AudioClip& clip, const VoiceSettings& settings);
  void set(VoiceHandle voice, float volume, float pitch);
  void stop(VoiceHandle voice);
  bool playing(VoiceHandle voice) const;

  // The channel of a source or a voice; nullopt while it has none.
  std::optional<ChannelState> channelOf(const AudioSource& source) const;
  std::optional<ChannelState> channelOf(VoiceHandle voice) const;

 private:
  struct Channel;
  struct Mirror {
    Ref<AudioSource> source;
    const AudioSource* key = nullptr;  // compared only, never followed
    VoiceHandle voice;
    AudioClip clip;
    float time = 0;       // the source's time at the last sync
    double realtime = 0;  // the engine's real time then
    bool advancing = false;
  };

  // The mixer's effect on every channel; runs on the audio thread.
  static void renderChannel(int channel, void* stream, int bytes, void* data);
  Mix_Chunk* chunkFor(const AudioClip& clip);
  int freeChannel() const;
  VoiceHandle start(int channel, Mix_Chunk* chunk, const VoiceSettings& settings);
  void halt(int channel);
  Channel* live(VoiceHandle voice) const;
  void follow(Mirror& mirror, const AudioSource& source, double realtime, bool held);
  void applyHolds();
  void freeFinishedVoices();
  std::optional<ChannelState> describe(int channel) const;

  bool open_ = false;
  bool heldAll_ = false;
  ClipSynth clips_;
  std::map<std::pair<std::string, float>, Mix_Chunk*> chunks_;
  std::set<std::pair<std::string, float>> refused_;  // clips already reported as unplayable
  std::array<std::unique_ptr<Channel>, kChannels> channels_;
  std::vector<Mirror> mirrors_;
};

}  // namespace sp::runtime
