/*
 * Runs whole rounds until the bowlers have had enough: prepare the screen, ask the questions, draw
 * the sheet, play, ask again. The answers go into the shared `game` record, which the sheet and
 * the play read, so setupGame has to come before both.
 */
#include "game/Program.h"

#include "game/Frames.h"
#include "game/ScoreSheet.h"
#include "game/state/GameState.h"
#include "game/state/Print.h"

namespace korv {

namespace {

constexpr int kNameLength = 8;

void prepareScreenAndKeys() {
  screen().setTextMode40();
  screen().setColour(kCyan, kBlack, kBlack);
  screen().hideKeyLine();
  screen().placeCursor(1, 1, 0);
  screen().clearScreen();
  keyboard().forceCapsLock();
}

void printLineAt(int row, int col, std::string_view text) {
  screen().placeCursor(row, col);
  screen().printText(text, true);
}

// Keys other than "1" to "4" are ignored without a word; no Enter is needed.
void askBowlerCount() {
  int code = 0;
  do {
    game.lastKey = "";
    game.lastKey = keyboard().waitKey();
    code = firstCode(game.lastKey);
  } while (code < '1' || code > '4');
  // The loop lets through only "1" to "4", which keeps every bowler index within the record's
  // four-entry arrays.
  game.bowlerCount = static_cast<int>(numberValue(game.lastKey));
}

void askName(int bowlerNumber) {
  // Bowlers 1 to 4 are asked on rows 16 to 19.
  screen().placeCursor(15 + bowlerNumber, 8);
  screen().printText("BOWLER", false);
  screen().printNumber(static_cast<float>(bowlerNumber), false);
  screen().placeCursor(std::nullopt, 16);  // over the blank after the digit
  screen().printText("'S NAME:", false);
  // Cut to eight characters so that the name and its colon stay clear of the total in the panel
  // entry.
  game.names[bowlerNumber - 1] = leftPart(keyboard().inputLine(""), kNameLength);
}

bool playAgain() {
  printLineAt(16, 10, "PLAY AGAIN? Y OR N");
  game.lastKey = "";
  game.lastKey = keyboard().waitKey();
  // Any key but "Y" ends the program; the question is not repeated.
  return textEquals(game.lastKey, "Y");
}

}  // namespace

void setupGame() {
  printLineAt(8, 12, "KORVELLANDRIX!");
  printLineAt(11, 1, "ENTER SPEED (0-SPEED FREAK");
  screen().placeCursor(12, 1);
  game.speed = keyboard().inputNumber("1000-COFFEE BREAK TIME) ");
  printLineAt(13, 7, "HOW MANY BOWLERS ?(1-4):");
  askBowlerCount();
  for (int i = 1; i <= game.bowlerCount; ++i) askName(i);
}

void runProgram() {
  bool again = false;
  do {
    prepareScreenAndKeys();
    setupGame();
    drawScoreSheet();
    playGame();
    again = playAgain();
    if (again) {
      // playGame itself resets the bonus states but not the totals, so another round needs a fresh
      // record.
      game = GameState{};
      tones().silence();
    }
  } while (again);
  screen().setColour(kWhite, kBlack);
  keyboard().endProgram();
}

}  // namespace korv
