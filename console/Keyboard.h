#pragma once

#include <optional>
#include <string_view>

#include "console/Key.h"
#include "console/KeySource.h"
#include "console/LineAnswer.h"
#include "console/LockState.h"
#include "console/Text.h"
#include "console/TextScreen.h"
#include "console/TypeAhead.h"

namespace korv {

class EditLine;
class EditLineView;

// The input side of the console: single keys without echo, edited lines converted to a number or
// a text, the lock state, and the end of the program.
class Keyboard {
 public:
  // The host's presses go into this keyboard's type-ahead queue while it lives.
  Keyboard(TextScreen& screen, KeySource& keys);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // "" at once when no key waits; one character for a character key; code 0 and the scan code
  // for an extended key. Dropped keys are consumed and the next one tried.
  Text pollKey();
  // Blocks (without spinning) until a key that pollKey reports waits, then returns what pollKey
  // returns for it.
  Text waitKey();
  // Blocks until a key that pollKey reports waits, or until the deadline has passed. The keys that
  // pollKey drops (Ctrl+Break among them) are consumed on the way, as pollKey would, and do not
  // end the wait.
  void waitForPolledKey(Instant deadline);
  // Blocks until the deadline; keys typed meanwhile stay waiting.
  void sleepUntil(Instant deadline) { keys_.sleepUntil(deadline); }
  float inputNumber(const Text& prompt);
  Text inputLine(const Text& prompt);
  void forceCapsLock();
  // Ends the program with exit status 0, through its one way out.
  [[noreturn]] void endProgram();

  // The last words of an error or break stop: a newline, "Hit any key to return to system",
  // keys already typed discarded (after a short pause when asked), one key awaited, next row.
  void hitAnyKeyToReturn(bool pauseFirst);

  const LockState& locks() const { return locks_; }

 private:
  // The next key through the lock state, Ctrl+Break included; keys that are dropped are consumed
  // on the way. Never blocks.
  std::optional<Key> takeKey();
  // Blocks until a key comes and takes it.
  Key awaitKey();
  // Whether a key that pollKey reports waits; the keys before it that pollKey drops are consumed.
  bool polledKeyWaits();
  // Throws away every key waiting, the one taken to look at included.
  void discardKeys();

  template <class Value>
  Value askUntilAnswered(const Text& prompt, LineAnswer<Value> (*answer)(std::string_view line));
  // Prints the prompt and "? ", reads an edit line until Enter and moves to the next row.
  Text readLine(const Text& prompt);
  // Tells the typist why the line was refused: the number's fault, if any, then "Redo from start".
  void refuseLine(const char* fault);
  [[noreturn]] void breakStop(EditLine& line, EditLineView& view);
  // Writes each character by the screen's character rule, with no fit test.
  void write(std::string_view text);

  TextScreen& screen_;
  KeySource& keys_;
  TypeAhead typeAhead_;
  LockState locks_;
  // The key taken to see whether one waits; the next take returns it before any other.
  std::optional<Key> lookedAtKey_;
};

}  // namespace korv
