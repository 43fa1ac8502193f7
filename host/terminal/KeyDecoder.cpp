/*
 * Turns the bytes a terminal sends into key presses and into events for the terminal's answers. A
 * state machine takes one byte at a time: the handler of the current state either finishes a key,
 * gathers the byte in parameters_ or moves to another state, and the final byte of a sequence
 * hands what was gathered to a dispatch function. The state outlives each call of feed(), so a
 * sequence may arrive in pieces. Some keys are also the beginning of longer sequences, such as Esc
 * itself, and expire() settles those when nothing more follows.
 */
#include "host/terminal/KeyDecoder.h"

#include <optional>

#include "host/terminal/TerminalKeyCodes.h"

namespace korv::terminal {

using namespace pc;  // the PC keyboard's codes

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kDel = 0x7F;
// Longer parameter strings are no key: the rest of the sequence is skipped.
constexpr std::size_t kLongestParameters = 32;

// With the range below, this splits the printable bytes in two: 0x20-0x3F continue a control
// sequence, 0x40-0x7E end it. Control bytes, DEL and bytes from 0x80 are in neither and break the
// sequence off.
bool isFinal(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool isParameterOrIntermediate(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

void emit(std::vector<InputEvent>& out, std::optional<KeyPress> key) {
  if (key) out.push_back({InputEvent::Type::Key, *key, 0});
}

// The parameters of a sequence: fields split by ';', each with sub-fields split by ':'.
// A missing number reads as `absent`.
class Parameters {
 public:
  // Holds a view, so the text must stay unchanged while this is in use.
  explicit Parameters(std::string_view text) : text_(text) {}

  // For "97:65;5:3", get(0) is 97, get(0, 1) is 65, get(1) is 5 and get(1, 1) is 3, while get(2)
  // is absent. The usual default of 1 suits the modifier field, where xterm's encoding counts from
  // 1 for no modifier.
  int get(std::size_t field, std::size_t sub = 0, int absent = 1) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < field; ++i) {
      start = text_.find(';', start);
      if (start == std::string_view::npos) return absent;
      ++start;
    }
    std::size_t end = text_.find(';', start);
    std::string_view value = text_.substr(start, end == std::string_view::npos ? end : end - start);
    for (std::size_t i = 0; i < sub; ++i) {
      const std::size_t colon = value.find(':');
      if (colon == std::string_view::npos) return absent;
      value.remove_prefix(colon + 1);
    }
    value = value.substr(0, value.find(':'));
    if (value.empty()) return absent;
    int number = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return absent;
      number = number * 10 + (c - '0');
      // Checked after each digit, so that the next multiplication starts from at most 1,000,000
      // and a long run of digits cannot overflow the int.
      if (number > 1'000'000) return absent;
    }
    return number;
  }
  // True of an empty string too: an unmodified cursor key has no parameters.
  bool plainNumbers() const { return text_.find_first_not_of("0123456789;:") == std::string::npos; }

 private:
  std::string_view text_;
};

std::optional<KeyPress> letterKey(char final, Held held) {
  switch (final) {
    case 'A':
      return editKey(EditKey::Up, held);
    case 'B':
      return editKey(EditKey::Down, held);
    case 'C':
      return editKey(EditKey::Right, held);
    case 'D':
      return editKey(EditKey::Left, held);
    case 'H':
      return editKey(EditKey::Home, held);
    case 'F':
      return editKey(EditKey::End, held);
    case 'E':
      return keypadKey('5', held);  // the keypad's middle key
    case 'P':
      return functionKey(1, held);
    case 'Q':
      return functionKey(2, held);
    case 'R':
      return functionKey(3, held);
    case 'S':
      return functionKey(4, held);
    default:
      return std::nullopt;
  }
}

// rxvt's cursor keys with Shift (after CSI) or Ctrl (after SS3): small letters.
std::optional<KeyPress> rxvtCursorKey(char final, Held held) {
  // The letters keep their order, so "b" is looked up as "B", the Down key.
  if (final < 'a' || final > 'd') return std::nullopt;
  return letterKey(static_cast<char>(final - 'a' + 'A'), held);
}

// The function keys' numbers have gaps at 16 and 22, hence the three offsets: 15 is F5 (15 - 10),
// 17 is F6 (17 - 11), 21 is F10 and 23 is F11 (23 - 12).
std::optional<KeyPress> tildeKey(int code, Held held) {
  switch (code) {
    case 1:
    case 7:
      return editKey(EditKey::Home, held);
    case 2:
      return editKey(EditKey::Insert, held);
    case 3:
      return editKey(EditKey::Delete, held);
    case 4:
    case 8:
      return editKey(EditKey::End, held);
    case 5:
      return editKey(EditKey::PageUp, held);
    case 6:
      return editKey(EditKey::PageDown, held);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionKey(code - 10, held);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionKey(code - 11, held);
    case 23:
    case 24:
      return functionKey(code - 12, held);
    default:
      return std::nullopt;
  }
}

// A key named by its Unicode code (kitty's CSI u, xterm's CSI 27;m;code~).
std::optional<KeyPress> codedKey(int code, Held held) {
  // 57344 (0xE000) begins Unicode's private use area, from which kitty numbers the keys that have
  // no character.
  if (code >= 57344) return kittyFunctionalKey(code, held);
  if (code <= 0 || code > 0x10FFFF) return std::nullopt;
  return textKey(static_cast<char32_t>(code), held);
}

// The terminal's answers start with these, keys never do.
bool isAnswer(std::string_view parameters) {
  return !parameters.empty() && (parameters.front() == '?' || parameters.front() == '>');
}

// The final byte chooses the family of keys, and the second field usually holds the modifiers:
// "1;5" with "C" is Right with Ctrl. Anything but numbers and separators in the parameters is no
// key.
void dispatchCsi(std::string_view parameters, char final, std::vector<InputEvent>& out) {
  const Parameters p(parameters);
  if (!p.plainNumbers()) return;
  const Held held = heldFromParameter(p.get(1));
  switch (final) {
    case '~':
      // In CSI 27;5;9~ the key is the third field, 9 (Tab). A missing one reads as 0, which
      // codedKey() refuses.
      if (p.get(0) == 27) return emit(out, codedKey(p.get(2, 0, 0), held));
      return emit(out, tildeKey(p.get(0), held));
    case '^':
      // rxvt tells modifiers by the final byte instead of a field: "^" for Ctrl, "@" for Shift and
      // Ctrl, "$" for Shift. The values of Held stand in the order Shift, Alt, Ctrl.
      return emit(out, tildeKey(p.get(0), {false, false, true}));
    case '@':
      return emit(out, tildeKey(p.get(0), {true, false, true}));
    case '$':
      return emit(out, tildeKey(p.get(0), {true, false, false}));
    case 'u':
      // The event type is a sub-field of the modifiers, as in CSI 97;1:3u. Without this test, a
      // key whose release is reported would count twice.
      if (p.get(1, 1) == 3) return;  // a key released
      return emit(out, codedKey(p.get(0, 0, 0), held));
    case 'Z':
      // The final byte itself means Shift+Tab, so Shift is set whatever the parameter says.
      return emit(out, textKey('\t', {true, held.alt, held.ctrl}));
    default:
      if (final >= 'a' && final <= 'd')
        return emit(out, rxvtCursorKey(final, {true, false, false}));
      return emit(out, letterKey(final, held));
  }
}

void dispatchSs3(std::string_view parameters, char final, std::vector<InputEvent>& out) {
  const Parameters p(parameters);
  if (!p.plainNumbers()) return;
  // Old forms put the modifier alone (SS3 2 P) or second (SS3 1;2 P).
  const Held held =
      heldFromParameter(parameters.find(';') == std::string_view::npos ? p.get(0) : p.get(1));
  // The same small letters after CSI mean Shift; the introducer is the only difference.
  if (final >= 'a' && final <= 'd') return emit(out, rxvtCursorKey(final, {false, false, true}));
  // The keypad's digits are the letters from "p" in order: "u" is five places on and gives "5".
  if (final >= 'p' && final <= 'y')
    return emit(out, keypadKey(static_cast<char>('0' + final - 'p'), held));
  switch (final) {
    case 'n':
      return emit(out, keypadKey('.', held));
    case 'M':
      return emit(out, textKey('\r', held));
    case 'j':
      // The keypad's operators are passed on as plain characters, without the modifiers.
      return emit(out, characterKey('*'));
    case 'k':
      return emit(out, characterKey('+'));
    case 'm':
      return emit(out, characterKey('-'));
    case 'o':
      return emit(out, characterKey('/'));
    case 'l':
      return emit(out, characterKey(','));
    case 'X':
      return emit(out, characterKey('='));
    default:
      return emit(out, letterKey(final, held));
  }
}

// A device control string: the answer to the cursor-style request, which is a digit (whose
// meaning terminals disagree on), "$r", and for a setting the terminal knows, the sequence that
// makes it: the style's number and " q". Other strings are no keys either.
void dispatchControlString(std::string_view body, std::vector<InputEvent>& out) {
  constexpr std::string_view kReport = "$r";
  constexpr std::string_view kCursorStyleEnd = " q";
  // The body must not be empty, or substr(1) would throw; controlString() sees to that by refusing
  // a string whose first byte is neither a digit nor ">". In "1$r2 q" the report mark follows the
  // digit, the setting is "2 q" and the style 2.
  if (body.substr(1, kReport.size()) != kReport) {
    // The event takes its own copy of the body, since the decoder clears the buffer behind the
    // view right after this call.
    out.push_back({InputEvent::Type::DeviceString, KeyPress{}, 0, std::string(body)});
    return;
  }
  std::string_view setting = body.substr(1 + kReport.size());
  // A terminal that does not know the setting sends nothing after "$r": no event is made, and the
  // style stays unanswered.
  if (!setting.ends_with(kCursorStyleEnd)) return;
  setting.remove_suffix(kCursorStyleEnd.size());
  if (setting.empty() || !Parameters(setting).plainNumbers()) return;
  const int style = Parameters(setting).get(0, 0, -1);
  if (style >= 0) out.push_back({InputEvent::Type::CursorStyle, KeyPress{}, style});
}

// The same key that escape() gives for Esc and "P" once the answers are over.
std::optional<KeyPress> altP() {
  return textKey('P', {false, true, false});
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
      case State::Ground:
        ground(byte, out);
        break;
      case State::Escape:
        escape(byte, out);
        break;
      case State::Csi:
        csi(byte, out);
        break;
      case State::Ss3:
        ss3(byte, out);
        break;
      case State::LinuxFunction:
        linuxFunction(byte, out);
        break;
      case State::Utf8:
        utf8(byte, out);
        break;
      case State::Skip:
        skip(byte, out);
        break;
      case State::ControlString:
        controlString(byte, out);
        break;
      case State::ControlStringEscape:
        controlStringEscape(byte, out);
        break;
    }
  }
}

// To be called when no more bytes have followed for a while. What could be a key by itself is
// emitted; a half-received CSI sequence or UTF-8 character is dropped without one. In the ground
// state it emits nothing.
void KeyDecoder::expire(std::vector<InputEvent>& out) {
  if (state_ == State::Escape) emit(out, characterKey(27));
  if (state_ == State::Ss3 && parameters_.empty()) emit(out, textKey('o', {false, true, false}));
  // Esc and "P" with nothing after them: Alt+Shift+P, not a terminal's answer.
  if (state_ == State::ControlString && parameters_.empty()) emit(out, altP());
  state_ = State::Ground;
  parameters_.clear();
}

void KeyDecoder::ground(std::uint8_t byte, std::vector<InputEvent>& out) {
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (byte == 0) {
    emit(out, extendedKey(3));  // Ctrl+2 (or Ctrl+Space): the NUL key
  } else if (byte == kDel || byte == 8) {
    emit(out, characterKey(8));  // Backspace, whichever code the terminal sends for it
  } else if (byte < 0x20) {
    // Esc, NUL and code 8 were taken out above; what is left here includes Tab (9) and Enter (13).
    emit(out, characterKey(byte));
  } else if (byte < 0x80) {
    emit(out, textKey(byte, {}));
  } else {
    startUtf8(byte, false);
  }
}

void KeyDecoder::escape(std::uint8_t byte, std::vector<InputEvent>& out) {
  // Ground is the outcome of every branch that does not choose another state. The buffer is
  // cleared as well because a control string that was cut short arrives here with its body still
  // in it.
  state_ = State::Ground;
  parameters_.clear();
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == 'P' && !answersOver_) {
    // Until the terminal's last answer is in, Esc and "P" may open one; afterwards the pair is a
    // key at once, by the last branch.
    state_ = State::ControlString;
  } else if (byte == kEsc) {
    emit(out, characterKey(27));  // Esc pressed twice
    // The second Esc may itself open a sequence: Esc Esc [ A gives Esc and then Up.
    state_ = State::Escape;
  } else if (byte >= 0x80) {
    startUtf8(byte, true);
  } else if (byte >= 0x20 && byte < kDel) {
    emit(out, textKey(byte, {false, true, false}));
  }
  // Alt with a control key or Backspace: no PC code.
}

bool KeyDecoder::collect(std::uint8_t byte) {
  if (parameters_.size() >= kLongestParameters) {
    // The 33rd byte ends the gathering, but the sequence goes on. Skip swallows the rest up to its
    // final byte, which would otherwise come out as typed characters.
    state_ = State::Skip;
    parameters_.clear();
    return false;
  }
  parameters_ += static_cast<char>(byte);
  return true;
}

void KeyDecoder::csi(std::uint8_t byte, std::vector<InputEvent>& out) {
  // The order of these tests matters. "[" is also a final byte and "$" also an intermediate one,
  // so their special meanings must be tried before the general ranges. A "$" after "?" parameters,
  // as in the mode report CSI ?25;1$y, is not rxvt's and is collected like any other byte.
  if (byte == '[' && parameters_.empty()) {
    state_ = State::LinuxFunction;
  } else if (byte == '$' && Parameters(parameters_).plainNumbers() && !parameters_.empty()) {
    state_ = State::Ground;  // rxvt ends Shift with an editing key by '$'
    dispatchCsi(parameters_, '$', out);
    parameters_.clear();
  } else if (isParameterOrIntermediate(byte)) {
    collect(byte);
  } else if (isFinal(byte)) {
    state_ = State::Ground;
    if (isAnswer(parameters_)) {
      answer(parameters_, static_cast<char>(byte), out);
    } else {
      dispatchCsi(parameters_, static_cast<char>(byte), out);
    }
    // Cleared only now, because the functions above read the parameters through a view of this
    // buffer.
    parameters_.clear();
  } else {
    abandon(byte, out);
  }
}

void KeyDecoder::answer(std::string_view parameters, char final, std::vector<InputEvent>& out) {
  // Drops the leading "?" or ">", which isAnswer() has found there. With final "c", ">85;95;0"
  // then gives terminal type 85. Answers of other forms make no event.
  const Parameters p(parameters.substr(1));
  if (parameters.front() == '?' && final == 'u') {
    out.push_back({InputEvent::Type::KittyFlags, KeyPress{}, p.get(0, 0, 0)});
  } else if (parameters.front() == '>' && final == 'c') {
    out.push_back({InputEvent::Type::TerminalType, KeyPress{}, p.get(0, 0, 0)});
  } else if (parameters.front() == '?' && final == 'c') {
    // The device attributes count as the last answer: from now on escape() takes Esc and "P" for
    // Alt+P without waiting.
    answersOver_ = true;
    out.push_back({InputEvent::Type::DeviceAttributes, KeyPress{}, 0});
  }
}

void KeyDecoder::ss3(std::uint8_t byte, std::vector<InputEvent>& out) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    collect(byte);
  } else if (isFinal(byte)) {
    state_ = State::Ground;
    dispatchSs3(parameters_, static_cast<char>(byte), out);
    parameters_.clear();
  } else {
    abandon(byte, out);
  }
}

void KeyDecoder::linuxFunction(std::uint8_t byte, std::vector<InputEvent>& out) {
  // The Linux console sends F1 to F5 as Esc [ [ and a letter from A to E, so "C" is function key
  // 3. Another printable byte ends the sequence without a key.
  if (byte >= 'A' && byte <= 'E') {
    state_ = State::Ground;
    emit(out, functionKey(byte - 'A' + 1, {}));
  } else if (isFinal(byte) || isParameterOrIntermediate(byte)) {
    state_ = State::Ground;
  } else {
    abandon(byte, out);
  }
}

void KeyDecoder::skip(std::uint8_t byte, std::vector<InputEvent>& out) {
  if (isFinal(byte)) {
    state_ = State::Ground;
  } else if (!isParameterOrIntermediate(byte)) {
    abandon(byte, out);
  }
}

void KeyDecoder::controlString(std::uint8_t byte, std::vector<InputEvent>& out) {
  // Answers start with a digit (a setting's report) or ">" (the terminal's name and version).
  if (parameters_.empty() && (byte < '0' || byte > '9') && byte != '>') {
    // No answer starts so: Alt+P, typed before the answers were all in, and then another key.
    state_ = State::Ground;
    emit(out, altP());
    // The byte is a key press of its own and is decoded after Alt+P, in the order of typing. An
    // Esc that comes first also takes this way and starts a new sequence.
    ground(byte, out);
  } else if (byte == kEsc) {
    // This may be the first half of the terminator, Esc and a backslash, so the body is kept until
    // the next byte decides.
    state_ = State::ControlStringEscape;
  } else if (byte < 0x20 || byte >= kDel || parameters_.size() >= kLongestParameters) {
    abandon(byte, out);
  } else {
    parameters_ += static_cast<char>(byte);
  }
}

void KeyDecoder::controlStringEscape(std::uint8_t byte, std::vector<InputEvent>& out) {
  if (byte == '\\') {
    state_ = State::Ground;
    dispatchControlString(parameters_, out);
    parameters_.clear();
  } else {
    escape(byte, out);  // the string was cut short: its Esc starts a new sequence
  }
}

// A byte that cannot continue the sequence under way: the sequence is dropped and the byte
// starts anew.
void KeyDecoder::abandon(std::uint8_t byte, std::vector<InputEvent>& out) {
  // The state is reset before ground() runs, since ground() may itself move on: after Esc [ 1,
  // another Esc must leave the decoder in Escape.
  state_ = State::Ground;
  parameters_.clear();
  ground(byte, out);
}

void KeyDecoder::startUtf8(std::uint8_t byte, bool withAlt) {
  utf8WithAlt_ = withAlt;
  // The masks keep the lead byte's share of the code point. 0xC0 and 0xC1 could only begin
  // overlong forms, and 0xF5 and above would pass 0x10FFFF, so neither starts a character.
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1F;
    utf8Length_ = 2;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0F;
    utf8Length_ = 3;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07;
    utf8Length_ = 4;
  } else {
    state_ = State::Ground;  // not the start of a UTF-8 character
    return;
  }
  continuationsLeft_ = utf8Length_ - 1;
  state_ = State::Utf8;
}

void KeyDecoder::utf8(std::uint8_t byte, std::vector<InputEvent>& out) {
  if ((byte & 0xC0) != 0x80) {
    abandon(byte, out);
    return;
  }
  // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 * 64 + 41 is 233,
  // "é".
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationsLeft_ > 0) return;
  state_ = State::Ground;
  // The smallest code point that needs each length, indexed by the length. E0 80 80 decodes to 0,
  // below 0x800, and is refused as overlong, as are the surrogates.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = codePoint_ >= kShortest[utf8Length_] && codePoint_ <= 0x10FFFF &&
                     (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
  // A character that followed Esc is read to its end but gives no key.
  if (valid && !utf8WithAlt_) emit(out, textKey(codePoint_, {}));
}

}  // namespace korv::terminal
