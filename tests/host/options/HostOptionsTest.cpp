#include "host/options/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace korv {
namespace {

struct ReplyCase {
  std::vector<std::string_view> arguments;
  std::string_view textStart;  // the reply's text begins with this
  Stream stream;
  int status;
};

// The options that answer themselves: the text and its stream, the status, and that the text is
// one line where a refusal is concerned.
TEST(HostOptions, RepliesWithoutAGame) {
  const std::string version = std::string("korvellandrix ") + KORV_PROJECT_VERSION + "\n";
  const std::vector<ReplyCase> cases = {
      {{"--help"}, "Usage: korvellandrix [--terminal | --window]\n", Stream::output, 0},
      {{"--version"}, version, Stream::output, 0},
      {{"--window", "--version"}, version, Stream::output, 0},
      {{"--help", "--bogus"}, "Usage: ", Stream::output, 0},
      {{"--bogus", "--help"}, "korvellandrix: unknown argument \"--bogus\"", Stream::error, 2},
      {{"-h"}, "korvellandrix: unknown argument \"-h\"", Stream::error, 2},
      {{"--Window"}, "korvellandrix: unknown argument \"--Window\"", Stream::error, 2},
      {{"--window="}, "korvellandrix: unknown argument \"--window=\"", Stream::error, 2},
      {{""}, "korvellandrix: unknown argument \"\"", Stream::error, 2},
      {{"a\nb\x1b[2J"}, "korvellandrix: unknown argument \"a?b?[2J\"", Stream::error, 2},
      {{"--window", "--terminal"},
       "korvellandrix: --terminal and --window exclude each other",
       Stream::error,
       2},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const HostOptions options = readHostOptions(c.arguments);
    ASSERT_TRUE(options.reply.has_value());
    EXPECT_EQ(options.reply->text.substr(0, c.textStart.size()), c.textStart);
    EXPECT_EQ(options.reply->stream, c.stream);
    EXPECT_EQ(options.reply->status, c.status);
    if (c.stream == Stream::error) {
      EXPECT_EQ(options.reply->text.find('\n'), options.reply->text.size() - 1) << "not one line";
    }
  }
}

// The usage text names every option of the program.
TEST(HostOptions, UsageNamesEveryOption) {
  const std::vector<std::string_view> help = {"--help"};
  const std::string usage = readHostOptions(help).reply->text;
  for (const char* option : {"--terminal", "--window", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

struct HostCase {
  std::vector<std::string_view> arguments;
  HostChoice host;
};

// The host options choose a host and leave the game to start; saying one twice is no conflict.
TEST(HostOptions, ChoosesTheHost) {
  const std::vector<HostCase> cases = {
      {{}, HostChoice::anyHost},
      {{"--terminal"}, HostChoice::terminal},
      {{"--window"}, HostChoice::window},
      {{"--window", "--window"}, HostChoice::window},
  };
  for (const HostCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const HostOptions options = readHostOptions(c.arguments);
    EXPECT_FALSE(options.reply.has_value());
    EXPECT_EQ(options.host, c.host);
  }
}

// From main's argc and argv: the program's own name is not an argument.
TEST(HostOptions, SkipsTheProgramName) {
  const char* const argv[] = {"--help", "--terminal", nullptr};
  const HostOptions options = readHostOptions(2, argv);
  EXPECT_FALSE(options.reply.has_value());
  EXPECT_EQ(options.host, HostChoice::terminal);
  EXPECT_FALSE(readHostOptions(0, argv).reply.has_value());
}

}  // namespace
}  // namespace korv
