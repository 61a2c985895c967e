#include "interaction/QuorbGLView.h"

#include "interaction/CommandCodes.h"
#include "interaction/FacingFace.h"
#include "model/Cube.h"
#include "model/ViewAngles.h"
#include "platform/interface/BWindow.h"
#include "render/Frame.h"

QuorbGLView::QuorbGLView(BRect frame)
    : BGLView(frame, "GLview", B_FOLLOW_ALL_SIDES, 0, BGL_RGB | BGL_DOUBLE | BGL_DEPTH),
      turning(false),
      steps(0) {
  where = true;
  direction = true;
  coordinate = "";
  InitCube(true);
}

QuorbGLView::~QuorbGLView() = default;

void QuorbGLView::AttachedToWindow() {
  LockGL();
  BGLView::AttachedToWindow();
  SetUpGLView();
  UnlockGL();
}

void QuorbGLView::AllAttached() { MakeFocus(true); }

void QuorbGLView::InitCube(bool solved) { ::InitCube(solved); }

void QuorbGLView::Render(float tilt, float spin, BString axis, bool layer, bool sense,
                         float angle) {
  LockGL();
  DrawFrame(tilt, spin, axis, layer, sense, angle);
  SwapBuffers();
  UnlockGL();
}

void QuorbGLView::Redraw() { Render(angleX, angleY, coordinate, direction, where, degree); }

void QuorbGLView::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kSpinChanged:
    case kTiltChanged:
      brightness = FacingFace(angleX, angleY);
      Redraw();
      break;
    case kTick: Tick(); break;
    default: break;  // not ours, and not handed on
  }
}

void QuorbGLView::MouseDown(BPoint) {
  BMessage* message = Window()->CurrentMessage();
  int32 buttons = 0;  // no "buttons" field: no button, no turn
  if (message != nullptr) message->FindInt32("buttons", &buttons);
  if (buttons != B_SECONDARY_MOUSE_BUTTON && buttons != B_PRIMARY_MOUSE_BUTTON) return;

  BString face = FacingFace(angleX, angleY);
  if (face == "") return;
  const bool clockwise = buttons == B_SECONDARY_MOUSE_BUTTON;
  if (turning) {
    // Starting over the running turn would leave its layer half turned and its stickers
    // unmoved; the click waits until the turn has ended instead.
    if (HeldClicks() < kMaxHeldClicks) heldClicks.push_back({face, clockwise});
    return;
  }
  StartTurn(face, clockwise);
}

void QuorbGLView::StartTurn(const BString& face, bool clockwise) {
  const bool negative = face.String()[0] == '-';
  coordinate = negative ? face.String() + 1 : face.String();
  direction = !negative;
  // Clockwise for the viewer is clockwise from the positive end of the axis for a
  // positive face, and the other way round for a negative one.
  where = clockwise ? direction : !direction;
  steps = 9;
  turning = true;
}

void QuorbGLView::Tick() {
  if (!turning) return;
  if (steps != 0) {
    degree = where ? degree - 10.0f : degree + 10.0f;
    Redraw();
  } else {
    turning = false;
    TurnCube(coordinate, direction, where);
    coordinate = "";
    degree = 0.0f;
    Redraw();
  }
  steps--;
  // A held click starts on the tick that ends the turn before it; its first frame comes
  // with the next tick, as if it had been clicked just now.
  if (!turning && !heldClicks.empty()) {
    HeldClick next = heldClicks.front();
    heldClicks.pop_front();
    StartTurn(next.face, next.clockwise);
  }
}

void QuorbGLView::StopTurn() {
  turning = false;
  heldClicks.clear();
}

void QuorbGLView::KeyDown(const char* bytes, int32) {
  if (bytes == nullptr) return;
  uint32 code = 0;
  switch (static_cast<signed char>(bytes[0])) {
    case B_LEFT_ARROW:
      angleY = view::Pressed(angleY, -view::kKeyStep, view::kSpinLimit);
      code = kSpinChanged;
      break;
    case B_RIGHT_ARROW:
      angleY = view::Pressed(angleY, view::kKeyStep, view::kSpinLimit);
      code = kSpinChanged;
      break;
    case B_UP_ARROW:
      angleX = view::Pressed(angleX, -view::kKeyStep, view::kTiltLimit);
      code = kTiltChanged;
      break;
    case B_DOWN_ARROW:
      angleX = view::Pressed(angleX, view::kKeyStep, view::kTiltLimit);
      code = kTiltChanged;
      break;
    default: return;  // every other key is ignored, and not handed on
  }
  Window()->PostMessage(kSyncScrollBars);
  BMessage changed(code);
  MessageReceived(&changed);
}
