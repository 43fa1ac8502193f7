/*
 * Turns a frame of palette indexes into pixels of the window's surface, enlarged by the layout's
 * scale. A part of the frame goes row by row: one output row is built from runs of one colour,
 * then duplicated downwards. The border is made of filled rectangles instead. Both ways cut to the
 * surface and add to one list of rectangles, which grows for the painter's whole life.
 */
#include "host/window/SurfacePainter.h"

#include <algorithm>
#include <cstring>

#include "host/pc/Palette.h"
#include "host/pc/ShownColour.h"

namespace korv::window {

namespace {

// The part of `rect` inside the surface.
SDL_Rect clipped(SDL_Rect rect, const SDL_Surface* surface) {
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  SDL_Rect inside{};
  // Without an overlap SDL may leave a negative size in `inside`; the zero rectangle gives callers
  // a plain empty one.
  if (!SDL_IntersectRect(&rect, &bounds, &inside)) return {};
  return inside;
}

}  // namespace

SurfacePainter::SurfacePainter(SDL_Surface* surface, FrameSize frame)
    : surface_(surface), frame_(frame), layout_(FrameLayout::fit(frame, surface->w, surface->h)) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const pc::Rgb rgb = pc::kPalette[i];
    colours_[i] = SDL_MapRGB(surface->format, rgb.r, rgb.g, rgb.b);
  }
}

void SurfacePainter::fill(SDL_Rect rect, int colour) {
  rect = clipped(rect, surface_);
  if (rect.w <= 0 || rect.h <= 0) return;
  // The mask keeps the index within the sixteen entries: 17 picks entry 1.
  SDL_FillRect(surface_, &rect, colours_[static_cast<std::size_t>(colour & 0x0F)]);
  painted_.push_back(rect);
}

// The four bands around the picture.
void SurfacePainter::paintBorder(int colour) {
  const FrameLayout& l = layout_;
  // The side bands are only as tall as the picture, so no corner is filled twice. A 640x400
  // picture at 30,25 on a 700x450 surface gives `below` 425 and `right` 670: bands of 700x25 above
  // and below, 30x400 at the sides.
  const int below = l.y + l.height;
  const int right = l.x + l.width;
  fill({0, 0, surface_->w, l.y}, colour);
  fill({0, below, surface_->w, surface_->h - below}, colour);
  fill({0, l.y, l.x, l.height}, colour);
  fill({right, l.y, surface_->w - right, l.height}, colour);
}

void SurfacePainter::paintPixels(const IndexedFrame& frame, FrameRect rect, BlinkPhase phase,
                                 const CursorLook& cursor) {
  rect.x0 = std::max(rect.x0, 0);
  rect.y0 = std::max(rect.y0, 0);
  rect.x1 = std::min(rect.x1, frame_.width());
  rect.y1 = std::min(rect.y1, frame_.height());
  if (rect.empty()) return;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  for (int y = rect.y0; y < rect.y1; ++y) paintRow(frame, y, rect.x0, rect.x1, phase, cursor);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // `y1` is exclusive, so its first output row is the one just past the part. The height is the
  // difference of the two, not a multiple of the scale as the width is.
  const int top = layout_.y + layout_.firstRowOf(rect.y0);
  const int bottom = layout_.y + layout_.firstRowOf(rect.y1);
  const SDL_Rect out = clipped(
      {layout_.x + rect.x0 * layout_.scale, top, (rect.x1 - rect.x0) * layout_.scale, bottom - top},
      surface_);
  if (out.w > 0 && out.h > 0) painted_.push_back(out);
}

// Frame row `frameRow` from x0 to x1 over all the output rows it covers: painted into the first of
// them, then copied into the others.
void SurfacePainter::paintRow(const IndexedFrame& frame, int frameRow, int x0, int x1,
                              BlinkPhase phase, const CursorLook& cursor) {
  const int top = layout_.y + layout_.firstRowOf(frameRow);
  const int bottom = layout_.y + layout_.firstRowOf(frameRow + 1);
  for (int x = x0; x < x1; ++x) {
    const int colour = pc::shownColour(frame, x, frameRow, phase, cursor);
    putPixelRun(layout_.x + x * layout_.scale, top, layout_.scale,
                colours_[static_cast<std::size_t>(colour)]);
  }
  const int from = std::max(layout_.x + x0 * layout_.scale, 0);
  const int to = std::min(layout_.x + x1 * layout_.scale, surface_->w);
  // Starts below `top`, which is already painted; a frame row covering a single output row copies
  // nothing.
  for (int y = top + 1; y < bottom; ++y) copyRun(from, to, top, y);
}

void SurfacePainter::putPixelRun(int x, int y, int count, std::uint32_t colour) {
  if (y < 0 || y >= surface_->h) return;
  const int from = std::max(x, 0);
  const int to = std::min(x + count, surface_->w);
  if (from >= to) return;
  // Only four-byte pixels can be written as whole 32-bit words; SDL fills the run in other
  // formats.
  if (surface_->format->BytesPerPixel != 4) {
    SDL_Rect run{from, y, to - from, 1};
    SDL_FillRect(surface_, &run, colour);
    return;
  }
  std::uint32_t* row = rowOf(y);
  std::fill(row + from, row + to, colour);
}

void SurfacePainter::copyRun(int from, int to, int sourceRow, int row) {
  if (from >= to || sourceRow < 0 || row >= surface_->h) return;
  const int bytes = surface_->format->BytesPerPixel;
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  // Offsets are in bytes, and rows lie `pitch` apart, which may be more than the width takes.
  std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * surface_->pitch + from * bytes,
              pixels + static_cast<std::ptrdiff_t>(sourceRow) * surface_->pitch + from * bytes,
              static_cast<std::size_t>((to - from) * bytes));
}

std::uint32_t* SurfacePainter::rowOf(int y) const {
  // The pitch is added before the cast, while the pointer still counts bytes.
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface_->pitch);
}

}  // namespace korv::window
