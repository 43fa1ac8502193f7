#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/window/FrameLayout.h"
#include "host/window/WindowDisplay.h"

namespace korv::window {

// Paints the frame into an SDL surface as the window shows it: laid out by FrameLayout, each
// pixel in the palette colour of its blink phase, the cursor over its cell, the border around.
// Collects the surface's rectangles it painted, for the window to put on the screen.
class SurfacePainter {
 public:
  // The surface must stay valid while the painter paints into it.
  SurfacePainter(SDL_Surface* surface, FrameSize frame);

  const FrameLayout& layout() const { return layout_; }
  void paintBorder(int colour);
  void paintPixels(const IndexedFrame& frame, FrameRect rect, BlinkPhase phase,
                   const CursorLook& cursor);

  const std::vector<SDL_Rect>& painted() const { return painted_; }

 private:
  void fill(SDL_Rect rect, int colour);
  void paintRow(const IndexedFrame& frame, int frameRow, int x0, int x1, BlinkPhase phase,
                const CursorLook& cursor);
  void putPixelRun(int x, int y, int count, std::uint32_t colour);
  // Copies the surface's columns from..to-1 of row `sourceRow` into row `row`.
  void copyRun(int from, int to, int sourceRow, int row);
  std::uint32_t* rowOf(int y) const;

  SDL_Surface* surface_;
  FrameSize frame_;
  FrameLayout layout_;
  std::array<std::uint32_t, 16> colours_{};  // the palette in the surface's format
  std::vector<SDL_Rect> painted_;
};

}  // namespace korv::window
