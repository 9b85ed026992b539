// The audio output's two costs: the resampler on the audio thread, one device
// buffer of one channel at a time, and the main thread's sync of the engine's
// sources once a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <vector>

#include "app/Game.h"
#include "platform/runtime/audio/AudioOutput.h"
#include "platform/runtime/audio/ClipSynth.h"
#include "platform/runtime/audio/PitchedVoice.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The engine loop bent by the revs: a pitch that changes every buffer, as driving does.
void BM_PitchedVoiceBuffer(benchmark::State& state) {
  sp::runtime::ClipSynth clips;
  const std::vector<int16_t>& pcm = clips.samples({"engine", 4});
  sp::runtime::PitchedVoice voice;
  voice.start(pcm.data(), pcm.size() / 2, 0, true);
  std::vector<int16_t> out(2 * sp::runtime::AudioOutput::kBufferFrames);
  float pitch = 0.6f;
  for (auto _ : state) {
    pitch = pitch > 2 ? 0.6f : pitch + 0.01f;
    voice.render(out.data(), sp::runtime::AudioOutput::kBufferFrames, pitch, 0.8f);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * sp::runtime::AudioOutput::kBufferFrames);
}
BENCHMARK(BM_PitchedVoiceBuffer);

// The menu with its music playing, on SDL's dummy device.
void BM_SyncMenuFrame(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sp::Game game({});
  game.start(kFrame);
  sp::runtime::AudioOutput audio;
  game.engine().frame(kFrame);
  audio.sync(game.engine());  // makes the menu's track
  for (auto _ : state) audio.sync(game.engine());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncMenuFrame);

}  // namespace
