#pragma once
// Running as under `taskset -c N`: OneProcessorScope limits the calling
// thread, and the threads it starts, to the processor it is on, and gives
// back the mask it had when the scope ends. ThreadWatch counts the threads
// that the process starts meanwhile, from a thread of its own that looks at
// /proc/self/task until the watch ends.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

class OneProcessorScope {
 public:
  OneProcessorScope() {
    CPU_ZERO(&saved_);
    saved_ok_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0;
    const int here = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here < 0 ? 0 : here, &one);
    limited_ = saved_ok_ && sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneProcessorScope() {
    if (saved_ok_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  OneProcessorScope(const OneProcessorScope&) = delete;
  OneProcessorScope& operator=(const OneProcessorScope&) = delete;
  // Whether the thread now runs on one processor.
  bool Limited() const { return limited_; }

 private:
  cpu_set_t saved_;
  bool saved_ok_ = false;
  bool limited_ = false;
};

class ThreadWatch {
 public:
  ThreadWatch() : before_(Count()), watcher_([this] { Watch(); }) {
    // The first look is taken before the work to watch begins.
    while (looks_.load() == 0) std::this_thread::yield();
  }
  ~ThreadWatch() { Stop(); }
  ThreadWatch(const ThreadWatch&) = delete;
  ThreadWatch& operator=(const ThreadWatch&) = delete;

  // The most threads started meanwhile that lived at once, the watch's own
  // thread not counted; the watch ends.
  int Started() {
    Stop();
    return std::max(0, most_ - before_ - 1);
  }

 private:
  static int Count() {
    std::error_code error;
    int n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
      ++n;
    return n;
  }
  void Watch() {
    while (!stop_.load()) {
      most_ = std::max(most_, Count());
      looks_.fetch_add(1);
      std::this_thread::yield();
    }
  }
  void Stop() {
    if (!watcher_.joinable()) return;
    stop_ = true;
    watcher_.join();
  }

  int before_;
  int most_ = 0;  // written by the watcher, read once it has ended
  std::atomic<int> looks_{0};
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};
