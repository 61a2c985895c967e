// The kit's file panels on FLTK's own file chooser, which leaves the program's loop running.
#pragma once

#include <map>
#include <memory>

class BFilePanel;

namespace platform::fltk {

struct PanelUi;  // one open chooser

// Screen thread only. The user's answer goes back through the panel's Deliver* calls.
class FilePanels {
 public:
  FilePanels();
  ~FilePanels();

  // Opens the panel's chooser, or moves one that is open to the panel's directory.
  void Show(BFilePanel* panel);
  void Hide(BFilePanel* panel);
  void HideAll();

 private:
  struct PollData;
  static void Poll(void* data);

  std::map<BFilePanel*, std::unique_ptr<PanelUi>> panels_;
};

}  // namespace platform::fltk
