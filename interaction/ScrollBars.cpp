/*
 * Ties each bar to one of the global view angles: the constructor copies the angle into the bar,
 * and ValueChanged copies the bar's value back and notifies the target.
 */
#include "interaction/ScrollBars.h"

#include "interaction/CommandCodes.h"
#include "model/Cube.h"
#include "model/ViewAngles.h"
#include "platform/application/BMessage.h"

VScrollBar::VScrollBar(BRect frame, const char* name, BView* target)
    : BScrollBar(frame, name, target, -view::kTiltLimit, view::kTiltLimit, B_VERTICAL) {
  SetValue(angleX);
}

VScrollBar::~VScrollBar() = default;

// The base hook is not called: it would scroll the target view.
void VScrollBar::ValueChanged(float value) {
  angleX = value;
  BMessage changed(kTiltChanged);
  // The angle is stored first because this is a direct call, not a post: the handler runs before
  // ValueChanged returns.
  Target()->MessageReceived(&changed);
}

HScrollBar::HScrollBar(BRect frame, const char* name, BView* target)
    : BScrollBar(frame, name, target, -view::kSpinLimit, view::kSpinLimit, B_HORIZONTAL) {
  SetValue(angleY);
}

HScrollBar::~HScrollBar() = default;

void HScrollBar::ValueChanged(float value) {
  angleY = value;
  BMessage changed(kSpinChanged);
  Target()->MessageReceived(&changed);
}
