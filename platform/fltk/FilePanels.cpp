// The kit's file panels on FLTK's own file chooser, which leaves the program's loop running.
#include "platform/fltk/FilePanels.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/fltk/Scale.h"
#include "platform/interface/BFilePanel.h"
#include "platform/storage/BEntry.h"

namespace platform::fltk {

struct PanelUi {
  BFilePanel* panel = nullptr;
  std::unique_ptr<Fl_File_Chooser> chooser;
  Fl_File_Input* input = nullptr;        // the chooser's name field
  Fl_Callback* inputCallback = nullptr;  // the chooser's own handling of the field
  void* inputData = nullptr;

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

Fl_File_Input* FindFileInput(Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (auto* input = dynamic_cast<Fl_File_Input*>(w)) return input;
    if (Fl_Group* g = w->as_group()) {
      if (Fl_File_Input* input = FindFileInput(g)) return input;
    }
  }
  return nullptr;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// On every change of the name field. The chooser takes a name that is not a full path
// from the working directory, and rewrites the field so (typing over the selected text
// gives "cwd/a", then "cwd/acwd/b"...): make it a full path in the directory the panel
// shows first, then let the chooser go on with it.
void KeepNameInDirectory(Fl_Widget* widget, void* data) {
  auto* ui = static_cast<PanelUi*>(data);
  auto* input = static_cast<Fl_File_Input*>(widget);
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
  const char* typed = ui->input ? ui->input->value() : nullptr;
  if (value == nullptr || *value == '\0') return {};
  std::string path = value;
  if (typed != nullptr && *typed != '\0' && typed[0] != '/') {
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
  if (win != nullptr) {
    ScaleLayout(win);
    // The chooser makes its window modal; the kit's panels leave the program working.
    win->clear_modal_states();
    win->set_non_modal();
    ui->input = FindFileInput(win);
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
