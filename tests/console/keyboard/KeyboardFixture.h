#pragma once

#include <gtest/gtest.h>

#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ScriptedKeys.h"

namespace korv {

// A display that shows nothing.
class NullDisplay : public DisplayHost {
 public:
  void modeChanged(int) override {}
  void cellChanged(int, int, const Cell&) override {}
  void rowsBlanked(int, int, const Cell&) override {}
  void scrolledUp(const Cell&) override {}
  void cursorChanged(int, int, bool, CursorShape) override {}
  void borderChanged(int) override {}
  void bell() override {}
  void present() override {}
};

// A keyboard on a 40-column screen with scripted keys and the test's clock.
class KeyboardFixture : public ::testing::Test {
 protected:
  testing::ManualTime time;
  testing::ScriptedKeys keys{time};
  NullDisplay display;
  TextScreen screen{display, DisplayStart{40, 1, 1}};
  Keyboard keyboard{screen, keys};
};

}  // namespace korv
