// Saving and loading positions.
#include "app/PositionFile.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/QuorbGLWindow.h"
#include "model/Palette.h"
#include "platform/interface/BAlert.h"
#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"

using namespace position_file;

const uint8 r0 = kRed, rs = kRedLit, g0 = kGreen, gs = kGreenLit, b0 = kBlue, bs = kBlueLit,
            l0 = kYellow, ls = kYellowLit, p0 = kPurple, ps = kPurpleLit, c0 = kCyan, cs = kCyanLit,
            bl = kBlack;

namespace {

struct PaletteCode {
  Colour colour;
  const uint8* code;
};

// In the order the encoder tries them.
const PaletteCode kPaletteCodes[] = {
    {RED, &r0},   {REDS, &rs},   {GREEN, &g0},   {GREENS, &gs}, {BLUE, &b0},
    {BLUES, &bs}, {YELLOW, &l0}, {YELLOWS, &ls}, {PURPLE, &p0}, {PURPLES, &ps},
    {CYAN, &c0},  {CYANS, &cs},  {BLACK, &bl},
};

}  // namespace

void QuorbGLWindow::SaveCube(Colour* record) {
  for (int slot = 0; slot < kSlots; ++slot) {
    for (const PaletteCode& entry : kPaletteCodes) {
      if (record[slot] == entry.colour && fileOffset < kSize) fileBytes[fileOffset++] = *entry.code;
    }
  }
}

void QuorbGLWindow::LoadCube(Colour* record) {
  for (int slot = 0; slot < kSlots && fileOffset < kSize; ++slot) {
    const uint8 code = fileBytes[fileOffset++];
    // Any other byte leaves the slot as it was.
    if (IsCode(code)) record[slot] = kPaletteCodes[code - 1].colour;
  }
}

void QuorbGLWindow::SaveFailed(const char* what, status_t status) {
  const std::string text =
      std::string("The position was not saved.\n\n") + what + ": " + StatusText(status) + ".";
  BAlert* alert =
      new BAlert("", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT);
  alert->Go();
}

// The position goes to a new file beside the target, which replaces the target only once
// it is complete and on disk: a save that fails leaves the old file as it was. The new
// file takes the old one's place whole: a name that is a link stands for the file it
// names, and that file's permissions, owner and group carry over.
void QuorbGLWindow::SavePosition(BMessage* message) {
  entry_ref directoryRef;
  BString name;
  message->FindRef("directory", &directoryRef);
  message->FindString("name", &name);

  std::memcpy(fileBytes, signum.String(), kSignatureSize);
  PutFloat(fileBytes + kTiltOffset, angleX);
  PutFloat(fileBytes + kSpinOffset, angleY);
  fileOffset = kRecordsOffset;
  for (int n : grid::kRecordNumbers) SaveCube(CubeRecord(n));

  BDirectory chosen(&directoryRef);
  if (chosen.InitCheck() != B_OK) {
    SaveFailed("The folder could not be opened", chosen.InitCheck());
    return;
  }
  BEntry target(&chosen, name.String(), true);
  BDirectory folder;
  char leaf[B_FILE_NAME_LENGTH];
  status_t status = target.InitCheck();
  if (status == B_OK) status = target.GetParent(&folder);
  if (status == B_OK) status = target.GetName(leaf);
  // A file that is there is replaced only where it could have been opened for writing.
  BFile old;
  if (status == B_OK && target.Exists()) status = old.SetTo(&target, B_WRITE_ONLY);
  if (status != B_OK) {
    SaveFailed("The file could not be opened for writing", status);
    return;
  }

  std::string temporary;
  status = B_FILE_EXISTS;
  for (int attempt = 0; attempt < 16 && status == B_FILE_EXISTS; ++attempt) {
    temporary = ".tesselux-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    status = positionFile->SetTo(&folder, temporary.c_str(),
                                 B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
  }
  if (status != B_OK) {
    SaveFailed("The file could not be created", status);
    return;
  }

  const char* failure = nullptr;
  if (old.InitCheck() == B_OK && (status = TakeOver(&old)) != B_OK)
    failure = "The file could not be given the old one's permissions";
  size_t written = 0;
  while (failure == nullptr && written < kSize) {
    ssize_t result = positionFile->Write(fileBytes + written, kSize - written);
    if (result <= 0) {
      status = result < 0 ? static_cast<status_t>(result) : B_IO_ERROR;
      failure = "The file could not be written";
      break;
    }
    written += static_cast<size_t>(result);
  }
  if (failure == nullptr && (status = positionFile->Sync()) != B_OK)
    failure = "The file could not be written to disk";
  if (failure == nullptr) {
    BEntry entry(&folder, temporary.c_str());
    if ((status = entry.Rename(leaf, true)) != B_OK)
      failure = "The finished file could not be given its name";
    // The new name is on disk only once the folder is.
    else if ((status = folder.Sync()) != B_OK)
      failure = "The folder could not be written to disk";
  }
  if (failure != nullptr) {
    positionFile->Unset();
    BEntry(&folder, temporary.c_str()).Remove();
    SaveFailed(failure, status);
  }
}

// The new file's permissions, owner and group become those of the file it replaces. Owner
// and group change where the process may change them (root, or a group of its own).
status_t QuorbGLWindow::TakeOver(const BFile* old) {
  mode_t permissions = 0;
  uid_t owner = 0;
  gid_t group = 0;
  status_t status = old->GetPermissions(&permissions);
  if (status == B_OK) status = old->GetOwner(&owner);
  if (status == B_OK) status = old->GetGroup(&group);
  if (status != B_OK) return status;
  positionFile->SetOwner(owner);
  positionFile->SetGroup(group);
  // After the owner: changing it may clear the set-user-ID and set-group-ID bits.
  return positionFile->SetPermissions(permissions);
}

// The whole file is read and checked before anything changes.
void QuorbGLWindow::LoadPosition(BMessage* message) {
  entry_ref ref;
  message->FindRef("refs", &ref);
  positionFile->SetTo(&ref, B_READ_ONLY);

  std::memset(fileBytes, 0, sizeof fileBytes);
  size_t size = 0;
  while (size < kSize) {
    ssize_t result = positionFile->Read(fileBytes + size, kSize - size);
    if (result <= 0) break;
    size += static_cast<size_t>(result);
  }

  // A zero byte among the five ends the string early, so the comparison fails.
  BString mark;
  std::memcpy(mark.LockBuffer(kSignatureSize), fileBytes, kSignatureSize);
  mark.UnlockBuffer(-1);
  const float tilt = GetFloat(fileBytes + kTiltOffset);
  const float spin = GetFloat(fileBytes + kSpinOffset);
  // Short files and NaN or infinite angles are refused too: such angles would make the
  // cube vanish until the next Clean Up.
  if (size < kSize || std::strcmp(mark.String(), signum.String()) != 0 || !std::isfinite(tilt) ||
      !std::isfinite(spin)) {
    BAlert* alert =
        new BAlert("", "Wrong file !!!!!!", "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT);
    alert->Go();
    return;
  }

  // A running turn ends first, as Clean Up ends it, so the position shows as saved.
  degree = 0.0f;
  coordinate = "";
  direction = true;
  glView->StopTurn();

  angleX = tilt;
  angleY = spin;
  fileOffset = kRecordsOffset;
  for (int n : grid::kRecordNumbers) LoadCube(CubeRecord(n));

  glView->Render(angleX, angleY, coordinate, direction, where, degree);
  hScroll->SetValue(angleY);
  vScroll->SetValue(angleX);
}
