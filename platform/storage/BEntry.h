// Entries of the file system: entry_ref names one (a directory and a name), BEntry
// works on it.
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

class BDirectory;
class BPath;

struct entry_ref {
  entry_ref() = default;
  // An absolute or relative path; kept as an absolute path.
  explicit entry_ref(const char* path);
  // A name in a directory.
  entry_ref(const char* directory, const char* name);

  // The leaf name; null for an unset ref.
  const char* Name() const;
  // The full path; empty for an unset ref.
  const std::string& Path() const { return path; }

  bool operator==(const entry_ref& other) const { return path == other.path; }
  bool operator!=(const entry_ref& other) const { return path != other.path; }

  std::string path;  // absolute, resolved (the leaf is not followed)
};

// An entry holds its folder open and names itself within it, so what it does goes to
// that folder even when the folder is moved, or its path is longer than the system takes.
class BEntry {
 public:
  BEntry();
  // traverse: follow a symbolic link to what it points at.
  explicit BEntry(const entry_ref* ref, bool traverse = false);
  // path: absolute, or relative to the directory.
  BEntry(const BDirectory* directory, const char* path, bool traverse = false);
  explicit BEntry(const char* path, bool traverse = false);
  ~BEntry();
  BEntry(const BEntry&) = delete;
  BEntry& operator=(const BEntry&) = delete;

  status_t SetTo(const entry_ref* ref, bool traverse = false);
  status_t SetTo(const BDirectory* directory, const char* path, bool traverse = false);
  status_t SetTo(const char* path, bool traverse = false);
  void Unset();

  // B_OK when the entry's directory exists (the entry itself need not);
  // B_NO_INIT when unset.
  status_t InitCheck() const;
  bool Exists() const;
  bool IsFile() const;
  bool IsDirectory() const;

  status_t GetPath(BPath* path) const;
  status_t GetRef(entry_ref* ref) const;
  status_t GetName(char* buffer) const;  // buffer of at least B_FILE_NAME_LENGTH
  status_t GetParent(BEntry* parent) const;
  // The folder that holds the entry, the very one it holds open.
  status_t GetParent(BDirectory* parent) const;

  // newName: a leaf (in the same directory) or a path (relative to the entry's
  // directory, or absolute). Without clobber an existing target is B_FILE_EXISTS.
  // On success the entry names the new place.
  status_t Rename(const char* newName, bool clobber = false);
  status_t Remove();

 private:
  friend class BFile;

  status_t Place(const std::string& path, bool traverse);
  status_t Hold(int folder, std::string name, std::string path, bool traverse);
  status_t Follow();

  int folder_ = -1;   // the open folder (O_PATH)
  std::string name_;  // the leaf within it
  std::string path_;  // the full path, as last known
  status_t status_ = B_NO_INIT;
};

enum { B_FILE_NAME_LENGTH = 256, B_PATH_NAME_LENGTH = 1024 };
