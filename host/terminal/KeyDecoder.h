#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"

namespace korv::terminal {

// What the terminal's input bytes say: a key press, or the terminal's answer to a question of
// the program: whether it speaks the kitty keyboard protocol, the cursor style it shows, which
// terminal it is (its secondary device attributes), and its primary device attributes, which every
// terminal answers, and answers last, and which therefore end the wait for the other answers.
struct InputEvent {
  enum class Type : std::uint8_t { Key, KittyFlags, CursorStyle, TerminalType, DeviceAttributes };
  Type type = Type::Key;
  KeyPress key{};
  int value = 0;  // what the answer says: the kitty flags, the cursor style, the terminal's type
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Turns the bytes a terminal sends into PC key presses. Sequences may arrive split across reads;
// an Esc is told from the start of a sequence by the caller's timeout (expire). Keys the PC
// keyboard has no code for, and unknown or broken sequences, are dropped whole. Esc P is Alt+P,
// except that until the primary device attributes have come it may start the answer to the
// cursor-style request (a device control string), which it is when a digit follows.
class KeyDecoder {
 public:
  void feed(std::string_view bytes, std::vector<InputEvent>& out);
  // Whether the bytes so far may be the start of a longer sequence.
  bool pending() const { return state_ != State::Ground; }
  // No more bytes came in time: a lone Esc is the Esc key, Esc and "O" the Alt+O key, Esc and "P"
  // the Alt+P key; any other unfinished sequence is dropped.
  void expire(std::vector<InputEvent>& out);

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,
    Csi,
    Ss3,
    LinuxFunction,
    Utf8,
    Skip,
    ControlString,        // after Esc P: a device control string, up to its terminator
    ControlStringEscape,  // an Esc inside it: the terminator's first byte, or a new sequence
  };

  void ground(std::uint8_t byte, std::vector<InputEvent>& out);
  void escape(std::uint8_t byte, std::vector<InputEvent>& out);
  void csi(std::uint8_t byte, std::vector<InputEvent>& out);
  void ss3(std::uint8_t byte, std::vector<InputEvent>& out);
  void linuxFunction(std::uint8_t byte, std::vector<InputEvent>& out);
  void utf8(std::uint8_t byte, std::vector<InputEvent>& out);
  void skip(std::uint8_t byte, std::vector<InputEvent>& out);
  void controlString(std::uint8_t byte, std::vector<InputEvent>& out);
  void controlStringEscape(std::uint8_t byte, std::vector<InputEvent>& out);
  void answer(std::string_view parameters, char final, std::vector<InputEvent>& out);
  void startUtf8(std::uint8_t byte, bool withAlt);
  void abandon(std::uint8_t byte, std::vector<InputEvent>& out);
  bool collect(std::uint8_t byte);

  State state_ = State::Ground;
  std::string parameters_;     // parameter and intermediate bytes of the sequence under way
  char32_t codePoint_ = 0;     // the UTF-8 character under way
  int continuationsLeft_ = 0;  // its continuation bytes still to come
  int utf8Length_ = 0;
  bool utf8WithAlt_ = false;  // Esc came before it: Alt with a character, which has no PC code
  bool answersOver_ = false;  // the primary device attributes came: no answer follows them
};

}  // namespace korv::terminal
