// A walk through every screen of the menu in the real window, saving a
// picture of each into a folder: the home screen, the career screen's steps
// (modes, maps, level lists of three and five star slots, free rides, the
// loading panel), the garage with each of the thirty cars in a normal, a
// matte and a chrome paint (or only the cars asked for), its paint screens
// and notice, the options with both sections, tips, achievements and the
// showcase after a purchase.
//
//   MenuTour tour(folder, {0, 3, 16, 29});   // {}: all thirty cars
//   each drawn frame:  if (!tour.afterFrame(engine, savePng)) stop;
//
// It presses the buttons a player would, by their object names, and lets
// every screen settle a few frames before its picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace sp {

class MenuTour {
 public:
  // `cars`: garage cars in rising order; empty for every car.
  MenuTour(std::string folder, std::vector<int> cars);

  // Runs the tour one frame on; false once every picture is saved.
  bool afterFrame(Engine& e, const std::function<void(const std::string& path)>& savePng);
  // The pictures' names, in the order they are taken (without ".png").
  std::vector<std::string> pictures() const;

 private:
  struct Step {
    std::function<void(Engine&)> act;
    std::string picture;  // empty: no picture after this step
  };
  void add(std::function<void(Engine&)> act, std::string picture);

  std::string folder_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int settle_ = 0;
  bool acted_ = false;
};

}  // namespace sp
