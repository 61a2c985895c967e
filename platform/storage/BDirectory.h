// An open directory.
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

struct entry_ref;
class BEntry;

class BDirectory {
 public:
  BDirectory();
  explicit BDirectory(const entry_ref* ref);
  explicit BDirectory(const char* path);
  ~BDirectory();
  BDirectory(const BDirectory&) = delete;
  BDirectory& operator=(const BDirectory&) = delete;

  status_t SetTo(const entry_ref* ref);
  status_t SetTo(const char* path);
  void Unset();
  // B_ENTRY_NOT_FOUND, B_NOT_A_DIRECTORY, B_PERMISSION_DENIED, ... or B_OK.
  status_t InitCheck() const;

  bool Contains(const char* path) const;
  status_t GetEntry(BEntry* entry) const;
  const char* Path() const;  // null when not open

  // Flushes the folder's entries (a file made, renamed or removed in it) to the device.
  status_t Sync();

  // The open descriptor (O_DIRECTORY), or -1.
  int FileDescriptor() const { return fd_; }

 private:
  friend class BEntry;
  // The folder that the descriptor `folder` holds, known by `path`.
  status_t SetTo(int folder, const std::string& path);

  int fd_ = -1;
  std::string path_;
  status_t status_ = B_NO_INIT;
};
