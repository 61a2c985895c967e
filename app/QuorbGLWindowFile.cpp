// QuorbGLWindow's position file: Save and Load, SaveCube and LoadCube, and the code globals.
#include "app/PositionFile.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "app/QuorbGLWindow.h"
#include "model/Palette.h"
#include "platform/interface/BAlert.h"
#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/SafeSave.h"

using namespace position_file;

const uint8 r0 = kRed, rs = kRedLit, g0 = kGreen, gs = kGreenLit, b0 = kBlue, bs = kBlueLit,
            l0 = kYellow, ls = kYellowLit, p0 = kPurple, ps = kPurpleLit, c0 = kCyan, cs = kCyanLit,
            bl = kBlack;

namespace {

// The code globals in code order: the encoder writes their values.
const uint8* const kCodeGlobals[] = {&r0, &rs, &g0, &gs, &b0, &bs, &l0,
                                     &ls, &p0, &ps, &c0, &cs, &bl};
static_assert(std::size(kCodeGlobals) == kBlack);

}  // namespace

// Each slot's colour is compared with the palette's in code order; the one that it is
// gives its code.
void QuorbGLWindow::SaveCube(Colour* record) {
  for (int slot = 0; slot < kSlots; ++slot) {
    for (int code = kRed; code <= kBlack; ++code) {
      if (record[slot] == PaletteColour(code) && fileOffset < kSize)
        fileBytes[fileOffset++] = *kCodeGlobals[code - 1];
    }
  }
}

void QuorbGLWindow::LoadCube(Colour* record) {
  for (int slot = 0; slot < kSlots && fileOffset < kSize; ++slot) {
    const uint8 code = fileBytes[fileOffset++];
    // Any other byte leaves the slot as it was.
    if (IsCode(code)) record[slot] = PaletteColour(code);
  }
}

void QuorbGLWindow::SaveFailed(const char* what, status_t status) {
  const std::string text =
      std::string("The position was not saved.\n\n") + what + ": " + StatusText(status) + ".";
  BAlert* alert =
      new BAlert("", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT);
  alert->Go();
}

namespace {

// What the stop alert says went wrong, by the step of the save that failed.
const char* FailedStep(platform::SaveStep step) {
  switch (step) {
    case platform::SaveStep::kOpenTarget: return "The file could not be opened for writing";
    case platform::SaveStep::kCreate: return "The file could not be created";
    case platform::SaveStep::kCarryOver:
      return "The file could not be given the old one's permissions";
    case platform::SaveStep::kWrite: return "The file could not be written";
    case platform::SaveStep::kSyncFile: return "The file could not be written to disk";
    case platform::SaveStep::kRename: return "The finished file could not be given its name";
    case platform::SaveStep::kSyncFolder: return "The folder could not be written to disk";
    case platform::SaveStep::kNone: break;
  }
  return "The file could not be saved";
}

}  // namespace

// The position replaces the file whole, and only once it is complete and on disk
// (platform::SaveWhole): a save that fails leaves the old file as it was.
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
  const platform::SaveResult saved =
      platform::SaveWhole(chosen, name.String(), fileBytes, kSize, positionFile);
  if (!saved) SaveFailed(FailedStep(saved.failed), saved.status);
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
