/*
 * Builds the showcase from a manager object, a stage with a turntable on it, a camera and a
 * canvas. Every car but car 0 hangs under the turntable, switched off, and is listed in the
 * manager; nothing here switches one on.
 */
#include "scenes/ShowcaseScene.h"

#include "menu/AnimationManagerScript.h"
#include "menu/Turntable.h"
#include "platform/Render.h"
#include "scenes/CarTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTexts.h"

namespace sp {

void buildShowcaseScene(Engine& e, const std::string& dataDir) {
  std::vector<CarEntry> cars = loadCars(dataDir);
  GameObject& managerObject = e.create("AnimationManager");
  AnimationManagerScript& manager = managerObject.add<AnimationManagerScript>();

  GameObject& stage = e.create("showcaseStage");
  stage.add<Renderer>().mesh = "showroomFloor";
  GameObject& turntable = e.create("showcaseTurntable", &stage);
  turntable.add<Turntable>().degreesPerSecond = 30;
  // Car 0 is never bought: entry k - 1 is car k.
  for (size_t i = 1; i < cars.size(); ++i) {
    GameObject& car = e.create(cars[i].name, &turntable);
    car.localPosition = {0, 0.16f, 0};
    buildCarBody(e, car, cars[i], i);
    car.SetActive(false);
    manager.cars.emplace_back(&car);
  }
  GameObject& camera = e.create("showcaseCamera");
  Vec3 eye{5.2f, 2.0f, -6.4f}, target{0, 0.5f, 0.4f};
  camera.setPosition(eye);
  // The view runs along target - eye, here (-5.2, -1.5, 6.8), so moving either point aims the
  // camera anew.
  camera.setRotation(Quat::lookRotation(target - eye));
  camera.add<Camera>();

  GameObject& canvas = kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080});
  kit::label(e, "showcaseTitle", &canvas, {0, 40, 1920, 140}, "NEW CAR!", 110);
  manager.carName = &kit::label(e, "showcaseCarName", &canvas, {0, 180, 1920, 100}, "", 72);
  Button& back = kit::button(e, "showcaseBack", &canvas, {1460, 880, 420, 150}, "GARAGE", 56);
  kit::bind(back, managerObject, "BackMenuScene");
  // Comes last because labels are found by object path, and a path that names no object can stop
  // the scene.
  addShowcaseTexts(e, dataDir);
}

}  // namespace sp
