// The saved-progress store on the frame's clock: a read the game may do many
// times per frame, and the commit at the end of a frame that wrote something.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Store.h"
#include "platform/runtime/savefile/SqliteStoreFile.h"

namespace {

// Roughly the keys a played-through save holds.
std::vector<std::string> gameKeys() {
  std::vector<std::string> keys;
  for (int i = 1; i <= 51; ++i) keys.push_back("ACH" + std::to_string(i));
  for (const char* world : {"City", "Desert", "Snow", "Night", "Track"}) {
    for (int i = 1; i <= 30; ++i) keys.push_back(std::string("Time") + world + std::to_string(i));
    for (int i = 1; i <= 20; ++i) keys.push_back(std::string("Stars") + world + std::to_string(i));
  }
  for (const char* name : {"PlayerName", "Car", "Coins", "MusicVolume", "SfxVolume", "Language"}) {
    keys.push_back(name);
  }
  return keys;
}

void fill(sp::Store& store, const std::vector<std::string>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int32_t>(i));
}

void BM_CachedRead(benchmark::State& state) {
  sp::Store store;
  const auto keys = gameKeys();
  fill(store, keys);
  // Literals, as the game passes them; a few so the lookups do not all hit
  // the same bucket.
  const std::string_view probes[] = {"ACH17",        "TimeCity12", "StarsSnow3", "Coins",
                                     "TimeDesert29", "ACH51",      "Car",        "StarsNight20"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(probes[i++ & 7]));
  }
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_CachedRead);

// One frame's commit on a real file, timed per frame for the percentiles that
// decide whether a frame ever stalls.
void BM_FrameCommit(benchmark::State& state) {
  const auto writes = static_cast<size_t>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "skidpad-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  std::vector<double> micros;
  {
    sp::Store store(
        std::make_unique<sp::SqliteStoreFile>(std::filesystem::path(dir) / "progress.db"));
    const auto keys = gameKeys();
    fill(store, keys);
    store.flush();
    store.checkpoint();
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;
      for (size_t w = 0; w < writes; ++w) store.setInt(keys[(frame + w * 7) % keys.size()], frame);
      const auto start = std::chrono::steady_clock::now();
      store.endFrame();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      micros.push_back(took.count() * 1e6);
      // A scene load every minute of play at 60 fps; not part of any frame.
      if (frame % 3600 == 0) store.checkpoint();
    }
  }
  std::filesystem::remove_all(dir);
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) {
    return micros.empty() ? 0.0 : micros[static_cast<size_t>(p * (micros.size() - 1))];
  };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
}
BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
