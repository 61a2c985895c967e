// Menus: a bar of menus, each a column of items. A chosen item posts a copy of its
// message to the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/interface/BView.h"

class BMessage;
class BMenu;

enum menu_layout { B_ITEMS_IN_ROW = 0, B_ITEMS_IN_COLUMN = 1, B_ITEMS_IN_MATRIX = 2 };

class BMenuItem {
 public:
  // Owns the message. shortcut 0: none.
  BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
  // An item that opens a sub-menu (owned).
  explicit BMenuItem(BMenu* submenu, BMessage* message = nullptr);
  virtual ~BMenuItem();
  BMenuItem(const BMenuItem&) = delete;
  BMenuItem& operator=(const BMenuItem&) = delete;

  const char* Label() const;
  BMessage* Message() const { return message_.get(); }
  BMenu* Submenu() const { return submenu_.get(); }
  char Shortcut(uint32* modifiers = nullptr) const;
  BMenu* Menu() const { return menu_; }  // the menu holding the item
  virtual bool IsSeparator() const { return false; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

 private:
  friend class BMenu;
  std::string label_;
  std::unique_ptr<BMessage> message_;
  std::unique_ptr<BMenu> submenu_;
  char shortcut_ = 0;
  uint32 modifiers_ = 0;
  bool enabled_ = true;
  BMenu* menu_ = nullptr;
};

class BSeparatorItem : public BMenuItem {
 public:
  BSeparatorItem();
  bool IsSeparator() const override { return true; }
};

class BMenu : public BView {
 public:
  explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
  ~BMenu() override;

  // The menu owns what it is given.
  bool AddItem(BMenuItem* item);
  bool AddItem(BMenu* submenu);
  bool AddSeparatorItem();

  int32 CountItems() const;
  BMenuItem* ItemAt(int32 index) const;
  // The first item, at any depth, with this label (sub-menu items included).
  BMenuItem* FindItem(const char* label) const;
  menu_layout Layout() const { return layout_; }

 protected:
  BMenu(BRect frame, const char* name, uint32 resizingMode, menu_layout layout);

 private:
  std::vector<std::unique_ptr<BMenuItem>> items_;
  menu_layout layout_;
};

class BMenuBar : public BMenu {
 public:
  // resizeToFit: the bar spans the frame's width and takes the height of one row of
  // items (20 pixels).
  BMenuBar(BRect frame, const char* name, uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
           menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
  ~BMenuBar() override;

  static constexpr int kHeight = 20;
};
