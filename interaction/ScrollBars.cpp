#include "interaction/ScrollBars.h"

#include "interaction/CommandCodes.h"
#include "model/Cube.h"
#include "platform/application/BMessage.h"

VScrollBar::VScrollBar(BRect frame, const char* name, BView* target)
    : BScrollBar(frame, name, target, -120.0f, 120.0f, B_VERTICAL) {
  SetValue(angleX);
}

VScrollBar::~VScrollBar() = default;

// The base hook is not called: it would scroll the target view.
void VScrollBar::ValueChanged(float value) {
  angleX = value;
  BMessage changed('Mud');
  Target()->MessageReceived(&changed);
}

HScrollBar::HScrollBar(BRect frame, const char* name, BView* target)
    : BScrollBar(frame, name, target, -180.0f, 180.0f, B_HORIZONTAL) {
  SetValue(angleY);
}

HScrollBar::~HScrollBar() = default;

void HScrollBar::ValueChanged(float value) {
  angleY = value;
  BMessage changed('Mlr');
  Target()->MessageReceived(&changed);
}
