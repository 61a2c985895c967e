// Saving a file whole: the one way our programs replace a file, the game's saves and the
// position tool's alike.
#pragma once

#include <cstddef>

#include "platform/support/SupportDefs.h"

class BDirectory;
class BFile;

namespace platform {

// The step at which a save failed.
enum class SaveStep {
  kNone,
  kOpenTarget,  // finding the file the name stands for, or opening it for writing
  kCreate,      // making the new file beside it
  kCarryOver,   // giving the new file the old one's permissions
  kWrite,
  kSyncFile,    // flushing the new file to the device
  kRename,      // putting the new file in the old one's place
  kSyncFolder,  // flushing the folder, so that the new name lasts
};

struct SaveResult {
  SaveStep failed = SaveStep::kNone;
  status_t status = B_OK;
  explicit operator bool() const { return failed == SaveStep::kNone; }
};

// Makes `name` in `folder` hold the `size` bytes, through `file` (unset again when this
// returns):
// - a name that is a symbolic link stands for the file it names;
// - a file that is there is replaced only where it is a regular file that could be opened
//   for writing, and the new file takes its permissions, owner and group where the file
//   system keeps them and the process may set them;
// - the bytes go to a new file beside it, flushed to the device and then renamed over it,
//   and the folder is flushed: a save that fails, or is killed, leaves the old file whole;
// - the new file is open to this user alone until it has its final permissions, and held
//   locked while the save runs, which waits for no one: a new file that another process
//   locks first is left to it and another is made;
// - a new file of this user's whose save was killed, and that no one holds by any lock,
//   is removed by the next save in that folder.
SaveResult SaveWhole(const BDirectory& folder, const char* name, const void* bytes, size_t size,
                     BFile* file);
// The same for a path, relative to the working folder.
SaveResult SaveWhole(const char* path, const void* bytes, size_t size, BFile* file);
// The same for a program that keeps no file object of its own.
SaveResult SaveWhole(const char* path, const void* bytes, size_t size);

}  // namespace platform
