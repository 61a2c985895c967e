// The whole game on the headless screen: the real QuorbGLApp and QuorbGLWindow, real GL,
// a manual clock for the 50 ms tick, and a test that plays the user.
#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ostream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/QuorbGLApp.h"
#include "interaction/FacingFace.h"
#include "model/Cube.h"
#include "model/Palette.h"
#include "platform/HeadlessScreen.h"

namespace e2e {

// All 26 records, slot by slot (index = cubie number; 0 and 14 stay empty).
using Records = std::array<std::array<Colour, kSlots>, 28>;

inline Records TakeRecords() {
  Records r{};
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    for (int k = 0; k < kSlots; ++k) r[n][k] = CubeRecord(n)[k];
  }
  return r;
}

inline void PutRecords(const Records& r) {
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    for (int k = 0; k < kSlots; ++k) CubeRecord(n)[k] = r[n][k];
  }
}

inline const char* ColourName(Colour c) {
  const std::pair<Colour, const char*> names[] = {
      {RED, "RED"},     {REDS, "REDS"},     {GREEN, "GREEN"},   {GREENS, "GREENS"},
      {BLUE, "BLUE"},   {BLUES, "BLUES"},   {YELLOW, "YELLOW"}, {YELLOWS, "YELLOWS"},
      {PURPLE, "PURPLE"}, {PURPLES, "PURPLES"}, {CYAN, "CYAN"}, {CYANS, "CYANS"},
      {BLACK, "BLACK"}};
  for (const auto& [colour, name] : names)
    if (colour == c) return name;
  return c == nullptr ? "null" : "not a palette colour";
}

// Equal records, or the first few slots that differ, by colour name.
inline testing::AssertionResult SameRecords(const Records& have, const Records& want) {
  int differences = 0;
  testing::Message message;
  for (int n = 1; n <= 27; ++n) {
    for (int k = 0; k < kSlots; ++k) {
      if (have[n][k] == want[n][k]) continue;
      if (++differences <= 6)
        message << "\n  cube" << n << " slot " << k << ": " << ColourName(have[n][k])
                << ", want " << ColourName(want[n][k]);
    }
  }
  if (differences == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences << " slots differ" << message;
}

inline Records SolvedRecords() {
  Records kept = TakeRecords();
  InitCube(true);
  Records solved = TakeRecords();
  PutRecords(kept);
  return solved;
}

// What the model makes of `before` after one quarter turn.
inline Records Turned(const Records& before, const char* axis, bool direction, bool where) {
  Records kept = TakeRecords();
  PutRecords(before);
  TurnCube(axis, direction, where);
  Records after = TakeRecords();
  PutRecords(kept);
  return after;
}

inline bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Rgb {
  int r, g, b;
};

inline Rgb ToRgb(const float* colour) {
  return {static_cast<int>(std::lround(colour[0] * 255)),
          static_cast<int>(std::lround(colour[1] * 255)),
          static_cast<int>(std::lround(colour[2] * 255))};
}

// The pixel of a frame where a point of the cube (model units) lands at the given angles:
// 0.675 pixels a unit, the cube's centre 202.5 pixels from the view's left and bottom.
inline Rgb PixelOf(const platform::GLImage& image, float x, float y, float z, float tilt,
                   float spin) {
  const double t = tilt * M_PI / 180, s = spin * M_PI / 180;
  const double x1 = x * std::cos(s) + z * std::sin(s);
  const double z1 = -x * std::sin(s) + z * std::cos(s);
  const double y2 = y * std::cos(t) - z1 * std::sin(t);
  const int px = static_cast<int>(std::floor(202.5 + 0.675 * x1));
  const int py = static_cast<int>(std::floor(image.height - (202.5 + 0.675 * y2)));
  const uint8_t* p = image.PixelFromTop(px, py);
  return {p[0], p[1], p[2]};
}

inline bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Game : public testing::Test {
 protected:
  static constexpr bigtime_t kTick = 50000;

  void SetUp() override {
    // The puzzle state is process-wide and outlives each test's application.
    angleX = 20.0f;
    angleY = -20.0f;
    degree = 0.0f;
    brightness = "ZZ";
    coordinate = "";
    direction = true;
    where = true;

    screen = std::make_unique<platform::HeadlessScreen>();
    screen->UseManualClock();
    app = std::make_unique<QuorbGLApp>();
    window = app->mainWindow;
    view = window->glView;
    framesAtStart = screen->FrameCount(view);
    std::packaged_task<void()> task([this] { app->Run(); });
    ran = task.get_future();
    loop = std::thread(std::move(task));
  }

  void TearDown() override {
    if (loop.joinable()) {
      // An alert that a failed test left open would hold the window's thread.
      for (int i = 0; i < 10 && screen->OpenAlert(); ++i) screen->AnswerAlert(0);
      if (screen->IsOpen(window)) screen->CloseWindow(window);
      if (ran.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the application did not quit";
        std::abort();  // a hung loop would hang the whole suite
      }
      loop.join();
    }
    app.reset();
    screen.reset();
  }

  // Waits until the window has handled what was posted, including what that posted.
  void Settle() {
    ASSERT_TRUE(screen->Sync(window));
    ASSERT_TRUE(screen->Sync(window));
  }

  // The same, or until the window's thread has stopped in an alert, which holds every
  // later message back until it is answered.
  void SettleOrAlert() {
    for (int i = 0; i < 400; ++i) {
      if (screen->OpenAlert()) return;
      if (screen->Sync(window, std::chrono::milliseconds(25)) &&
          screen->Sync(window, std::chrono::milliseconds(25)))
        return;
    }
    FAIL() << "the window neither settled nor showed an alert";
  }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      screen->AdvanceClock(kTick);
      ASSERT_TRUE(screen->Sync(window));
    }
  }

  // The angles as a user sets them: through the two scroll bars.
  void SetAngles(float tilt, float spin) {
    screen->DragScrollBar(window->vScroll, tilt);
    screen->DragScrollBar(window->hScroll, spin);
    Settle();
  }

  void ClickView(int32 buttons) {
    screen->Click(view, BPoint(200, 150), buttons);
    Settle();
  }

  void Key(const char* bytes) {
    screen->PressKey(window, bytes);
    Settle();
  }

  bool Choose(const char* label) {
    bool found = screen->ChooseMenuItem(window, label);
    Settle();
    return found;
  }

  // Ends Run through the user's act and checks that it returned.
  bool RunReturnsWithin(std::chrono::seconds limit) {
    return ran.wait_for(limit) == std::future_status::ready;
  }

  uint64_t Frames() const { return screen->FrameCount(view); }

  std::unique_ptr<platform::HeadlessScreen> screen;
  std::unique_ptr<QuorbGLApp> app;
  QuorbGLWindow* window = nullptr;
  QuorbGLView* view = nullptr;
  uint64_t framesAtStart = 0;
  std::future<void> ran;
  std::thread loop;
};

}  // namespace e2e
