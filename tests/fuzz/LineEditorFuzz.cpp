#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "console/ConsoleError.h"
#include "console/EditLine.h"
#include "console/Keyboard.h"
#include "console/LineAnswer.h"
#include "console/LockState.h"
#include "console/TextScreen.h"
#include "tests/fuzz/CheckingDisplay.h"
#include "tests/fuzz/FuzzBytes.h"

namespace {

using namespace korv;
using fuzzing::require;

// Thrown when the fuzzer's key presses are used up and line input waits for another: the run
// is over, whatever line was being typed.
struct RanDry {};

// The line input as it must stand after the key presses taken so far: the same presses go through
// a lock state and an edit line of its own. Before each key press is taken, the screen must show
// this line exactly, from where it began, with the cursor on the line's cursor.
class LineModel {
 public:
  LineModel(const TextScreen& screen, const fuzzing::CheckingDisplay& display, bool numberQuestion)
      : screen_(screen), display_(display), numberQuestion_(numberQuestion) {}

  // The keyboard whose line input this models, its lock state as the input begins.
  void watch(const Keyboard& keyboard) {
    keyboard_ = &keyboard;
    locks_ = keyboard.locks();
  }

  void take(const KeyPress& press) {
    if (broken_) return;
    const std::optional<Key> key = translateKey(locks_, press);
    if (!key || isDropped(*key)) return;
    const EditOutcome outcome = line_.handle(*key);
    reached_ = std::max(reached_, line_.text().size());
    if (outcome.end == EditOutcome::End::Accept) {
      ended_ = line_.text();
      started_ = false;
    }
    if (outcome.end == EditOutcome::End::Break) broken_ = true;
  }

  // The keyboard is about to take a key press: between two keys of one line, or at the first of a
  // new line.
  void check() {
    if (broken_) return;
    require(sameLocks(locks_, keyboard_->locks()));
    if (!started_) startLine();
    require(line_.text().size() <= EditLine::kMaxLength);
    require(line_.cursor() <= line_.text().size());
    fuzzing::requireCursorOnGrid(screen_);
    require(display_.mirrors(screen_));
    require(screen_.cursor() == cursorCell());
    const ShownCursor shown = screen_.shownCursor();
    require(shown.visible);
    require(shown.shape == (line_.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline));
    for (std::size_t i = 0; i < reached_; ++i) {
      const CursorPos cell = cellOf(i);
      require(cell.row >= 1 && cell.row <= kScreenRows);
      const std::uint8_t shows = i < line_.text().size() ? line_.text()[i] : ' ';
      require(screen_.cell(cell.row, cell.col).code == shows);
    }
  }

  // Line input returned: only the line just ended by Enter, and only when it was accepted.
  void returnedNumber(float value) {
    require(!broken_ && ended_);
    const LineAnswer<float> answer = answerNumber(*ended_);
    require(answer.value && *answer.value == value);
    ended_.reset();
  }
  void returnedLine(const Text& value) {
    require(!broken_ && ended_);
    const LineAnswer<Text> answer = answerText(*ended_);
    require(answer.value && *answer.value == value);
    ended_.reset();
  }

  bool broken() const { return broken_; }

 private:
  // Codes typed on the keypad with Alt that never reach the program.
  static bool isDropped(const Key& key) {
    return key.kind == Key::Kind::Character &&
           (key.code == 224 || key.code == 240 || key.code == 253);
  }
  static bool sameLocks(const LockState& a, const LockState& b) {
    return a.capsLock == b.capsLock && a.numLock == b.numLock && a.scrollLock == b.scrollLock &&
           a.insert == b.insert;
  }

  bool accepted(std::string_view line) const {
    return numberQuestion_ ? answerNumber(line).value.has_value()
                           : answerText(line).value.has_value();
  }

  // A new edit line starts at the cursor. The line ended before it, if any, was refused.
  void startLine() {
    if (ended_) require(!accepted(*ended_));
    ended_.reset();
    line_ = EditLine{};
    start_ = screen_.cursor();
    scrollsAtStart_ = screen_.scrollCount();
    reached_ = 0;
    started_ = true;
  }

  // The line runs on from its start over the following rows; each row that it runs onto scrolls
  // the window once it reaches beyond row 24, and a line begun on row 25 runs on in row 24.
  std::size_t width() const { return static_cast<std::size_t>(screen_.width()); }
  std::size_t offsetOf(std::size_t index) const {
    return static_cast<std::size_t>(start_.col - 1) + index;
  }
  int rowOf(std::size_t lineRow) const {
    const int scrolled = static_cast<int>(screen_.scrollCount() - scrollsAtStart_);
    const int row = static_cast<int>(lineRow);
    if (start_.row == kScreenRows && row == 0) return kScreenRows;
    return std::min(start_.row, kWindowRows) - scrolled + row;
  }
  CursorPos cellOf(std::size_t index) const {
    const std::size_t offset = offsetOf(index);
    return {rowOf(offset / width()), static_cast<int>(offset % width()) + 1};
  }
  // After the last character the cursor waits where the next one would be printed: at the
  // pending position when that one begins a row.
  CursorPos cursorCell() const {
    const std::size_t index = line_.cursor();
    const std::size_t offset = offsetOf(index);
    if (index < line_.text().size() || offset == 0 || offset % width() != 0) return cellOf(index);
    return {rowOf(offset / width() - 1), screen_.width() + 1};
  }

  const TextScreen& screen_;
  const fuzzing::CheckingDisplay& display_;
  const Keyboard* keyboard_ = nullptr;
  const bool numberQuestion_;
  LockState locks_;
  EditLine line_;
  bool started_ = false;  // the keyboard has begun the line now in line_
  bool broken_ = false;   // the break stop: the program is ending
  CursorPos start_;       // where the line began
  std::uint64_t scrollsAtStart_ = 0;
  std::size_t reached_ = 0;    // characters of the line drawn at some time
  std::optional<Text> ended_;  // the line Enter ended, until it is known to return or be refused
};

// Key presses from the fuzzer's bytes, two a press: the first holds the kind, the modifiers and
// whether the next press is typed along with this one; the second the code. Presses arrive only
// while the keyboard waits, so each is taken after what came before it is on the screen.
class FuzzKeys : public KeySource {
 public:
  FuzzKeys(fuzzing::FuzzBytes& bytes, LineModel& model) : bytes_(bytes), model_(model) {}

  void typeInto(TypeAhead* queue) override { queue_ = queue; }
  // One press at a look, taken by the keyboard at once, so that the model sees it as taken.
  bool lookForKeys() override {
    model_.check();
    if (waiting_.empty() || queue_ == nullptr) return true;
    const KeyPress press = waiting_.front();
    waiting_.pop_front();
    model_.take(press);
    queue_->push(press);
    return true;
  }
  void waitForKey(std::optional<Instant>) override {
    bool more = true;
    while (more) {
      if (bytes_.left() < 2) throw RanDry{};
      const std::uint8_t head = bytes_.byte();
      waiting_.push_back(pressOf(head, bytes_.byte()));
      more = (head & 0x40) != 0;
    }
  }
  void sleepUntil(Instant deadline) override { now_ = std::max(now_, deadline); }
  void discardKeys() override { waiting_.clear(); }
  Instant now() override { return now_; }

 private:
  static KeyPress pressOf(std::uint8_t head, std::uint8_t code) {
    KeyPress press;
    press.kind = static_cast<KeyPress::Kind>(head & 7);
    press.modifiers = (head >> 3) & 7;
    press.code = code;
    if (press.kind == KeyPress::Kind::Letter)
      press.code = static_cast<std::uint8_t>('A' + code % 26);
    if (press.kind == KeyPress::Kind::Keypad) press.code = "0123456789."[code % 11];
    return press;
  }

  fuzzing::FuzzBytes& bytes_;
  LineModel& model_;
  TypeAhead* queue_ = nullptr;
  std::deque<KeyPress> waiting_;
  Instant now_{};
};

}  // namespace

// The first byte chooses the display's width, the question (a number or a text), the lock state
// and the prompt's length; the next two the cursor's start; then come the prompt and the keys.
// Questions are asked again and again until the keys are used up or break stops the program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzBytes bytes(data, size);
  const std::uint8_t setup = bytes.byte();
  const int width = setup & 1 ? TextScreen::kMaxWidth : 40;
  const bool numberQuestion = (setup & 2) != 0;
  const DisplayStart start{width, 1, 1};
  fuzzing::CheckingDisplay display(start);
  TextScreen screen(display, start);
  screen.moveCursor({1 + bytes.byte() % kScreenRows, 1 + bytes.byte() % (width + 1)});
  const Text prompt = bytes.text((setup >> 3) & 7);
  LineModel model(screen, display, numberQuestion);
  FuzzKeys keys(bytes, model);
  Keyboard keyboard(screen, keys);
  if (setup & 4) keyboard.forceCapsLock();
  model.watch(keyboard);
  try {
    for (;;) {
      if (numberQuestion) {
        model.returnedNumber(keyboard.inputNumber(prompt));
      } else {
        model.returnedLine(keyboard.inputLine(prompt));
      }
    }
  } catch (const RanDry&) {
  } catch (const ProgramEnd& end) {
    require(model.broken() && end.status == 0);
  }
  require(display.mirrors(screen));
  return 0;
}
