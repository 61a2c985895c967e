#include "render/DrawQuorb.h"

#include <GL/gl.h>

#include "model/Cube.h"
#include "model/Layers.h"
#include "render/MakeCube.h"

namespace {

// Centres of neighbouring cubies lie this far apart.
constexpr float kSpacing = 102.0f;

// Draws, in ascending number, the cubies that are (or are not) in the layer at side
// (+1 or -1) on the axis.
void DrawGroup(layers::Axis axis, int side, bool turning) {
  for (int n = 1; n <= 27; ++n) {
    Colour* record = CubeRecord(n);
    if (record == nullptr) continue;
    const grid::Vec place = grid::PlaceOf(n);
    if ((layers::Along(axis, place) == side) != turning) continue;
    MakeCube(place.x * kSpacing, place.y * kSpacing, place.z * kSpacing, record);
  }
}

}  // namespace

void DrawQuorb(BString axis, bool layer, bool /*sense*/, float angle) {
  const layers::Axis which = layers::AxisNamed(axis);
  const int side = layer ? 1 : -1;
  const grid::Vec turnAxis = layers::UnitOf(which);

  auto turningLayer = [&] {
    glPushMatrix();
    glRotatef(angle, static_cast<float>(turnAxis.x), static_cast<float>(turnAxis.y),
              static_cast<float>(turnAxis.z));
    DrawGroup(which, side, true);
    glPopMatrix();
  };
  // The back layer of Z is drawn after the still cubies, every other turning layer
  // before them; with the depth test on, the order does not show.
  if (which == layers::Axis::kZ && !layer) {
    DrawGroup(which, side, false);
    turningLayer();
  } else {
    turningLayer();
    DrawGroup(which, side, false);
  }
}
