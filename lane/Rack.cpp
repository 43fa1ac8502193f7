#include "lane/Rack.h"
namespace korv {
void drawRack() {}
}  // namespace korv
