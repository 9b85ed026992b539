/*
 * Makes clips on demand and caches them by name and length, so the same name at two lengths is
 * rendered twice. Name and length are checked before any rendering, and a refused clip leaves
 * nothing in the cache.
 */
#include "platform/runtime/audio/ClipSynth.h"

#include <cmath>
#include <stdexcept>

#include "platform/runtime/audio/MusicComposer.h"
#include "platform/runtime/audio/SoundEffects.h"

namespace sp::runtime {

bool ClipSynth::knows(std::string_view name) {
  return synth::findStyle(name) != nullptr || synth::isSound(name);
}

const std::vector<int16_t>& ClipSynth::samples(const AudioClip& clip) {
  auto key = std::pair{clip.name, clip.length};
  if (auto found = made_.find(key); found != made_.end()) return found->second;
  if (!knows(clip.name))
    throw std::invalid_argument("audio: no clip is made for the name '" + clip.name + "'");
  if (!(clip.length > 0 && clip.length <= kMaxSeconds))
    throw std::invalid_argument("audio: clip '" + clip.name + "' lasts " +
                                std::to_string(clip.length) + " s; it must be over 0 and at most " +
                                std::to_string(static_cast<int>(kMaxSeconds)) + " s");
  // 0.12 s at 44100 Hz gives 5292 frames; a length that rounds to 0 still gets one.
  const auto frames =
      std::max<size_t>(1, static_cast<size_t>(std::lround(clip.length * kSampleRate)));
  const synth::MusicStyle* style = synth::findStyle(clip.name);
  std::vector<int16_t> pcm =
      style ? synth::composeMusic(*style, frames) : synth::makeSound(clip.name, frames);
  // Map nodes stay put as others are added, so references handed out earlier remain valid.
  return made_.emplace(std::move(key), std::move(pcm)).first->second;
}

}  // namespace sp::runtime
