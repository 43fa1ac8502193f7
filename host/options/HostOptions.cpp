/*
 * Turns the command line into either a choice of host or a finished reply, and writes that reply
 * when asked. The argc/argv form drops the program's name and hands the rest to the span form,
 * which stops at the first argument that calls for a reply. Nothing is printed while reading: the
 * text, stream and status travel in the result until giveReply writes them.
 */
#include "host/options/HostOptions.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "host/options/Version.h"

namespace korv {

namespace {

constexpr std::string_view kUsage =
    "Usage: korvellandrix [--terminal | --window]\n"
    "Ten-pin bowling for one to four players on a 40 x 25 colour text screen.\n"
    "\n"
    "  --terminal  play in this terminal (the default when started from one)\n"
    "  --window    play in a window of its own\n"
    "  --help      print this text and end\n"
    "  --version   print the version and end\n"
    "\n"
    "How to play: man 6 korvellandrix\n";

constexpr int kAnsweredStatus = 0;

// The argument as it may stand inside a one-line message: control characters would break the
// line or move the cursor of whoever reads it, so they show as '?'.
std::string printable(std::string_view argument) {
  std::string shown(argument);
  for (char& c : shown) {
    // Where char is signed, a UTF-8 byte of 0x80 or more is negative and would pass the test below
    // 0x20; as unsigned it stays as it is.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return shown;
}

OptionsReply answer(std::string text) {
  return {std::move(text), Stream::output, kAnsweredStatus};
}

OptionsReply refusal(const std::string& why) {
  return {"korvellandrix: " + why + " (korvellandrix --help lists the options)\n", Stream::error,
          kRefusedArgumentStatus};
}

// The host an argument chooses, if it is one of the host options.
std::optional<HostChoice> hostNamedBy(std::string_view argument) {
  if (argument == "--terminal") return HostChoice::terminal;
  if (argument == "--window") return HostChoice::window;
  return std::nullopt;
}

}  // namespace

HostOptions readHostOptions(std::span<const std::string_view> arguments) {
  HostOptions options;
  for (const std::string_view argument : arguments) {
    // Order decides: "--help --bogus" prints the help, while "--bogus --help" is refused at its
    // first argument.
    if (argument == "--help") return {options.host, answer(std::string(kUsage))};
    if (argument == "--version") return {options.host, answer("korvellandrix " KORV_VERSION "\n")};
    const auto host = hostNamedBy(argument);
    if (!host) return {options.host, refusal("unknown argument \"" + printable(argument) + "\"")};
    // Repeating the same option is accepted; only a second, different host is refused.
    if (options.host != HostChoice::anyHost && options.host != *host) {
      return {options.host, refusal("--terminal and --window exclude each other")};
    }
    options.host = *host;
  }
  return options;
}

HostOptions readHostOptions(int argc, const char* const argv[]) {
  // With argc 0 there is no name to skip, and starting at argv + 1 would put the start of the
  // range behind its end.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return readHostOptions(arguments);
}

int giveReply(const OptionsReply& reply) {
  std::FILE* const stream = reply.stream == Stream::output ? stdout : stderr;
  std::fputs(reply.text.c_str(), stream);
  std::fflush(stream);
  return reply.status;
}

}  // namespace korv
