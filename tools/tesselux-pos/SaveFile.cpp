/*
 * Hands the bytes to the platform's whole-file save and, if that fails, builds one line from the
 * step that failed and the status it left.
 */
#include "tools/tesselux-pos/SaveFile.h"

#include "platform/storage/BFile.h"
#include "platform/storage/SafeSave.h"

namespace postool {

namespace {

std::string FailedStep(platform::SaveStep step, const std::string& path) {
  switch (step) {
    case platform::SaveStep::kOpenTarget: return "cannot open " + path + " for writing";
    case platform::SaveStep::kCreate: return "cannot create a new file beside " + path;
    case platform::SaveStep::kCarryOver:
      return "cannot give the new " + path + " the old one's permissions";
    case platform::SaveStep::kWrite: return "cannot write " + path;
    case platform::SaveStep::kSyncFile: return "cannot flush " + path;
    case platform::SaveStep::kRename: return "cannot rename the new file to " + path;
    case platform::SaveStep::kSyncFolder: return "cannot flush the folder of " + path;
    case platform::SaveStep::kNone: break;
  }
  // Reached for kNone and for a value outside the enumeration, so some sentence always comes back.
  return "cannot save " + path;
}

}  // namespace

bool SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  BFile file;
  const platform::SaveResult saved =
      platform::SaveWhole(path.c_str(), bytes.data(), bytes.size(), &file);
  // The kit's text for what is neither a file nor a folder says too little.
  const std::string why =
      saved.status == B_BAD_TYPE ? "it is not a regular file" : StatusText(saved.status);
  // *error is written only on failure. The step comes first, then the reason, as in "cannot open
  // FILE for writing: it is not a regular file".
  if (!saved) *error = FailedStep(saved.failed, path) + ": " + why;
  return bool(saved);
}

}  // namespace postool
