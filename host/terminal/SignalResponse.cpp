/*
 * Maps requests to responder calls, with earlier steps setting the flags of later ones.
 */
#include "host/terminal/SignalResponse.h"

namespace korv::terminal {

void respondTo(SignalRequests requests, SignalResponder& responder) {
  if (requests.stop) {
    responder.endProgram();
    return;
  }
  if (requests.suspend) {
    if (responder.suspend().stop) {
      responder.endProgram();
      return;
    }
    // A resize noted during the suspension needs no check, since layout follows anyway.
    requests.resume = true;
  }
  if (requests.resume) {
    responder.takeTerminalAgain();
    requests.resize = true;
  }
  if (requests.resize) responder.layOutAgain();
}

}  // namespace korv::terminal
