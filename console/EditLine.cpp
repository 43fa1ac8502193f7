#include "console/EditLine.h"

#include <algorithm>
#include <array>

#include "console/KeyCodes.h"

namespace korv {

enum class EditAction : std::uint8_t {
  Type,        // enters the key's character
  Accept,      // the whole line, wherever the cursor stands
  Backspace,   // the character left of the cursor
  Delete,      // the character under the cursor
  EraseLine,   // the cursor to the start
  EraseToEnd,  // from the cursor
  Left,
  Right,  // at the end of the line it enters a blank
  Home,
  End,
  WordLeft,
  WordRight,
  ToggleInsert,
  Tab,      // blanks up to the next multiple of 8
  Break,    // the break stop
  Nothing,  // no change and no bell
  Refuse,   // the bell
};

namespace {

constexpr std::size_t kTabStop = 8;

// Whether insert mode survives a key.
enum class Insert : bool { Keeps, Ends };

// Keys of one kind with codes first to last.
struct Keys {
  Key::Kind kind;
  std::uint8_t first;
  std::uint8_t last;
  bool holds(Key key) const { return key.kind == kind && key.code >= first && key.code <= last; }
};
constexpr Keys character(std::uint8_t code) {
  return {Key::Kind::Character, code, code};
}
constexpr Keys extended(std::uint8_t code) {
  return {Key::Kind::Extended, code, code};
}
constexpr Keys extended(std::uint8_t first, std::uint8_t last) {
  return {Key::Kind::Extended, first, last};
}
constexpr Keys every(Key::Kind kind) {
  return {kind, 0, 255};
}

struct KeyRule {
  Keys keys;
  EditAction action;
  Insert insert;
};

using enum EditAction;
constexpr Insert kKeeps = Insert::Keeps;
constexpr Insert kEnds = Insert::Ends;

// The editing keys: what each does, and whether insert mode survives it. The first row that holds
// a key decides; the last rows take every other key.
// clang-format off
constexpr std::array kKeyRules = {
    //      keys                                   action         insert mode
    KeyRule{character(chr::kEnter),                Accept,        kKeeps},
    KeyRule{character(chr::kBackspace),            Backspace,     kKeeps},
    KeyRule{extended(scan::kDel),                  Delete,        kKeeps},
    KeyRule{character(chr::kEsc),                  EraseLine,     kEnds},
    KeyRule{character(chr::kCtrlU),                EraseLine,     kEnds},
    KeyRule{extended(scan::kCtrlEnd),              EraseToEnd,    kEnds},
    KeyRule{character(chr::kCtrlE),                EraseToEnd,    kEnds},
    KeyRule{extended(scan::kLeft),                 Left,          kEnds},
    KeyRule{character(chr::kCursorLeft),           Left,          kEnds},
    KeyRule{extended(scan::kRight),                Right,         kEnds},
    KeyRule{character(chr::kCursorRight),          Right,         kEnds},
    KeyRule{extended(scan::kHome),                 Home,          kEnds},
    KeyRule{character(chr::kHome),                 Home,          kEnds},
    KeyRule{extended(scan::kEnd),                  End,           kEnds},
    KeyRule{character(chr::kCtrlN),                End,           kEnds},
    KeyRule{extended(scan::kCtrlLeft),             WordLeft,      kEnds},
    KeyRule{character(chr::kCtrlB),                WordLeft,      kEnds},
    KeyRule{extended(scan::kCtrlRight),            WordRight,     kEnds},
    KeyRule{character(chr::kCtrlF),                WordRight,     kEnds},
    KeyRule{extended(scan::kIns),                  ToggleInsert,  kKeeps},
    KeyRule{character(chr::kCtrlR),                ToggleInsert,  kKeeps},
    KeyRule{character(chr::kTab),                  Tab,           kKeeps},
    KeyRule{character(chr::kCtrlC),                Break,         kKeeps},
    KeyRule{every(Key::Kind::Break),               Break,         kKeeps},
    KeyRule{character(chr::kLineFeed),             Nothing,       kEnds},   // Ctrl+Enter
    KeyRule{character(chr::kCtrlT),                Nothing,       kKeeps},
    KeyRule{extended(scan::kF1, scan::kF10),       Nothing,       kKeeps},
    KeyRule{extended(scan::kF11),                  Nothing,       kKeeps},
    KeyRule{extended(scan::kF12),                  Nothing,       kKeeps},
    KeyRule{character(chr::kBell),                 Refuse,        kKeeps},
    KeyRule{character(chr::kFormFeed),             Refuse,        kKeeps},
    KeyRule{character(chr::kCursorUp),             Refuse,        kKeeps},
    KeyRule{character(chr::kCursorDown),           Refuse,        kKeeps},
    KeyRule{every(Key::Kind::Extended),            Refuse,        kKeeps},
    // The rest of the control codes too: Ctrl+A, D, O, P, Q, S, V to Z.
    KeyRule{every(Key::Kind::Character),           Type,          kKeeps},
};
// clang-format on

const KeyRule& ruleFor(Key key) {
  return *std::find_if(kKeyRules.begin(), kKeyRules.end(),
                       [key](const KeyRule& rule) { return rule.keys.holds(key); });
}

bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

EditOutcome EditLine::handle(Key key) {
  const KeyRule& rule = ruleFor(key);
  EditOutcome outcome;
  perform(rule.action, key.code, outcome);
  if (rule.insert == Insert::Ends) insert_ = false;
  return outcome;
}

void EditLine::perform(EditAction action, std::uint8_t code, EditOutcome& outcome) {
  switch (action) {
    case Type:
      enter(code, outcome);
      break;
    case Accept:
      outcome.end = EditOutcome::End::Accept;
      break;
    case Backspace:
      if (text_.empty()) break;
      if (cursor_ > 0) --cursor_;
      erase(cursor_, 1, outcome);
      break;
    case Delete:
      erase(cursor_, 1, outcome);
      break;
    case EraseLine:
      erase(0, text_.size(), outcome);
      cursor_ = 0;
      break;
    case EraseToEnd:
      erase(cursor_, text_.size(), outcome);
      break;
    case Left:
      if (cursor_ > 0) --cursor_;
      break;
    case Right:
      if (cursor_ < text_.size()) {
        ++cursor_;
      } else {
        enter(chr::kBlank, outcome);
      }
      break;
    case Home:
      cursor_ = 0;
      break;
    case End:
      cursor_ = text_.size();
      break;
    case WordLeft:
      cursor_ = wordLeft();
      break;
    case WordRight:
      cursor_ = wordRight();
      break;
    case ToggleInsert:
      insert_ = !insert_;
      break;
    case Tab:
      for (std::size_t n = kTabStop - cursor_ % kTabStop; n > 0; --n) {
        if (!enter(chr::kBlank, outcome)) break;
      }
      break;
    case Break:
      outcome.end = EditOutcome::End::Break;
      break;
    case Refuse:
      outcome.bell = true;
      break;
    case Nothing:
      break;
  }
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
