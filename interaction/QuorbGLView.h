// The view that shows the cube: picks the facing face, turns it on a click, animates the
// turn on the 50 ms tick and moves the view angles with the arrow keys.
#pragma once

#include <deque>

#include "platform/application/BMessage.h"
#include "platform/gl/BGLView.h"
#include "platform/support/BRect.h"
#include "platform/support/BString.h"

class QuorbGLView : public BGLView {
 public:
  explicit QuorbGLView(BRect frame);
  ~QuorbGLView() override;

  void MessageReceived(BMessage* message) override;
  void AttachedToWindow() override;
  void AllAttached() override;
  void MouseDown(BPoint point) override;
  void KeyDown(const char* bytes, int32 numBytes) override;

  void InitCube(bool solved);
  // One frame: the cube at (tilt, spin) with the layer of axis/layer turned by angle.
  void Render(float tilt, float spin, BString axis, bool layer, bool sense, float angle);

  // Ends a running turn where it stands, without moving its stickers, and forgets the
  // clicks held back behind it (Clean Up, Load).
  void StopTurn();

  // At most this many clicks wait behind a running turn; more are dropped.
  static constexpr int kMaxHeldClicks = 8;
  int HeldClicks() const { return static_cast<int>(heldClicks.size()); }

  bool turning;  // a turn animation is running
  int32 steps;   // ticks left in the running turn; -1 once it has ended

 private:
  struct HeldClick {
    BString face;    // the face that faced the viewer at the click
    bool clockwise;  // secondary button: clockwise as the viewer sees the face
  };

  void StartTurn(const BString& face, bool clockwise);
  void Tick();
  void Redraw();

  std::deque<HeldClick> heldClicks;
};
