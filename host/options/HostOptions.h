#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korv {

// The status of a refused argument; the game's own ends are 0.
inline constexpr int kRefusedArgumentStatus = 2;

// The host the player asked for; `anyHost` leaves the choice to what the machine offers.
enum class HostChoice { anyHost, terminal, window };

enum class Stream { output, error };

// What the options answer themselves, without a game: the text, where it goes, the exit status.
struct OptionsReply {
  std::string text;
  Stream stream;
  int status;
};

struct HostOptions {
  HostChoice host = HostChoice::anyHost;
  // When set, the program writes it and ends; no host starts.
  std::optional<OptionsReply> reply;
};

// Reads the arguments after the program's name, in order: --help or --version answers at once,
// and so does the first argument that is not an option of the program.
HostOptions readHostOptions(std::span<const std::string_view> arguments);
HostOptions readHostOptions(int argc, const char* const argv[]);

// Writes the reply to its stream and returns its status.
int giveReply(const OptionsReply& reply);

}  // namespace korv
