#include <gtest/gtest.h>

#include <functional>

#include "console/ConsoleError.h"
#include "console/Text.h"

namespace korv {
namespace {

void expectError(int number, const std::function<void()>& operation) {
  try {
    operation();
    ADD_FAILURE() << "no error " << number;
  } catch (const ConsoleError& error) {
    EXPECT_EQ(error.number(), number);
  }
}

TEST(TextOperations, FirstCode) {
  EXPECT_EQ(firstCode("1"), '1');
  EXPECT_EQ(firstCode(Text{'\0', 'M'}), 0);
  EXPECT_EQ(firstCode("\xEA"), 234);
  expectError(kIllegalFunctionCall, [] { firstCode(""); });
}

// numberValue reads the number the text begins with, as a double, and ignores the rest.
TEST(TextOperations, NumberValue) {
  EXPECT_EQ(numberValue("3"), 3);
  EXPECT_EQ(numberValue(" 1 2abc"), 12);
  EXPECT_EQ(numberValue("Y"), 0);
  EXPECT_EQ(numberValue(""), 0);
  EXPECT_EQ(numberValue("&HFF rest"), 255);
  EXPECT_EQ(numberValue("1E39"), 1E39);
  EXPECT_EQ(numberValue("0.1"), 0.1);
  // The 19th significant digit does not count: 2^60 + 1153 lies just above the halfway point
  // between two doubles and would round up, but 2^60 + 1144 rounds down.
  EXPECT_EQ(numberValue("1152921504606848129"), 1152921504606848000.0);
  expectError(kTypeMismatch, [] { numberValue("1.5%"); });
  expectError(kOverflow, [] { numberValue("1E400"); });
}

// The texts the game compares are keys as pollKey returns them: an extended key's NUL and the
// codes above 127 are characters like any other, so a C-string reading would count and compare
// them wrongly.
TEST(TextOperations, EveryByteIsACharacter) {
  const Text up{'\0', 'H'};
  const Text down{'\0', 'P'};
  EXPECT_EQ(textLength(up), 2);
  EXPECT_EQ(textLength(Text(kMaxTextLength, '\0')), 32767);
  EXPECT_FALSE(textEquals(up, down));
  EXPECT_FALSE(textEquals(Text{'\0'}, ""));
  EXPECT_FALSE(textEquals("\xEA", "\x6A"));  // not folded to 7 bits
  EXPECT_FALSE(textEquals("y", "Y"));
  EXPECT_EQ(leftPart(up, 1), Text{'\0'});
}

// leftPart takes at most the count's characters, the whole text when it is shorter.
TEST(TextOperations, LeftPart) {
  EXPECT_EQ(leftPart("ABC", 8), "ABC");
  EXPECT_EQ(leftPart("ABCDEFGHIJ", 8), "ABCDEFGH");
  EXPECT_EQ(leftPart("ABC", 0), "");
  expectError(kIllegalFunctionCall, [] { leftPart("ABC", -1); });
}

}  // namespace
}  // namespace korv
