// The program's entry: its options, then the game on the terminal it was started from.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/audio/OpenSpeaker.h"
#include "host/audio/OpeningSpeaker.h"
#include "host/clock/RealToneClock.h"
#include "host/options/HostOptions.h"
#include "host/run/RunGame.h"
#include "host/terminal/TerminalHost.h"

namespace {

// The display the screen starts from: the terminal shows an 80-column text page, cursor at the
// top left, until the game selects its own mode.
constexpr korv::DisplayStart kDisplayStart{80, 1, 1};

// No host can play here: no terminal, or the window that this build does not have yet.
constexpr int kNoPlaceToPlayStatus = 1;
constexpr const char* kNoWindowHost =
    "korvellandrix: this build has no window host yet; start it from a terminal";

// The game on a display and keyboard of this machine, with the real tone clock and the speaker
// opening beside the title. `restore` hands the host back once the game has ended.
template <class Restore>
int playOnThisMachine(korv::DisplayHost& display, korv::DisplayStart start, korv::KeySource& keys,
                      Restore restore) {
  // The speaker and the clock outlive the console that runGame builds on them.
  korv::OpeningSpeaker speaker(korv::openSpeaker);
  korv::RealToneClock clock;
  const int status = korv::runGame({display, start, keys, clock, speaker});
  restore();
  // A game ended while the device is still opening does not wait for it: nothing is left to
  // close but what the audio libraries are building, and the process ends with them.
  if (!speaker.opened()) std::_Exit(status);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  const korv::HostOptions options = korv::readHostOptions(argc, argv);
  if (options.reply) return korv::giveReply(*options.reply);
  if (options.host == korv::HostChoice::window) {
    std::fprintf(stderr, "%s\n", kNoWindowHost);
    return kNoPlaceToPlayStatus;
  }
  std::string whyNot;
  auto host = korv::terminal::TerminalHost::open(kDisplayStart.width, whyNot);
  if (!host) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return kNoPlaceToPlayStatus;
  }
  // The audio device opens once the terminal host has sent standard error away: nothing a sound
  // library says lands on the screen.
  return playOnThisMachine(host->display(), kDisplayStart, host->keys(), [&] { host->restore(); });
}
