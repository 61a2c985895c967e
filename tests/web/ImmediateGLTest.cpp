// The web screen's recorder of the game's OpenGL 1.x calls, on the desktop: what it hands
// WebGL must be what OpenGL would have drawn.
#include "platform/web/ImmediateGL.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::web::DrawList;
using platform::web::DrawStep;
using platform::web::DrawVertex;
using platform::web::ImmediateGL;
namespace gl = platform::web::gl;

constexpr float kNear = 1e-5f;

// The game's set-up: a 405 x 405 viewport in a 406 x 386 image, the box of +-300.
ImmediateGL GameSetUp() {
  ImmediateGL g(406, 386);
  g.Viewport(0, 0, 405, 405);
  g.MatrixMode(gl::kProjection);
  g.LoadIdentity();
  g.Ortho(-300, 300, -300, 300, -300, 300);
  g.MatrixMode(gl::kModelView);
  return g;
}

// Where a point of the model lands with the current matrices, in clip coordinates.
DrawVertex Place(ImmediateGL& g, float x, float y, float z) {
  g.Begin(gl::kQuads);
  for (int i = 0; i < 4; ++i) g.Vertex(x, y, z);
  g.End();
  DrawList list;
  g.TakeDrawing(&list);
  return list.vertices.at(0);
}

TEST(ImmediateGL, OrthoMapsTheBoxOntoClipSpace) {
  ImmediateGL g = GameSetUp();
  const DrawVertex v = Place(g, 150, -300, 60);
  EXPECT_NEAR(v.x, 0.5f, kNear);
  EXPECT_NEAR(v.y, -1.0f, kNear);
  EXPECT_NEAR(v.z, -0.2f, kNear);  // OpenGL's eye looks along -z: a nearer point is smaller
  EXPECT_NEAR(v.w, 1.0f, kNear);
}

// The view's rotations are applied as the frame calls them: tilt about x, then spin about
// y, so a vertex is spun first; positive angles turn counterclockwise.
TEST(ImmediateGL, RotationsComposeAsOpenGLDoes) {
  struct Case {
    float tilt, spin;
    float x, y, z;     // the model point
    float ex, ey, ez;  // where it lands, in model units
  };
  const Case cases[] = {
      {0, 90, 300, 0, 0, 0, 0, -300},  // spin: +x goes to -z
      {90, 0, 0, 300, 0, 0, 0, 300},   // tilt: +y comes toward the viewer
      {90, 90, 300, 0, 0, 0, 300, 0},  // spun to -z, then tilted up to +y
      {-20, 20, 0, 0, 300, 102.606f, 96.4181f, 264.9f},
  };
  for (const Case& c : cases) {
    ImmediateGL g = GameSetUp();
    g.PushMatrix();
    g.Rotate(c.tilt, 1, 0, 0);
    g.Rotate(c.spin, 0, 1, 0);
    const DrawVertex v = Place(g, c.x, c.y, c.z);
    EXPECT_NEAR(v.x * 300, c.ex, 0.01f) << c.tilt << ", " << c.spin;
    EXPECT_NEAR(v.y * 300, c.ey, 0.01f) << c.tilt << ", " << c.spin;
    EXPECT_NEAR(-v.z * 300, c.ez, 0.01f) << c.tilt << ", " << c.spin;
  }
}

TEST(ImmediateGL, PushAndPopKeepTheMatrixAndIgnoreUnderflow) {
  ImmediateGL g = GameSetUp();
  g.PushMatrix();
  g.Rotate(90, 0, 0, 1);
  EXPECT_NEAR(Place(g, 300, 0, 0).y, 1.0f, kNear);
  g.PopMatrix();
  g.PopMatrix();  // at the bottom of the stack: nothing happens
  EXPECT_NEAR(Place(g, 300, 0, 0).x, 1.0f, kNear);
  // Each mode has its own stack: the projection stays as set.
  g.MatrixMode(gl::kProjection);
  g.PushMatrix();
  g.LoadIdentity();
  g.PopMatrix();
  g.MatrixMode(gl::kModelView);
  EXPECT_NEAR(Place(g, 150, 0, 0).x, 0.5f, kNear);
}

// A quad is two triangles (0 1 2, 0 2 3); flat shading gives both its last vertex's colour.
TEST(ImmediateGL, QuadsBecomeTrianglesInTheirLastColour) {
  ImmediateGL g = GameSetUp();
  g.ShadeModel(gl::kFlat);
  g.Begin(gl::kQuads);
  const float corners[4][2] = {{-300, -300}, {-300, 300}, {300, 300}, {300, -300}};
  for (int i = 0; i < 4; ++i) {
    g.Colour(0.1f * i, 0, 0);
    g.Vertex(corners[i][0], corners[i][1], 0);
  }
  g.Vertex(0, 0, 0);  // an unfinished quad draws nothing
  g.End();
  const DrawList& list = g.Drawing();
  ASSERT_EQ(list.vertices.size(), 6u);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(list.vertices[i].x, corners[order[i]][0] / 300, kNear) << i;
    EXPECT_NEAR(list.vertices[i].y, corners[order[i]][1] / 300, kNear) << i;
    EXPECT_FLOAT_EQ(list.vertices[i].r, 0.3f) << i;
  }
  // Smooth shading keeps each vertex's own.
  g.ShadeModel(gl::kSmooth);
  DrawList none;
  g.TakeDrawing(&none);
  g.Begin(gl::kQuads);
  for (int i = 0; i < 4; ++i) {
    g.Colour(0.1f * i, 0, 0);
    g.Vertex(corners[i][0], corners[i][1], 0);
  }
  g.End();
  EXPECT_FLOAT_EQ(g.Drawing().vertices[1].r, 0.1f);
}

// Window pixels of a clip-space vertex, in the game's viewport.
void ToWindow(const DrawVertex& v, float* x, float* y) {
  *x = (v.x / v.w + 1) * 405 / 2;
  *y = (v.y / v.w + 1) * 405 / 2;
}

// WebGL draws no line wider than a pixel: a line loop is four quads, each as wide as the
// line width in window pixels (not in model units, nor in the image's size), from end to
// end, at its ends' depths, the closing segment included.
TEST(ImmediateGL, LineLoopsBecomeQuadsOfTheLineWidthInPixels) {
  ImmediateGL g = GameSetUp();
  g.ShadeModel(gl::kFlat);
  g.Colour(0, 0, 0);
  g.LineWidth(2);
  g.Begin(gl::kLineLoop);
  g.Vertex(-100, -100, 30);
  g.Vertex(-100, 100, 30);
  g.Vertex(100, 100, -30);
  g.Vertex(100, -100, -30);
  g.End();
  const DrawList& list = g.Drawing();
  ASSERT_EQ(list.vertices.size(), 4u * 6u);
  // The first segment runs up the left side at x = 135 pixels: a rectangle 2 pixels wide.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 6; ++i) {
    float x, y;
    ToWindow(list.vertices[i], &x, &y);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_NEAR(list.vertices[i].z, -0.1f, kNear);
  }
  EXPECT_NEAR(minX, 202.5f - 67.5f - 1, 1e-3f);
  EXPECT_NEAR(maxX, 202.5f - 67.5f + 1, 1e-3f);
  EXPECT_NEAR(minY, 202.5f - 67.5f, 1e-3f);
  EXPECT_NEAR(maxY, 202.5f + 67.5f, 1e-3f);
  // The closing segment, from the last vertex back to the first, along the bottom.
  float y0, y1, x0, x1;
  ToWindow(list.vertices[18], &x0, &y0);
  ToWindow(list.vertices[19], &x1, &y1);
  EXPECT_NEAR(std::abs(y1 - y0), 2.0f, 1e-3f);
  EXPECT_NEAR(x0, 202.5f + 67.5f, 1e-3f);
  // The segment from depth 30 to depth -30 keeps each end's depth.
  EXPECT_NEAR(list.vertices[6].z, -0.1f, kNear);
  EXPECT_NEAR(list.vertices[8].z, 0.1f, kNear);
}

// Steps keep the order of the calls and the state at each draw; runs of triangles in the
// same state are one step.
TEST(ImmediateGL, StepsRecordClearsAndStateInOrder) {
  ImmediateGL g = GameSetUp();
  g.ClearColour(0.9f, 0.9f, 0.9f, 0.0f);
  g.Clear(gl::kColorBufferBit | gl::kDepthBufferBit);
  g.ClearColour(1, 0, 0, 1);  // later: not the clear's colour
  g.Enable(gl::kDepthTest, true);
  for (int n = 0; n < 2; ++n) {
    g.Begin(gl::kQuads);
    for (int i = 0; i < 4; ++i) g.Vertex(static_cast<float>(i), 0, 0);
    g.End();
  }
  g.Enable(gl::kDepthTest, false);
  g.Begin(gl::kQuads);
  for (int i = 0; i < 4; ++i) g.Vertex(0, static_cast<float>(i), 0);
  g.End();

  DrawList list;
  g.TakeDrawing(&list);
  ASSERT_EQ(list.steps.size(), 3u);
  EXPECT_EQ(list.steps[0].kind, DrawStep::Kind::kClear);
  EXPECT_EQ(list.steps[0].clearMask, gl::kColorBufferBit | gl::kDepthBufferBit);
  EXPECT_FLOAT_EQ(list.steps[0].clearColour[0], 0.9f);
  EXPECT_FLOAT_EQ(list.steps[0].clearColour[3], 0.0f);
  EXPECT_EQ(list.steps[1].kind, DrawStep::Kind::kTriangles);
  EXPECT_TRUE(list.steps[1].depthTest);
  EXPECT_EQ(list.steps[1].count, 12u);
  EXPECT_EQ((list.steps[1].viewport), (std::array<int, 4>{0, 0, 405, 405}));
  EXPECT_FALSE(list.steps[2].depthTest);
  EXPECT_EQ(list.steps[2].first, 12u);
  EXPECT_EQ(list.steps[2].count, 6u);

  // The next frame starts empty, with the state as it was.
  EXPECT_TRUE(g.Drawing().steps.empty());
  EXPECT_NEAR(Place(g, 150, 0, 0).x, 0.5f, kNear);
}

// What OpenGL refuses inside glBegin/glEnd (or with bad values) changes nothing.
TEST(ImmediateGL, RefusedCallsChangeNothing) {
  ImmediateGL g = GameSetUp();
  g.Begin(gl::kQuads);
  g.Rotate(90, 0, 0, 1);
  g.LoadIdentity();
  g.Clear(gl::kColorBufferBit);
  g.Vertex(150, 0, 0);
  g.Vertex(150, 0, 0);
  g.Vertex(150, 0, 0);
  g.Vertex(150, 0, 0);
  g.End();
  g.End();
  g.Ortho(0, 0, -1, 1, -1, 1);
  g.Rotate(45, 0, 0, 0);
  ASSERT_EQ(g.Drawing().steps.size(), 1u);
  EXPECT_NEAR(g.Drawing().vertices.at(0).x, 0.5f, kNear);
  EXPECT_NEAR(Place(g, 150, 0, 0).x, 0.5f, kNear);
}

}  // namespace
