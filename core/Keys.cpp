#include "core/Keys.h"

#include <array>

namespace sp::keys {

const std::string& achievement(int n) {
  static const auto names = [] {
    std::array<std::string, kAchievementCount + 1> all;
    for (int i = 0; i <= kAchievementCount; ++i)
      all[static_cast<size_t>(i)] = "ACH" + std::to_string(i);
    return all;
  }();
  if (n >= 1 && n <= kAchievementCount) return names[static_cast<size_t>(n)];
  // Numbers outside the list name no stored key; make one rather than read past the table.
  static thread_local std::string other;
  other = "ACH" + std::to_string(n);
  return other;
}

}  // namespace sp::keys
