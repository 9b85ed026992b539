// Every key of the saved-progress store, and the rules that compose keys.
//
// This is the only place where a key is spelled: the game reads and writes
// the store through these names. Flags marked "presence" count by whether the
// key exists; their values are written and never read.
#pragma once

#include <string>
#include <string_view>

namespace sp::keys {

// Currencies and lifetime totals (int).
inline constexpr std::string_view PlayerCredit = "PlayerCredit";
inline constexpr std::string_view PlayerCoin = "PlayerCoin";
inline constexpr std::string_view TotalEarnedPlayerCredit = "TotalEarnedPlayerCredit";
inline constexpr std::string_view TotalEarnedPlayerCoin = "TotalEarnedPlayerCoin";

// Mode, map and level selection.
inline constexpr std::string_view CurrentGameMode = "CurrentGameMode";  // string
inline constexpr std::string_view CurrentState = "CurrentState";        // string
inline constexpr std::string_view CurrentLevel = "CurrentLevel";        // int, from 1
inline constexpr std::string_view LoadWay = "LoadWay";                  // "Normal" or "Anim"

// Star counters (int).
inline constexpr std::string_view TimeLevels3Star = "TimeLevels3Star";
inline constexpr std::string_view ParkLevels3Star = "ParkLevels3Star";
inline constexpr std::string_view DriftLevels3Star = "DriftLevels3Star";
inline constexpr std::string_view AllLevels3Star = "AllLevels3Star";
inline constexpr std::string_view AllStarsCount = "AllStarsCount";
inline constexpr std::string_view DriftLevelsStarCount = "DriftLevelsStarCount";

// Free-mode unlocks (presence, "").
inline constexpr std::string_view FreeModeIsUnlocked = "FreeModeIsUnlocked";
inline constexpr std::string_view FreeModeDriftIsUnlocked = "FreeModeDriftIsUnlocked";

// Cars and colours.
inline constexpr std::string_view PlayableActiveCarIndex = "PlayableActiveCarIndex";
inline constexpr std::string_view GarageActiveCarIndex = "GarageActiveCarIndex";
inline constexpr std::string_view PlayableActiveCarName = "PlayableActiveCarName";
inline constexpr std::string_view GarageActiveCarName = "GarageActiveCarName";
inline constexpr std::string_view BuyedCarNumber = "BuyedCarNumber";
inline constexpr std::string_view BuyedCarIndex = "BuyedCarIndex";
inline constexpr std::string_view BuyedColorNumber = "BuyedColorNumber";
inline constexpr std::string_view ColorBuyedCarCount = "ColorBuyedCarCount";
inline constexpr std::string_view ColorMode = "ColorMode";  // 0 normal, 1 matte, 2 chrome

// Settings.
inline constexpr std::string_view Music = "Music";  // "True" or "False"
inline constexpr std::string_view Sound = "Sound";  // "True" or "False"
inline constexpr std::string_view PreferredLanguage = "PreferredLanguage";
inline constexpr std::string_view True = "True";
inline constexpr std::string_view False = "False";

// Tutorials' "don't show again" choices (presence, "1").
inline constexpr std::string_view TimeTutorialDone = "TTUTODSA";
inline constexpr std::string_view ParkTutorialDone = "PTUTODSA";
inline constexpr std::string_view Drift1TutorialDone = "D1TUTODSA";
inline constexpr std::string_view Drift2TutorialDone = "D2TUTODSA";

// Statistics.
inline constexpr std::string_view FirstLoginTimeDay = "FirstLoginTimeDay";  // int, 1 to 31
// Our own addition: the full date of the first launch as days since
// 1970-01-01 (int), so the day count carries across month and year ends.
inline constexpr std::string_view FirstLoginDayNumber = "FirstLoginDayNumber";
// Played time of earlier launches (float seconds); the persistent object
// stores it while playing and at quit.
inline constexpr std::string_view TotalPlayedTime = "TotalPlayedTime";

// Achievements.
inline constexpr std::string_view NotCollectedAchsInt = "NotCollectedAchsInt";  // int
inline constexpr int kAchievementCount = 51;
inline constexpr std::string_view NotFinished = "NotFinished";
inline constexpr std::string_view NotCollected = "NotCollected";
inline constexpr std::string_view Collected = "Collected";
// "ACH" + n, n from 1 to 51: the achievement's state. The keys are made once,
// since the game tests achievements every frame.
const std::string& achievement(int n);

// Level results: the mode-and-map state + the level number (int stars; park grade points).
inline std::string levelResult(std::string_view state, int level) {
  return std::string(state) + std::to_string(level);
}
// The full-marks marker (presence, int 1): state + level + scene index + "HasTaken".
inline std::string fullMarks(std::string_view state, int level, int sceneIndex) {
  return levelResult(state, level) + std::to_string(sceneIndex) + "HasTaken";
}

// Per car, by the car's name in the garage list.
inline std::string ownedCar(std::string_view carName) { return std::string(carName); }
inline std::string colorCount(std::string_view carName) {
  return std::string(carName) + "ColorCount";
}
inline std::string normalColorCount(std::string_view carName) {
  return std::string(carName) + "NormalColorCount";
}
inline std::string matteColorCount(std::string_view carName) {
  return std::string(carName) + "MatteColorCount";
}
inline std::string chromeColorCount(std::string_view carName) {
  return std::string(carName) + "ChromeColorCount";
}
// Owned colour (presence): car name + the paint's instance name, which ends in " (Instance)".
inline std::string ownedColor(std::string_view carName, std::string_view instanceName) {
  return std::string(carName) + std::string(instanceName);
}
// The colour last chosen for a car (string, a colour name).
inline std::string lastColor(std::string_view carName) { return "Last" + std::string(carName); }

}  // namespace sp::keys
