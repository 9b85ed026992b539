// The menu's pictures, painted from shapes like the rest of the interface's:
//
//   tabHome, tabCareer, tabGarage, tabOptions   the tab bar's icons (a house,
//       a chequered flag, a car, a gear), with "On" appended the selected tab's
//   close, arrowBack, arrowLeft, arrowRight, quit, tips, rateStar   buttons
//   lock                          a padlock over what is not earned yet
//   modeFree, modeTime, modePark, modeDrift   the career screen's modes
//   mapCity, mapSeaport, mapDesert            its maps
//   rideNormal, rideDrift                     free mode's two rides
//   barTrack, barFill, nosBadge               the garage's feature bars and NOS
//   emptyCircle, filledCircle                 the garage's position dots
//   paintBrush, swatchNormal, swatchMatte, swatchChrome   the paint screens;
//       swatches are white, so an image's colour shows the paint;
//   swatchRoundRim, swatchSquareRim   a light rim laid over a round or square
//       swatch, so a dark paint still shows on its dark plate
//   controlTilt, controlButtons, controlWheel the on-screen control types
//   loadingDusk, loadingDay, loadingNight     the loading panel's pictures
//   roundedPlate                  a plain white rounded card, tinted by colour
#pragma once

#include <string_view>

#include "platform/runtime/render/PictureShapes.h"

namespace sp::runtime {

class MenuPictures {
 public:
  // Paints `name` onto the canvas; false for a name it does not know.
  static bool paint(std::string_view name, pictures::Canvas& c);
};

}  // namespace sp::runtime
