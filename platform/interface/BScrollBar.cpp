/*
 * Holds a bar's value, range and steps, and passes each change of the value to the screen and then
 * to ValueChanged. The range is stored in order, whichever way round its ends are given. The value
 * may lie outside it; only the thumb's place is kept within.
 */
#include "platform/interface/BScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/interface/internal/ScrollBarMoves.h"
#include "platform/internal/Screen.h"

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
                       orientation posture)
    : BView(frame, name,
            posture == B_VERTICAL ? (B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM)
                                  : (B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM),
            0),
      target_(target),
      min_(std::min(min, max)),
      max_(std::max(min, max)),
      value_(std::min(min, max)),
      orientation_(posture) {
  // Starts at 0 if the range holds it, else at the minimum: 5 to 10 starts at 5, -10 to -5 at -10.
  if (min_ > 0 || max_ < 0)
    value_ = min_;
  else
    value_ = 0;
}

BScrollBar::~BScrollBar() = default;

void BScrollBar::SetValue(float value) {
  if (std::isnan(value)) return;  // no place on the bar stands for it
  // A ValueChanged that sets the same value again ends here instead of recursing.
  if (value == value_.load()) return;
  // Stored before the screen is told, because ThumbValue reads it back from the bar.
  value_ = value;
  if (platform::Screen* screen = platform::Screen::Installed()) {
    screen->ScrollBarMoved(this, platform::detail::ThumbValue(*this));
  }
  ValueChanged(value);
}

float BScrollBar::Value() const { return value_; }

void BScrollBar::ValueChanged(float) {}

void BScrollBar::SetRange(float min, float max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
}

void BScrollBar::GetRange(float* min, float* max) const {
  if (min) *min = min_;
  if (max) *max = max_;
}

void BScrollBar::SetSteps(float smallStep, float bigStep) {
  smallStep_ = smallStep;
  bigStep_ = bigStep;
}

void BScrollBar::GetSteps(float* smallStep, float* bigStep) const {
  if (smallStep) *smallStep = smallStep_;
  if (bigStep) *bigStep = bigStep_;
}
