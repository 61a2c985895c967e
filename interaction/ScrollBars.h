// The scroll bars beside and beneath the drawing: the vertical one shows the tilt angleX,
// the horizontal one the spin angleY. A change of value stores the angle and has the
// target view re-choose the facing face and redraw.
#pragma once

#include "platform/interface/BScrollBar.h"
#include "platform/interface/BView.h"
#include "platform/support/BRect.h"

class VScrollBar : public BScrollBar {
 public:
  VScrollBar(BRect frame, const char* name, BView* target);
  ~VScrollBar() override;
  void ValueChanged(float value) override;
};

class HScrollBar : public BScrollBar {
 public:
  HScrollBar(BRect frame, const char* name, BView* target);
  ~HScrollBar() override;
  void ValueChanged(float value) override;
};
