#include "scoring/Scoring.h"
namespace korv {
void rollAndScore() {}
void applyBonus() {}
void showTotal() {}
}  // namespace korv
