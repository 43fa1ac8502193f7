#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "console/TextScreen.h"
#include "tests/fakes/RecordingDisplay.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace korv::testing {
namespace {

// The ball is animated by printing a cell or two at a time: printing allocates nothing, and
// neither do scrolls, numbers, blanks and control codes.
TEST(ScreenCost, PrintingAllocatesNothing) {
  constexpr DisplayStart kStart{40, 1, 1};
  RecordingDisplay display{kStart};
  TextScreen screen{display, kStart};
  const std::string text = std::string(2000, 'O') + "\t\a\n\x1c\x1d\x1e\x1f\f\v";
  const long before = allocations;
  screen.printText(text, true);
  screen.printNumber(-123.5f, false);
  screen.printNumber(300, true);
  screen.printSpaces(39);
  screen.placeCursor(25, 40);
  screen.printText("OO", false);
  screen.putChar('O');
  screen.present();
  EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace korv::testing
