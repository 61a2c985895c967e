// The game's part of OpenGL 1.x, recorded as triangles in clip space.
#include "platform/web/ImmediateGL.h"

#include <cmath>
#include <numbers>

namespace platform::web {

namespace {

// The fixed-function stacks' depths that OpenGL promises at least.
constexpr size_t kModelViewDepth = 32;
// With two entries the projection stack holds its base matrix and one pushed copy; a further
// PushMatrix in that mode is ignored.
constexpr size_t kProjectionDepth = 2;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a * b, as OpenGL multiplies the current matrix by a new one on its right.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  // Element (row, col) sits at col * 4 + row, so a[k * 4 + row] walks along a row of a and b[col *
  // 4 + k] down a column of b. The product applies b to a vertex first and a after it, which is
  // why the callers pass the current matrix as a.
  Matrix m{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      m[col * 4 + row] = sum;
    }
  }
  return m;
}

}  // namespace

ImmediateGL::ImmediateGL(int width, int height)
    : modelView_{kIdentity}, projection_{kIdentity}, viewport_{0, 0, width, height} {}

// MatrixMode lets just the two known modes in, so whatever is not projection here is model-view.
std::vector<Matrix>& ImmediateGL::Stack() {
  return matrixMode_ == gl::kProjection ? projection_ : modelView_;
}

const Matrix& ImmediateGL::Current() const {
  return matrixMode_ == gl::kProjection ? projection_.back() : modelView_.back();
}

void ImmediateGL::MatrixMode(uint32_t mode) {
  // Between Begin and End the state calls are ignored, so all vertices of a primitive are
  // transformed by the same matrices and emitted with the same switches.
  if (inside_) return;
  if (mode == gl::kModelView || mode == gl::kProjection) matrixMode_ = mode;
}

void ImmediateGL::LoadIdentity() {
  if (!inside_) Stack().back() = kIdentity;
}

void ImmediateGL::PushMatrix() {
  auto& stack = Stack();
  const size_t depth = matrixMode_ == gl::kProjection ? kProjectionDepth : kModelViewDepth;
  if (inside_ || stack.size() >= depth) return;  // GL_STACK_OVERFLOW: nothing changes
  // The argument is an element of the vector that grows; push_back has to cope with that even when
  // it reallocates.
  stack.push_back(stack.back());
}

void ImmediateGL::PopMatrix() {
  auto& stack = Stack();
  // The base matrix stays, so back() is valid wherever the stacks are read.
  if (inside_ || stack.size() <= 1) return;  // GL_STACK_UNDERFLOW
  stack.pop_back();
}

void ImmediateGL::Rotate(float degrees, float x, float y, float z) {
  if (inside_) return;
  const float length = std::sqrt(x * x + y * y + z * z);
  // An axis of no length gives no direction, and dividing by it would fill the matrix with NaN.
  if (length == 0) return;
  x /= length;
  y /= length;
  z /= length;
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  const float t = 1 - c;
  // The rotation about a unit axis, written column by column. For 90 degrees about z, c is 0, s is
  // 1 and t is 1, so the first column is (0, 1, 0, 0): the x axis turns onto the y axis.
  const Matrix r = {x * x * t + c,
                    y * x * t + z * s,
                    x * z * t - y * s,
                    0,
                    x * y * t - z * s,
                    y * y * t + c,
                    y * z * t + x * s,
                    0,
                    x * z * t + y * s,
                    y * z * t - x * s,
                    z * z * t + c,
                    0,
                    0,
                    0,
                    0,
                    1};
  Stack().back() = Multiply(Stack().back(), r);
}

void ImmediateGL::Ortho(double left, double right, double bottom, double top, double nearVal,
                        double farVal) {
  if (inside_ || left == right || bottom == top || nearVal == farVal) return;  // GL_INVALID_VALUE
  // The quotients are worked out in double and narrowed at the end; the braces of a float array
  // would not accept a double unconverted.
  const auto f = [](double v) { return static_cast<float>(v); };
  // Maps the box to -1..1 on each axis. With left 0 and right 200 the scale is 0.01 and the shift
  // -1, so x = 0 lands on -1 and x = 200 on 1. The z scale is negative: z = -nearVal lands on -1.
  const Matrix o = {f(2 / (right - left)),
                    0,
                    0,
                    0,
                    0,
                    f(2 / (top - bottom)),
                    0,
                    0,
                    0,
                    0,
                    f(-2 / (farVal - nearVal)),
                    0,
                    f(-(right + left) / (right - left)),
                    f(-(top + bottom) / (top - bottom)),
                    f(-(farVal + nearVal) / (farVal - nearVal)),
                    1};
  Stack().back() = Multiply(Stack().back(), o);
}

void ImmediateGL::Viewport(int x, int y, int width, int height) {
  // A size of zero is accepted; EmitLine then draws nothing, since it divides by the size.
  if (inside_ || width < 0 || height < 0) return;
  viewport_ = {x, y, width, height};
}

void ImmediateGL::ClearColour(float r, float g, float b, float a) {
  const auto unit = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
  clearColour_ = {unit(r), unit(g), unit(b), unit(a)};
}

void ImmediateGL::Clear(uint32_t mask) {
  // Unknown bits are dropped first, so a mask made of nothing else records no step.
  mask &= gl::kColorBufferBit | gl::kDepthBufferBit;
  if (inside_ || mask == 0) return;
  DrawStep step;
  step.kind = DrawStep::Kind::kClear;
  step.clearMask = mask;
  // Copied into the step, so a later ClearColour leaves this clear as it was recorded.
  step.clearColour = clearColour_;
  list_.steps.push_back(step);
}

void ImmediateGL::Enable(uint32_t capability, bool on) {
  if (inside_) return;
  if (capability == gl::kDepthTest) depthTest_ = on;
  // Line smoothing is always on: a line is its quad's pixels, drawn in full as the
  // desktop's driver draws a smooth line without blending (which the game never enables).
}

void ImmediateGL::ShadeModel(uint32_t mode) {
  if (!inside_ && (mode == gl::kFlat || mode == gl::kSmooth)) flat_ = mode == gl::kFlat;
}

void ImmediateGL::LineWidth(float width) {
  if (!inside_ && width > 0) lineWidth_ = width;
}

// Allowed between Begin and End too: Transform stores the colour of the moment with each vertex.
void ImmediateGL::Colour(float r, float g, float b) { colour_ = {r, g, b}; }

void ImmediateGL::Begin(uint32_t mode) {
  if (inside_) return;  // GL_INVALID_OPERATION
  inside_ = true;
  // Not checked here: for a mode other than quads or line loop, End drops the collected vertices.
  mode_ = mode;
  primitive_.clear();
}

ImmediateGL::Point ImmediateGL::Transform(float x, float y, float z) const {
  const Matrix& m = modelView_.back();
  const Matrix& p = projection_.back();
  float eye[4];
  for (int row = 0; row < 4; ++row)
    eye[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  float clip[4];
  for (int row = 0; row < 4; ++row) {
    clip[row] = p[row] * eye[0] + p[4 + row] * eye[1] + p[8 + row] * eye[2] + p[12 + row] * eye[3];
  }
  // Still undivided by w; quads go out like this, while EmitLine does the division itself.
  return {clip[0], clip[1], clip[2], clip[3], colour_[0], colour_[1], colour_[2]};
}

void ImmediateGL::Vertex(float x, float y, float z) {
  if (inside_) primitive_.push_back(Transform(x, y, z));
}

void ImmediateGL::End() {
  if (!inside_) return;
  inside_ = false;
  if (mode_ == gl::kQuads) EmitQuads();
  if (mode_ == gl::kLineLoop) EmitLineLoop();
  primitive_.clear();
}

// Gives the step that the next triangles belong to. The last step is extended if its state matches
// and its vertices end where the new ones begin: after one quad (first 0, count 6) a second in the
// same state makes the count 12. Call it before Emit, because first is the present end of the
// vertices, and add to count afterwards. The reference holds until another step is pushed.
DrawStep& ImmediateGL::TrianglesStep() {
  const auto first = static_cast<uint32_t>(list_.vertices.size());
  if (!list_.steps.empty()) {
    DrawStep& last = list_.steps.back();
    if (last.kind == DrawStep::Kind::kTriangles && last.viewport == viewport_ &&
        last.depthTest == depthTest_ && last.first + last.count == first)
      return last;
  }
  DrawStep step;
  step.viewport = viewport_;
  step.depthTest = depthTest_;
  step.first = first;
  list_.steps.push_back(step);
  return list_.steps.back();
}

void ImmediateGL::Emit(const Point& p, const Point& colour) {
  const Point& c = flat_ ? colour : p;
  list_.vertices.push_back({p.x, p.y, p.z, p.w, c.r, c.g, c.b});
}

// Each four vertices one quad, two triangles; flat shading takes the colour of its last.
void ImmediateGL::EmitQuads() {
  // Vertices left over are dropped: ten give two quads.
  const size_t quads = primitive_.size() / 4;
  if (quads == 0) return;
  DrawStep& step = TrianglesStep();
  for (size_t q = 0; q < quads; ++q) {
    const Point* v = &primitive_[q * 4];
    for (int i : {0, 1, 2, 0, 2, 3}) Emit(v[i], v[3]);
  }
  step.count += static_cast<uint32_t>(quads * 6);
}

// Each segment's flat colour is its second vertex's; the closing one takes the first's.
void ImmediateGL::EmitLineLoop() {
  const size_t n = primitive_.size();
  // Two vertices pass, and their segment is then drawn twice, there and back.
  if (n < 2) return;
  for (size_t i = 0; i + 1 < n; ++i) EmitLine(primitive_[i], primitive_[i + 1], primitive_[i + 1]);
  EmitLine(primitive_[n - 1], primitive_[0], primitive_[0]);
}

// The line's rectangle: lineWidth_ pixels across, centred on the segment, no caps.
void ImmediateGL::EmitLine(const Point& a, const Point& b, const Point& colour) {
  if (a.w <= 0 || b.w <= 0) return;  // behind the eye: the game's projection has none
  const float vx = static_cast<float>(viewport_[0]), vy = static_cast<float>(viewport_[1]);
  const float vw = static_cast<float>(viewport_[2]), vh = static_cast<float>(viewport_[3]);
  if (vw <= 0 || vh <= 0) return;
  const auto toWindow = [&](const Point& p, float* x, float* y) {
    *x = vx + (p.x / p.w + 1) * vw / 2;
    *y = vy + (p.y / p.w + 1) * vh / 2;
  };
  float ax, ay, bx, by;
  // From clip space to pixels: with a viewport at 0 and 200 wide, p.x / p.w = 0.5 becomes 150.
  toWindow(a, &ax, &ay);
  toWindow(b, &bx, &by);
  const float dx = bx - ax, dy = by - ay;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  // Half the width, at right angles to the segment. For one running 10 pixels along x with
  // lineWidth_ 4, (nx, ny) is (0, 2), so the corners lie 2 pixels to either side.
  const float nx = -dy / length * lineWidth_ / 2, ny = dx / length * lineWidth_ / 2;
  // The reverse of toWindow. The position is already divided, so w becomes 1 and z is divided to
  // match; the copy of end keeps its colour for smooth shading.
  const auto corner = [&](float x, float y, const Point& end) {
    Point p = end;
    p.x = (x - vx) * 2 / vw - 1;
    p.y = (y - vy) * 2 / vh - 1;
    p.z = end.z / end.w;
    p.w = 1;
    return p;
  };
  const Point a0 = corner(ax + nx, ay + ny, a), a1 = corner(ax - nx, ay - ny, a);
  const Point b0 = corner(bx + nx, by + ny, b), b1 = corner(bx - nx, by - ny, b);
  DrawStep& step = TrianglesStep();
  for (const Point* p : {&a0, &a1, &b1, &a0, &b1, &b0}) Emit(*p, colour);
  step.count += 6;
}

void ImmediateGL::TakeDrawing(DrawList* into) {
  // Emptied before the swap, or the caller's old frame would become the start of the next one. The
  // swap also hands its vectors' storage back for reuse.
  into->Clear();
  std::swap(*into, list_);
}

}  // namespace platform::web
