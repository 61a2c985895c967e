// A regular file, read and written sequentially from where the last call left off.
#pragma once

#include <sys/types.h>

struct stat;

#include "platform/support/SupportDefs.h"

struct entry_ref;
class BDirectory;
class BEntry;

// Open modes; one of the first three, with any of the flags.
enum : uint32 {
  B_READ_ONLY = 0x0000,
  B_WRITE_ONLY = 0x0001,
  B_READ_WRITE = 0x0002,
  B_FAIL_IF_EXISTS = 0x0100,
  B_CREATE_FILE = 0x0200,
  B_ERASE_FILE = 0x0400,
  B_OPEN_AT_END = 0x0800,
};

class BFile {
 public:
  BFile();  // unset: InitCheck is B_NO_INIT
  BFile(const entry_ref* ref, uint32 openMode);
  BFile(const BDirectory* directory, const char* name, uint32 openMode);
  BFile(const char* path, uint32 openMode);
  BFile(const BEntry* entry, uint32 openMode);
  ~BFile();
  BFile(const BFile&) = delete;
  BFile& operator=(const BFile&) = delete;

  // Each closes what was open before. The result is also kept for InitCheck.
  status_t SetTo(const entry_ref* ref, uint32 openMode);
  status_t SetTo(const BDirectory* directory, const char* name, uint32 openMode);
  status_t SetTo(const char* path, uint32 openMode);
  // The entry's name in the folder it holds.
  status_t SetTo(const BEntry* entry, uint32 openMode);
  // As above; a file made here gets these permissions (less the umask) instead of 0666.
  status_t SetTo(const BDirectory* directory, const char* name, uint32 openMode, mode_t creation);
  void Unset();
  status_t InitCheck() const;

  // The count transferred, or a negative status. A read is short only at the end of the
  // file; a write only where the rest fails (the next write then says why).
  ssize_t Read(void* buffer, size_t size);
  ssize_t Write(const void* buffer, size_t size);
  // Flushes the file's data to the device.
  status_t Sync();
  status_t GetSize(off_t* size) const;

  bool IsReadable() const;
  bool IsWritable() const;
  // The open descriptor, or -1.
  int FileDescriptor() const { return fd_; }

  // The open file's permission bits (with set-user-ID, set-group-ID and sticky), owner
  // and group. Setting the owner or the group takes privileges the process may not have.
  status_t GetPermissions(mode_t* permissions) const;
  status_t SetPermissions(mode_t permissions);
  status_t GetOwner(uid_t* owner) const;
  status_t SetOwner(uid_t owner);
  status_t GetGroup(gid_t* group) const;
  status_t SetGroup(gid_t group);

 private:
  status_t OpenAt(int dirFd, const char* name, uint32 openMode, mode_t creation = 0666);
  status_t Stat(struct stat* st) const;

  int fd_ = -1;
  uint32 mode_ = 0;
  status_t status_ = B_NO_INIT;
};
