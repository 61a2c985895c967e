/*
 * Keeps its own copies of an alert's title, text and button labels, and hands itself to the
 * current screen, whose answer Go returns.
 */
#include "platform/interface/BAlert.h"

#include "platform/internal/Screen.h"

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : title_(title ? title : ""), text_(text ? text : ""), width_(width), type_(type) {
  // Buttons stop at the first one missing.
  for (const char* label : {button0, button1, button2}) {
    // With button0 null there are no buttons, even if button1 is given, and Go returns -1 without
    // asking the screen.
    if (label == nullptr) break;
    buttons_.emplace_back(label);
  }
}

BAlert::~BAlert() = default;

const char* BAlert::ButtonLabel(int32 index) const {
  if (index < 0 || index >= CountButtons()) return nullptr;
  return buttons_[index].c_str();
}

int32 BAlert::Go() {
  const int32 answer = buttons_.empty() ? -1 : platform::Screen::Current().RunAlert(this);
  // The alert must have been made with new, and the caller must not use it after Go.
  delete this;
  return answer;
}
