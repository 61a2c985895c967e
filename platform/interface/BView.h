// A rectangle of a window that gets the mouse and key hooks.
#pragma once

#include "platform/application/BHandler.h"
#include "platform/support/BRect.h"
#include "platform/support/SupportDefs.h"

class BWindow;

// Resizing modes: which edges of the view follow which edges of its parent.
enum : uint32 {
  B_FOLLOW_NONE = 0,
  B_FOLLOW_TOP = 0x1010,
  B_FOLLOW_BOTTOM = 0x3030,
  B_FOLLOW_TOP_BOTTOM = 0x1030,
  B_FOLLOW_V_CENTER = 0x2020,
  B_FOLLOW_LEFT = 0x0202,
  B_FOLLOW_RIGHT = 0x0404,
  B_FOLLOW_LEFT_RIGHT = 0x0204,
  B_FOLLOW_H_CENTER = 0x0303,
  B_FOLLOW_ALL_SIDES = B_FOLLOW_TOP_BOTTOM | B_FOLLOW_LEFT_RIGHT,
  B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};
static_assert((B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP) == 0x1214);
static_assert(B_FOLLOW_ALL_SIDES == 0x1234);

// View flags.
enum : uint32 {
  B_WILL_DRAW = 0x20000000,
  B_NAVIGABLE = 0x02000000,
};

// Mouse buttons in the "buttons" field of a mouse-down: the sum of those held down.
enum : int32 {
  B_PRIMARY_MOUSE_BUTTON = 1,
  B_SECONDARY_MOUSE_BUTTON = 2,
  B_TERTIARY_MOUSE_BUTTON = 4,
};

// Key bytes as KeyDown receives them; other keys come as their UTF-8 text.
enum : char {
  B_BACKSPACE = 0x08,
  B_TAB = 0x09,
  B_ENTER = 0x0A,
  B_RETURN = 0x0A,
  B_PAGE_UP = 0x0B,
  B_PAGE_DOWN = 0x0C,
  B_HOME = 0x01,
  B_END = 0x04,
  B_INSERT = 0x05,
  B_FUNCTION_KEY = 0x10,
  B_ESCAPE = 0x1B,
  B_LEFT_ARROW = 0x1C,
  B_RIGHT_ARROW = 0x1D,
  B_UP_ARROW = 0x1E,
  B_DOWN_ARROW = 0x1F,
  B_SPACE = 0x20,
  B_DELETE = 0x7F,
};

// Modifier bits in the "modifiers" field of a key-down.
enum : uint32 {
  B_SHIFT_KEY = 0x1,
  B_COMMAND_KEY = 0x2,
  B_CONTROL_KEY = 0x4,
  B_OPTION_KEY = 0x40,
};

class BView : public BHandler {
 public:
  BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
  ~BView() override;

  // Hooks, called on the window's thread (the attach hooks on the thread that calls
  // AddChild). The defaults do nothing.
  virtual void AttachedToWindow();
  virtual void AllAttached();
  virtual void DetachedFromWindow();
  virtual void MouseDown(BPoint where);  // where: view coordinates
  virtual void KeyDown(const char* bytes, int32 numBytes);

  // The view gets the window's key-downs while it has the focus.
  virtual void MakeFocus(bool focus = true);
  bool IsFocus() const;

  BWindow* Window() const;
  BRect Frame() const;   // in the window's coordinates
  BRect Bounds() const;  // (0, 0, width, height)
  uint32 ResizingMode() const { return resizingMode_; }
  uint32 Flags() const { return flags_; }

 private:
  friend struct platform::detail::Access;
  friend class BWindow;
  BRect frame_;
  uint32 resizingMode_;
  uint32 flags_;
  BWindow* window_ = nullptr;
};
