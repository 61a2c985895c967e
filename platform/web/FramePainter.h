// Paints a view's recorded frames on its canvas with WebGL2, on the page's thread.
#pragma once

#include <memory>
#include <string>

#include "platform/web/ImmediateGL.h"

namespace platform::web {

class FramePainter {
 public:
  // The canvas found by this CSS selector, its size the view's; false from Ready if the
  // browser gives no WebGL2 context for it.
  explicit FramePainter(const std::string& canvasSelector);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  bool Ready() const;
  void Paint(const DrawList& frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::web
