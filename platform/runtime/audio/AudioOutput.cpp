#include "platform/runtime/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/runtime/audio/PitchedVoice.h"

namespace sp::runtime {

struct AudioOutput::Channel {
  PitchedVoice voice;  // the audio thread's while the channel plays
  // Written by the main thread, read by the audio thread once a buffer.
  std::atomic<float> volume{1}, pitch{1};
  std::atomic<bool> loop{false}, held{false};
  std::atomic<double> seekTo{-1};  // frames; below 0 for none
  // Written by the audio thread after each buffer.
  std::atomic<double> position{0};  // frames
  std::atomic<bool> finished{false};

  // The main thread's alone.
  uint32_t generation = 0;
  bool busy = false;
  bool mirrored = false;    // plays an engine source, which decides when it ends
  bool sourceHeld = false;  // its source is paused
  bool paused = false;      // what Mix_Pause was last told
};

namespace {

constexpr int kBytesPerFrame = 4;  // 16-bit stereo

bool audible(const AudioSource& s) {
  const GameObject& o = s.gameObject();
  return o.activeInHierarchy() && !o.destroyed() && (s.isPlaying() || s.isPaused());
}

float volumeOf(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// How far apart two play positions are, round a loop of `length` seconds.
double distance(double a, double b, double length, bool loop) {
  const double d = std::abs(a - b);
  if (!loop || length <= 0) return d;
  const double r = std::fmod(d, length);
  return std::min(r, length - r);
}

}  // namespace

AudioOutput::AudioOutput() {
  for (auto& c : channels_) c = std::make_unique<Channel>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "skidpad: no sound (" << SDL_GetError() << "); the game runs silent\n";
    return;
  }
  // No format changes allowed: SDL converts for the card, so the clips' own
  // format is what the mixer and the voices work in.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    std::cerr << "skidpad: no sound (" << Mix_GetError() << "); the game runs silent\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- Channels ----------------------------------------------------------------

// The channel's effect: the chunk only keeps the mixer's channel running; what
// is heard is the voice, read from the chunk's samples at the voice's pitch.
void AudioOutput::renderChannel(int, void* stream, int bytes, void* data) {
  auto& c = *static_cast<Channel*>(data);
  auto* out = static_cast<int16_t*>(stream);
  const auto frames = static_cast<size_t>(bytes / kBytesPerFrame);
  // A channel held before the mixer heard of it plays silence without moving.
  if (c.held.load(std::memory_order_acquire)) {
    std::fill(out, out + 2 * frames, int16_t{0});
    return;
  }
  if (double seek = c.seekTo.exchange(-1, std::memory_order_acq_rel); seek >= 0) c.voice.seek(seek);
  c.voice.setLoop(c.loop.load(std::memory_order_relaxed));
  c.voice.render(out, frames, c.pitch.load(std::memory_order_relaxed),
                 c.volume.load(std::memory_order_relaxed));
  c.position.store(c.voice.position(), std::memory_order_relaxed);
  if (c.voice.finished()) c.finished.store(true, std::memory_order_release);
}

Mix_Chunk* AudioOutput::chunkFor(const AudioClip& clip) {
  auto key = std::pair{clip.name, clip.length};
  if (auto found = chunks_.find(key); found != chunks_.end()) return found->second;
  if (refused_.contains(key)) return nullptr;
  try {
    const std::vector<int16_t>& pcm = clips_.samples(clip);
    // The chunk borrows the synth's samples, which live as long as this output.
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm.data())),
                          static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
    if (!chunk) throw std::runtime_error(std::string("audio: ") + Mix_GetError());
    chunks_.emplace(std::move(key), chunk);
    return chunk;
  } catch (const std::exception& e) {
    std::cerr << "skidpad: " << e.what() << "; it is not played\n";
    refused_.insert(std::move(key));
    return nullptr;
  }
}

int AudioOutput::freeChannel() const {
  for (int i = 0; i < kChannels; ++i)
    if (!channels_[i]->busy) return i;
  return -1;
}

VoiceHandle AudioOutput::start(int channel, Mix_Chunk* chunk, const VoiceSettings& settings) {
  Channel& c = *channels_[channel];
  // The channel is halted, so the audio thread is not reading its voice.
  const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
  const double at = std::isfinite(settings.seconds) ? settings.seconds * kRate : 0;
  c.voice.start(pcm, chunk->alen / kBytesPerFrame, at, settings.loop);
  c.volume = volumeOf(settings.volume);
  c.pitch = settings.pitch;
  c.loop = settings.loop;
  c.held = heldAll_;
  c.seekTo = -1;
  c.position = c.voice.position();
  c.finished = c.voice.finished();
  if (Mix_RegisterEffect(channel, renderChannel, nullptr, &c) == 0) return {};
  // Looping the chunk keeps the channel running however the voice's pitch
  // stretches the clip; the voice itself says when a one-shot is over.
  if (Mix_PlayChannel(channel, chunk, -1) < 0) {
    Mix_UnregisterAllEffects(channel);
    return {};
  }
  c.paused = false;
  c.busy = true;
  c.mirrored = false;
  c.sourceHeld = false;
  return {channel, ++c.generation};
}

void AudioOutput::halt(int channel) {
  Channel& c = *channels_[channel];
  if (!c.busy) return;
  Mix_HaltChannel(channel);  // also drops the channel's effect
  c.busy = false;
  ++c.generation;
}

AudioOutput::Channel* AudioOutput::live(VoiceHandle voice) const {
  if (voice.channel < 0 || voice.channel >= kChannels) return nullptr;
  Channel* c = channels_[voice.channel].get();
  return c->busy && c->generation == voice.generation ? c : nullptr;
}

void AudioOutput::applyHolds() {
  for (int i = 0; i < kChannels; ++i) {
    Channel& c = *channels_[i];
    const bool hold = c.busy && (heldAll_ || c.sourceHeld);
    c.held = hold;
    if (!c.busy || hold == c.paused) continue;
    hold ? Mix_Pause(i) : Mix_Resume(i);
    c.paused = hold;
  }
}

void AudioOutput::freeFinishedVoices() {
  for (int i = 0; i < kChannels; ++i) {
    const Channel& c = *channels_[i];
    if (c.busy && !c.mirrored && c.finished.load(std::memory_order_acquire)) halt(i);
  }
}

// --- The engine's sources ------------------------------------------------------

void AudioOutput::sync(const Engine& engine) {
  if (!open_) return;
  const double now = engine.time().realtimeSinceStartup;
  const bool held = engine.audioPaused();
  std::erase_if(mirrors_, [&](const Mirror& m) {
    const AudioSource* s = m.source.get();
    if (s && audible(*s)) return false;
    if (live(m.voice)) halt(m.voice.channel);
    return true;
  });
  for (AudioSource* s : engine.audioSources()) {
    if (!audible(*s)) continue;
    auto m = std::ranges::find(mirrors_, s, &Mirror::key);
    if (m == mirrors_.end()) {
      Mirror& added = mirrors_.emplace_back();
      added.source = s;
      added.key = s;
      added.clip = s->clip;
      m = std::prev(mirrors_.end());
    } else if (m->clip != s->clip) {
      if (live(m->voice)) halt(m->voice.channel);
      m->clip = s->clip;
    }
    follow(*m, *s, now, held);
  }
  heldAll_ = held;
  freeFinishedVoices();
  applyHolds();
}

void AudioOutput::follow(Mirror& m, const AudioSource& s, double realtime, bool held) {
  Channel* c = live(m.voice);
  if (!c) {
    // Started, restarted with a new clip, or waiting for a free channel: heard from its time.
    m.voice = {};
    int channel = freeChannel();
    Mix_Chunk* chunk = channel >= 0 ? chunkFor(s.clip) : nullptr;
    if (chunk) m.voice = start(channel, chunk, {s.volume, s.pitch, s.loop, s.time()});
    c = live(m.voice);
    if (c) c->mirrored = true;
  } else {
    c->volume = volumeOf(s.volume);
    c->pitch = s.pitch;
    c->loop = s.loop;
    if (m.advancing) {
      const double expected = m.time + (realtime - m.realtime) * s.pitch;
      if (distance(s.time(), expected, s.clip.length, s.loop) > kSeekTolerance) {
        c->finished = false;
        c->seekTo = static_cast<double>(s.time()) * kRate;
      }
    }
  }
  if (c) c->sourceHeld = s.isPaused();
  m.time = s.time();
  m.realtime = realtime;
  // The engine advances a source on the next frame only if this holds now.
  m.advancing = s.isPlaying() && !held;
}

// --- The runtime's voices --------------------------------------------------------

VoiceHandle AudioOutput::play(const AudioClip& clip, const VoiceSettings& settings) {
  if (!open_) return {};
  const int channel = freeChannel();
  if (channel < 0) return {};
  Mix_Chunk* chunk = chunkFor(clip);
  return chunk ? start(channel, chunk, settings) : VoiceHandle{};
}

void AudioOutput::set(VoiceHandle voice, float volume, float pitch) {
  Channel* c = live(voice);
  if (!c || c->mirrored) return;
  c->volume = volumeOf(volume);
  c->pitch = pitch;
}

void AudioOutput::stop(VoiceHandle voice) {
  Channel* c = live(voice);
  if (c && !c->mirrored) halt(voice.channel);
}

bool AudioOutput::playing(VoiceHandle voice) const {
  const Channel* c = live(voice);
  return c && !c->finished.load(std::memory_order_acquire);
}

// --- What the mixer does ---------------------------------------------------------

std::optional<ChannelState> AudioOutput::describe(int channel) const {
  const Channel& c = *channels_[channel];
  ChannelState state;
  const Mix_Chunk* chunk = Mix_GetChunk(channel);
  for (const auto& [key, made] : chunks_)
    if (made == chunk) state.clip = key.first;
  state.playing = Mix_Playing(channel) != 0 && !c.finished.load(std::memory_order_acquire);
  state.held = Mix_Paused(channel) != 0;
  state.seconds = c.position.load(std::memory_order_relaxed) / kRate;
  state.volume = c.volume;
  state.pitch = c.pitch;
  state.loop = c.loop;
  return state;
}

std::optional<ChannelState> AudioOutput::channelOf(const AudioSource& source) const {
  for (const Mirror& m : mirrors_)
    if (m.key == &source && m.source.get() && live(m.voice)) return describe(m.voice.channel);
  return std::nullopt;
}

std::optional<ChannelState> AudioOutput::channelOf(VoiceHandle voice) const {
  if (!live(voice)) return std::nullopt;
  return describe(voice.channel);
}

}  // namespace sp::runtime
