// The part of OpenGL 1.x that the game draws with, as a recorder: immediate-mode quads and
// line loops, the current colour, the two matrix stacks with rotations and an orthographic
// projection, viewport, clear, the depth test and flat shading. What it records is a
// DrawList of triangles in clip space that WebGL2 replays as it is (FramePainter). WebGL
// has no fixed-function pipeline and draws no line wider than one pixel, so the vertices
// are transformed here and each line becomes a quad of its width in window pixels.
// Portable C++: no GL or browser header, so that its tests run on the desktop.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform::web {

// The GL enumerants that the recorder knows, with OpenGL's values.
namespace gl {
constexpr uint32_t kLineLoop = 0x0002;
constexpr uint32_t kQuads = 0x0007;
constexpr uint32_t kDepthBufferBit = 0x0100;
constexpr uint32_t kColorBufferBit = 0x4000;
constexpr uint32_t kDepthTest = 0x0B71;
constexpr uint32_t kLineSmooth = 0x0B20;
constexpr uint32_t kFlat = 0x1D00;
constexpr uint32_t kSmooth = 0x1D01;
constexpr uint32_t kModelView = 0x1700;
constexpr uint32_t kProjection = 0x1701;
}  // namespace gl

// A vertex as WebGL gets it: clip coordinates, then the colour.
struct DrawVertex {
  float x, y, z, w;
  float r, g, b;
};

// One step of a frame, in order: a clear, or a run of triangles drawn with the state that
// the step carries.
struct DrawStep {
  enum class Kind : uint8_t { kClear, kTriangles };
  Kind kind = Kind::kTriangles;
  uint32_t clearMask = 0;  // gl::kColorBufferBit | gl::kDepthBufferBit
  std::array<float, 4> clearColour{};
  std::array<int, 4> viewport{};  // x, y, width, height in pixels
  bool depthTest = false;
  uint32_t first = 0;  // the triangles' vertices in DrawList::vertices
  uint32_t count = 0;
};

struct DrawList {
  std::vector<DrawStep> steps;
  std::vector<DrawVertex> vertices;

  void Clear() {
    steps.clear();
    vertices.clear();
  }
};

// Column-major, as OpenGL keeps its matrices.
using Matrix = std::array<float, 16>;

class ImmediateGL {
 public:
  // The viewport starts as the whole image of width x height, as a new context's does.
  ImmediateGL(int width, int height);

  void Begin(uint32_t mode);
  void End();
  void Vertex(float x, float y, float z);
  void Colour(float r, float g, float b);
  void LineWidth(float width);

  void MatrixMode(uint32_t mode);
  void LoadIdentity();
  void PushMatrix();
  void PopMatrix();
  void Rotate(float degrees, float x, float y, float z);
  void Ortho(double left, double right, double bottom, double top, double nearVal, double farVal);

  void Viewport(int x, int y, int width, int height);
  void ClearColour(float r, float g, float b, float a);
  void Clear(uint32_t mask);
  void Enable(uint32_t capability, bool on);
  void ShadeModel(uint32_t mode);

  // What was drawn since the last Take; the recorder starts the next frame empty, with its
  // state (matrices, colour, viewport, switches) as it was.
  void TakeDrawing(DrawList* into);
  const DrawList& Drawing() const { return list_; }
  const Matrix& Current() const;

 private:
  struct Point {
    float x, y, z, w;  // clip coordinates
    float r, g, b;
  };
  Point Transform(float x, float y, float z) const;
  void EmitQuads();
  void EmitLineLoop();
  void EmitLine(const Point& a, const Point& b, const Point& colour);
  void Emit(const Point& p, const Point& colour);
  DrawStep& TrianglesStep();
  std::vector<Matrix>& Stack();

  DrawList list_;
  std::vector<Matrix> modelView_;
  std::vector<Matrix> projection_;
  uint32_t matrixMode_ = gl::kModelView;
  std::array<int, 4> viewport_;
  std::array<float, 4> clearColour_{0, 0, 0, 0};
  std::array<float, 3> colour_{1, 1, 1};
  float lineWidth_ = 1;
  bool depthTest_ = false;
  bool flat_ = false;
  uint32_t mode_ = 0;
  bool inside_ = false;
  std::vector<Point> primitive_;
};

}  // namespace platform::web
