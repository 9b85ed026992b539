#include "menu/AnimImageScript.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {

void addHomeSparkles(Engine& e, GameObject& home) {
  using menu_layout::kContentLeft;
  // One short glint in a three-second cycle, rising a little as it flares.
  const AnimationState twinkle{"twinkle",
                               3.0f,
                               {{0.0f, {}, 0},
                                {0.55f, {}, 0},
                                {0.68f, {0, 8, 0}, 1},
                                {0.82f, {0, 12, 0}, 0},
                                {1.0f, {}, 0}}};
  // The first three glint on the game's name and keep to the top edge with it.
  const Layout places[] = {{kContentLeft + 40, 36, 64, 64, 0.5f, 0},
                           {kContentLeft + 300, 118, 44, 44, 0.5f, 0},
                           {kContentLeft + 548, 24, 72, 72, 0.5f, 0},
                           {1120, 330, 80, 80},
                           {700, 420, 56, 56}};
  int n = 0;
  for (const Layout& at : places) {
    Image& sparkle = kit::image(e, "sparkles[" + std::to_string(n++) + "]", &home, at, "sparkle");
    sparkle.color.a = 0;
    sparkle.gameObject().add<Animator>().states.push_back(twinkle);
    sparkle.gameObject().add<AnimImageScript>();
  }
}

}  // namespace sp
