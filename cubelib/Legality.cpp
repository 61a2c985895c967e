/*
 * Decides whether a position's stickers form a cube that face turns can reach. Judge works in
 * stages and returns as soon as one has reported faults: first the stickers and their counts, then
 * the pieces read from them, last the sums and parities that turns preserve. CubeFaults does that
 * last part from the pieces alone, so it also works on a cube that has no stickers.
 */
#include "cubelib/Legality.h"

#include "cubelib/Position.h"

namespace cubelib {

namespace {

// "+Z" for the slot's way, read off the slot's own direction.
std::string Direction(int slot) {
  const Vec n = kFaceDir[slot];
  // A face direction has a single non-zero coordinate, so the sum is its sign: slot 3, {-1, 0, 0},
  // gives -1 and "-X".
  const int along = n.x + n.y + n.z;
  return std::string(along > 0 ? "+" : "-") + (n.x ? "X" : n.y ? "Y" : "Z");
}

std::string SlotName(int number, int slot) {
  const bool twin = slot >= kFaceSlots;
  return "cube" + std::to_string(number) + " slot " + std::to_string(slot) + " (" +
         (twin ? "twin of " : "") + Direction(slot % kFaceSlots) + ")";
}

// Stickers that cannot be: colours inside, black or a twin outside, twins that do not
// match their face slot, centres that moved.
void StickerFaults(const Position& p, std::vector<std::string>* faults) {
  for (int n : kRecordNumbers) {
    const Vec place = PlaceOf(n);
    for (int k = 0; k < kFaceSlots; ++k) {
      const uint8_t c = p[n][k], twin = p[n][k + kFaceSlots];
      const bool outside = IsExterior(place, k);
      if (!outside && c != kBlack)
        faults->push_back(SlotName(n, k) + " is inside the cube and holds " + CodeName(c) +
                          ", not BLACK");
      else if (outside && !IsBase(c))
        faults->push_back(SlotName(n, k) + " is a sticker and holds " + CodeName(c) +
                          ", not one of the six sticker colours");
      // Inside slots are checked too: black needs black as its twin.
      if (twin != TwinOf(c))
        faults->push_back(SlotName(n, k + kFaceSlots) + " holds " + CodeName(twin) + ", not " +
                          CodeName(TwinOf(c)) + " beside " + CodeName(c));
    }
  }
  // A turn only spins a centre in place, so a solved cube held another way round is refused here.
  for (int f = 0; f < kFaces; ++f) {
    const Vec centre = kFaceInfo[f].normal;
    const uint8_t c = p[RecordAt(centre)][SlotOfFace(Face(f))];
    if (c != kFaceCode[f])
      faults->push_back(std::string("the ") + kFaceInfo[f].letter + " centre (cube" +
                        std::to_string(RecordAt(centre)) + ") is " + CodeName(c) + ", not " +
                        CodeName(kFaceCode[f]) + ": centres never move");
  }
}

void CountFaults(const Position& p, std::vector<std::string>* faults) {
  int count[kBlack + 1] = {};
  // Bytes that are no code are skipped, since they would index outside count.
  for (int n : kRecordNumbers)
    for (int k = 0; k < kFaceSlots; ++k)
      if (IsExterior(PlaceOf(n), k) && IsCode(p[n][k])) ++count[p[n][k]];
  std::string off;
  for (int f = 0; f < kFaces; ++f) {
    const int have = count[kFaceCode[f]];
    if (have == 9) continue;
    if (!off.empty()) off += ", ";
    off += CodeName(kFaceCode[f]) + " " + std::to_string(have);
  }
  if (!off.empty()) faults->push_back("colour counts off (each colour shows 9 times): " + off);
}

}  // namespace

unsigned CubeFaults(const CubieCube& c) {
  // One bit per piece seen: a duplicate sets the same bit again, which leaves the missing piece's
  // bit clear and the mask short of full.
  unsigned corners = 0, edges = 0;
  for (int i = 0; i < kCorners; ++i)
    if (c.cp[i] < kCorners && c.co[i] < 3) corners |= 1u << c.cp[i];
  for (int i = 0; i < kEdges; ++i)
    if (c.ep[i] < kEdges && c.eo[i] < 2) edges |= 1u << c.ep[i];
  if (corners != (1u << kCorners) - 1 || edges != (1u << kEdges) - 1) return kNotOneOfEach;
  unsigned faults = 0;
  if (c.Twist() != 0) faults |= kTwisted;
  if (c.Flip() != 0) faults |= kFlipped;
  // A quarter turn cycles four corners and four edges, both odd permutations, so the two parities
  // change together and stay equal.
  if (c.CornerParityOdd() != c.EdgeParityOdd()) faults |= kSwapped;
  return faults;
}

Verdict Judge(const Position& position) {
  Verdict v;
  StickerFaults(position, &v.faults);
  CountFaults(position, &v.faults);
  // The early returns leave kind at its default, kIllegal.
  if (!v.faults.empty()) return v;

  v.cube = ReadPieces(position, &v.faults);
  if (!v.faults.empty()) return v;

  const CubieCube& c = v.cube;
  const unsigned faults = CubeFaults(c);
  if (faults & kTwisted)
    v.faults.push_back("a twisted corner: the corner twists add up to " +
                       std::to_string(c.Twist()) + " third" + (c.Twist() == 1 ? "" : "s") +
                       " of a turn, not a whole number of turns");
  if (faults & kFlipped)
    v.faults.push_back("a flipped edge: the edge flips add up to an odd number");
  if (faults & kSwapped)
    v.faults.push_back(
        "a swap of two pieces: the corners and the edges are permuted with "
        "different parity");
  if (!v.faults.empty()) return v;
  v.kind = c.Solved() ? Verdict::kSolved : Verdict::kLegal;
  return v;
}

}  // namespace cubelib
