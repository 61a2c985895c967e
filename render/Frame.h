// The GL view's one-time set-up and one frame of the cube. Call both with the view's GL
// lock held; the caller swaps the buffers after DrawFrame.
#pragma once

#include "platform/support/BString.h"

// Grey clear colour, the fixed 405 x 405 viewport and the orthographic box.
void SetUpGLView();

// Clears, rotates by tilt about X and then spin about Y, and draws the cube.
void DrawFrame(float tilt, float spin, BString axis, bool layer, bool sense, float angle);
