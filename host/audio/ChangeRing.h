#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

#include "host/audio/ToneRenderer.h"

namespace korv {

// The speaker's changes on their way from the tone clock to the audio callback: a fixed ring with
// one producer at a time (whoever holds the tone clock; the clock's hold orders them) and one
// consumer (the audio thread). Neither side ever waits for the other. The producer's push and the
// consumer's look at emptiness are sequentially consistent, so that a side that also sets a flag
// before looking cannot miss what the other side did before looking at that flag.
class ChangeRing {
 public:
  static constexpr std::size_t kSlots = 64;

  // Producer: false, and the change dropped, when the ring is full.
  bool push(const ToneRenderer::Change& change) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kSlots) return false;
    slots_[tail % kSlots] = change;
    tail_.store(tail + 1);
    return true;
  }
  // Consumer: the oldest change, if any.
  std::optional<ToneRenderer::Change> pop() {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    const ToneRenderer::Change change = slots_[head % kSlots];
    head_.store(head + 1, std::memory_order_release);
    return change;
  }
  bool empty() const { return head_.load() == tail_.load(); }
  // Changes pushed so far, over the ring's life.
  std::size_t pushed() const { return tail_.load(std::memory_order_acquire); }

 private:
  std::array<ToneRenderer::Change, kSlots> slots_{};
  std::atomic<std::size_t> head_{0};  // written by the consumer only
  std::atomic<std::size_t> tail_{0};  // written by the producer only
};

}  // namespace korv
