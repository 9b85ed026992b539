// The interface's pictures, painted from shapes instead of image files.
//
//   checkmark                       a tick
//   musicOn(Sprite), musicOff(Sprite)  a pair of quavers, struck through when off
//   soundOnSprite, soundOffSprite   a speaker with sound waves, or a cross
//   rewardCash, rewardGold          a banknote, a gold coin
//   achNor, achOther                the achievements trophy; achOther adds the
//                                   red dot that says rewards wait
//   starFull, starEmpty             rating stars
//   gameIcon                        the game's own icon: the window's and the desktop's
//
// Single-colour pictures are painted white so the quad's colour tints them;
// the rest carry their own colours. The menu's pictures are in MenuPictures.h. Edges are
// anti-aliased from signed distances, so a picture stays crisp at any size it is painted at.
#pragma once

#include <string_view>

#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime {

class PicturePainter {
 public:
  // Paints `name` into a size x size bitmap; false for a name it does not know.
  static bool paint(std::string_view name, int size, Bitmap& out);
};

}  // namespace sp::runtime
