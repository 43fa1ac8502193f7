// libFuzzer target: the byte decoder fed arbitrary terminal input, split into reads at arbitrary
// points. It must never crash, hang or grow, every key it reports must be a key the PC keyboard
// model knows, and reads that follow each other within the Esc timeout must give the same events
// however the bytes are split among them: in one read, a byte a read, or reads of any lengths.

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

using korv::terminal::InputEvent;
using korv::terminal::KeyDecoder;

// Decodes the bytes in reads of the lengths that `nextLength` gives, with the Esc timeout passing
// between reads when asked, and at the end.
template <class Lengths>
std::vector<InputEvent> decode(std::string_view bytes, Lengths nextLength, bool expireBetween) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = nextLength();
    decoder.feed(bytes.substr(at, length), events);
    at += length;
    if (expireBetween) decoder.expire(events);
  }
  decoder.expire(events);
  if (decoder.pending()) std::abort();
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the reads: its low bits seed their lengths (1 to 16 bytes), bit 4
  // makes them further apart than the timeout.
  std::uint32_t seed = data[0] * 2654435761u | 1u;
  const auto anyLength = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return std::size_t{seed % 16 + 1};
  };
  const bool apart = (data[0] & 16) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::vector<InputEvent> events = decode(bytes, anyLength, apart);
  if (events.size() > bytes.size() + 1) std::abort();
  for (const auto& event : events) {
    if (event.type == InputEvent::Type::Key && !valid(event.key)) std::abort();
  }
  if (apart) return 0;
  const std::vector<InputEvent> whole = decode(
      bytes, [&] { return bytes.size(); }, false);
  const std::vector<InputEvent> byBytes = decode(
      bytes, [] { return std::size_t{1}; }, false);
  if (events != whole || byBytes != whole) std::abort();
  return 0;
}
