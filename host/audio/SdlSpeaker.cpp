#include "host/audio/SdlSpeaker.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <span>

#include "host/sdl/SdlSubsystems.h"

namespace korv {

namespace {

constexpr int kSampleRate = 48000;
// 10 ms a buffer at 48 kHz: a whole number of milliseconds, which SDL's disk driver, pacing itself
// by whole milliseconds, then keeps in real time. SDL2's audio thread wakes once a buffer while
// the device is open, paused or not, so the buffer's length sets what the sound costs until the
// device rests (a shorter buffer wakes it more often; bench/run --only=sound gives the CPU it
// costs), against a latency of two buffers.
constexpr int kBufferSamples = 480;
// The first change of a run is placed this many buffers after its moment, so that it reaches
// the audio thread in time even when it came just after a buffer was filled.
constexpr int kLatencyBuffers = 2;

Instant steadyNow() {
  return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}

extern "C" void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library writes its complaints (no card, no configuration) straight to stderr unless
// given a handler. SDL loads it at run time, so it is reached the same way: the library stays
// loaded and SDL's later load of it shares the handler.
void quietAlsa() {
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  const auto setHandler =
      reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&discardAlsaError);
}

// Only the renderer writes to the terminal: SDL's log (the disk driver's warnings, a failed
// device) and ALSA's messages go nowhere, and SDL leaves the signals to the terminal host.
void keepAudioQuiet() {
  SDL_LogSetOutputFunction(&discardSdlLog, nullptr);
  quietAlsa();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Korvellandrix");
}

// The hints are SDL's list, which the window's start reads and changes too: they are set under
// the lock that the start takes, the speaker's own at its first start only, and the driver's is
// reset before the lock is let go.
bool startAudio(const char* driver, bool waking) {
  sdl::SdlSubsystems subsystems;
  if (!waking) keepAudioQuiet();
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = subsystems.start(SDL_INIT_AUDIO);
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

}  // namespace

SdlSpeaker::SdlSpeaker(const SdlDevice& device) {
  if (device.driver != nullptr) driver_ = device.driver;
  if (device.name != nullptr) name_ = device.name;
}

std::unique_ptr<SdlSpeaker> SdlSpeaker::open(const SdlDevice& device) {
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker(device));
  if (!speaker->startDevice(false)) return nullptr;
  speaker->keeper_ = std::thread([raw = speaker.get()] { raw->keepDevice(); });
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  if (keeper_.joinable()) {
    closing_.store(true);
    keeperAsked_.fetch_add(1);
    keeperAsked_.notify_one();
    keeper_.join();
  }
  if (deviceId_ != 0) stopDevice();
}

// The same driver, device and buffers at every opening. The renderer goes on across rests, which
// come only while it is idle: its next tone starts a run afresh, as after any silence.
//
// The callback's buffer is always the one asked for, never the device's own: SDL 2.26 rounds the
// buffer up to a power of two for drivers that want one (its dummy driver: 512 samples for 480),
// and where the callback may take that size it hands over the rounded buffer while its own
// scratch buffer keeps the size asked for, so that its silence and the callback write past it.
// Held to the asked size, SDL passes the stream through a buffer of its own instead where the
// device differs; where it does not (the disk driver, ALSA), nothing changes.
bool SdlSpeaker::startDevice(bool waking) {
  const Instant began = steadyNow();
  if (!startAudio(driver_ ? driver_->c_str() : nullptr, waking)) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name_ ? name_->c_str() : nullptr, 0, &wanted,
                                                   &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    sdl::SdlSubsystems().quit(SDL_INIT_AUDIO);
    return false;
  }
  // Written while no callback runs: the device is opened paused.
  stream_ = {steadyNow() - began, Instant{0}, 0};
  streamStarting_ = true;
  if (!renderer_ || renderer_->sampleRate() != obtained.freq) {
    const Instant buffer =
        std::chrono::nanoseconds(1'000'000'000LL * obtained.samples) / obtained.freq;
    renderer_.emplace(obtained.freq, kLatencyBuffers * buffer);
    quietBuffersBeforeRest_ = static_cast<int>(kQuietBeforeRest / buffer) + 1;
  }
  deviceId_ = id;
  // Told before the first callback can tell what it rendered.
  if (waking) tellResting(false);
  SDL_PauseAudioDevice(deviceId_, 0);
  return true;
}

void SdlSpeaker::stopDevice() {
  SDL_CloseAudioDevice(deviceId_);
  sdl::SdlSubsystems().quit(SDL_INIT_AUDIO);
  deviceId_ = 0;
}

void SdlSpeaker::sound(std::uint16_t divisor, Instant at) {
  arrive({at, divisor});
}

void SdlSpeaker::off(Instant at) {
  arrive({at, 0});
}

// A resting device is woken by a tone, never by an off: it rests only while nothing sounds, and
// an off waits in the ring for the next waking, where the renderer passes over it. The renderer
// has ended its run at the last off, so the tone starts a run afresh, placed the latency after
// its moment from the first buffer after the waking, exactly as a first tone. The push comes
// before the look at the flag, and the callback sets the flag before it looks at the ring:
// either the callback sees the tone and stays playing, or the tone's side sees the rest.
void SdlSpeaker::arrive(ToneRenderer::Change change) {
  if (lost_.load(std::memory_order_relaxed)) return;
  if (!inbox_.push(change)) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  if (change.divisor != 0) wakeIfResting();
}

// As with a tone: the flag is set before the look at the rest, and the callback rests the device
// before it looks at the flag.
void SdlSpeaker::ring() {
  bellsRung_.fetch_add(1);
  wakeIfResting();
}

// One futex wake on the clock's side; the waiting for SDL is the keeper's.
void SdlSpeaker::wakeIfResting() {
  if (!resting_.exchange(false)) return;
  keeperAsked_.fetch_add(1);
  keeperAsked_.notify_one();
}

// The keeper sleeps on its counter of requests and, at each, brings the device to what
// `resting_` says; a request that comes while it works is seen at the next round, since the
// count is taken before the look at the flag.
void SdlSpeaker::keepDevice() {
  for (;;) {
    const std::uint32_t seen = keeperAsked_.load();
    if (closing_.load()) break;
    settleDevice();
    keeperAsked_.wait(seen);
  }
  // SDL keeps per-thread data for every thread that calls it and frees it only for threads it
  // made itself: the keeper is a std::thread, so it hands its own back.
  SDL_TLSCleanup();
}

// Resting: closed, and SDL's audio stopped with it. Awake: open and playing. A device that
// the callback paused and a tone wanted again before the keeper closed it is resumed as it is.
// SDL resumes a device under its device lock, which the audio thread holds while the callback
// renders: that wait is the keeper's, never the clock's.
void SdlSpeaker::settleDevice() {
  if (resting_.load()) {
    if (deviceId_ == 0) return;
    stopDevice();
    tellResting(true);
    return;
  }
  if (deviceId_ != 0) {
    SDL_PauseAudioDevice(deviceId_, 0);
    return;
  }
  if (lost_.load()) return;
  if (!startDevice(true)) lost_.store(true);
}

bool SdlSpeaker::waitUntilRendered(Instant limit) {
  std::unique_lock held(told_);
  return changed_.wait_for(held, limit, [this] {
    return toldConsumed_ == inbox_.pushed() && toldBells_ == bellsRung_.load() && toldIdle_;
  });
}

bool SdlSpeaker::waitUntilResting(Instant limit) {
  std::unique_lock held(told_);
  return changed_.wait_for(held, limit, [this] { return toldResting_; });
}

SdlSpeaker::OpenedStream SdlSpeaker::lastStream() {
  std::lock_guard held(told_);
  return toldStream_;
}

int SdlSpeaker::wakings() {
  std::lock_guard held(told_);
  return toldWakings_;
}

long SdlSpeaker::dropped() {
  return dropped_.load(std::memory_order_relaxed);
}

void SdlSpeaker::fill(void* self, std::uint8_t* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->fill(stream, bytes);
}

void SdlSpeaker::fill(std::uint8_t* stream, int bytes) {
  const Instant bufferStart = steadyNow();
  if (streamStarting_) {
    streamStarting_ = false;
    stream_.firstBuffer = bufferStart;
  }
  bool changed = false;
  while (const std::optional<ToneRenderer::Change> change = inbox_.pop()) {
    changed = true;
    ++consumed_;
    if (!renderer_->schedule(*change, bufferStart))
      dropped_.fetch_add(1, std::memory_order_relaxed);
  }
  if (const std::uint32_t rung = bellsRung_.load(); rung != bellsTaken_) {
    bellsTaken_ = rung;
    renderer_->ringBell();
    changed = true;
  }
  // SDL hands out buffers aligned for any sample format.
  const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  renderer_->render(std::span(reinterpret_cast<std::int16_t*>(stream), samples));
  stream_.rendered += static_cast<std::int64_t>(samples);
  restWhenQuietLongEnough(!changed && renderer_->idle());
  tellWaiters(consumed_, bellsTaken_, renderer_->idle(), stream_);
}

// Called on the audio thread inside the callback, where SDL already holds its device lock (a
// recursive one), so pausing from here waits for nothing; the keeper then closes the device,
// which the callback cannot do itself (closing waits for the audio thread to end).
void SdlSpeaker::restWhenQuietLongEnough(bool quiet) {
  quietBuffers_ = quiet ? quietBuffers_ + 1 : 0;
  if (quietBuffers_ < quietBuffersBeforeRest_) return;
  quietBuffers_ = 0;
  resting_.store(true);
  if (!inbox_.empty() || bellsRung_.load() != bellsTaken_) {
    resting_.store(false);  // a change or the bell came meanwhile: it plays in the next buffer
    return;
  }
  SDL_PauseAudioDevice(deviceId_, 1);
  keeperAsked_.fetch_add(1);
  keeperAsked_.notify_one();
}

void SdlSpeaker::tellWaiters(std::size_t consumed, std::uint32_t bells, bool idle,
                             const OpenedStream& stream) {
  {
    std::lock_guard held(told_);
    toldStream_ = stream;
    toldConsumed_ = consumed;
    toldBells_ = bells;
    toldIdle_ = idle;
  }
  changed_.notify_all();
}

void SdlSpeaker::tellResting(bool resting) {
  {
    std::lock_guard held(told_);
    toldResting_ = resting;
    if (!resting) ++toldWakings_;
  }
  changed_.notify_all();
}

}  // namespace korv
