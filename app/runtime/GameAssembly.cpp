/*
 * Builds the game, its adverts, interface and pictures in one background task and hands the result
 * over once. The constructor launches the task, parts() collects and keeps what it built, and the
 * destructor waits for a result nobody collected.
 */
#include "app/runtime/GameAssembly.h"

#include "app/runtime/HouseAdverts.h"
#include "platform/runtime/render/PicturePainter.h"

namespace sp {
namespace {

std::unique_ptr<GameAssembly::Parts> assemble(GameOptions options,
                                              const GameAssembly::Setup& setup) {
  auto parts = std::make_unique<GameAssembly::Parts>();
  parts->adverts = makeHouseAdverts(options.dataDir);
  // This is a bare pointer. Parts declares adverts before run, so the game is destroyed before the
  // adverts it points to.
  options.ads = parts->adverts.get();
  parts->run = std::make_unique<PhysicsGame>(options);
  Engine& engine = parts->run->game.engine();
  parts->adverts->attach(engine);
  if (setup.beforeStart) setup.beforeStart(engine);
  parts->run->game.start(PhysicsGame::kFrameSeconds);
  parts->text = std::make_unique<runtime::TextRasterizer>();
  parts->ui = std::make_unique<runtime::UiLayer>(*parts->text);
  parts->ui->build(engine, setup.width, setup.height, parts->firstLayout);
  parts->pictures = runtime::paintPicturesOf(parts->firstLayout);
  if (!runtime::PicturePainter::paint("gameIcon", GameAssembly::kIconPixels, parts->icon))
    parts->icon = {};
  return parts;
}

}  // namespace

GameAssembly::GameAssembly(GameOptions options, Setup setup)
    : building_(std::async(std::launch::async, assemble, std::move(options), std::move(setup))) {}

GameAssembly::~GameAssembly() {
  // After parts() has taken the result the future is no longer valid, and waiting on it would be
  // undefined.
  if (building_.valid()) building_.wait();
}

GameAssembly::Parts& GameAssembly::parts() {
  // get() empties the future, so the result is kept here and later calls return the same parts.
  if (!parts_) parts_ = building_.get();
  return *parts_;
}

}  // namespace sp
