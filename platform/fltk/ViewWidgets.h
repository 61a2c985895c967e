// The FLTK widgets of the kit's plain views and GL views.
#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>

#include "platform/fltk/FrameImage.h"

class BGLView;
class BView;

namespace platform {
class GLContext;
}

namespace platform::fltk {

// A plain view: takes mouse-downs, at the point in the view's own coordinates, and draws
// nothing.
class ViewWidget : public Fl_Widget {
 public:
  ViewWidget(BView* view, int x, int y, int w, int h);
  void draw() override;
  int handle(int event) override;

 protected:
  BView* view_;
};

// The GL view: shows the last image its context finished, enlarged by the screen's scale,
// and the window's background until there is one.
class GLWidget : public ViewWidget {
 public:
  GLWidget(BGLView* view, int x, int y, int w, int h);

  // Takes the context's front image and draws it at once, if the window is shown.
  void ShowFrame(const GLContext& context);
  void draw() override;

 private:
  static void Line(void* data, int x, int y, int w, uchar* out);

  FrameImage image_;
  bool framed_ = false;  // an image has been taken
};

}  // namespace platform::fltk
