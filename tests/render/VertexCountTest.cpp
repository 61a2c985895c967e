// What one frame sends to GL, seen through a thin recording layer: the program is linked
// with --wrap for glBegin, glEnd, glVertex3f and glColor3fv, so the drawing code's calls
// come here first and then go on to the real GL.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/Cube.h"
#include "tests/render/Drawing.h"

extern "C" {
void __real_glBegin(GLenum mode);
void __real_glEnd();
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glColor3fv(const GLfloat* v);
}

namespace {

struct Vertex {
  std::array<float, 3> at;
  const GLfloat* colour;  // the colour current when the vertex was issued
};
struct Primitive {
  GLenum mode;
  std::vector<Vertex> vertices;
};

struct Recording {
  bool on = false;
  bool open = false;
  const GLfloat* colour = nullptr;
  std::vector<Primitive> primitives;
  int outside = 0;  // vertices not between glBegin and glEnd
} recording;

}  // namespace

extern "C" {
void __wrap_glBegin(GLenum mode) {
  if (recording.on) recording.primitives.push_back({mode, {}});
  recording.open = true;
  __real_glBegin(mode);
}
void __wrap_glEnd() {
  recording.open = false;
  __real_glEnd();
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (recording.on) {
    if (recording.open)
      recording.primitives.back().vertices.push_back({{x, y, z}, recording.colour});
    else
      ++recording.outside;
  }
  __real_glVertex3f(x, y, z);
}
void __wrap_glColor3fv(const GLfloat* v) {
  recording.colour = v;
  __real_glColor3fv(v);
}
}

namespace rendertest {
namespace {

// The cubie whose corners these are, from their centre.
int CubieAt(const std::vector<Vertex>& corners) {
  double c[3] = {0, 0, 0};
  for (const Vertex& v : corners)
    for (int i = 0; i < 3; ++i) c[i] += v.at[i] / corners.size();
  auto step = [](double u) { return static_cast<int>(std::lround(u / 102.0)); };
  return (step(c[0]) + 1) + (1 - step(c[1])) * 3 + (1 - step(c[2])) * 9 + 1;
}

struct Order {
  const char* name;
  const char* axis;
  bool layer;
  float angle;
  std::vector<int> cubies;  // in the order they are drawn
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }
class VertexCountTest : public ::testing::TestWithParam<Order> {
 protected:
  void SetUp() override {
    InitCube(true);
    TurnCube("ZZ", true, true);  // records that differ from cubie to cubie
    brightness = "XX";
  }
  void TearDown() override {
    InitCube(true);
    brightness = "ZZ";
  }
};

// Every frame is 26 cubies, each one run of six quads and then six line loops of four
// corners: 1248 vertices. The cubies come in the draw order of the turning layer's case,
// and each quad takes its colour reference straight from its record, the +X face from the
// highlight half; the outlines are black.
TEST_P(VertexCountTest, FrameIssuesTwentySixCubiesInOrder) {
  const Order& o = GetParam();
  recording = {};
  recording.on = true;
  Frame(20, -20, o.axis, o.layer, true, o.angle);
  recording.on = false;
  const std::vector<Primitive> all = std::move(recording.primitives);

  EXPECT_EQ(recording.outside, 0);
  size_t vertices = 0;
  for (const Primitive& p : all) vertices += p.vertices.size();
  EXPECT_EQ(vertices, 1248u);
  ASSERT_EQ(all.size(), 26u * 7);

  std::vector<int> order;
  for (size_t c = 0; c < 26; ++c) {
    const Primitive& quads = all[c * 7];
    ASSERT_EQ(quads.mode, static_cast<GLenum>(GL_QUADS)) << "cubie " << c;
    ASSERT_EQ(quads.vertices.size(), 24u);
    const int n = CubieAt(quads.vertices);
    order.push_back(n);
    for (int k = 0; k < 6; ++k)
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(quads.vertices[k * 4 + i].colour, CubeRecord(n)[k == 1 ? k + 6 : k])
            << "cubie " << n << " face " << k;
    for (int k = 0; k < 6; ++k) {
      const Primitive& loop = all[c * 7 + 1 + k];
      ASSERT_EQ(loop.mode, static_cast<GLenum>(GL_LINE_LOOP));
      ASSERT_EQ(loop.vertices.size(), 4u);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loop.vertices[i].at, quads.vertices[k * 4 + i].at);
        const GLfloat* colour = loop.vertices[i].colour;
        EXPECT_TRUE(colour[0] == 0 && colour[1] == 0 && colour[2] == 0);
      }
    }
  }
  EXPECT_EQ(order, o.cubies);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, VertexCountTest,
    ::testing::Values(
        Order{
            "FrontTurning", "ZZ", true, -30, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        Order{"BackTurning", "ZZ", false, 60, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                               15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        Order{"RightTurning", "XX", true, 45, {3, 6, 9,  12, 15, 18, 21, 24, 27, 1,  2,  4,  5,
                                               7, 8, 10, 11, 13, 16, 17, 19, 20, 22, 23, 25, 26}},
        Order{"LeftTurning", "XX", false, -90, {1, 4, 7,  10, 13, 16, 19, 22, 25, 2,  3,  5,  6,
                                                8, 9, 11, 12, 15, 17, 18, 20, 21, 23, 24, 26, 27}},
        Order{"TopTurning", "YY", true, 10, {1, 2, 3,  10, 11, 12, 19, 20, 21, 4,  5,  6,  7,
                                             8, 9, 13, 15, 16, 17, 18, 22, 23, 24, 25, 26, 27}},
        Order{
            "BottomTurning", "YY", false, -10, {7, 8, 9,  16, 17, 18, 25, 26, 27, 1,  2,  3,  4,
                                                5, 6, 10, 11, 12, 13, 15, 19, 20, 21, 22, 23, 24}},
        // At rest: the axis is empty, which draws as the top layer turned by 0.
        Order{"Still", "", true, 0, {1, 2, 3,  10, 11, 12, 19, 20, 21, 4,  5,  6,  7,
                                     8, 9, 13, 15, 16, 17, 18, 22, 23, 24, 25, 26, 27}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rendertest
