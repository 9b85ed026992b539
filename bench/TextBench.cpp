// A label's text per frame: from the cache (every frame of a still screen)
// against shaping and rendering it anew (a changed text or window size).
#include <benchmark/benchmark.h>

#include "platform/runtime/text/TextRasterizer.h"

namespace {

using sp::runtime::TextRasterizer;

const char* label(int64_t which) { return which == 0 ? "Level Complete" : "लेवल - 12 पूरा किया"; }

void BM_TextCached(benchmark::State& state) {
  TextRasterizer text;
  const char* s = label(state.range(0));
  text.render(s, 48);
  for (auto _ : state) benchmark::DoNotOptimize(text.render(s, 48).id);
}
BENCHMARK(BM_TextCached)->Arg(0)->Arg(1);

void BM_TextUncached(benchmark::State& state) {
  TextRasterizer text;
  const char* s = label(state.range(0));
  for (auto _ : state) {
    text.clear();
    benchmark::DoNotOptimize(text.render(s, 48).id);
  }
}
BENCHMARK(BM_TextUncached)->Arg(0)->Arg(1);

}  // namespace
