#pragma once

#include <cstddef>
#include <optional>

#include "console/Key.h"
#include "console/Text.h"

namespace korv {

// What one key did to the edit line.
struct EditOutcome {
  enum class End { None, Accept, Break };
  End end = End::None;
  std::optional<std::size_t> changedFrom;  // the first character that changed, if any did
  bool bell = false;                       // the key was refused
};

// What an editing key does; the keys and their actions stand in one table in EditLine.cpp.
enum class EditAction : std::uint8_t;

// The line being typed during line input: its characters, the cursor index and the insert mode.
// Screen-free; the line input draws what it reports.
class EditLine {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditOutcome handle(Key key);
  // The break stop leaves the cursor after the typed text.
  void moveToEnd() { cursor_ = text_.size(); }

  const Text& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insert_; }

 private:
  void perform(EditAction action, std::uint8_t code, EditOutcome& outcome);
  bool enter(std::uint8_t code, EditOutcome& outcome);
  void erase(std::size_t from, std::size_t count, EditOutcome& outcome);
  void markChanged(std::size_t from, EditOutcome& outcome) const;
  std::size_t wordLeft() const;
  std::size_t wordRight() const;

  Text text_;
  std::size_t cursor_ = 0;  // 0 to the line's length
  bool insert_ = false;     // the editor's insert mode: off at the start of every line input
};

}  // namespace korv
