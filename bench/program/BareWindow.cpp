// bench_bare_window: the least an SDL2 window does before its first picture is on the screen, for
// the bench to set the game's start beside. SDL's video starts with the game's choices that
// change what it does at the start (no 3D renderer for the surface, no input method's compose
// table, no session bus launched), one window of the size KORV_BENCH_WINDOW_SIZE names
// (WIDTHxHEIGHT) opens, its surface is filled with one colour and put on the screen; then it
// waits for its end (closed, or TERM, which SDL turns into a quit).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/program/BareWindow.h"
#include "host/pc/Palette.h"

int main() {
  int width = 0;
  int height = 0;
  const char* size = std::getenv("KORV_BENCH_WINDOW_SIZE");
  if (size == nullptr || std::sscanf(size, "%dx%d", &width, &height) != 2) return 2;
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Korvellandrix", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  const korv::pc::Rgb blue = korv::pc::kPalette[korv::bench::kBareWindowColour];
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, blue.r, blue.g, blue.b));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
