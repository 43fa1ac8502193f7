#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/KeyCodes.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/RecordingDisplay.h"
#include "tests/fakes/ScriptedKeys.h"

namespace korv::testing {

inline constexpr DisplayStart kGameDisplay{40, 1, 1};

// A keyboard on the game's 40-column screen, with scripted keys on the test's clock.
class KeyboardFixture : public ::testing::Test {
 protected:
  ManualTime time;
  ScriptedKeys keys{time};
  RecordingDisplay display{kGameDisplay};
  TextScreen screen{display, kGameDisplay};
  Keyboard keyboard{screen, keys};

  // A row's text as the game reads it back, with its trailing blanks removed.
  std::string rowText(int row) const {
    std::string text;
    for (int col = 1; col <= screen.width(); ++col)
      text += static_cast<char>(screen.charAt(row, col));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  ScriptedKeys& typeLine(const std::string& text) {
    return keys.typeText(text).type(static_cast<char>(chr::kEnter));
  }
};

inline KeyPress extendedKey(std::uint8_t code) {
  return ScriptedKeys::extended(code);
}
inline KeyPress ctrlBreak() {
  return {KeyPress::Kind::Break, 0, kCtrl};
}

}  // namespace korv::testing
