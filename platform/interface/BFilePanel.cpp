/*
 * Holds what a file panel shows and where its reply goes, while the screen does the showing. Show
 * and Hide set a flag and tell the screen; on a confirmed choice a reply is built from the stored
 * message, or a default one, and sent to the target. mutex_ guards the fields that can change, and
 * it is released before calls to the screen or to methods that lock it themselves.
 */
#include "platform/interface/BFilePanel.h"

#include <unistd.h>

#include <vector>

#include "platform/application/BApplication.h"
#include "platform/application/BMessage.h"
#include "platform/internal/Screen.h"

namespace {
std::string CurrentDirectory() {
  std::vector<char> cwd(4096);
  // If getcwd fails, for example because the path does not fit in 4096 bytes, the panel starts at
  // the root.
  return getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) : std::string("/");
}
}  // namespace

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
                       uint32 nodeFlavors, bool /*allowMultipleSelection*/, BMessage* message,
                       BRefFilter* /*filter*/, bool /*modal*/, bool hideWhenDone)
    : mode_(mode),
      nodeFlavors_(nodeFlavors),
      hideWhenDone_(hideWhenDone),
      directory_(directory && !directory->path.empty() ? directory->path : CurrentDirectory()) {
  if (target) {
    target_ = *target;
    hasTarget_ = true;
  }
  if (message) message_ = std::make_unique<BMessage>(*message);
}

BFilePanel::~BFilePanel() {
  // Tells the screen to forget the panel, since the screen keeps a bare pointer to it. Installed
  // may give null, and then there is nothing to tell.
  if (platform::Screen* screen = platform::Screen::Installed()) screen->HidePanel(this);
}

void BFilePanel::Show() {
  {
    std::lock_guard lock(mutex_);
    showing_ = true;
  }
  // The lock must be gone by now: the screen reads PanelDirectory and SaveText during this call,
  // and both take mutex_.
  platform::Screen::Current().ShowPanel(this);
}

void BFilePanel::Hide() {
  {
    std::lock_guard lock(mutex_);
    showing_ = false;
  }
  if (platform::Screen* screen = platform::Screen::Installed()) screen->HidePanel(this);
}

bool BFilePanel::IsShowing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

void BFilePanel::SetPanelDirectory(const char* path) {
  if (path == nullptr) return;
  std::lock_guard lock(mutex_);
  directory_ = entry_ref(path).path;
}

void BFilePanel::SetPanelDirectory(const entry_ref* directory) {
  if (directory == nullptr || directory->path.empty()) return;
  std::lock_guard lock(mutex_);
  directory_ = directory->path;
}

void BFilePanel::GetPanelDirectory(entry_ref* directory) const {
  if (directory == nullptr) return;
  std::lock_guard lock(mutex_);
  directory->path = directory_;
}

void BFilePanel::SetTarget(BMessenger target) {
  std::lock_guard lock(mutex_);
  target_ = target;
  hasTarget_ = true;
}

void BFilePanel::SetMessage(BMessage* message) {
  std::lock_guard lock(mutex_);
  message_ = message ? std::make_unique<BMessage>(*message) : nullptr;
}

void BFilePanel::SetSaveText(const char* text) {
  std::lock_guard lock(mutex_);
  saveText_ = text ? text : "";
}

BMessenger BFilePanel::Messenger() const {
  std::lock_guard lock(mutex_);
  if (hasTarget_) return target_;
  // be_app is looked up at each call, so a panel made before the application exists can still
  // reply to it.
  return be_app ? BMessenger(be_app) : BMessenger();
}

std::string BFilePanel::PanelDirectory() const {
  std::lock_guard lock(mutex_);
  return directory_;
}

std::string BFilePanel::SaveText() const {
  std::lock_guard lock(mutex_);
  return saveText_;
}

void BFilePanel::DeliverSave(const char* directory, const char* name) {
  if (directory == nullptr || name == nullptr) return;
  BMessage reply(B_SAVE_REQUESTED);
  {
    std::lock_guard lock(mutex_);
    // A stored message replaces the default whole, its code included. The reply is a copy, so the
    // fields added below do not pile up in message_ from one answer to the next.
    if (message_) reply = *message_;
    if (hideWhenDone_) showing_ = false;
  }
  const entry_ref dir(directory);
  reply.AddRef("directory", &dir);
  reply.AddString("name", name);
  Messenger().SendMessage(&reply);
}

void BFilePanel::DeliverOpen(const char* file) {
  if (file == nullptr) return;
  BMessage reply(B_REFS_RECEIVED);
  {
    std::lock_guard lock(mutex_);
    if (message_) reply = *message_;
    if (hideWhenDone_) showing_ = false;
  }
  const entry_ref ref(file);
  reply.AddRef("refs", &ref);
  Messenger().SendMessage(&reply);
}

void BFilePanel::DeliverCancel() {
  std::lock_guard lock(mutex_);
  showing_ = false;
}
