// The panels for choosing a file to open or a place to save. Not modal: the program
// goes on while one is open. The reply goes to the panel's target:
// an open panel sends B_REFS_RECEIVED with the entry_ref "refs" of the chosen file;
// a save panel sends B_SAVE_REQUESTED with the entry_ref "directory" and the string
// "name". A cancel sends nothing.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/application/BMessenger.h"
#include "platform/storage/BEntry.h"
#include "platform/support/SupportDefs.h"

class BMessage;
class BRefFilter;

enum file_panel_mode { B_OPEN_PANEL = 0, B_SAVE_PANEL = 1 };

// Node kinds an open panel lets the user choose.
enum : uint32 {
  B_FILE_NODE = 0x01,
  B_SYMLINK_NODE = 0x02,
  B_DIRECTORY_NODE = 0x04,
  B_ANY_NODE = 0x07,
};

class BFilePanel {
 public:
  // target null: replies go to be_app. directory null: the current directory.
  // message: the reply's code and fields instead of the default (copied).
  BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
             const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
             bool allowMultipleSelection = true, BMessage* message = nullptr,
             BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
  virtual ~BFilePanel();
  BFilePanel(const BFilePanel&) = delete;
  BFilePanel& operator=(const BFilePanel&) = delete;

  void Show();
  void Hide();
  bool IsShowing() const;

  void SetPanelDirectory(const char* path);
  void SetPanelDirectory(const entry_ref* directory);
  void GetPanelDirectory(entry_ref* directory) const;
  void SetTarget(BMessenger target);
  void SetMessage(BMessage* message);  // copied; null for the default reply
  void SetSaveText(const char* text);  // the name a save panel starts with

  file_panel_mode PanelMode() const { return mode_; }
  uint32 NodeFlavors() const { return nodeFlavors_; }
  bool HidesWhenDone() const { return hideWhenDone_; }
  BMessenger Messenger() const;
  std::string PanelDirectory() const;
  std::string SaveText() const;

  // Called by the screen when the user confirms: sends the reply and hides the panel if
  // it hides when done. directory, name and file are paths or leaf names as typed.
  void DeliverSave(const char* directory, const char* name);
  void DeliverOpen(const char* file);
  // Called by the screen when the user cancels.
  void DeliverCancel();

 private:
  const file_panel_mode mode_;
  const uint32 nodeFlavors_;
  const bool hideWhenDone_;
  mutable std::mutex mutex_;
  BMessenger target_;
  bool hasTarget_ = false;
  std::unique_ptr<BMessage> message_;
  std::string directory_;
  std::string saveText_;
  bool showing_ = false;
};
