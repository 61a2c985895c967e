// The FLTK widgets of the kit's plain views and GL views.
#pragma once

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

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

// The GL view, a window of its own inside the kit's window: it shows the last image its
// context finished, enlarged by the screen's scale, and the window's background until
// there is one. A frame goes to the server in one request straight to this window, and is
// copied once there; the window around keeps its double buffer for the other widgets,
// which a whole frame needs not.
class GLWidget : public Fl_Window {
 public:
  GLWidget(BGLView* view, int x, int y, int w, int h);
  ~GLWidget() override;

  // Takes the context's front image and puts it on the screen at once, if shown.
  void ShowFrame(const GLContext& context);
  void draw() override;
  int handle(int event) override;

 private:
  static void Line(void* data, int x, int y, int w, uchar* out);

  BGLView* view_;
  FrameImage image_;
  bool framed_ = false;  // an image has been taken
  GC gc_ = nullptr;      // for this window's own puts, outside FLTK's drawing
};

}  // namespace platform::fltk
