// Where the game's scene data (the *.table files) is read from.
//
//   std::string dir = gameDataFolder(commandLine.dataDir);
//
// Asked in this order, the first that answers wins:
//   1. the folder given on the command line (--data DIR);
//   2. $SKIDPAD_DATA_DIR, for a packager's test or a copy of the data elsewhere;
//   3. the installed copy, found from where the binary is (/proc/self/exe):
//      <bin>/../share/skidpad as `cmake --install` lays it out, wherever the
//      prefix was moved to, and <bin>/share/skidpad, which a build tree links
//      to the source data so a fresh build runs in place.
// Nothing is compiled in as an absolute path, so an installed or relocated
// game never depends on the tree it was built from.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sp {

// No folder holds the data; the message names every place looked in and the ways out.
class MissingDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `chosen` is the command line's folder, empty when none was given. Throws
// MissingDataError when the chosen folder, the environment's or every
// installed place lacks the data.
std::string gameDataFolder(const std::string& chosen);

// The installed places of step 3 for a binary at `binary`, in the order asked.
std::vector<std::filesystem::path> installedDataFolders(const std::filesystem::path& binary);

}  // namespace sp
