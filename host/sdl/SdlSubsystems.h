#pragma once

#include <SDL.h>

#include <mutex>

namespace korv::sdl {

// SDL 2.26 counts the users of each subsystem without a lock, and its audio starts its events as
// its video does: the window's thread starts and ends the video while the speaker's keeper starts
// and ends the audio at each rest and waking. Every start and end of a subsystem in the program,
// and the hints it reads, is made through one of these, which holds the one lock while it lives.
class SdlSubsystems {
 public:
  SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  // SDL_InitSubSystem: true when every one of `subsystems` started.
  bool start(Uint32 subsystems);
  // SDL_QuitSubSystem.
  void quit(Uint32 subsystems);

 private:
  std::lock_guard<std::mutex> held_;
};

}  // namespace korv::sdl
