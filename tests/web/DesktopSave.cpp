// The desktop build's game, played on the headless screen, saving what a person's acts
// leave: the file that the web page's download must equal byte for byte.
// usage: web_desktop_save FOLDER NAME ACT...; acts: right, left (a click on the view's
// centre, the turn run to its end), and the arrow keys up, down, leftkey, rightkey.
#include <cstdio>
#include <cstring>
#include <string>

#include "interaction/QuorbGLView.h"
#include "tests/e2e/GameDriver.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER NAME [right|left|up|down|leftkey|rightkey]...\n",
                 argv[0]);
    return 2;
  }
  e2e::GameDriver game;
  game.Start();
  for (int i = 3; i < argc; ++i) {
    const std::string act = argv[i];
    if (act == "right" || act == "left") {
      game.screen->Click(game.view, BPoint(203, 183), act == "right" ? 2 : 1);
      game.Settle();
      game.Ticks(10);
    } else if (act == "up" || act == "down" || act == "leftkey" || act == "rightkey") {
      const char key = act == "up"        ? B_UP_ARROW
                       : act == "down"    ? B_DOWN_ARROW
                       : act == "leftkey" ? B_LEFT_ARROW
                                          : B_RIGHT_ARROW;
      const char bytes[2] = {key, '\0'};
      game.screen->PressKey(game.window, bytes);
    } else {
      std::fprintf(stderr, "unknown act: %s\n", act.c_str());
      return 2;
    }
    game.Settle();
  }
  game.screen->ChooseMenuItem(game.window, "Game", "Save");
  const bool answered = game.screen->WaitForPanel().has_value() &&
                        game.screen->AnswerSavePanel(argv[1], argv[2]) && game.SettleOrAlert();
  const bool alert = game.screen->OpenAlert().has_value();
  if (!game.Stop() || !answered || alert) {
    std::fprintf(stderr, "the game did not save %s/%s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
