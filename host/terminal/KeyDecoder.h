#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Key.h"

namespace korv::terminal {

// What the terminal's input bytes say: a key press, or the terminal's answer to a question of
// the program (whether it speaks the kitty keyboard protocol; a device control string, such as
// its name and version; its device attributes, which every terminal answers, and which therefore
// end the wait for the other answers).
struct InputEvent {
  enum class Type : std::uint8_t { Key, KittyFlags, DeviceAttributes, DeviceString };
  Type type = Type::Key;
  KeyPress key{};
  int kittyFlags = 0;
  std::string text{};  // the device control string, between ESC P and the string terminator
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Turns the bytes a terminal sends into PC key presses. Sequences may arrive split across reads;
// an Esc is told from the start of a sequence by the caller's timeout (expire). Keys the PC
// keyboard has no code for, and unknown or broken sequences, are dropped whole.
class KeyDecoder {
 public:
  void feed(std::string_view bytes, std::vector<InputEvent>& out);
  // Whether the bytes so far may be the start of a longer sequence.
  bool pending() const { return state_ != State::Ground; }
  // No more bytes came in time: a lone Esc is the Esc key, Esc and "O" the Alt+O key; any other
  // unfinished sequence is dropped.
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
    DeviceString,
    DeviceStringEscape
  };

  void ground(std::uint8_t byte, std::vector<InputEvent>& out);
  void escape(std::uint8_t byte, std::vector<InputEvent>& out);
  void csi(std::uint8_t byte, std::vector<InputEvent>& out);
  void ss3(std::uint8_t byte, std::vector<InputEvent>& out);
  void linuxFunction(std::uint8_t byte, std::vector<InputEvent>& out);
  void utf8(std::uint8_t byte, std::vector<InputEvent>& out);
  void skip(std::uint8_t byte, std::vector<InputEvent>& out);
  void deviceString(std::uint8_t byte, std::vector<InputEvent>& out);
  void startUtf8(std::uint8_t byte, bool withAlt);
  void abandon(std::uint8_t byte, std::vector<InputEvent>& out);
  bool collect(std::uint8_t byte);

  State state_ = State::Ground;
  std::string parameters_;     // parameter and intermediate bytes of the sequence under way
  char32_t codePoint_ = 0;     // the UTF-8 character under way
  int continuationsLeft_ = 0;  // its continuation bytes still to come
  int utf8Length_ = 0;
  bool utf8WithAlt_ = false;  // Esc came before it: Alt with a character, which has no PC code
};

}  // namespace korv::terminal
