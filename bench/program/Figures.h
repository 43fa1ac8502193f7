#pragma once

#include <string>

#include "bench/program/FigureTable.h"
#include "bench/program/PtyGame.h"

namespace korv::bench {

// The real roll's pacing, from the tone benchmark (bench/tones), run as it is.
void addToneBenchFigures(const std::string& toneBench, FigureTable& table);
// The time from start to the title on the screen, over many starts; `label` says how the
// starts differ from plain ones, `environment` what makes them so.
void addStartUpFigures(const std::string& game, const std::string& label,
                       const PtyGame::Environment& environment, FigureTable& table);
// One whole game of one bowler with twelve strikes at speed 300: CPU time while aiming, rolling
// and waiting at questions, bytes and writes per aiming step, per rolled column, for the game and
// for a full repaint, the in-game roll's pacing and the peak resident memory.
void addGameFigures(const std::string& game, FigureTable& table);
// The same game with sound: SDL's disk driver, playing in real time into /dev/null, stands in for
// a sound card, so that SDL's audio thread runs as it would with one. Only CPU and memory.
void addSoundFigures(const std::string& game, FigureTable& table);

// The aim at speed 0, nobody pressing a key: CPU time and writes a second.
void addFastAimFigures(const std::string& game, FigureTable& table);
// The game's window on a private Xvfb display: start to the title's first frame, beside a bare
// SDL2 window's start to its first picture (`bareWindow`, bench_bare_window).
void addWindowStartFigures(const std::string& game, const std::string& bareWindow,
                           FigureTable& table);
// The game in its window on a private Xvfb display: CPU while waiting, aiming and rolling, peak
// memory; the same figures again with sound (SDL's disk driver).
void addWindowFigures(const std::string& game, FigureTable& table);

// SDL's disk driver in place of a sound card.
extern const PtyGame::Environment kSoundThroughDiskDriver;

}  // namespace korv::bench
