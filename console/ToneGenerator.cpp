#include "console/ToneGenerator.h"

// Placeholder until the tone generator is written.
namespace korv {
ToneGenerator::ToneGenerator(ToneClock&, Speaker&) {}
void ToneGenerator::playTone(int, float) {}
void ToneGenerator::silence() {}
void ToneGenerator::fineTick() {}
}  // namespace korv
