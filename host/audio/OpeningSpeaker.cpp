#include "host/audio/OpeningSpeaker.h"

#include <pthread.h>
#include <signal.h>

#include "host/posix/ProcessSignals.h"

namespace korv {

namespace {

// The terminal host's signals (stop, suspend, resize) go to the game's threads, not to the audio
// libraries in the middle of opening a device; the faults a thread causes itself stay open.
void leaveSignalsToTheGame() {
  sigset_t signals;
  sigfillset(&signals);
  for (int fault : posix::kFatalSignals) sigdelset(&signals, fault);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

OpeningSpeaker::OpeningSpeaker(std::function<std::unique_ptr<Speaker>()> open)
    : open_(std::move(open)) {}

void OpeningSpeaker::startOpening() {
  if (opening_.joinable() || opened()) return;
  opening_ = std::thread([this] {
    leaveSignalsToTheGame();
    speaker_ = open_();
    bell_.store(dynamic_cast<Bell*>(speaker_.get()), std::memory_order_release);
    ready_.store(speaker_.get(), std::memory_order_release);
    opened_.store(true, std::memory_order_release);
  });
}

OpeningSpeaker::~OpeningSpeaker() {
  finishOpening();
}

void OpeningSpeaker::finishOpening() {
  if (opening_.joinable()) opening_.join();
}

void OpeningSpeaker::sound(std::uint16_t divisor, Instant at) {
  if (Speaker* speaker = ready_.load(std::memory_order_acquire)) speaker->sound(divisor, at);
}

void OpeningSpeaker::off(Instant at) {
  if (Speaker* speaker = ready_.load(std::memory_order_acquire)) speaker->off(at);
}

void OpeningSpeaker::ring() {
  if (Bell* bell = bell_.load(std::memory_order_acquire)) bell->ring();
}

}  // namespace korv
