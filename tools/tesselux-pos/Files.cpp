/*
 * Reads the head of a file and writes files in two ways, turning a failed status into one line
 * that names the path. SaveFile leaves the work to platform::SaveWhole and words the step that
 * failed, while WriteInPlace opens and fills the path itself. Each of the three sets *error only
 * when it returns false, and all take the reason from Why.
 */
#include "tools/tesselux-pos/Files.h"

#include "cubelib/Quote.h"
#include "model/PositionFormat.h"
#include "platform/storage/BFile.h"
#include "platform/storage/SafeSave.h"

namespace postool {

namespace {

// The kit's text for what is neither a file nor a folder says too little.
std::string Why(status_t status) {
  return status == B_BAD_TYPE ? "it is not a regular file" : StatusText(status);
}

std::string FailedStep(platform::SaveStep step, const std::string& path) {
  const std::string name = cubelib::Quoted(path);
  switch (step) {
    case platform::SaveStep::kOpenTarget: return "cannot open " + name + " for writing";
    case platform::SaveStep::kCreate: return "cannot create a new file beside " + name;
    case platform::SaveStep::kCarryOver:
      return "cannot give the new " + name + " the old one's permissions";
    case platform::SaveStep::kWrite: return "cannot write " + name;
    case platform::SaveStep::kSyncFile: return "cannot flush " + name;
    case platform::SaveStep::kRename: return "cannot rename the new file to " + name;
    case platform::SaveStep::kSyncFolder: return "cannot flush the folder of " + name;
    case platform::SaveStep::kNone: break;
  }
  // Reached by kNone and by any value the switch does not list.
  return "cannot save " + name;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::vector<uint8_t>* bytes, size_t* size,
                   std::string* error) {
  BFile file(path.c_str(), B_READ_ONLY);
  off_t whole = 0;
  status_t status = file.InitCheck();
  // The size is asked for only once the file has opened, so status keeps the first failure.
  if (status == B_OK) status = file.GetSize(&whole);
  if (status != B_OK) {
    *error = "cannot read " + cubelib::Quoted(path) + ": " + Why(status);
    return false;
  }
  bytes->assign(position_file::kSize, 0);
  const ssize_t got = file.Read(bytes->data(), bytes->size());
  if (got < 0) {
    *error = "cannot read " + cubelib::Quoted(path) + ": " + Why(static_cast<status_t>(got));
    return false;
  }
  // Drops the zero filling past what was read. The size reported is the larger of the two figures:
  // if GetSize said 100 and the file then grew so that 120 bytes were read, it is 120, never less
  // than the bytes handed back.
  bytes->resize(static_cast<size_t>(got));
  *size = std::max<size_t>(bytes->size(), static_cast<size_t>(whole));
  return true;
}

bool SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  const platform::SaveResult saved = platform::SaveWhole(path.c_str(), bytes.data(), bytes.size());
  if (!saved) *error = FailedStep(saved.failed, path) + ": " + Why(saved.status);
  return bool(saved);
}

bool WriteInPlace(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  // Opening already empties the file, so a write that fails afterwards cannot bring the old
  // content back.
  BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
  status_t status = file.InitCheck();
  if (status == B_OK) {
    // A short write returns a count, not an error, so it is turned into B_IO_ERROR here.
    const ssize_t written = file.Write(bytes.data(), bytes.size());
    if (written < 0)
      status = static_cast<status_t>(written);
    else if (size_t(written) != bytes.size())
      status = B_IO_ERROR;
  }
  if (status != B_OK) *error = "cannot write " + cubelib::Quoted(path) + ": " + Why(status);
  return status == B_OK;
}

}  // namespace postool
