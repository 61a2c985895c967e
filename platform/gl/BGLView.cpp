/*
 * Passes a view's GL calls on to the context it owns and, after each swap, tells the installed
 * screen that this view has a new frame.
 */
#include "platform/gl/BGLView.h"

#include "platform/gl/GLContext.h"
#include "platform/internal/Screen.h"

BGLView::BGLView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 options)
    : BView(frame, name, resizingMode, flags),
      context_(std::make_unique<platform::GLContext>(frame.IntegerWidth(), frame.IntegerHeight(),
                                                     options)) {
  context_->SetSwapListener([this] {
    if (platform::Screen* screen = platform::Screen::Installed()) screen->FrameReady(this);
  });
}

// The listener holds this view's address, so it goes before the view does.
BGLView::~BGLView() { context_->SetSwapListener(nullptr); }

void BGLView::LockGL() { context_->Lock(); }
void BGLView::UnlockGL() { context_->Unlock(); }
void BGLView::SwapBuffers() { context_->SwapBuffers(); }

void BGLView::AttachedToWindow() {}
void BGLView::AllAttached() {}
