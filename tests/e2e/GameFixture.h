// The end-to-end tests' fixture: the game on the headless screen (GameDriver), played by
// the test, with checks that fail the test.
#pragma once

#include <cmath>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "interaction/FacingFace.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/GameState.h"

namespace e2e {

// Equal records, or the first few slots that differ, by colour name.
inline testing::AssertionResult SameRecords(const Records& have, const Records& want) {
  int differences = 0;
  testing::Message message;
  for (int n = 1; n <= 27; ++n) {
    for (int k = 0; k < kSlots; ++k) {
      if (have[n][k] == want[n][k]) continue;
      if (++differences <= 6)
        message << "\n  cube" << n << " slot " << k << ": " << ColourName(have[n][k]) << ", want "
                << ColourName(want[n][k]);
    }
  }
  if (differences == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences << " slots differ" << message;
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

class Game : public testing::Test, public GameDriver {
 protected:
  void SetUp() override { Start(); }

  void TearDown() override {
    if (!Stop()) {
      ADD_FAILURE() << "the application did not quit";
      std::abort();  // a hung loop would hang the whole suite
    }
  }

  void Settle() { ASSERT_TRUE(GameDriver::Settle()); }

  void SettleOrAlert() {
    ASSERT_TRUE(GameDriver::SettleOrAlert()) << "the window neither settled nor showed an alert";
  }

  void Ticks(int count) { ASSERT_TRUE(GameDriver::Ticks(count)); }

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
};

}  // namespace e2e
