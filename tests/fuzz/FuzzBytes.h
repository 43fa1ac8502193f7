#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace korv::fuzzing {

// The fuzzer's bytes read as the arguments of a run; past the end every read gives 0.
class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::size_t left() const { return size_ - pos_; }

  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool flag() { return (byte() & 1) != 0; }
  std::int32_t int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | byte();
    return static_cast<std::int32_t>(value);
  }
  float real() {
    const std::uint32_t bits = static_cast<std::uint32_t>(int32());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Mostly values near the edges of the screen's ranges, now and then any 32-bit integer.
  int number() {
    const std::uint8_t b = byte();
    if (b == 0xFF) return int32();
    return static_cast<std::int8_t>(b);
  }
  std::string text(std::size_t length) {
    std::string result;
    while (result.size() < length && !empty()) result += static_cast<char>(byte());
    return result;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace korv::fuzzing
