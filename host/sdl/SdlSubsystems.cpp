/*
 * Guards SDL's subsystem calls with one process-wide lock, made at first use; a thread must not
 * make a second object while its first lives, as std::mutex cannot be locked twice.
 */
#include "host/sdl/SdlSubsystems.h"

namespace korv::sdl {

namespace {

std::mutex& subsystemsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

SdlSubsystems::SdlSubsystems() : held_(subsystemsLock()) {}

bool SdlSubsystems::start(Uint32 subsystems) {
  return SDL_InitSubSystem(subsystems) == 0;
}

void SdlSubsystems::quit(Uint32 subsystems) {
  SDL_QuitSubSystem(subsystems);
}

}  // namespace korv::sdl
