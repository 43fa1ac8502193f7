// libFuzzer target: the byte decoder fed arbitrary terminal input, split into reads at arbitrary
// points. It must never crash, hang or grow, and every key it reports must be a key the PC
// keyboard model knows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/terminal/KeyDecoder.h"

namespace {

using korv::KeyPress;

bool valid(const KeyPress& key) {
  switch (key.kind) {
    case KeyPress::Kind::Letter:
      return key.code >= 'A' && key.code <= 'Z';
    case KeyPress::Kind::Keypad:
      return (key.code >= '0' && key.code <= '9') || key.code == '.';
    case KeyPress::Kind::Character:
    case KeyPress::Kind::Extended:
      return key.code != 0 && key.modifiers == 0;
    default:
      return key.code == 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the read sizes: 1 to 16 bytes a read.
  const std::size_t step = (data[0] & 15) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  korv::terminal::KeyDecoder decoder;
  std::vector<korv::terminal::InputEvent> events;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    decoder.feed(bytes.substr(at, step), events);
    if ((data[0] & 16) != 0) decoder.expire(events);  // reads further apart than the timeout
  }
  decoder.expire(events);
  if (decoder.pending()) std::abort();
  if (events.size() > bytes.size() + 1) std::abort();
  for (const auto& event : events) {
    if (event.type == korv::terminal::InputEvent::Type::Key && !valid(event.key)) std::abort();
  }
  return 0;
}
