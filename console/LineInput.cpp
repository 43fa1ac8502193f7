/*
 * Asks a question until the typed line converts to a value. askUntilAnswered hands each line from
 * readLine to a converter and, when no value comes back, has refuseLine say so before the next
 * round. readLine takes one key at a time, lets the edit line handle it and redraws from the first
 * changed position.
 */
#include <optional>

#include "console/EditLine.h"
#include "console/EditLineView.h"
#include "console/Keyboard.h"
#include "console/LineAnswer.h"

namespace korv {

namespace {

constexpr std::string_view kQuestion = "? ";
constexpr std::string_view kRedoFromStart = "Redo from start";

}  // namespace

// Asks until a line is accepted; a refused line is told so and the question asked again.
template <class Value>
Value Keyboard::askUntilAnswered(const Text& prompt,
                                 LineAnswer<Value> (*answer)(std::string_view line)) {
  for (;;) {
    LineAnswer<Value> reply = answer(readLine(prompt));
    if (reply.value) return std::move(*reply.value);
    refuseLine(reply.fault);
  }
}

float Keyboard::inputNumber(const Text& prompt) {
  return askUntilAnswered(prompt, &answerNumber);
}

Text Keyboard::inputLine(const Text& prompt) {
  return askUntilAnswered(prompt, &answerText);
}

Text Keyboard::readLine(const Text& prompt) {
  write(prompt);
  write(kQuestion);
  EditLine line;
  EditLineView view(screen_);
  for (;;) {
    view.placeCursor(line.cursor(), line.text().size());
    screen_.showInputCursor(line.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline);
    // Presented before the wait, which has no deadline: the typist must see the line as it stands.
    screen_.present();
    const Key key = awaitKey();
    screen_.showInputCursor(std::nullopt);
    const EditOutcome outcome = line.handle(key);
    if (outcome.changedFrom) view.redraw(line.text(), *outcome.changedFrom);
    if (outcome.bell) screen_.bell();
    // This call never returns; it throws ProgramEnd, which unwinds out of the whole question.
    if (outcome.end == EditOutcome::End::Break) breakStop(line, view);
    if (outcome.end == EditOutcome::End::Accept) {
      // The next row is the one after the cursor's, wherever in the line it stood.
      view.placeCursor(line.cursor(), line.text().size());
      screen_.newline();
      screen_.present();
      return line.text();
    }
  }
}

void Keyboard::refuseLine(const char* fault) {
  if (fault != nullptr) {
    // Null when the line was refused for what follows its field; then only the redo message is
    // written.
    screen_.newline();
    write(fault);
  }
  screen_.newline();
  write(kRedoFromStart);
  screen_.newline();
}

}  // namespace korv
