#include "FailingRename.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::atomic<int> countdown{0};
std::atomic<int> failure{0};

}  // namespace

void sp::testing::failRename(int nth, int error) {
  failure = error;
  countdown = nth;
}

// Defined in the test binary, this stands in for the C library's rename()
// for every caller in it.
extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (countdown > 0 && --countdown == 0) {
    errno = failure;
    return -1;
  }
  return real(from, to);
}
