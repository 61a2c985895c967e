// The OpenGL 1.x functions that the game calls, on the recorder of the context that the
// calling thread holds locked (a call with none does nothing, as OpenGL without a current
// context). Only the browser build has them: on the desktop they are Mesa's.
#include <GL/gl.h>

#include "platform/web/Frames.h"

using platform::web::CurrentGL;
namespace gl = platform::web::gl;

static_assert(GL_QUADS == gl::kQuads && GL_LINE_LOOP == gl::kLineLoop);
static_assert(GL_COLOR_BUFFER_BIT == gl::kColorBufferBit &&
              GL_DEPTH_BUFFER_BIT == gl::kDepthBufferBit);
static_assert(GL_DEPTH_TEST == gl::kDepthTest && GL_LINE_SMOOTH == gl::kLineSmooth);
static_assert(GL_FLAT == gl::kFlat && GL_SMOOTH == gl::kSmooth);
static_assert(GL_MODELVIEW == gl::kModelView && GL_PROJECTION == gl::kProjection);

extern "C" {

void glBegin(GLenum mode) {
  if (auto* gl = CurrentGL()) gl->Begin(mode);
}
void glEnd() {
  if (auto* gl = CurrentGL()) gl->End();
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (auto* gl = CurrentGL()) gl->Vertex(x, y, z);
}
void glColor3fv(const GLfloat* v) {
  if (auto* gl = CurrentGL(); gl && v) gl->Colour(v[0], v[1], v[2]);
}
void glLineWidth(GLfloat width) {
  if (auto* gl = CurrentGL()) gl->LineWidth(width);
}
void glMatrixMode(GLenum mode) {
  if (auto* gl = CurrentGL()) gl->MatrixMode(mode);
}
void glLoadIdentity() {
  if (auto* gl = CurrentGL()) gl->LoadIdentity();
}
void glPushMatrix() {
  if (auto* gl = CurrentGL()) gl->PushMatrix();
}
void glPopMatrix() {
  if (auto* gl = CurrentGL()) gl->PopMatrix();
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  if (auto* gl = CurrentGL()) gl->Rotate(angle, x, y, z);
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearVal,
             GLdouble farVal) {
  if (auto* gl = CurrentGL()) gl->Ortho(left, right, bottom, top, nearVal, farVal);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (auto* gl = CurrentGL()) gl->Viewport(x, y, width, height);
}
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  if (auto* gl = CurrentGL()) gl->ClearColour(r, g, b, a);
}
void glClear(GLbitfield mask) {
  if (auto* gl = CurrentGL()) gl->Clear(mask);
}
void glEnable(GLenum capability) {
  if (auto* gl = CurrentGL()) gl->Enable(capability, true);
}
void glDisable(GLenum capability) {
  if (auto* gl = CurrentGL()) gl->Enable(capability, false);
}
void glShadeModel(GLenum mode) {
  if (auto* gl = CurrentGL()) gl->ShadeModel(mode);
}
// The frame is done once it is recorded; the page draws it whole.
void glFinish() {}

}  // extern "C"
