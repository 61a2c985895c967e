// The kit's alerts on FLTK: a modal window with an icon, the text and the buttons.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/interface/BAlert.h"
#include "platform/internal/KitSync.h"

namespace platform::fltk {

// Made on the asking thread; shown, answered and closed on the screen's thread.
class AlertUi {
 public:
  // Copies what the alert says.
  explicit AlertUi(const BAlert& alert);

  // Centred over `over` (on the screen if null), titled with the program's name unless
  // the alert has a title of its own.
  void Show(const Fl_Window* over);
  // Hides it unanswered (the answer stays -1).
  void Dismiss();
  // Ends the window, once it has been answered or dismissed.
  void Close();

  bool Answered() const { return done_.IsSet(); }
  void WaitForAnswer() const { done_.Wait(); }
  // The index of the button pressed; -1 if none was.
  int32 Answer() const { return answer_; }

 private:
  static void Pressed(Fl_Widget* button, void* data);
  static void Closing(Fl_Widget*, void* data);
  void Build(const Fl_Window* over);

  std::string title_, text_, textLabel_;
  std::vector<std::string> labels_;
  alert_type type_;
  button_width width_;
  std::unique_ptr<Fl_Double_Window> window_;
  std::vector<Fl_Widget*> buttons_;  // by index
  detail::Signal done_;
  std::atomic<int32> answer_{-1};
};

}  // namespace platform::fltk
