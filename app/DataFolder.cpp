/*
 * Picks the scene data folder by probing candidates for one known table. An explicit choice, from
 * the argument or the environment, is final: if it lacks the data the search throws instead of
 * falling through to the next source.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace sp {
namespace {

// Every data folder has this table; a folder without it is not the game's data.
constexpr const char* kProbe = "cars.table";
constexpr const char* kEnv = "SKIDPAD_DATA_DIR";

bool holdsGameData(const std::filesystem::path& dir) {
  // With an error code, a path that can't be examined counts as holding no data instead of
  // throwing, so the search goes on.
  std::error_code error;
  return std::filesystem::is_regular_file(dir / kProbe, error);
}

}  // namespace

std::vector<std::filesystem::path> installedDataFolders(const std::filesystem::path& binary) {
  std::filesystem::path bin = binary.parent_path();
  // The normalization works on the text alone and resolves no links.
  return {(bin / SKIDPAD_DATA_FROM_BINARY).lexically_normal(), bin / "share" / "skidpad"};
}

std::string gameDataFolder(const std::string& chosen) {
  if (!chosen.empty()) {
    if (!holdsGameData(chosen))
      throw MissingDataError("--data " + chosen + " holds no game data (no " + kProbe + ")");
    return chosen;
  }
  // A variable set to empty text counts as unset.
  if (const char* env = std::getenv(kEnv); env && *env) {
    if (!holdsGameData(env))
      throw MissingDataError(std::string(kEnv) + "=" + env + " holds no game data (no " + kProbe +
                             ")");
    return env;
  }
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string looked;
  if (!error) {
    for (const std::filesystem::path& dir : installedDataFolders(binary)) {
      if (holdsGameData(dir)) return dir.string();
      // Collects each failed place for the final message.
      looked += (looked.empty() ? "" : ", ") + dir.string();
    }
  } else {
    looked = "nowhere (the binary's own path is unknown: " + error.message() + ")";
  }
  throw MissingDataError("cannot find the game's data; looked in " + looked +
                         ". Reinstall the game, set " + kEnv + " or pass --data DIR");
}

}  // namespace sp
