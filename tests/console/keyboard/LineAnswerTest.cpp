#include "console/LineAnswer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace korv {
namespace {

// nullptr for a line that is accepted; "" for a plain "Redo from start".
struct NumberCase {
  std::string line;
  float value;
  const char* refusal;
};

constexpr const char* kAccepted = nullptr;
constexpr const char* kRedo = "";

void expectAnswer(const NumberCase& c) {
  SCOPED_TRACE("line: \"" + c.line + "\"");
  const LineAnswer<float> answer = answerNumber(c.line);
  if (c.refusal == kAccepted) {
    ASSERT_TRUE(answer.value.has_value()) << (answer.fault ? answer.fault : "Redo from start");
    EXPECT_EQ(*answer.value, c.value);
  } else {
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_STREQ(answer.fault ? answer.fault : "", c.refusal);
  }
}

// A number typed at a question, as the player types it.
TEST(AnswerNumber, TypedLinesGiveTheirValueOrAreRefused) {
  const NumberCase cases[] = {
      {"", 0, kAccepted},
      {"   ", 0, kAccepted},
      {"+", 0, kAccepted},
      {"-", 0, kAccepted},
      {".", 0, kAccepted},
      {"  12  ", 12, kAccepted},
      {"1 000", 1000, kAccepted},
      {"-2.5E1", -25, kAccepted},
      {"-2.5d1", -25, kAccepted},
      {"1 e 2", 100, kAccepted},
      {"1E+", 1, kAccepted},
      {"&HFFFF", -1, kAccepted},
      {"&h8000", -32768, kAccepted},
      {"&H7FFF", 32767, kAccepted},
      {"&H10000", 65536, kAccepted},
      {"&HFFFFFFFF", -1, kAccepted},
      {"&HFFFF&", 65535, kAccepted},
      {"&HFFFF%", -1, kAccepted},
      {"&O777", 511, kAccepted},
      {"&777", 511, kAccepted},
      {"&", 0, kAccepted},
      {"12%", 12, kAccepted},
      {"-32768%", -32768, kAccepted},
      {"12&", 12, kAccepted},
      {"2147483647&", 2147483648.0f, kAccepted},
      {"1.5!", 1.5, kAccepted},
      {"1.5#", 1.5, kAccepted},
      {"1,000", 0, kRedo},
      {"12abc", 0, kRedo},
      {"abc", 0, kRedo},
      {"1E", 0, kRedo},
      {"1.2.3", 0, kRedo},
      {"12 %", 0, kRedo},
      {"&H F", 0, kRedo},
      {"--5", 0, kRedo},
      {"1E39", 0, "Overflow"},
      {"1E400", 0, "Overflow"},
      {"-1E39", 0, "Overflow"},
      {"1E39abc", 0, "Overflow"},
      {"&H100000000", 0, "Overflow"},
      {"1.5%", 0, "Type mismatch"},
      {"12.0%", 0, "Type mismatch"},
      {"1E1%", 0, "Type mismatch"},
      {"32768%", 0, "Type mismatch"},
      {"2147483648&", 0, "Type mismatch"},
      {"&H10000%", 0, "Type mismatch"},
      {"&H80000000&", 0, "Type mismatch"},
  };
  for (const NumberCase& c : cases) expectAnswer(c);
}

// The edges of single precision: the largest single is (2 - 2^-23) x 2^127; beyond the point
// halfway to the next power of two the value overflows, and too small a value quietly becomes
// the nearest single, down to 0.
TEST(AnswerNumber, SinglePrecisionEdges) {
  const NumberCase cases[] = {
      {"3.4028235E38", FLT_MAX, kAccepted},
      {"-3.4028235E38", -FLT_MAX, kAccepted},
      {"3.40282356E38", FLT_MAX, kAccepted},
      {"3.4028236E38", 0, "Overflow"},
      {"1E-40", static_cast<float>(1E-40), kAccepted},
      {"1.4E-45", FLT_TRUE_MIN, kAccepted},
      {"1E-46", 0, kAccepted},
      {"-1E-46", 0, kAccepted},
      {"1E-400", 0, kAccepted},
      {"0E999999", 0, kAccepted},
      {"0.00000000000000000000000000000000000000000000000000001E60", 1E7f, kAccepted},
  };
  for (const NumberCase& c : cases) expectAnswer(c);
}

// Only the first 18 significant digits count. This value sits just above the halfway point
// between the singles 1 and 1 + 2^-23: all 19 digits would round up, the first 18 round to 1.
TEST(AnswerNumber, OnlyEighteenSignificantDigitsCount) {
  const NumberCase cases[] = {
      {"1.000000059604644889", 1.0f, kAccepted},
      {"1.00000005960464489", 1.0000001192092896f, kAccepted},
      {"0.0001000000059604644889E4", 1.0f, kAccepted},
      {"1000000059604644889E-18", 1.0f, kAccepted},
  };
  for (const NumberCase& c : cases) expectAnswer(c);
}

TEST(AnswerNumber, NegativeZeroIsZero) {
  const LineAnswer<float> answer = answerNumber("-0");
  ASSERT_TRUE(answer.value);
  EXPECT_FALSE(std::signbit(*answer.value));
}

struct TextCase {
  std::string line;
  const char* text;  // nullptr: refused
};

// A name typed at a question.
TEST(AnswerText, TypedLinesGiveTheirTextOrAreRefused) {
  const TextCase cases[] = {
      {"", ""},
      {"  AL  ", "AL"},
      {"A B ", "A B"},
      {"AL,BO", nullptr},
      {"AL,", nullptr},
      {"\"AL,BO\"", "AL,BO"},
      {"  \" AL \"  ", " AL "},
      {"\"AL,BO", "AL,BO"},
      {"\"AL\" X", nullptr},
      {"A\"L\"", "A\"L\""},
      {"AB ", "AB"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("line: \"" + c.line + "\"");
    const LineAnswer<Text> answer = answerText(c.line);
    EXPECT_EQ(answer.fault, nullptr);
    if (c.text == nullptr) {
      EXPECT_FALSE(answer.value.has_value());
    } else {
      ASSERT_TRUE(answer.value.has_value());
      EXPECT_EQ(*answer.value, c.text);
    }
  }
}

}  // namespace
}  // namespace korv
