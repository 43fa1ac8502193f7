#include "console/Keyboard.h"

#include "console/ConsoleError.h"

// Placeholder until the keyboard is written.
namespace korv {
Keyboard::Keyboard(TextScreen& screen, KeySource& keys) : screen_(screen), keys_(keys) {}
Text Keyboard::pollKey() {
  return {};
}
Text Keyboard::waitKey() {
  return {};
}
float Keyboard::inputNumber(const Text&) {
  return 0;
}
Text Keyboard::inputLine(const Text&) {
  return {};
}
void Keyboard::forceCapsLock() {
  locks_.capsLock = true;
}
void Keyboard::endProgram() {
  throw ProgramEnd{0};
}
void Keyboard::hitAnyKeyToReturn(bool) {}
int firstCode(const Text& text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}
double numberValue(const Text&) {
  return 0;
}
Text leftPart(const Text& text, int count) {
  return text.substr(0, static_cast<std::size_t>(count));
}
int textLength(const Text& text) {
  return static_cast<int>(text.size());
}
bool textEquals(const Text& a, const Text& b) {
  return a == b;
}
}  // namespace korv
