#include "platform/runtime/audio/MusicStyles.h"

namespace sp::runtime::synth {

namespace {

// Note numbers: 36 C2, 48 C3, 60 C4 (middle C), 69 A4.
const MusicStyle kStyles[] = {
    // The car showcase: bright and quick, I-V-vi-IV in C.
    {"showcase", 128,
     {{{36, {60, 64, 67, 72}}, {43, {59, 62, 67, 71}}, {45, {57, 60, 64, 69}},
       {41, {57, 60, 65, 69}}}},
     Wave::Saw, 2600, false, Wave::Square,
     "0123432101234321", "0.0.0.0.0.0.2.1.", "x...x...x...x...", "....x.......x...",
     "..x...x...x...x.", 0, 0.25f},
    // The menu: unhurried, swung, electric-piano sevenths in F.
    {"menu", 92,
     {{{41, {53, 57, 60, 64}}, {38, {50, 53, 57, 60}}, {43, {55, 58, 62, 65}},
       {36, {52, 55, 58, 60}}}},
     Wave::Bell, 3200, false, Wave::Bell,
     "0...2...1...3...", "0.......1...2...", "x.........x.....", "....x.......x...",
     "x.x.x.x.x.x.x.x.", 0.35f, 0.3f},
    // Cruising the city: sunny off-beat chords in D.
    {"cruise", 112,
     {{{38, {62, 66, 69, 74}}, {35, {59, 62, 66, 71}}, {43, {59, 62, 67, 71}},
       {45, {61, 64, 69, 73}}}},
     Wave::Square, 2000, true, Wave::Triangle,
     "2.1.0.1.2.3.2.1.", "0..0..1.0..0..2.", "x.....x.x.......", "....x.......x...",
     "xxxxxxxxxxxxxxxx", 0.2f, 0},
    // Night driving: dark minor pads, pulsing octave bass and a long echo.
    {"nightdrive", 100,
     {{{45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {36, {55, 60, 64, 67}},
       {43, {55, 59, 62, 67}}}},
     Wave::Saw, 1100, false, Wave::Saw,
     "0.1.2.4.2.1.0.1.", "0202020202020202", "x.......x.......", "....x.......x...",
     "..x...x...x...x.", 0, 0.45f},
    // The desert arena: fast, a half-step above the tonic, driving sixteenths.
    {"sandstorm", 136,
     {{{40, {59, 64, 67, 71}}, {41, {60, 65, 69, 72}}, {40, {59, 64, 67, 71}},
       {38, {57, 62, 66, 69}}}},
     Wave::Square, 1700, false, Wave::Square,
     "0121012101210121", "0.00.00.0.00.1.2", "x...x...x...x..x", "....x.......x.x.",
     "x.xxx.xxx.xxx.xx", 0, 0.2f},
};

}  // namespace

const MusicStyle* findStyle(std::string_view name) {
  for (const MusicStyle& s : kStyles)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace sp::runtime::synth
