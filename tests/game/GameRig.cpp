/*
 * Drives the game through scripted keys and reads the results back from the screen. The game state
 * is global, so a rig resets it and attaches its console when built, and resets and detaches when
 * destroyed; only one rig should live at a time. Key helpers queue presses, some held until the
 * screen shows a given state.
 */
#include "tests/game/GameRig.h"

#include "game/Frames.h"
#include "game/Program.h"
#include "game/ScoreSheet.h"

namespace korv::testing {

void PauseNotingKeys::sleepUntil(Instant deadline) {
  std::string row;
  for (int col = 1; col <= screen_.width(); ++col)
    row += static_cast<char>(screen_.charAt(20, col));
  // Noted before the base class sleeps, while the deadline still lies ahead.
  pauses.push_back({row, deadline - now()});
  if (onPause) onPause();
  ScriptedKeys::sleepUntil(deadline);
}

GameRig::GameRig() {
  game = GameState{};
  attachConsole(&console);
}

GameRig::~GameRig() {
  tones.silence();
  attachConsole(nullptr);
  game = GameState{};
}

void GameRig::releaseAtRow(int row) {
  // The row is captured by value because the condition is tested after this call returns.
  keys.typeWhen([this, row] { return aimingBallRow() == row; }, ScriptedKeys::character(' '));
}

void GameRig::answerPlayAgain(KeyPress key) {
  keys.typeWhen([this] { return rowText(16, 10, 27) == "PLAY AGAIN? Y OR N"; }, key);
}

void GameRig::typeLine(const std::string& line) {
  keys.typeText(line);
  keys.type('\r');
}

void GameRig::answerSetup(float speed, const std::vector<std::string>& names) {
  typeLine(std::to_string(static_cast<int>(speed)));
  // A single digit without Enter: three names type '3', and more than nine would not give a digit.
  keys.type(static_cast<char>('0' + names.size()));
  for (const std::string& name : names) typeLine(name);
}

void GameRig::startLane(const std::vector<std::string>& names, float speed) {
  screen.setTextMode40();
  screen.setColour(3, 0, 0);
  screen.clearScreen();
  game.speed = speed;
  game.bowlerCount = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) game.names[i] = names[i];
  for (auto& state : game.bonusState) state = BonusState::Open;
  drawScoreSheet();
  game.frame = 1;
  game.bowler = 0;
  clearLane();
}

std::string GameRig::rowText(int row, int first, int last) const {
  std::string text;
  for (int col = first; col <= last; ++col) text += static_cast<char>(screen.charAt(row, col));
  return text;
}

int GameRig::aimingBallRow() const {
  for (int row = 16; row <= 24; ++row) {
    if (screen.charAt(row, 1) == 'O') return row;
  }
  // Zero lies outside 16 to 24, so it cannot match a release row.
  return 0;
}

int GameRig::runProgram() {
  return runOnConsole(console, korv::runProgram);
}

}  // namespace korv::testing
