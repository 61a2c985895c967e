// The FLTK widgets of the kit's plain views and GL views.
#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>
#include <vector>

#include "platform/gl/GLContext.h"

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

// The GL view: paints the last image its context finished.
class GLWidget : public ViewWidget {
 public:
  GLWidget(BGLView* view, int x, int y, int w, int h);

  void SetImage(const GLImage& image);
  void draw() override;

 private:
  bool PutImage(int width, int height);
  static void Line(void* data, int x, int y, int w, uchar* out);

  // The image turned over (rows top-down) in the pixels of a 24-bit TrueColor X
  // server, 0x00RRGGBB each, so that it goes to the server as it is.
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace platform::fltk
