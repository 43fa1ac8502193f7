#pragma once

#include "console/Key.h"
#include "console/KeySource.h"
#include "console/Text.h"
#include "console/TextScreen.h"

namespace korv {

// The keyboard's lock state: which locks are on and which modifiers are held.
struct LockState {
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
  bool insert = false;
};

// The input side of the console: single keys without echo, edited lines converted to a number or
// a text, the lock state, and the end of the program.
class Keyboard {
 public:
  Keyboard(TextScreen& screen, KeySource& keys);

  // "" at once when no key waits; one character for a character key; code 0 and the scan code
  // for an extended key. Dropped keys are consumed and the next one tried.
  Text pollKey();
  // Blocks (without spinning) until a key that pollKey reports waits, then returns what pollKey
  // returns for it.
  Text waitKey();
  float inputNumber(const Text& prompt);
  Text inputLine(const Text& prompt);
  void forceCapsLock();
  // Ends the program with exit status 0, through its one way out.
  [[noreturn]] void endProgram();

  // The last words of an error or break stop: a newline, "Hit any key to return to system",
  // keys already typed discarded (after a short pause when asked), one key awaited, next row.
  void hitAnyKeyToReturn(bool pauseFirst);

  const LockState& locks() const { return locks_; }
  KeySource& source() { return keys_; }

 private:
  TextScreen& screen_;
  KeySource& keys_;
  LockState locks_;
};

// The text operations the game applies to what it reads.
int firstCode(const Text& text);
double numberValue(const Text& text);
Text leftPart(const Text& text, int count);
int textLength(const Text& text);
bool textEquals(const Text& a, const Text& b);

}  // namespace korv
