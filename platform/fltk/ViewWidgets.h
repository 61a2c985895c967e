// The FLTK widgets of the kit's plain views and GL views.
#pragma once

#include <FL/Fl_Widget.H>

#include "platform/GLContext.h"

class BGLView;
class BView;

namespace platform::fltk {

// A plain view: takes mouse-downs and draws nothing.
class ViewWidget : public Fl_Widget {
 public:
  ViewWidget(BView* view, int x, int y, int w, int h);
  void draw() override;
  int handle(int event) override;

 protected:
  BView* view_;
};

// The GL view: paints the last image its context finished, bottom-up rows turned over.
class GLWidget : public ViewWidget {
 public:
  GLWidget(BGLView* view, int x, int y, int w, int h);

  void SetImage(GLImage image);
  void draw() override;

 private:
  static void Line(void* data, int x, int y, int w, uchar* out);

  GLImage image_;
};

}  // namespace platform::fltk
