// A purchase reaches the save file as one commit: the price taken and the
// car or paint given travel together, so a game killed at any moment keeps
// both or neither (the file keeps whole commits only).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/Keys.h"
#include "menu/GarageManager.h"
#include "tests/support/RecordingSave.h"

namespace sp {
namespace {

bool writes(const RecordingFile::Commit& commit, std::string_view key) {
  return std::any_of(commit.begin(), commit.end(), [&](const auto& w) { return w.first == key; });
}

class PurchaseCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine->frame(1.0f / 60);
    garage = engine->FindObjectOfType<GarageManager>();
    ASSERT_NE(garage, nullptr);
    file->commits.clear();
  }
  // Runs `act` inside a frame's handlers and returns the commits of that frame.
  std::vector<RecordingFile::Commit> during(const std::function<void()>& act) {
    act();
    engine->frame(1.0f / 60);
    return file->commits;
  }

  MenuOnRecordingSave menu;
  RecordingFile* file = menu.file;
  Store* store = menu.store.get();
  Engine* engine = menu.engine.get();
  GarageManager* garage = nullptr;
};

TEST_F(PurchaseCommitTest, ACarAndItsPriceShareOneCommit) {
  store->setInt(keys::PlayerCredit, 1000000);
  store->flush();
  file->commits.clear();
  std::string car = garage->carName(1);  // the purchase's frame leaves the menu for the showcase
  auto commits = during([&] {
    garage->ChangeCarGarage(1);
    garage->BuyCar();
  });
  auto hasCar = [&](const auto& c) { return writes(c, keys::ownedCar(car)); };
  ASSERT_EQ(std::count_if(commits.begin(), commits.end(), hasCar), 1);
  const auto& purchase = *std::find_if(commits.begin(), commits.end(), hasCar);
  for (std::string_view key : {keys::PlayerCredit, keys::BuyedCarNumber,
                               keys::PlayableActiveCarIndex, keys::BuyedCarIndex})
    EXPECT_TRUE(writes(purchase, key)) << key;
}

TEST_F(PurchaseCommitTest, APaintAndItsPriceShareOneCommit) {
  store->setInt(keys::PlayerCredit, 1000000);
  store->setInt(keys::ColorMode, 2);
  store->flush();
  file->commits.clear();
  auto commits = during([&] {
    garage->SelectColor(5);
    garage->BuyColor();
  });
  std::string car = garage->carName(0);
  std::string owned = keys::ownedColor(car, garage->chromeColors[5]->name + " (Instance)");
  std::string count = keys::colorCount(car);
  ASSERT_EQ(commits.size(), 1u);
  for (std::string_view key : {std::string_view(owned), keys::PlayerCredit, keys::BuyedColorNumber,
                               std::string_view(count)})
    EXPECT_TRUE(writes(commits[0], key)) << key;
}

}  // namespace
}  // namespace sp
