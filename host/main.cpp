// The program's entry: its options, then the game in the terminal it was started from or in a
// window of its own.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/audio/OpenSpeaker.h"
#include "host/audio/OpeningSpeaker.h"
#include "host/clock/RealToneClock.h"
#include "host/options/HostOptions.h"
#include "host/run/RunGame.h"
#include "host/terminal/TerminalHost.h"
#if KORV_HAVE_WINDOW
#include "host/window/WindowHost.h"
#endif

namespace {

// The display the terminal starts from: an 80-column text page, cursor at the top left, until the
// game selects its own mode.
constexpr korv::DisplayStart kTerminalStart{80, 1, 1};

// No host can play here: no terminal, no display.
constexpr int kNoPlaceToPlayStatus = 1;
constexpr const char* kNoPlaceToPlay =
    "korvellandrix needs a terminal or a display: start it from a terminal or in a desktop "
    "session";

int cannotPlay(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return kNoPlaceToPlayStatus;
}

// When the audio device starts opening: at once, beside the game's start, or when `play` says
// (the window, once its first picture is on the screen).
enum class AudioOpening { atOnce, whenPlayStartsIt };

// The game with the real tone clock and the speaker opening beside the title: `play` runs it on
// the host's display and keyboard, `restore` hands the host back once the game has ended (and does
// not return when a signal from outside ended it: the process then ends by that signal).
template <class Play, class Restore>
int playOnThisMachine(Play play, Restore restore, AudioOpening opening = AudioOpening::atOnce) {
  // The speaker and the clock outlive the console that runGame builds on them.
  korv::OpeningSpeaker speaker(korv::openSpeaker);
  if (opening == AudioOpening::atOnce) speaker.startOpening();
  korv::RealToneClock clock;
  const int status = play(clock, speaker);
  restore();
  // A game ended while the device is still opening does not wait for it: nothing is left to
  // close but what the audio libraries are building, and the process ends with them.
  if (speaker.opening()) std::_Exit(status);
  return status;
}

int playInTerminal() {
  // Not a structured binding: the lambdas below capture the host, which clang 14 refuses for one.
  auto opening = korv::terminal::TerminalHost::open(kTerminalStart.width);
  if (!opening.host) return cannotPlay(opening.whyNot);
  auto& host = opening.host;
  korv::FinalSheet finalSheet;
  // The audio device opens once the terminal host has sent standard error away: nothing a sound
  // library says lands on the screen.
  return playOnThisMachine(
      [&](korv::ToneClock& clock, korv::OpeningSpeaker& speaker) {
        return korv::runGame({host->display(), kTerminalStart, host->keys(), clock, speaker},
                             &finalSheet);
      },
      // The results stay on the normal screen once the game has given the terminal back.
      [&] {
        host->restore();
        host->printAfterEnd(korv::linesToFit(finalSheet, host->columns()));
      });
}

#if KORV_HAVE_WINDOW
bool windowPossible() {
  return !korv::window::WindowHost::whyNoWindow();
}

int playInWindow() {
  using korv::window::WindowHost;
  std::string whyNot;
  auto host = WindowHost::open(whyNot);
  if (!host) return cannotPlay(whyNot);
  // SDL's video starts in run(), on the main thread, before the speaker's opening starts its
  // audio.
  const int status = playOnThisMachine(
      [&](korv::ToneClock& clock, korv::OpeningSpeaker& speaker) {
        host->setBell(&speaker);
        // The audio libraries would share the start with SDL's video and the title's picture:
        // the title comes first, and tones played before the device is open go nowhere.
        host->afterFirstPicture([&speaker] { speaker.startOpening(); });
        return host->run([&] {
          return korv::runGame({host->display(), WindowHost::kStart, host->keys(), clock, speaker});
        });
      },
      [&] { host->close(); }, AudioOpening::whenPlayStartsIt);
  if (const auto& refusal = host->whyNoWindowOpened()) return cannotPlay(*refusal);
  return status;
}
#else
bool windowPossible() {
  return false;
}

int playInWindow() {
  return cannotPlay(
      "korvellandrix was built without SDL2 and has no window: start it from a terminal");
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  const korv::HostOptions options = korv::readHostOptions(argc, argv);
  if (options.reply) return korv::giveReply(*options.reply);
  switch (options.host) {
    case korv::HostChoice::terminal:
      return playInTerminal();
    case korv::HostChoice::window:
      return playInWindow();
    case korv::HostChoice::anyHost:
      break;
  }
  if (!korv::terminal::TerminalHost::whyNoTerminal()) return playInTerminal();
  if (windowPossible()) return playInWindow();
  return cannotPlay(kNoPlaceToPlay);
}
