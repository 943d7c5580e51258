// A disk that refuses every file past a size, for the tests of what a write
// the disk refuses leaves behind: the process's file-size limit lowered
// (writes past it fail with EFBIG, SIGXFSZ ignored) for the object's life,
// then the limit and the signal's handler put back.
#pragma once

#include <sys/resource.h>

#include <csignal>

class DiskRefuses {
 public:
  explicit DiskRefuses(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~DiskRefuses() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  DiskRefuses(const DiskRefuses&) = delete;
  DiskRefuses& operator=(const DiskRefuses&) = delete;

 private:
  void (*handler_)(int);
  rlimit saved_{};
};
