#pragma once

#include <memory>

#include "console/Speaker.h"

namespace korv {

// The program's speaker: SDL2 audio when the build has it and a device opens, a silent speaker
// otherwise. Prints nothing, whatever the audio libraries have to say. Open it before the
// game starts; it plays until it is destroyed.
std::unique_ptr<Speaker> openSpeaker();

}  // namespace korv
