#include "console/EditLine.h"

#include <algorithm>

#include "console/KeyCodes.h"

namespace korv {

enum class EditLine::Action {
  Type,        // enters the key's character
  Accept,      // Enter
  Backspace,   // the character left of the cursor
  Delete,      // the character under the cursor
  EraseLine,   // Esc
  EraseToEnd,  // Ctrl+End
  Left,
  Right,  // at the end of the line it enters a blank
  Home,
  End,
  WordLeft,      // Ctrl+Left
  WordRight,     // Ctrl+Right
  ToggleInsert,  // Ins
  Tab,           // blanks up to the next multiple of 8
  Break,         // Ctrl+C, Ctrl+Break
  LineFeed,      // Ctrl+Enter: nothing but insert mode off
  Ignore,        // nothing at all: the function keys, Ctrl+T
  Refuse,        // the bell
};

namespace {

constexpr std::size_t kTabStop = 8;

bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

EditLine::Action EditLine::actionOf(Key key) {
  if (key.kind == Key::Kind::Break) return Action::Break;
  if (key.kind == Key::Kind::Extended) {
    if ((key.code >= scan::kF1 && key.code <= scan::kF10) || key.code == scan::kF11 ||
        key.code == scan::kF12) {
      return Action::Ignore;
    }
    switch (key.code) {
      case scan::kHome:
        return Action::Home;
      case scan::kEnd:
        return Action::End;
      case scan::kLeft:
        return Action::Left;
      case scan::kRight:
        return Action::Right;
      case scan::kCtrlLeft:
        return Action::WordLeft;
      case scan::kCtrlRight:
        return Action::WordRight;
      case scan::kCtrlEnd:
        return Action::EraseToEnd;
      case scan::kIns:
        return Action::ToggleInsert;
      case scan::kDel:
        return Action::Delete;
      default:
        return Action::Refuse;
    }
  }
  if (key.code >= chr::kBlank) return Action::Type;
  switch (key.code) {
    case chr::kCtrlB:
      return Action::WordLeft;
    case chr::kCtrlC:
      return Action::Break;
    case chr::kCtrlE:
      return Action::EraseToEnd;
    case chr::kCtrlF:
      return Action::WordRight;
    case chr::kBackspace:
      return Action::Backspace;
    case chr::kTab:
      return Action::Tab;
    case chr::kLineFeed:
      return Action::LineFeed;
    case chr::kHome:
      return Action::Home;
    case chr::kEnter:
      return Action::Accept;
    case chr::kCtrlN:
      return Action::End;
    case chr::kCtrlR:
      return Action::ToggleInsert;
    case chr::kCtrlT:
      return Action::Ignore;
    case chr::kCtrlU:
      return Action::EraseLine;
    case chr::kEsc:
      return Action::EraseLine;
    case chr::kCursorRight:
      return Action::Right;
    case chr::kCursorLeft:
      return Action::Left;
    case chr::kBell:
    case chr::kFormFeed:
    case chr::kCursorUp:
    case chr::kCursorDown:
      return Action::Refuse;
    default:
      return Action::Type;  // Ctrl+A, D, O, P, Q, S, V to Z
  }
}

EditOutcome EditLine::handle(Key key) {
  const Action action = actionOf(key);
  EditOutcome outcome;
  switch (action) {
    case Action::Type:
      enter(key.code, outcome);
      break;
    case Action::Accept:
      outcome.end = EditOutcome::End::Accept;
      break;
    case Action::Backspace:
      if (text_.empty()) break;
      if (cursor_ > 0) --cursor_;
      erase(cursor_, 1, outcome);
      break;
    case Action::Delete:
      erase(cursor_, 1, outcome);
      break;
    case Action::EraseLine:
      erase(0, text_.size(), outcome);
      cursor_ = 0;
      break;
    case Action::EraseToEnd:
      erase(cursor_, text_.size(), outcome);
      break;
    case Action::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case Action::Right:
      if (cursor_ < text_.size()) {
        ++cursor_;
      } else {
        enter(chr::kBlank, outcome);
      }
      break;
    case Action::Home:
      cursor_ = 0;
      break;
    case Action::End:
      cursor_ = text_.size();
      break;
    case Action::WordLeft:
      cursor_ = wordLeft();
      break;
    case Action::WordRight:
      cursor_ = wordRight();
      break;
    case Action::ToggleInsert:
      insert_ = !insert_;
      break;
    case Action::Tab:
      for (std::size_t n = kTabStop - cursor_ % kTabStop; n > 0; --n) {
        if (!enter(chr::kBlank, outcome)) break;
      }
      break;
    case Action::Break:
      outcome.end = EditOutcome::End::Break;
      break;
    case Action::Refuse:
      outcome.bell = true;
      break;
    case Action::LineFeed:
    case Action::Ignore:
      break;
  }
  switch (action) {
    case Action::WordLeft:
    case Action::EraseToEnd:
    case Action::WordRight:
    case Action::LineFeed:
    case Action::Home:
    case Action::End:
    case Action::EraseLine:
    case Action::Left:
    case Action::Right:
      insert_ = false;
      break;
    default:
      break;
  }
  return outcome;
}

// Enters a character at the cursor: over the one there in overtype, pushing the rest right in
// insert mode. A line at its longest takes no more characters.
bool EditLine::enter(std::uint8_t code, EditOutcome& outcome) {
  const char c = static_cast<char>(code);
  const bool lengthens = insert_ || cursor_ == text_.size();
  if (lengthens && text_.size() >= kMaxLength) {
    outcome.bell = true;
    return false;
  }
  markChanged(cursor_, outcome);
  if (lengthens) {
    text_.insert(cursor_, 1, c);
  } else {
    text_[cursor_] = c;
  }
  ++cursor_;
  return true;
}

void EditLine::erase(std::size_t from, std::size_t count, EditOutcome& outcome) {
  if (from >= text_.size()) return;
  markChanged(from, outcome);
  text_.erase(from, count);
}

void EditLine::markChanged(std::size_t from, EditOutcome& outcome) const {
  outcome.changedFrom = std::min(outcome.changedFrom.value_or(from), from);
}

// Back over what is not a word, then to the first character of the word before it.
std::size_t EditLine::wordLeft() const {
  std::size_t i = cursor_;
  while (i > 0 && !isWordCharacter(text_[i - 1])) --i;
  while (i > 0 && isWordCharacter(text_[i - 1])) --i;
  return i;
}

// Over the rest of this word, then over what is not a word, to the next word's start.
std::size_t EditLine::wordRight() const {
  std::size_t i = cursor_;
  while (i < text_.size() && isWordCharacter(text_[i])) ++i;
  while (i < text_.size() && !isWordCharacter(text_[i])) ++i;
  return i;
}

}  // namespace korv
