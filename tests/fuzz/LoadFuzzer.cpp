// libFuzzer target for the loader. Each input is a file, loaded as the user loads one:
// "Load", then the open panel's reply naming it, into the real window on the headless
// screen. What must hold: a refused file changes nothing at all and shows exactly one
// "Wrong file !!!!!!" alert; an accepted file sets exactly what it says (GameState.h).
//
// An empty (or missing) corpus folder, the first one named, is first given seeds: the
// positions the game itself saves, and a few files it must refuse.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "interaction/FacingFace.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/GameState.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::GameDriver;

// The alert history grows with each refused file; a new game now and then keeps it short.
constexpr int kInputsPerGame = 2000;

GameDriver* game = nullptr;
int inputs = 0;
testsupport::TempFolder* folder = nullptr;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "load fuzzer: %s\n", what);
  std::abort();
}

void Require(bool holds, const char* what) {
  if (!holds) Fail(what);
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void NewGame() {
  if (game != nullptr) Require(game->Stop(), "the game did not quit");
  delete game;
  game = new GameDriver;
  game->Start();
}

// Chooses the menu item and answers its panel with `answer`.
template <typename Answer>
void ThroughPanel(const char* item, Answer answer) {
  Require(game->screen->ChooseMenuItem(game->window, item), "no such menu item");
  Require(game->Settle() && game->screen->WaitForPanel(), "no panel");
  Require(answer(), "the panel did not answer");
}

void MakeSeeds(const std::string& corpus) {
  std::error_code error;
  // A file named alone is an input to run, not a corpus.
  if (std::filesystem::exists(corpus, error) && !std::filesystem::is_directory(corpus, error))
    return;
  std::filesystem::create_directories(corpus, error);
  if (!std::filesystem::is_empty(corpus, error) || error) return;
  auto save = [&](const char* name) {
    ThroughPanel("Save", [&] { return game->screen->AnswerSavePanel(corpus.c_str(), name); });
    Require(game->Settle() && !game->screen->OpenAlert(), "a seed was not saved");
  };
  save("start");
  // A turned cube at other angles: a right click on the front at (0, 0), then its ticks.
  game->screen->DragScrollBar(game->window->vScroll, 12.5f);
  game->screen->DragScrollBar(game->window->hScroll, -7.25f);
  game->screen->Click(game->view, BPoint(200, 150), B_SECONDARY_MOUSE_BUTTON);
  Require(game->Settle() && game->Ticks(10), "the turn did not end");
  save("turned");
  const std::string start = corpus + "/start";
  std::ifstream in(start, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto seed = [&](const char* name, std::string content) {
    WriteBytes(corpus + "/" + name, reinterpret_cast<const uint8_t*>(content.data()),
               content.size());
  };
  seed("short", bytes.substr(0, 100));
  seed("signature", "QX-TM" + bytes.substr(5));
  seed("nan", bytes.substr(0, 5) + std::string("\x00\x00\xc0\x7f", 4) + bytes.substr(9));
  seed("far", bytes.substr(0, 5) + std::string("\x00\x00\x48\x43", 4) + bytes.substr(9));  // 200
  seed("codes", bytes.substr(0, 13) + std::string(312, '\x0e'));
  seed("long", bytes + "tail");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  folder = new testsupport::TempFolder("tesselux-fuzz");
  NewGame();
  for (int i = 1; i < *argc; ++i) {
    if ((*argv)[i][0] != '-') {
      MakeSeeds((*argv)[i]);
      break;
    }
  }
  NewGame();
  // Registered after the kit's own statics are made, so it runs before they go.
  std::atexit([] {
    if (!game->Stop()) std::fprintf(stderr, "load fuzzer: the game did not quit\n");
    delete folder;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (++inputs % kInputsPerGame == 0) NewGame();
  const std::string path = *folder / "input";
  WriteBytes(path, data, size);

  const e2e::Records before = e2e::TakeRecords();
  const float tilt = angleX, spin = angleY;
  const std::string face = brightness.String();
  const float tiltBar = game->window->vScroll->Value(), spinBar = game->window->hScroll->Value();
  const uint64_t frames = game->Frames();
  const size_t alerts = game->screen->AlertHistory().size();
  const e2e::ExpectedLoad expected = e2e::ExpectLoad(data, size, before);

  ThroughPanel("Load", [&] { return game->screen->AnswerOpenPanel(path.c_str()); });
  // Waiting for what must come: an alert, or the window done with the load (it does not
  // get done while an alert is open).
  if (!expected.accepted) {
    const std::optional<platform::AlertInfo> alert = game->screen->WaitForAlert();
    Require(alert && alert->text == "Wrong file !!!!!!" && alert->type == B_STOP_ALERT,
            "a refused file shows no wrong-file alert");
    Require(game->screen->AnswerAlert(0) && game->Settle(), "a second alert after the first");
    Require(game->screen->AlertHistory().size() == alerts + 1, "not exactly one alert");
    Require(e2e::TakeRecords() == before, "a refused file changed the cube");
    Require(e2e::SameBits(angleX, tilt) && e2e::SameBits(angleY, spin),
            "a refused file changed the angles");
    Require(face == brightness.String(), "a refused file changed the highlight");
    Require(e2e::SameBits(game->window->vScroll->Value(), tiltBar) &&
                e2e::SameBits(game->window->hScroll->Value(), spinBar),
            "a refused file moved a bar");
    Require(game->Frames() == frames, "a refused file drew a frame");
    return 0;
  }
  Require(game->Settle() && game->screen->AlertHistory().size() == alerts,
          "an accepted file showed an alert");
  Require(e2e::TakeRecords() == expected.records, "the cube is not what the file says");
  Require(e2e::SameBits(angleX, expected.tilt) && e2e::SameBits(angleY, expected.spin),
          "the angles are not what the file says");
  Require(game->Frames() > frames, "an accepted file drew nothing");
  Require(brightness == FacingFace(angleX, angleY), "the highlight is not the facing face");
  return 0;
}
