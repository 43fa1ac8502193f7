/*
 * Holds the game's record and a pointer to the attached console. The accessors dereference that
 * pointer unchecked, so attachConsole must come first.
 */
#include "game/state/GameState.h"

namespace korv {

GameState game;

namespace {
Console* attached = nullptr;
}

void attachConsole(Console* console) {
  attached = console;
}
TextScreen& screen() {
  return attached->screen;
}
Keyboard& keyboard() {
  return attached->keyboard;
}
ToneGenerator& tones() {
  return attached->tones;
}
Delay& delay() {
  return attached->delay;
}

}  // namespace korv
