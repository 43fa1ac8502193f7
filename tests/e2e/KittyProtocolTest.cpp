// The kitty keyboard protocol end to end: the probe runs on a pseudo-terminal whose other end
// plays a terminal that answers the start-up questions (or does not), sends keys, and reads what
// the program writes.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/FakeTerminal.h"

namespace {

using korv::e2e::FakeTerminal;

constexpr std::string_view kLastQuestion = "\x1b[c";  // the primary device attributes
constexpr std::string_view kPush = "\x1b[>1u";
constexpr std::string_view kPop = "\x1b[<u";
constexpr std::string_view kMainScreen = "\x1b[?1049l";

// A terminal that speaks the protocol gets it pushed, reports keypad keys apart from the main
// row's digits, and has it popped before the main screen comes back.
TEST(KittyProtocol, PushedWhereTheTerminalAnswersAndPoppedAtTheEnd) {
  FakeTerminal terminal(KORV_PROBE_PATH);
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.waitFor(kLastQuestion));
  terminal.send("\x1b[?0u\x1b[?62;22c");
  ASSERT_TRUE(terminal.waitFor(kPush));
  ASSERT_TRUE(terminal.waitFor("PROBE READY"));
  terminal.send("\x1b[57400u");  // the keypad's 1
  EXPECT_TRUE(terminal.waitFor("KEY 0: K 49 0"));
  terminal.send("1");  // the main row's 1
  EXPECT_TRUE(terminal.waitFor("KEY 1: C 49 0"));
  terminal.send("\x1b[99;5u");  // Ctrl+C
  EXPECT_TRUE(terminal.waitFor("KEY 2: L 67 2"));
  terminal.send("q");
  EXPECT_EQ(terminal.end(), 0);
  const std::string& out = terminal.output();
  const std::size_t pop = out.rfind(kPop);
  ASSERT_NE(pop, std::string::npos);
  EXPECT_LT(pop, out.rfind(kMainScreen));
}

// A terminal that answers nothing is never waited for, and is never sent the protocol.
TEST(KittyProtocol, NeverWaitedForNorUsedWhereTheTerminalIsSilent) {
  FakeTerminal terminal(KORV_PROBE_PATH);
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.waitFor("PROBE READY"));
  terminal.send("q");
  EXPECT_EQ(terminal.end(), 0);
  EXPECT_EQ(terminal.output().find(kPush), std::string::npos);
  EXPECT_EQ(terminal.output().find(kPop), std::string::npos);
}

}  // namespace
