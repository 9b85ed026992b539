// A full disk for one scope (tests only): a file-size limit refuses every
// write that grows a file, as a full disk does. The signal such a write
// raises is ignored meanwhile, so the write fails with an error the code
// under test must handle instead of ending the process.
#pragma once

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace sp::testkit {

class FullDisk {
 public:
  FullDisk() {
    if (getrlimit(RLIMIT_FSIZE, &original_) != 0)
      throw std::system_error(errno, std::generic_category(), "getrlimit");
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = original_;
    tight.rlim_cur = 1024;
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) {
      std::signal(SIGXFSZ, oldHandler_);
      throw std::system_error(errno, std::generic_category(), "setrlimit");
    }
  }
  ~FullDisk() { makeRoom(); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // The disk has room again from here on.
  void makeRoom() {
    if (!full_) return;
    full_ = false;
    setrlimit(RLIMIT_FSIZE, &original_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit original_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool full_ = true;
};

}  // namespace sp::testkit
