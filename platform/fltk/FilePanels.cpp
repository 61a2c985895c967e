// The kit's file panels on FLTK's own file chooser, which leaves the program's loop running.
#include "platform/fltk/FilePanels.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <pwd.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fltk/Scale.h"
#include "platform/interface/BFilePanel.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BPath.h"
#include "platform/storage/FindDirectory.h"

namespace platform::fltk {

struct PanelUi {
  BFilePanel* panel = nullptr;
  std::unique_ptr<Fl_File_Chooser> chooser;
  Fl_File_Input* input = nullptr;        // the chooser's name field
  Fl_Callback* inputCallback = nullptr;  // the chooser's own handling of the field
  void* inputData = nullptr;
  Fl_Window* window = nullptr;   // the chooser's
  Fl_Widget* focused = nullptr;  // the control marked as holding the keyboard, if any
  Fl_Color focusedColour = 0;    // its own colour, given back when the focus moves on

  // The directory the chooser shows, without a trailing slash (but "/" itself).
  std::string Directory() const {
    std::string dir = chooser->directory() ? chooser->directory() : "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
};

struct FilePanels::PollData {
  FilePanels* panels;
  BFilePanel* panel;
};

namespace {

// The first widget of that type in the group, at any depth.
template <typename Widget>
Widget* Find(Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (auto* found = dynamic_cast<Widget*>(w)) return found;
    if (Fl_Group* g = w->as_group()) {
      if (Widget* found = Find<Widget>(g)) return found;
    }
  }
  return nullptr;
}

// The chooser's window, laid out for the screen's scale: at least as large as it is laid
// out, and larger where the user drags it, the list of files taking the room.
void FitToScale(Fl_Window* window) {
  ScaleLayout(window);
  if (auto* list = Find<Fl_File_Browser>(window)) window->resizable(list);
  window->size_range(window->w(), window->h());
}

// "~" stands for the home folder as a shell takes it: HOME, else the password database's.
std::string HomeFolder(const std::string& user) {
  if (user.empty()) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    BPath path;
    return find_directory(B_USER_DIRECTORY, &path) == B_OK ? path.Path() : std::string();
  }
  std::vector<char> buffer(16384);
  passwd entry{}, *found = nullptr;
  getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found);
  return found != nullptr && found->pw_dir != nullptr ? found->pw_dir : std::string();
}

// Where the last part of a typed path that starts with "~" begins ("~", "~/x", "~name/x",
// at the start of the field or after a slash: what was typed before it is left behind,
// as a shell's file dialog does); npos if none does.
size_t TildeAt(const std::string& value) {
  for (size_t at = value.size(); at-- > 0;)
    if (value[at] == '~' && (at == 0 || value[at - 1] == '/')) return at;
  return std::string::npos;
}

// The value with its last "~" or "~name" part turned into that home folder, when that part
// is complete: followed by a slash, or `whole` (the user confirmed). Unchanged otherwise,
// and for a user who has no home.
std::string ExpandHome(const std::string& value, bool whole) {
  const size_t at = TildeAt(value);
  if (at == std::string::npos) return value;
  const size_t slash = value.find('/', at);
  if (slash == std::string::npos && !whole) return value;
  const size_t end = slash == std::string::npos ? value.size() : slash;
  const std::string home = HomeFolder(value.substr(at + 1, end - at - 1));
  return home.empty() ? value : home + value.substr(end);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// On every change of the name field. The chooser takes a name that is not a full path
// from the working directory, and rewrites the field so (typing over the selected text
// gives "cwd/a", then "cwd/acwd/b"...): make it a full path in the directory the panel
// shows first, then let the chooser go on with it.
//
// A "~" part is the home folder, as in a shell. The chooser expands a "~" itself into the
// home folder's path selected, which the next key typed (the "/" of "~/x") replaces: so the
// chooser does not see one until it is whole ("~/", "~name/"), when it is expanded here.
void KeepNameInDirectory(Fl_Widget* widget, void* data) {
  auto* ui = static_cast<PanelUi*>(data);
  auto* input = static_cast<Fl_File_Input*>(widget);
  if (input->value() != nullptr) {
    const std::string typed = input->value();
    const std::string expanded = ExpandHome(typed, false);
    if (expanded != typed) {
      input->value(expanded.c_str());
      input->position(input->size(), input->size());
    } else if (TildeAt(typed) != std::string::npos) {
      return;  // "~" or "~name" so far
    }
  }
  const char* value = input->value();
  if (value != nullptr && *value != '\0' && value[0] != '/' && value[0] != '~') {
    const std::string dir = ui->Directory();
    const std::string full = (dir == "/" ? dir : dir + "/") + value;
    input->value(full.c_str());
    input->position(input->size(), input->size());
  }
  if (ui->inputCallback) ui->inputCallback(widget, ui->inputData);
}

// What the user confirmed: the full path, or empty for a cancel.
std::string ChosenPath(const PanelUi* ui) {
  const char* value = ui->chooser->value();
  const std::string field = ui->input && ui->input->value() ? ui->input->value() : "";
  if (value == nullptr || *value == '\0') return {};
  std::string path = value;
  const std::string expanded = ExpandHome(field, true);
  const char* typed = expanded.c_str();
  if (expanded != field) {
    path = expanded;  // confirmed at "~" or "~name", the chooser saw none
  } else if (*typed != '\0' && typed[0] != '/') {
    // FLTK resolves a bare typed name from the working directory; it belongs in the
    // directory the panel shows.
    path = ui->Directory() + "/" + typed;
  }
  return entry_ref(path.c_str()).path;
}

}  // namespace

FilePanels::FilePanels() = default;
FilePanels::~FilePanels() = default;

void FilePanels::Show(BFilePanel* panel) {
  auto& ui = panels_[panel];
  if (ui && ui->chooser->shown()) {
    ui->chooser->directory(panel->PanelDirectory().c_str());
    return;
  }
  ui = std::make_unique<PanelUi>();
  ui->panel = panel;
  const bool save = panel->PanelMode() == B_SAVE_PANEL;
  const std::string dir = panel->PanelDirectory();
  ui->chooser = std::make_unique<Fl_File_Chooser>(
      dir.c_str(), "*", save ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE,
      save ? "Save" : "Open");
  ui->chooser->preview(0);
  // The chooser keeps its window to itself; a widget added to it leads to the window
  // and so to the name field. It never deletes an extra widget, so this one is taken
  // back at once (which also gives the window its height back) before the window is laid
  // out for the screen's scale.
  Fl_Box probe(0, 0, 1, 1);
  ui->chooser->add_extra(&probe);
  Fl_Window* win = probe.window();
  ui->chooser->add_extra(nullptr);
  ui->window = win;
  if (win != nullptr) {
    FitToScale(win);
    // The chooser makes its window modal; the kit's panels leave the program working.
    win->clear_modal_states();
    win->set_non_modal();
    ui->input = Find<Fl_File_Input>(win);
  }
  if (ui->input != nullptr) {
    ui->inputCallback = ui->input->callback();
    ui->inputData = ui->input->user_data();
    ui->input->callback(&KeepNameInDirectory, ui.get());
  }
  ui->chooser->show();
  if (ui->input != nullptr) {
    // The directory stays, with the caret after it: a typed name is added to it instead
    // of replacing it.
    std::string start = ui->chooser->directory() ? ui->chooser->directory() : dir;
    if (start.empty() || start.back() != '/') start += '/';
    if (save) start += panel->SaveText();
    ui->input->value(start.c_str());
    ui->input->position(ui->input->size(), ui->input->size());
  }
  Fl::add_timeout(0.05, &FilePanels::Poll, new PollData{this, panel});
}

void FilePanels::Hide(BFilePanel* panel) {
  auto it = panels_.find(panel);
  if (it == panels_.end()) return;
  it->second->chooser->hide();
  panels_.erase(it);  // the poll finds it gone and stops
}

void FilePanels::HideAll() {
  std::vector<BFilePanel*> open;
  for (auto& [panel, ui] : panels_) open.push_back(panel);
  for (BFilePanel* panel : open) Hide(panel);
}

namespace {

// FLTK marks the control that holds the keyboard with a thin dotted frame, which is hard
// to find (at 2x all the more): the panel's focused control takes this colour as well.
constexpr Fl_Color kFocusColour = 0xC8DCFF00;  // a light blue

void MarkFocus(PanelUi* ui) {
  Fl_Widget* now = Fl::focus();
  if (now != nullptr && now->window() != ui->window) now = nullptr;
  if (now == ui->focused) return;
  if (ui->focused != nullptr) {
    ui->focused->color(ui->focusedColour);
    ui->focused->redraw();
  }
  ui->focused = now;
  if (now != nullptr) {
    ui->focusedColour = now->color();
    now->color(kFocusColour);
    now->redraw();
  }
}

}  // namespace

// The chooser hides itself on OK and on Cancel (which also empties its value).
void FilePanels::Poll(void* data) {
  auto* poll = static_cast<PollData*>(data);
  FilePanels* self = poll->panels;
  auto it = self->panels_.find(poll->panel);
  if (it == self->panels_.end()) {
    delete poll;
    return;
  }
  PanelUi* ui = it->second.get();
  if (ui->chooser->shown()) {
    MarkFocus(ui);
    Fl::repeat_timeout(0.05, &FilePanels::Poll, data);
    return;
  }
  delete poll;
  BFilePanel* panel = ui->panel;
  const std::string path = ChosenPath(ui);
  self->panels_.erase(it);
  if (path.empty() || IsDirectory(path)) {
    panel->DeliverCancel();
    return;
  }
  if (panel->PanelMode() == B_SAVE_PANEL) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    panel->DeliverSave(dir.c_str(), path.c_str() + slash + 1);
  } else {
    panel->DeliverOpen(path.c_str());
  }
  if (!panel->HidesWhenDone()) self->Show(panel);
}

}  // namespace platform::fltk
