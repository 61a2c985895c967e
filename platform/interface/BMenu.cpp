/*
 * Builds menus as a tree of ownership: a menu owns its items, and an item owns its message and its
 * sub-menu, so deleting the top menu frees everything below it. Items point back to their menu
 * with a plain pointer, which AddItem sets.
 */
#include "platform/interface/BMenu.h"

#include <cstring>

#include "platform/application/BMessage.h"

// ---- BMenuItem ----

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : label_(label ? label : ""), message_(message), shortcut_(shortcut), modifiers_(modifiers) {}

// The item takes its label from the sub-menu's name once, at construction.
BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
    : label_(submenu ? submenu->Name() : ""), message_(message), submenu_(submenu) {}

BMenuItem::~BMenuItem() = default;

const char* BMenuItem::Label() const { return label_.c_str(); }

char BMenuItem::Shortcut(uint32* modifiers) const {
  if (modifiers) *modifiers = modifiers_;
  return shortcut_;
}

BSeparatorItem::BSeparatorItem() : BMenuItem("", nullptr) {}

// ---- BMenu ----

BMenu::BMenu(const char* name, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0), layout_(layout) {}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, menu_layout layout)
    : BView(frame, name, resizingMode, 0), layout_(layout) {}

BMenu::~BMenu() = default;

bool BMenu::AddItem(BMenuItem* item) {
  if (item == nullptr) return false;
  item->menu_ = this;
  // From here on the menu deletes the item, so the same item must not be added twice or to another
  // menu.
  items_.emplace_back(item);
  return true;
}

bool BMenu::AddItem(BMenu* submenu) {
  if (submenu == nullptr) return false;
  return AddItem(new BMenuItem(submenu));
}

bool BMenu::AddSeparatorItem() { return AddItem(new BSeparatorItem()); }

int32 BMenu::CountItems() const { return static_cast<int32>(items_.size()); }

BMenuItem* BMenu::ItemAt(int32 index) const {
  if (index < 0 || index >= CountItems()) return nullptr;
  return items_[index].get();
}

BMenuItem* BMenu::FindItem(const char* label) const {
  if (label == nullptr) return nullptr;
  for (const auto& item : items_) {
    // An item with a sub-menu is searched inside but never matched by its own label. The search
    // goes depth first: a match inside the first item's sub-menu wins over a plain second item
    // with the same label.
    if (item->Submenu()) {
      if (BMenuItem* found = item->Submenu()->FindItem(label)) return found;
    } else if (!item->IsSeparator() && std::strcmp(item->Label(), label) == 0) {
      return item.get();
    }
  }
  return nullptr;
}

// ---- BMenuBar ----

namespace {
BRect FitBar(BRect frame, bool resizeToFit) {
  // The bottom edge is part of the frame, hence the -1: with top 0 and kHeight 20, bottom is 19.
  if (resizeToFit) frame.bottom = frame.top + BMenuBar::kHeight - 1;
  return frame;
}
}  // namespace

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
                   bool resizeToFit)
    : BMenu(FitBar(frame, resizeToFit), name, resizingMode, layout) {}

BMenuBar::~BMenuBar() = default;
