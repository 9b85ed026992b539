#include "platform/runtime/savefile/SaveFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace sp {
namespace {

constexpr std::string_view kPartial = ".partial";

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames without ever replacing `to`. renameat2 refuses atomically; where
// the filesystem lacks it, a hard link refuses too (files only); where links
// are missing as well, a check just before the rename is the best left.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
  if (errno == EEXIST) return false;
  if (exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string candidate(const std::string& base, int n) {
  return n == 1 ? base : base + "-" + std::to_string(n);
}

// Gives a partial folder its final name: `base`, or `base-N` when taken.
std::string finish(const std::string& partial, const std::string& base, std::string* error) {
  for (int n = 1; n <= 1000; ++n) {
    std::string name = candidate(base, n);
    if (renameNoReplace(partial, name)) return name;
    // An empty folder of that name refuses as "not empty" on some systems.
    if (errno != EEXIST && errno != ENOTEMPTY) break;
  }
  *error = std::strerror(errno);
  return {};
}

}  // namespace

bool holdsData(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && st.st_size > 0;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::State SaveLock::take(const std::filesystem::path& save) {
  if (state_ == State::kHeld) return state_;
  const std::string path = save.string() + ".lock";
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file left by an earlier session locks as well read-only.
  if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot create its lock file " + path + ": " + std::strerror(errno);
    return state_ = State::kUnavailable;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return state_ = State::kHeld;
  if (errno == EWOULDBLOCK) return state_ = State::kTakenByOther;
  // A filesystem without locks (some network mounts): the game saves as it
  // did before there was a lock rather than not at all.
  return state_ = State::kHeld;
}

std::filesystem::path setAside(const std::filesystem::path& save, std::string_view kind,
                               std::string* error) {
  const std::string live = save.string();
  const std::string name = save.filename().string();
  const std::string base = live + "." + std::string(kind) + "-" + timestamp();
  std::string partial, folderBase;
  for (int n = 1; n <= 1000 && partial.empty(); ++n) {
    std::string folder = candidate(base, n);
    if (exists(folder)) continue;
    std::string staging = folder + std::string(kPartial);
    if (::mkdir(staging.c_str(), 0755) != 0) {
      if (errno == EEXIST) continue;
      *error = std::strerror(errno);
      return {};
    }
    partial = staging;
    folderBase = folder;
  }
  if (partial.empty()) {
    *error = std::strerror(EEXIST);
    return {};
  }
  std::vector<std::string> moved;
  std::vector<std::string> files = {""};
  files.insert(files.end(), std::begin(kSaveCompanions), std::end(kSaveCompanions));
  for (const std::string& suffix : files) {
    if (!exists(live + suffix)) continue;
    if (::rename((live + suffix).c_str(), (partial + "/" + name + suffix).c_str()) != 0) {
      *error = std::strerror(errno);
      // Back where they were, newest move first; what cannot go back stays
      // in the partial folder, which the next launch completes.
      while (!moved.empty() &&
             renameNoReplace(partial + "/" + name + moved.back(), live + moved.back()))
        moved.pop_back();
      if (moved.empty()) ::rmdir(partial.c_str());
      return {};
    }
    moved.push_back(suffix);
  }
  std::string folder = finish(partial, folderBase, error);
  return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder);
}

bool tidySaveFolder(const std::filesystem::path& save, std::vector<std::string>* said) {
  const std::string live = save.string();
  const std::string name = save.filename().string();
  const std::filesystem::path dir = save.has_parent_path() ? save.parent_path() : ".";
  std::error_code ec;
  std::vector<std::string> partials;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.starts_with(name + ".") && entryName.ends_with(kPartial) &&
        entry.is_directory(ec))
      partials.push_back(entry.path().string());
  }
  for (const std::string& partial : partials) {
    // The database moves first, so with the live one gone the logs still
    // beside it belong to the partial folder.
    if (!exists(live)) {
      for (const char* suffix : kSaveCompanions) {
        const std::string inside = partial + "/" + name + suffix;
        if (exists(live + suffix) && !exists(inside))
          ::rename((live + suffix).c_str(), inside.c_str());
      }
    }
    if (::rmdir(partial.c_str()) == 0) continue;  // killed before the first move
    std::string error;
    const std::string base = partial.substr(0, partial.size() - kPartial.size());
    std::string folder = finish(partial, base, &error);
    said->push_back(folder.empty() ? "could not finish keeping a save aside in " + partial + " (" +
                                         error + "); its files are safe there"
                                   : "finished keeping a save aside in " + folder +
                                         " (the game was stopped while doing it)");
  }
  if (!exists(live)) {
    bool orphan = false;
    for (const char* suffix : kSaveLogs) orphan = orphan || holdsData(live + suffix);
    if (orphan) {
      std::string error;
      std::filesystem::path folder = setAside(save, "orphan", &error);
      said->push_back(folder.empty()
                          ? "found the journal of save file " + live +
                                " without the file itself and could not keep it aside (" + error +
                                "); left it untouched"
                          : "found the journal of save file " + live +
                                " without the file itself; kept it in " + folder.string() +
                                " and started a fresh save");
      return !folder.empty();
    }
  }
  return true;
}

}  // namespace sp
