// A scroll bar. Its value is a float held by the kit; the thumb on the screen shows it,
// at the nearer end for a value outside the range. Every change of the value, by
// SetValue or by the user, calls ValueChanged on the window's thread. The user's moves
// keep the value within the range.
#pragma once

#include <atomic>

#include "platform/interface/BView.h"
#include "platform/interface/ScrollSteps.h"

enum orientation { B_HORIZONTAL = 0, B_VERTICAL = 1 };

class BScrollBar : public BView {
 public:
  // The minimum is at the top of a vertical bar and at the left of a horizontal one.
  BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
             orientation posture);
  ~BScrollBar() override;

  // Stores the value as given, even outside the range, moves the thumb and, when the
  // value changed, calls ValueChanged before returning, on the calling thread. NaN is
  // ignored.
  void SetValue(float value);
  float Value() const;
  // Called when the value changes. The default does nothing.
  virtual void ValueChanged(float newValue);

  // Leaves the value as it is. The screen takes the range when the bar is shown.
  void SetRange(float min, float max);
  void GetRange(float* min, float* max) const;
  // Steps: small for a click on an arrow, big for a click in the trough (the kit's
  // unless set: ScrollSteps.h, which also says where a step leaves the value).
  void SetSteps(float smallStep, float bigStep);
  void GetSteps(float* smallStep, float* bigStep) const;

  BView* Target() const { return target_; }
  void SetTarget(BView* target) { target_ = target; }
  orientation Orientation() const { return orientation_; }

 private:
  BView* target_;
  float min_;
  float max_;
  std::atomic<float> value_{0};
  float smallStep_ = scroll_steps::kDefaultSmallStep;
  float bigStep_ = scroll_steps::kDefaultBigStep;
  orientation orientation_;
};
