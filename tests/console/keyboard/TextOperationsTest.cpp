#include <gtest/gtest.h>

#include <functional>

#include "console/ConsoleError.h"
#include "console/Keyboard.h"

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

TEST(TextOperations, LeftPartLengthAndEquality) {
  EXPECT_EQ(leftPart("ABC", 8), "ABC");
  EXPECT_EQ(leftPart("ABCDEFGHIJ", 8), "ABCDEFGH");
  EXPECT_EQ(leftPart("ABC", 0), "");
  expectError(kIllegalFunctionCall, [] { leftPart("ABC", -1); });
  EXPECT_EQ(textLength(""), 0);
  EXPECT_EQ(textLength("ANNA"), 4);
  EXPECT_FALSE(textEquals("y", "Y"));
  EXPECT_TRUE(textEquals("Y", "Y"));
  EXPECT_FALSE(textEquals("Y", "Y "));
}

}  // namespace
}  // namespace korv
