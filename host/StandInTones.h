/*
 * A tick thread, begun at the first start, calls the sink once a fine tick until stop clears it.
 * One mutex guards the sink, the due time and the quit flag; one condition variable wakes both the
 * tick thread and the callers of waitUntil.
 */
#pragma once

// STAND-IN until the real tone clock (host/clock) and speaker (host/audio) land: a plain thread
// that ticks at the fine-tick rate, and a speaker that stays silent. Replace both wholesale.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "console/ToneClock.h"

namespace korv::standin {

class ToneClock : public korv::ToneClock {
 public:
  // Whole nanoseconds, the fraction dropped: 1,716,421, about 1.72 ms. The LL keeps the product
  // from overflowing an int.
  static constexpr std::chrono::nanoseconds kFineTick{2048LL * 1'000'000'000 / 1193180};

  ~ToneClock() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    // The lock is released by now, since run needs it to see quit_ and return; joining under it
    // would deadlock.
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void start(FineTickSink& sink) override {
    std::lock_guard lock(mutex_);
    sink_ = &sink;
    next_ = std::chrono::steady_clock::now() + kFineTick;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    changed_.notify_all();
  }

  void stop() override {
    std::lock_guard lock(mutex_);
    sink_ = nullptr;
    changed_.notify_all();
  }

  void waitUntil(const std::function<bool()>& ready) override {
    std::unique_lock lock(mutex_);
    // The condition runs with the mutex held, so it must not call start or stop.
    changed_.wait(lock, [&] { return ready(); });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (sink_ == nullptr) {
        changed_.wait(lock);
        continue;
      }
      const auto due = next_;
      changed_.wait_until(lock, due, [&] { return quit_ || sink_ == nullptr; });
      if (quit_ || sink_ == nullptr) continue;
      // Counted from the due time, not from now, so that late wakings do not add up to drift.
      next_ += kFineTick;
      // Copied because stop may clear sink_ while the lock is off; it is off so that the sink can
      // call start or stop itself.
      FineTickSink* sink = sink_;
      lock.unlock();
      sink->fineTick();
      lock.lock();
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  FineTickSink* sink_ = nullptr;
  std::chrono::steady_clock::time_point next_;
  bool quit_ = false;
};

class Speaker : public korv::Speaker {
 public:
  void sound(std::uint16_t) override {}
  void off() override {}
};

}  // namespace korv::standin
