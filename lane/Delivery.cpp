#include "lane/Delivery.h"
namespace korv {
void deliverBall() {}
void knockPins() {}
void markBall() {}
}  // namespace korv
