// The game's scenes by build index, the numbers `Engine::LoadScene` takes
// (scenes/Scenes.cpp adds them in this order).
#pragma once

namespace sp {

inline constexpr int kMenuScene = 0;
inline constexpr int kCityScene = 1, kWaterfrontScene = 2, kArenaScene = 3;
inline constexpr int kShowcaseScene = 4;

}  // namespace sp
