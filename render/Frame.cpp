/*
 * Draws one frame of the cube with fixed-function GL, relying on the projection and the modelview
 * mode that the set-up leaves current.
 */
#include "render/Frame.h"

#include <GL/gl.h>

#include "render/DrawQuorb.h"
#include "render/Viewport.h"

void SetUpGLView() {
  glClearColor(0.9f, 0.9f, 0.9f, 0.0f);
  glViewport(0, 0, kViewportSize, kViewportSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Corners reach 102 + 50 = 152 along each axis, about 263 from the centre, so no rotation clips
  // them.
  glOrtho(-300, 300, -300, 300, -300, 300);
  glMatrixMode(GL_MODELVIEW);
}

void DrawFrame(float tilt, float spin, BString axis, bool layer, bool sense, float angle) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
  glEnable(GL_LINE_SMOOTH);
  glPushMatrix();
  glRotatef(tilt, 1.0f, 0.0f, 0.0f);
  glRotatef(spin, 0.0f, 1.0f, 0.0f);
  DrawQuorb(axis, layer, sense, angle);
  glFinish();
  glPopMatrix();
}
