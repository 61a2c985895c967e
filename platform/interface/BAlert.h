// A small modal dialog with a text, up to three buttons and an icon for its type.
#pragma once

#include <string>
#include <vector>

#include "platform/support/SupportDefs.h"

enum alert_type {
  B_EMPTY_ALERT = 0,
  B_INFO_ALERT = 1,
  B_IDEA_ALERT = 2,
  B_WARNING_ALERT = 3,
  B_STOP_ALERT = 4,
};

enum button_width {
  B_WIDTH_AS_USUAL = 0,     // at least a common width, wider for long labels
  B_WIDTH_FROM_WIDEST = 1,  // all as wide as the widest label needs
  B_WIDTH_FROM_LABEL = 2,   // each as wide as its own label needs
};

class BAlert {
 public:
  BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
         const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
         alert_type type = B_INFO_ALERT);
  virtual ~BAlert();
  BAlert(const BAlert&) = delete;
  BAlert& operator=(const BAlert&) = delete;

  // Shows the alert and waits until a button is pressed; returns its index (buttons
  // count from the left, 0 first) and deletes the alert. The calling thread handles
  // nothing meanwhile. -1 if the alert could not be shown or the program is ending.
  int32 Go();

  const char* Title() const { return title_.c_str(); }
  const char* Text() const { return text_.c_str(); }
  int32 CountButtons() const { return static_cast<int32>(buttons_.size()); }
  const char* ButtonLabel(int32 index) const;
  alert_type Type() const { return type_; }
  button_width ButtonWidth() const { return width_; }

 private:
  std::string title_;
  std::string text_;
  std::vector<std::string> buttons_;
  button_width width_;
  alert_type type_;
};
