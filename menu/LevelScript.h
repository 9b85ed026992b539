// One level button of a career list: it shows the best result of its level
// as stars, read from the level's result key under the state it is shown for.
//
// Its star images are pairs of a filled and an empty star. Three-star levels
// fill the three middle slots (filled 0, 1, 2 over empty 3, 4, 5); park
// levels grade out of five and add a slot before them (filled 6 over empty
// 8) and one after (filled 7 over empty 9). Buttons with only six images
// show three-star levels only.
#pragma once

#include <vector>

#include "platform/Registry.h"

namespace sp {

class LevelScript : public Behaviour {
  SP_BEHAVIOUR(LevelScript)

 public:
  int level = 0;                 // from 1; the number the button's click passes
  std::vector<ObjectRef> stars;  // 6 or 10 images, as above
  int levelStars = 0;            // the result last read

  void RefreshThisLevelStar(std::string state);
  int GetLevelStars() { return levelStars; }
};

}  // namespace sp
