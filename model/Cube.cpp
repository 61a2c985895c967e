#include "model/Cube.h"

#include "model/Layers.h"
#include "model/PositionFormat.h"
#include "model/ViewAngles.h"

Colour cube1[kSlots], cube2[kSlots], cube3[kSlots], cube4[kSlots], cube5[kSlots], cube6[kSlots],
    cube7[kSlots], cube8[kSlots], cube9[kSlots], cube10[kSlots], cube11[kSlots], cube12[kSlots],
    cube13[kSlots], cube15[kSlots], cube16[kSlots], cube17[kSlots], cube18[kSlots], cube19[kSlots],
    cube20[kSlots], cube21[kSlots], cube22[kSlots], cube23[kSlots], cube24[kSlots], cube25[kSlots],
    cube26[kSlots], cube27[kSlots];

float angleX = view::kStartTilt;
float angleY = view::kStartSpin;
float degree = 0.0f;
// Kept in this order in this one file: they are created in it and destroyed in reverse.
BString brightness("ZZ");
BString coordinate;
BString signum(position_file::kSignature);
bool direction = true;
bool where = true;

namespace {

// Solved colours of the face slots +Z, +X, -Z, -X, +Y, -Y, and their twins.
const Colour kFaceColour[6] = {RED, GREEN, BLUE, CYAN, YELLOW, PURPLE};
const Colour kFaceTwin[6] = {REDS, GREENS, BLUES, CYANS, YELLOWS, PURPLES};

}  // namespace

Colour* CubeRecord(int n) { return n >= 0 && n < 28 ? layers::kRecordOf[n] : nullptr; }

void InitCube(bool solved) {
  if (!solved) return;
  for (int n : grid::kRecordNumbers) {
    Colour* record = layers::kRecordOf[n];
    grid::Vec place = grid::PlaceOf(n);
    for (int k = 0; k < grid::kFaceSlots; ++k) {
      bool exterior = grid::IsExterior(place, k);
      record[k] = exterior ? kFaceColour[k] : BLACK;
      record[k + grid::kFaceSlots] = exterior ? kFaceTwin[k] : BLACK;
    }
  }
}
