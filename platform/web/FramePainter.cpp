// A recorded frame replayed on WebGL2: one buffer of vertices, and per step a clear or a
// run of triangles with its viewport and depth test. The shaders only pass the vertices
// and colours on; the recorder did the fixed-function work.
#include "platform/web/FramePainter.h"

#include <emscripten/html5.h>
#include <webgl/webgl1.h>
#include <webgl/webgl2.h>

#include <cstdio>

namespace platform::web {

namespace {

// The raw string opens directly with "#version", because GLSL ES 3.00 accepts that directive only
// on the very first line.
const char* const kVertexShader = R"(#version 300 es
in vec4 position;
in vec3 colour;
out vec3 shade;
void main() {
  gl_Position = position;
  shade = colour;
})";

// Fragment shaders have no default precision for floats in GLSL ES, so without the precision line
// this would not compile.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 shade;
out vec4 fragment;
void main() { fragment = vec4(shade, 1.0); })";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = emscripten_glCreateShader(kind);
  emscripten_glShaderSource(shader, 1, &source, nullptr);
  emscripten_glCompileShader(shader);
  GLint ok = 0;
  emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // A failure is reported with the compiler's log, and the shader is returned either way.
  if (!ok) {
    char log[512] = "";
    emscripten_glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "Tesse-Lux: a WebGL shader does not compile: %s\n", log);
  }
  return shader;
}

}  // namespace

// Keeps the WebGL types out of the header. The three object names mean something only within
// `context`, and a context of 0 or below means there is none.
struct FramePainter::Impl {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  GLuint program = 0;
  GLuint buffer = 0;
  GLuint vertexArray = 0;
};

// Sets up once all the state that Paint relies on: the program, vertex array and buffer bound here
// stay bound, and Paint does not bind them again.
FramePainter::FramePainter(const std::string& canvasSelector) : impl_(std::make_unique<Impl>()) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;      // the clear colour's alpha of 0 is not the page showing through
  attributes.antialias = false;  // as the desktop's single-sample framebuffer
  attributes.depth = true;
  attributes.stencil = false;
  attributes.preserveDrawingBuffer = true;  // the canvas keeps its frame until the next one
  impl_->context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
  // Without a context no GL call may follow; Ready then returns false and Paint does nothing.
  if (impl_->context <= 0) return;
  emscripten_webgl_make_context_current(impl_->context);

  Impl& d = *impl_;
  d.program = emscripten_glCreateProgram();
  emscripten_glAttachShader(d.program, Compile(GL_VERTEX_SHADER, kVertexShader));
  emscripten_glAttachShader(d.program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  // Attribute locations take effect at the next link, so they are bound before it. 0 and 1 must
  // match the attribute pointers set below.
  emscripten_glBindAttribLocation(d.program, 0, "position");
  emscripten_glBindAttribLocation(d.program, 1, "colour");
  emscripten_glLinkProgram(d.program);
  emscripten_glUseProgram(d.program);

  emscripten_glGenVertexArrays(1, &d.vertexArray);
  emscripten_glBindVertexArray(d.vertexArray);
  emscripten_glGenBuffers(1, &d.buffer);
  // Each attribute pointer remembers the buffer bound at the time of its call, so the buffer has
  // to be bound before them.
  emscripten_glBindBuffer(GL_ARRAY_BUFFER, d.buffer);
  constexpr GLsizei stride = sizeof(DrawVertex);
  emscripten_glEnableVertexAttribArray(0);
  // With a buffer bound, the last argument is a byte offset into it rather than an address: four
  // floats from x on for the position, three from r on for the colour.
  emscripten_glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(offsetof(DrawVertex, x)));
  emscripten_glEnableVertexAttribArray(1);
  emscripten_glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(offsetof(DrawVertex, r)));
  // Of two fragments at the same depth, the one drawn first stays.
  emscripten_glDepthFunc(GL_LESS);
}

FramePainter::~FramePainter() {
  // The program, buffer and vertex array belong to the context and go with it.
  if (impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

bool FramePainter::Ready() const { return impl_->context > 0; }

void FramePainter::Paint(const DrawList& frame) {
  if (!Ready()) return;
  emscripten_webgl_make_context_current(impl_->context);
  // Uploads the vertices of all steps at once. The buffer's storage is replaced on each call, so
  // frames may differ in size, while the attribute pointers stay valid because the buffer itself
  // is the same.
  emscripten_glBufferData(GL_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(DrawVertex)),
                          frame.vertices.data(), GL_STREAM_DRAW);
  for (const DrawStep& step : frame.steps) {
    // Steps run in recorded order, since a clear wipes what was drawn before it. It ignores the
    // viewport and covers the whole canvas.
    if (step.kind == DrawStep::Kind::kClear) {
      emscripten_glClearColor(step.clearColour[0], step.clearColour[1], step.clearColour[2],
                              step.clearColour[3]);
      emscripten_glClear(step.clearMask);
      continue;
    }
    emscripten_glViewport(step.viewport[0], step.viewport[1], step.viewport[2], step.viewport[3]);
    // The depth test setting outlives a step and even a frame, so each draw sets it one way or the
    // other.
    if (step.depthTest) {
      emscripten_glEnable(GL_DEPTH_TEST);
    } else {
      emscripten_glDisable(GL_DEPTH_TEST);
    }
    // Both numbers count vertices, not triangles or bytes: first 6 and count 3 draw one triangle
    // from vertices 6, 7 and 8.
    emscripten_glDrawArrays(GL_TRIANGLES, static_cast<GLint>(step.first),
                            static_cast<GLsizei>(step.count));
  }
}

}  // namespace platform::web
