/*
 * Keeps a window's child views in a flat list and carries the window's messages to them. children_
 * and each view's window_ point at each other, so adding, removing and destroying change both
 * sides. The order of children_ is also the stacking order, the last on top. Show puts the window
 * on the screen before its thread runs; DispatchMessage then turns mouse, key and quit messages
 * into hook calls, with focus_ choosing the view for keys.
 */
#include "platform/interface/BWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/application/BMessage.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/interface/BMenu.h"
#include "platform/interface/BView.h"
#include "platform/internal/Screen.h"

using platform::detail::Access;

// ---- BView ----

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), frame_(frame), resizingMode_(resizingMode), flags_(flags) {}

BView::~BView() {
  // A view deleted while attached takes itself out, so that neither children_ nor focus_ keeps a
  // pointer to it.
  if (window_ != nullptr) window_->RemoveChild(this);
}

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::MouseDown(BPoint) {}
void BView::KeyDown(const char*, int32) {}

void BView::MakeFocus(bool focus) {
  if (window_ == nullptr) return;
  if (focus) {
    window_->focus_ = this;
  } else if (window_->focus_ == this) {
    window_->focus_ = nullptr;
  }
}

bool BView::IsFocus() const { return window_ != nullptr && window_->focus_ == this; }

BWindow* BView::Window() const { return window_; }

BRect BView::Frame() const { return frame_; }

BRect BView::Bounds() const { return BRect(0, 0, frame_.Width(), frame_.Height()); }

// ---- BWindow ----

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title),
      frame_(frame),
      title_(title ? title : ""),
      type_(type),
      flags_(flags),
      workspace_(workspace) {
  platform::detail::AddWindow(this, this);
  // The last steps on the window's thread, before the kit deletes it.
  Access::Core(this).beforeDelete = [this] {
    platform::detail::RemoveWindow(this);
    // Clearing shown_ keeps the destructor from closing the window a second time.
    if (shown_) {
      if (platform::Screen* screen = platform::Screen::Installed()) screen->CloseWindow(this);
      shown_ = false;
    }
  };
}

BWindow::~BWindow() {
  platform::detail::RemoveWindow(this);
  if (shown_) {
    if (platform::Screen* screen = platform::Screen::Installed()) screen->CloseWindow(this);
    shown_ = false;
  }
  while (!children_.empty()) {
    BView* view = children_.back();
    children_.pop_back();
    // The hook runs while window_ is still set, so it can still call Window().
    view->DetachedFromWindow();
    // Must be null before the delete, or ~BView would call RemoveChild on the window being
    // destroyed.
    view->window_ = nullptr;
    Access::SetLooper(view, nullptr);
    delete view;
  }
}

void BWindow::AddChild(BView* view, BView* before) {
  // A view that is already in a window, this one included, is left where it is; it has to be
  // removed first.
  if (view == nullptr || view->window_ != nullptr) return;
  auto at = std::find(children_.begin(), children_.end(), before);
  // With children a and b, before = b gives a, view, b. A before that is not a child makes find
  // return the end, so the view is appended.
  children_.insert(before ? at : children_.end(), view);
  // The window and looper are set ahead of the hooks, so AttachedToWindow can already use Window()
  // or MakeFocus.
  view->window_ = this;
  Access::SetLooper(view, this);
  view->AttachedToWindow();
  view->AllAttached();
  if (shown_) {
    if (platform::Screen* screen = platform::Screen::Installed()) screen->ViewAdded(this, view);
  }
}

bool BWindow::RemoveChild(BView* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return false;
  children_.erase(it);
  // Otherwise the next key-down would go to a view the window no longer owns.
  if (focus_ == view) focus_ = nullptr;
  view->DetachedFromWindow();
  view->window_ = nullptr;
  Access::SetLooper(view, nullptr);
  return true;
}

int32 BWindow::CountChildren() const { return static_cast<int32>(children_.size()); }

BView* BWindow::ChildAt(int32 index) const {
  if (index < 0 || index >= CountChildren()) return nullptr;
  return children_[index];
}

BView* BWindow::FindView(const char* name) const {
  if (name == nullptr) return nullptr;
  for (BView* v : children_) {
    if (std::strcmp(v->Name(), name) == 0) return v;
  }
  return nullptr;
}

BView* BWindow::ViewAt(BPoint where) const {
  // Searched from the back, since a later child lies over an earlier one where their frames
  // overlap.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->Frame().Contains(where)) return *it;
  }
  return nullptr;
}

BView* BWindow::CurrentFocus() const { return focus_; }

BMenuBar* BWindow::KeyMenuBar() const {
  for (BView* v : children_) {
    if (auto* bar = dynamic_cast<BMenuBar*>(v)) return bar;
  }
  return nullptr;
}

void BWindow::Show() {
  // A second call returns here, so Run is not called twice.
  if (shown_) return;
  shown_ = true;
  platform::Screen::Current().ShowWindow(this);
  Run();
}

bool BWindow::IsHidden() const { return !shown_; }

bool BWindow::QuitRequested() { return true; }

void BWindow::Quit() { BLooper::Quit(); }

void BWindow::DispatchMessage(BMessage* message, BHandler* handler) {
  switch (message->what) {
    case B_MOUSE_DOWN:
      if (auto* view = dynamic_cast<BView*>(handler)) {
        BPoint where;
        message->FindPoint("where", &where);
        view->MouseDown(where);
        return;
      }
      break;
    case B_KEY_DOWN: {
      // A key-down addressed to the window goes to the focused view. With no focus it is dropped,
      // and MessageReceived does not see it.
      BView* view = handler == this ? focus_ : dynamic_cast<BView*>(handler);
      const char* bytes = nullptr;
      if (view != nullptr && message->FindString("bytes", &bytes) == B_OK) {
        // The length is taken up to the terminating zero, which is not counted: one plain letter
        // gives 1, a two-byte UTF-8 character 2.
        view->KeyDown(bytes, static_cast<int32>(std::strlen(bytes)));
      }
      return;
    }
    case B_QUIT_REQUESTED:
      if (handler == this) {
        // A QuitRequested that returns false keeps the window open.
        if (QuitRequested()) Quit();
        return;
      }
      break;
    default: break;
  }
  handler->MessageReceived(message);
}

BRect BWindow::Bounds() const { return BRect(0, 0, frame_.Width(), frame_.Height()); }

BRect BWindow::Frame() const { return frame_; }

const char* BWindow::Title() const { return title_.c_str(); }
