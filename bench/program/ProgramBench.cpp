// bench_program [--only=PARTS] [GAME [TONE_BENCH]]: measures the built game on a pseudo-terminal
// and prints one table of its figures: the roll's pacing (tones), the time to the title (startup),
// the aim at speed 0 (fast), and from one whole game (game) CPU time while aiming, rolling and
// waiting, bytes and writes to the terminal and the peak memory; the same game again with sound
// (sound); the game's window on a private Xvfb display: its start beside a bare SDL2 window's
// (windowstart), and a whole game in it (window). PARTS is a comma-separated choice of tones,
// startup, fast, game, sound, windowstart and window (all by default). Run it on an idle machine;
// it takes about four minutes.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "bench/program/Figures.h"

int main(int argc, char** argv) {
  std::string parts = "tones,startup,fast,game,sound,windowstart,window";
  std::string game = KORV_GAME_PATH;
  std::string toneBench = KORV_TONE_BENCH_PATH;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--only=")) {
      parts = arg.substr(7);
    } else if (positional++ == 0) {
      game = arg;
    } else {
      toneBench = arg;
    }
  }
  const auto wanted = [&parts](std::string_view part) {
    for (std::size_t from = 0; from <= parts.size();) {
      const std::size_t comma = std::min(parts.find(',', from), parts.size());
      if (std::string_view(parts).substr(from, comma - from) == part) return true;
      from = comma + 1;
    }
    return false;
  };
  korv::bench::FigureTable table;
  try {
    if (wanted("tones")) {
      std::fprintf(stderr, "the tone benchmark...\n");
      korv::bench::addToneBenchFigures(toneBench, table);
    }
    if (wanted("startup")) {
      std::fprintf(stderr, "starts of the game...\n");
      korv::bench::addStartUpFigures(game, "", {}, table);
      korv::bench::addStartUpFigures(game, ", sound on", korv::bench::kSoundThroughDiskDriver,
                                     table);
    }
    if (wanted("fast")) {
      std::fprintf(stderr, "the aim at speed 0...\n");
      korv::bench::addFastAimFigures(game, table);
    }
    if (wanted("game")) {
      std::fprintf(stderr, "a game of twelve strikes at speed 300...\n");
      korv::bench::addGameFigures(game, table);
    }
    if (wanted("sound")) {
      std::fprintf(stderr, "the same game with sound (SDL's disk driver)...\n");
      korv::bench::addSoundFigures(game, table);
    }
#if KORV_HAVE_XSCREEN
    if (wanted("windowstart")) {
      std::fprintf(stderr, "starts of the window and of a bare SDL2 window on Xvfb...\n");
      korv::bench::addWindowStartFigures(game, KORV_BARE_WINDOW_PATH, table);
    }
    if (wanted("window")) {
      std::fprintf(stderr, "the game in its window on Xvfb...\n");
      korv::bench::addWindowFigures(game, table);
    }
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_program: %s\n", e.what());
    return 1;
  }
  table.print(stdout);
  return 0;
}
