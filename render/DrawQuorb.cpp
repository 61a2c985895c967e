#include "render/DrawQuorb.h"

#include <GL/gl.h>

#include "model/Cube.h"
#include "render/MakeCube.h"

namespace {

constexpr float kSpacing = 102.0f;

// Centre of cubie n (1..27) on each axis, from its number.
float CentreX(int n) { return ((n - 1) % 3 - 1) * kSpacing; }
float CentreY(int n) { return (1 - (n - 1) / 3 % 3) * kSpacing; }
float CentreZ(int n) { return (1 - (n - 1) / 9) * kSpacing; }

void DrawCubie(int n) { MakeCube(CentreX(n), CentreY(n), CentreZ(n), CubeRecord(n)); }

// Draws, in ascending number, the cubies that are (or are not) in the turning layer.
void DrawGroup(int axis, float side, bool turning) {
  for (int n = 1; n <= 27; ++n) {
    if (n == 14) continue;
    const float centre[3] = {CentreX(n), CentreY(n), CentreZ(n)};
    if ((centre[axis] == side) == turning) DrawCubie(n);
  }
}

}  // namespace

void DrawQuorb(BString axis, bool layer, bool /*sense*/, float angle) {
  const int which = axis == "ZZ" ? 2 : axis == "XX" ? 0 : 1;
  const float side = layer ? kSpacing : -kSpacing;
  const float vector[3] = {which == 0 ? 1.0f : 0.0f, which == 1 ? 1.0f : 0.0f,
                           which == 2 ? 1.0f : 0.0f};

  auto turningLayer = [&] {
    glPushMatrix();
    glRotatef(angle, vector[0], vector[1], vector[2]);
    DrawGroup(which, side, true);
    glPopMatrix();
  };
  // The back layer of Z is drawn after the still cubies, every other turning layer
  // before them; with the depth test on, the order does not show.
  if (which == 2 && !layer) {
    DrawGroup(which, side, false);
    turningLayer();
  } else {
    turningLayer();
    DrawGroup(which, side, false);
  }
}
