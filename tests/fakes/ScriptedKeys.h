#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

#include "console/KeySource.h"
#include "tests/fakes/ManualTime.h"

namespace korv::testing {

// Thrown when the program waits for a key that the script will never give: the scripted run is
// over. Tests of whole runs expect it (or a ProgramEnd) instead of hanging.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script has no more keys") {}
};

// A key source whose key presses a test scripts. Keys come out in order, one into the keyboard's
// queue at each poll (lookForKeys call); each can be held back until a number of polls has passed
// since it came to the front, or until a time of the test's clock. Waits move the test's clock
// instead of sleeping.
class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(ManualTime& time) : time_(time) {}

  // A key that is typed at once.
  ScriptedKeys& type(KeyPress key);
  // A character key, or each character of a text.
  ScriptedKeys& type(char c);
  ScriptedKeys& typeText(const std::string& text);
  ScriptedKeys& typeExtended(std::uint8_t scanCode);
  // A key that comes after `polls` further polls once it is the next key.
  ScriptedKeys& typeAfterPolls(int polls, KeyPress key);
  // A key that comes at a time of the test's clock.
  ScriptedKeys& typeAt(Instant when, KeyPress key);
  // A key that comes at the first poll, once it is the next key, at which `ready` holds (say,
  // when the aiming ball shows on a chosen row).
  ScriptedKeys& typeWhen(std::function<bool()> ready, KeyPress key);

  static KeyPress character(std::uint8_t code) { return {KeyPress::Kind::Character, code, 0}; }
  static KeyPress extended(std::uint8_t code) { return {KeyPress::Kind::Extended, code, 0}; }

  void typeInto(TypeAhead* queue) override { queue_ = queue; }
  bool lookForKeys() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override;
  void discardKeys() override;
  Instant now() override { return time_.now(); }

  // Keys still in the script, typed or not.
  std::size_t keysLeft() const { return script_.size(); }
  long polls() const { return polls_; }
  long discards() const { return discards_; }

 private:
  struct Scripted {
    KeyPress key;
    int pollsLeft = 0;
    std::optional<Instant> at;
    std::function<bool()> ready;
  };
  bool frontTyped() const;

  ManualTime& time_;
  TypeAhead* queue_ = nullptr;
  std::deque<Scripted> script_;
  long polls_ = 0;
  long discards_ = 0;
  long idleWaits_ = 0;      // blocking waits in a row that could not move time on
  long pollsSinceKey_ = 0;  // a program that polls for ever for a key that never comes
};

}  // namespace korv::testing
