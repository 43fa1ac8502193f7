#include "host/audio/SdlSpeaker.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <span>

namespace korv {

namespace {

constexpr int kSampleRate = 48000;
// 10 ms a buffer at 48 kHz: a whole number of milliseconds, which SDL's disk driver, pacing itself
// by whole milliseconds, then keeps in real time. SDL2's audio thread wakes once a buffer even
// while the device is paused, so the buffer's length sets what a wait with a device open costs
// (about 0.4 % of a core at 10 ms, nearly twice that at 5 ms), at the price of a latency of
// 20 ms instead of 10.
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

bool startAudio(const char* driver) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

}  // namespace

std::unique_ptr<SdlSpeaker> SdlSpeaker::open(const SdlDevice& device) {
  keepAudioQuiet();
  if (!startAudio(device.driver)) return nullptr;
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker);
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::fill;
  wanted.userdata = speaker.get();
  SDL_AudioSpec obtained{};
  speaker->deviceId_ =
      SDL_OpenAudioDevice(device.name, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (speaker->deviceId_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const Instant buffer =
      std::chrono::nanoseconds(1'000'000'000LL * obtained.samples) / obtained.freq;
  speaker->renderer_.emplace(obtained.freq, kLatencyBuffers * buffer);
  speaker->quietBuffersBeforePause_ = static_cast<int>(kQuietBeforePause / buffer) + 1;
  SDL_PauseAudioDevice(speaker->deviceId_, 0);
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  SDL_CloseAudioDevice(deviceId_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::sound(std::uint16_t divisor, Instant at) {
  arrive({at, divisor});
}

void SdlSpeaker::off(Instant at) {
  arrive({at, 0});
}

// A paused device is resumed by a tone, never by an off: it is paused only while nothing sounds.
// The renderer has ended its run at the last off, so the tone starts a run afresh, placed the
// latency after its moment from the first buffer after the resumption, exactly as a first tone.
void SdlSpeaker::arrive(ToneRenderer::Change change) {
  {
    std::lock_guard held(mutex_);
    if (paused_ && change.divisor == 0) return;
    if (arrived_ == kInboxSlots) {
      ++dropped_;
      return;
    }
    inbox_[arrived_++] = change;
    if (!paused_) return;
    paused_ = false;
  }
  resume();
}

void SdlSpeaker::ring() {
  {
    std::lock_guard held(mutex_);
    bellRung_ = true;
    if (!paused_) return;
    paused_ = false;
  }
  resume();
}

// Outside the hold: the audio thread takes SDL's device lock before the hold, so taking them the
// other way round here could deadlock. No callback runs until the device resumes.
void SdlSpeaker::resume() {
  SDL_PauseAudioDevice(deviceId_, 0);
}

bool SdlSpeaker::waitUntilRendered(Instant limit) {
  std::unique_lock held(mutex_);
  return rendered_.wait_for(held, limit, [this] { return arrived_ == 0 && renderer_->idle(); });
}

bool SdlSpeaker::waitUntilPaused(Instant limit) {
  std::unique_lock held(mutex_);
  return rendered_.wait_for(held, limit, [this] { return paused_; });
}

long SdlSpeaker::dropped() {
  std::lock_guard held(mutex_);
  return dropped_;
}

void SdlSpeaker::fill(void* self, std::uint8_t* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->fill(stream, bytes);
}

void SdlSpeaker::fill(std::uint8_t* stream, int bytes) {
  const Instant bufferStart = steadyNow();
  std::lock_guard held(mutex_);
  const bool changed = arrived_ > 0 || bellRung_;
  for (std::size_t i = 0; i < arrived_; ++i) {
    if (!renderer_->schedule(inbox_[i], bufferStart)) ++dropped_;
  }
  arrived_ = 0;
  if (bellRung_) renderer_->ringBell();
  bellRung_ = false;
  // SDL hands out buffers aligned for any sample format.
  renderer_->render(std::span(reinterpret_cast<std::int16_t*>(stream),
                              static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
  if (renderer_->idle()) rendered_.notify_all();
  pauseWhenQuietLongEnough(!changed && renderer_->idle());
}

// Called on the audio thread inside the callback, where SDL already holds its device lock (a
// recursive one), so pausing from here keeps the order of the two locks.
void SdlSpeaker::pauseWhenQuietLongEnough(bool quiet) {
  quietBuffers_ = quiet ? quietBuffers_ + 1 : 0;
  if (quietBuffers_ < quietBuffersBeforePause_) return;
  quietBuffers_ = 0;
  paused_ = true;
  SDL_PauseAudioDevice(deviceId_, 1);
  rendered_.notify_all();
}

}  // namespace korv
