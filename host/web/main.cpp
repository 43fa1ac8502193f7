// The program's entry in the browser: the game on the page's canvas, keyboard and Web Audio.

#include "host/web/PlayInPage.h"

int main() {
  korv::web::playInPage([](const korv::HostParts& host) { return korv::runGame(host); });
}
