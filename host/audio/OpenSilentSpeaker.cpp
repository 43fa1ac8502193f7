/*
 * The openSpeaker for builds without SDL audio: it always gives silence.
 */
#include "host/audio/OpenSpeaker.h"
#include "host/audio/SilentSpeaker.h"

namespace korv {

std::unique_ptr<Speaker> openSpeaker() {
  return std::make_unique<SilentSpeaker>();
}

}  // namespace korv
