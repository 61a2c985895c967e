#include "render/MakeCube.h"

#include <GL/gl.h>

namespace {

constexpr float kHalf = 50.0f;
constexpr float kOutline[3] = {0.0f, 0.0f, 0.0f};

// The faces in drawing order; each row's index is also its plain slot in the record.
// Corners are signs of the offsets from the centre, wound clockwise seen from outside.
struct Face {
  const char* name;
  signed char corner[4][3];
};
constexpr Face kFaces[6] = {
    {"ZZ", {{-1, -1, +1}, {-1, +1, +1}, {+1, +1, +1}, {+1, -1, +1}}},
    {"XX", {{+1, -1, +1}, {+1, +1, +1}, {+1, +1, -1}, {+1, -1, -1}}},
    {"-ZZ", {{+1, -1, -1}, {+1, +1, -1}, {-1, +1, -1}, {-1, -1, -1}}},
    {"-XX", {{-1, -1, -1}, {-1, +1, -1}, {-1, +1, +1}, {-1, -1, +1}}},
    {"YY", {{-1, +1, +1}, {-1, +1, -1}, {+1, +1, -1}, {+1, +1, +1}}},
    {"-YY", {{-1, -1, -1}, {-1, -1, +1}, {+1, -1, +1}, {+1, -1, -1}}},
};

void Corners(const Face& face, float x, float y, float z) {
  for (const auto& c : face.corner)
    glVertex3f(x + c[0] * kHalf, y + c[1] * kHalf, z + c[2] * kHalf);
}

}  // namespace

void MakeCube(float x, float y, float z, Colour* record) {
  glBegin(GL_QUADS);
  for (int k = 0; k < 6; ++k) {
    // Compared anew for every face: the highlight follows the face's row, not where
    // the face points after the view and layer rotations.
    const bool lit = brightness == kFaces[k].name;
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
