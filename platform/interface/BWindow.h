// A window on the screen with its own thread: every hook of the window and of its
// views runs there, one message at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/application/BLooper.h"
#include "platform/support/BRect.h"
#include "platform/support/SupportDefs.h"

class BView;
class BMenuBar;

enum window_type {
  B_UNTYPED_WINDOW = 0,
  B_TITLED_WINDOW = 1,
  B_MODAL_WINDOW = 3,
  B_DOCUMENT_WINDOW = 11,
  B_BORDERED_WINDOW = 20,
  B_FLOATING_WINDOW = 21,
};

// Window flags.
enum : uint32 {
  B_NOT_MOVABLE = 0x00000001,
  B_NOT_RESIZABLE = 0x00000002,
  B_NOT_CLOSABLE = 0x00000020,
  B_NOT_ZOOMABLE = 0x00000040,
  B_NOT_MINIMIZABLE = 0x00004000,
};
static_assert((B_NOT_RESIZABLE | B_NOT_ZOOMABLE) == 0x42);

enum : uint32 {
  B_CURRENT_WORKSPACE = 0,
  B_ALL_WORKSPACES = 0xffffffff,
};

class BWindow : public BLooper {
 public:
  // frame: the content area on the screen, right and bottom inclusive.
  BWindow(BRect frame, const char* title, window_type type, uint32 flags,
          uint32 workspace = B_CURRENT_WORKSPACE);
  // Deletes the views still attached.
  ~BWindow() override;

  // Adds a view (owned by the window from now on) and calls its AttachedToWindow and
  // then AllAttached, at once, on the calling thread. before: insert in front of that
  // child (null: at the end).
  void AddChild(BView* view, BView* before = nullptr);
  bool RemoveChild(BView* view);  // the caller owns the view again
  int32 CountChildren() const;
  BView* ChildAt(int32 index) const;
  BView* FindView(const char* name) const;
  // The topmost child whose frame holds the point (window coordinates); null if none.
  BView* ViewAt(BPoint where) const;
  BView* CurrentFocus() const;
  // The first menu bar added.
  BMenuBar* KeyMenuBar() const;

  // Puts the window on the screen and starts its thread (once).
  void Show();
  bool IsHidden() const;

  // The close box posts B_QUIT_REQUESTED to the window: QuitRequested, then Quit.
  bool QuitRequested() override;
  void Quit() override;
  void DispatchMessage(BMessage* message, BHandler* handler) override;

  BRect Bounds() const;  // (0, 0, width, height)
  BRect Frame() const;   // on the screen
  const char* Title() const;
  window_type Type() const { return type_; }
  uint32 Flags() const { return flags_; }
  uint32 Workspaces() const { return workspace_; }

 private:
  friend struct platform::detail::Access;
  friend class BView;
  BRect frame_;
  std::string title_;
  window_type type_;
  uint32 flags_;
  uint32 workspace_;
  std::vector<BView*> children_;
  BView* focus_ = nullptr;
  bool shown_ = false;
};
