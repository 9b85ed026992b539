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

// The texts of a screen come in a few sizes, each drawn anew in turn when
// `sizes` is above 1: every text then draws at another size than the last.
void BM_TextUncached(benchmark::State& state) {
  TextRasterizer text;
  const char* s = label(state.range(0));
  const int64_t sizes = state.range(1);
  int64_t i = 0;
  for (auto _ : state) {
    text.clear();
    benchmark::DoNotOptimize(text.render(s, static_cast<int>(48 - 8 * (i++ % sizes))).id);
  }
}
BENCHMARK(BM_TextUncached)->ArgNames({"text", "sizes"})->ArgsProduct({{0, 1}, {1, 3}});

}  // namespace
