// The FLTK window of a BWindow: a widget for each of its views, its menus, keys and close box.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <deque>
#include <map>
#include <string>
#include <vector>

class BGLView;
class BMenu;
class BMenuBar;
class BScrollBar;
class BView;
class BWindow;

namespace platform::fltk {

class GLWidget;
class ScrollbarWidget;

class NativeWindow : public Fl_Double_Window {
 public:
  // At the window's frame, with its title, and the program's class and icon; not
  // resizable if the window is not.
  explicit NativeWindow(BWindow* window);

  // Shows the window with the window manager's controls that its flags allow.
  void show() override;

  // Opens the font of the menu bar ahead of the first window's first picture. The display
  // must be open.
  static void OpenMenuFont();

  // Makes the widget of a view at the view's frame.
  void AddView(BView* view);
  // The widgets of this window's GL views and scroll bars; null for a view not in it.
  GLWidget* WidgetOf(BGLView* view) const;
  ScrollbarWidget* WidgetOf(BScrollBar* bar) const;

  int handle(int event) override;

 private:
  static void Closing(Fl_Widget*, void* data);
  static void MenuChosen(Fl_Widget* menuBar, void* data);
  void AddMenuBar(BMenuBar* bar, int x, int y, int w);
  // Opens the menu bar's first menu, as F10 does on every desktop; FLTK's menus then take
  // the arrows, Return and Escape until one closes.
  void OpenMenuBar();
  void AddMenuItems(const BMenu* menu);

  BWindow* window_;
  std::string title_;
  std::map<BGLView*, GLWidget*> glWidgets_;
  std::map<BScrollBar*, ScrollbarWidget*> barWidgets_;
  Fl_Menu_Bar* menuBar_ = nullptr;
  // The menu bar's items and the labels they point into (a deque: labels never move).
  std::vector<Fl_Menu_Item> menuItems_;
  std::deque<std::string> menuLabels_;
};

}  // namespace platform::fltk
