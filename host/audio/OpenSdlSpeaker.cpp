/*
 * Prefers the SDL speaker; when its open returns null, a silent one takes its place.
 */
#include "host/audio/OpenSpeaker.h"
#include "host/audio/SdlSpeaker.h"
#include "host/audio/SilentSpeaker.h"

namespace korv {

std::unique_ptr<Speaker> openSpeaker() {
  if (auto speaker = SdlSpeaker::open()) return speaker;
  return std::make_unique<SilentSpeaker>();
}

}  // namespace korv
