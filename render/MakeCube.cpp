#include "render/MakeCube.h"

#include <GL/gl.h>

#include "model/Layers.h"

namespace {

constexpr float kHalf = 50.0f;
constexpr float kOutline[3] = {0.0f, 0.0f, 0.0f};

// The faces' corners in drawing order, row k for face slot k of the record: signs of the
// offsets from the centre, wound clockwise seen from outside.
using Face = signed char[4][3];
constexpr Face kFaces[6] = {
    {{-1, -1, +1}, {-1, +1, +1}, {+1, +1, +1}, {+1, -1, +1}},
    {{+1, -1, +1}, {+1, +1, +1}, {+1, +1, -1}, {+1, -1, -1}},
    {{+1, -1, -1}, {+1, +1, -1}, {-1, +1, -1}, {-1, -1, -1}},
    {{-1, -1, -1}, {-1, +1, -1}, {-1, +1, +1}, {-1, -1, +1}},
    {{-1, +1, +1}, {-1, +1, -1}, {+1, +1, -1}, {+1, +1, +1}},
    {{-1, -1, -1}, {-1, -1, +1}, {+1, -1, +1}, {+1, -1, -1}},
};

// Row k lies on the side that slot k points to and winds clockwise seen from there: every
// corner is on that side, and every turn from one edge to the next goes against it.
static_assert(
    [] {
      for (int k = 0; k < 6; ++k) {
        const grid::Vec n = grid::kFaceDir[k];
        for (int i = 0; i < 4; ++i) {
          const auto& a = kFaces[k][i];
          const auto& b = kFaces[k][(i + 1) % 4];
          const auto& c = kFaces[k][(i + 2) % 4];
          if (a[0] * n.x + a[1] * n.y + a[2] * n.z != 1) return false;
          const int e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
          const int f[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
          const int turn[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2],
                               e[0] * f[1] - e[1] * f[0]};
          if (turn[0] * n.x + turn[1] * n.y + turn[2] * n.z >= 0) return false;
        }
      }
      return true;
    }(),
    "MakeCube's face rows must follow the record's slot order");

void Corners(const Face& face, float x, float y, float z) {
  for (const auto& c : face) glVertex3f(x + c[0] * kHalf, y + c[1] * kHalf, z + c[2] * kHalf);
}

}  // namespace

void MakeCube(float x, float y, float z, Colour* record) {
  glBegin(GL_QUADS);
  for (int k = 0; k < 6; ++k) {
    // Compared anew for every face: the highlight follows the face's slot, not where
    // the face points after the view and layer rotations.
    const bool lit = brightness == grid::kFaceName[k];
    glColor3fv(record[lit ? k + 6 : k]);
    Corners(kFaces[k], x, y, z);
  }
  glEnd();

  glColor3fv(kOutline);
  glLineWidth(2.0f);
  for (const Face& face : kFaces) {
    glBegin(GL_LINE_LOOP);
    Corners(face, x, y, z);
    glEnd();
  }
}
