/*
 * Converts between stickers and pieces and does the arithmetic on pieces. Reading matches the
 * colours at a place against the ordered face tables, and writing uses the same tables the other
 * way round, so both agree on what a twist or flip means. Products of cubes carry out moves, with
 * the move cubes themselves read from turned stickers on first use.
 */
#include "cubelib/Cubie.h"

#include "cubelib/Position.h"

namespace cubelib {

namespace {

// Gives -1 for a code that is no face's; it equals no entry of the face tables, so a place showing
// it matches no piece, and `Colours` prints it as "?".
int FaceOfCode(uint8_t code) {
  for (int f = 0; f < kFaces; ++f)
    if (kFaceCode[f] == code) return f;
  return -1;
}

uint8_t StickerOf(const Position& p, Vec place, Face f) {
  return p[RecordAt(place)][SlotOfFace(f)];
}

// Counts the pairs that stand in the wrong order: 1 2 0 has two (1 before 0, 2 before 0), so it is
// even.
template <size_t N>
bool Odd(const std::array<uint8_t, N>& perm) {
  int inversions = 0;
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j) inversions += perm[i] > perm[j];
  return inversions % 2 == 1;
}

std::string Colours(const int* faces, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) {
    if (k) s += "-";
    s += faces[k] < 0 ? std::string("?") : std::string(kFaceInfo[faces[k]].colour);
  }
  return s;
}

}  // namespace

std::string CornerName(int corner) {
  std::string s;
  for (Face f : kCornerFaces[corner]) s += kFaceInfo[f].letter;
  return s;
}

std::string EdgeName(int edge) {
  std::string s;
  for (Face f : kEdgeFaces[edge]) s += kFaceInfo[f].letter;
  return s;
}

// Turns keep this at 0 from the solved cube, so any other value means a state that turns can't
// reach.
int CubieCube::Twist() const {
  int sum = 0;
  for (uint8_t o : co) sum += o;
  return sum % 3;
}

int CubieCube::Flip() const {
  int sum = 0;
  for (uint8_t o : eo) sum += o;
  return sum % 2;
}

// A quarter turn cycles four corners and four edges, changing both parities at once, so the two
// agree in every state that turns can reach.
bool CubieCube::CornerParityOdd() const { return Odd(cp); }
bool CubieCube::EdgeParityOdd() const { return Odd(ep); }

CubieCube operator*(const CubieCube& a, const CubieCube& b) {
  CubieCube c;
  for (int i = 0; i < kCorners; ++i) {
    // `b` says which place of `a` the piece now in place i came from, so its twist there is added
    // to the one `b` gives: 2 + 2 becomes 1.
    c.cp[i] = a.cp[b.cp[i]];
    c.co[i] = (a.co[b.cp[i]] + b.co[i]) % 3;
  }
  for (int i = 0; i < kEdges; ++i) {
    c.ep[i] = a.ep[b.ep[i]];
    c.eo[i] = (a.eo[b.ep[i]] + b.eo[i]) % 2;
  }
  return c;
}

CubieCube Inverse(const CubieCube& c) {
  CubieCube inv;
  for (int i = 0; i < kCorners; ++i) {
    inv.cp[c.cp[i]] = static_cast<uint8_t>(i);
    // The outer remainder keeps an untwisted corner at 0 instead of 3. A flip needs no such step,
    // being its own inverse.
    inv.co[c.cp[i]] = (3 - c.co[i]) % 3;
  }
  for (int i = 0; i < kEdges; ++i) {
    inv.ep[c.ep[i]] = static_cast<uint8_t>(i);
    inv.eo[c.ep[i]] = c.eo[i];
  }
  return inv;
}

const CubieCube& MoveCube(Move m) {
  // Read off the sticker turns, so that pieces and stickers turn alike by construction.
  static const std::array<CubieCube, 18> kMoves = [] {
    // Filled by `MoveOf(i)` and read by `Index(m)`, so the two must number the moves alike.
    std::array<CubieCube, 18> moves{};
    for (int i = 0; i < 18; ++i) {
      Position p = SolvedPosition();
      Apply(p, MoveOf(i));
      std::vector<std::string> problems;
      moves[i] = ReadPieces(p, &problems);
    }
    return moves;
  }();
  return kMoves[Index(m)];
}

CubieCube Apply(CubieCube c, const Moves& moves) {
  // The move goes on the right because the product applies its right side last.
  for (const Move& m : moves) c = c * MoveCube(m);
  return c;
}

// Problems are appended, so pass an empty list to tell whether this cube is sound. Twist, flip and
// parity are not checked here.
CubieCube ReadPieces(const Position& position, std::vector<std::string>* problems) {
  CubieCube cube;
  int cornerAt[kCorners], edgeAt[kEdges];
  for (int i = 0; i < kCorners; ++i) {
    int faces[3];
    for (int k = 0; k < 3; ++k)
      faces[k] = FaceOfCode(StickerOf(position, kCornerPlace[i], kCornerFaces[i][k]));
    cornerAt[i] = -1;
    // k finds the U or D sticker and the other two are read on from it cyclically: F, U, R at URF
    // matches URF with k = 1, its twist. A mirrored order matches nothing.
    for (int k = 0; k < 3 && cornerAt[i] < 0; ++k) {
      if (faces[k] != U && faces[k] != D) continue;
      for (int j = 0; j < kCorners; ++j)
        if (faces[k] == kCornerFaces[j][0] && faces[(k + 1) % 3] == kCornerFaces[j][1] &&
            faces[(k + 2) % 3] == kCornerFaces[j][2]) {
          cornerAt[i] = j;
          cube.cp[i] = static_cast<uint8_t>(j);
          cube.co[i] = static_cast<uint8_t>(k);
        }
    }
    if (cornerAt[i] < 0)
      problems->push_back("the " + CornerName(i) + " corner place (cube" +
                          std::to_string(RecordAt(kCornerPlace[i])) + ") shows " +
                          Colours(faces, 3) + ", which is no corner of the cube");
  }
  for (int i = 0; i < kEdges; ++i) {
    int faces[2];
    for (int k = 0; k < 2; ++k)
      faces[k] = FaceOfCode(StickerOf(position, kEdgePlace[i], kEdgeFaces[i][k]));
    edgeAt[i] = -1;
    // No two edges share a pair of faces, so at most one j and k fit: R, U at UR gives edge UR
    // with flip 1.
    for (int j = 0; j < kEdges; ++j)
      for (int k = 0; k < 2; ++k)
        if (faces[k] == kEdgeFaces[j][0] && faces[1 - k] == kEdgeFaces[j][1]) {
          edgeAt[i] = j;
          cube.ep[i] = static_cast<uint8_t>(j);
          cube.eo[i] = static_cast<uint8_t>(k);
        }
    if (edgeAt[i] < 0)
      problems->push_back("the " + EdgeName(i) + " edge place (cube" +
                          std::to_string(RecordAt(kEdgePlace[i])) + ") shows " + Colours(faces, 2) +
                          ", which is no edge of the cube");
  }
  // An unreadable place holds -1 and counts for no piece, so it usually brings a "missing"
  // sentence as well.
  auto once = [&](const int* at, int count, const char* kind, auto name) {
    for (int j = 0; j < count; ++j) {
      int seen = 0;
      for (int i = 0; i < count; ++i) seen += at[i] == j;
      if (seen == 0)
        problems->push_back(std::string("the ") + name(j) + " " + kind + " is missing");
      else if (seen > 1)
        problems->push_back(std::string("the ") + name(j) + " " + kind + " shows " +
                            std::to_string(seen) + " times");
    }
  };
  once(cornerAt, kCorners, "corner", CornerName);
  once(edgeAt, kEdges, "edge", EdgeName);
  return cube;
}

Position ToPosition(const CubieCube& cube, float tilt, float spin) {
  Position p = SolvedPosition();
  p.tilt = tilt;
  p.spin = spin;
  auto put = [&](Vec place, Face at, Face colourOf) {
    Record& record = p[RecordAt(place)];
    record[SlotOfFace(at)] = kFaceCode[colourOf];
    record[SlotOfFace(at) + kFaceSlots] = TwinOf(kFaceCode[colourOf]);
  };
  // Undoes the reading: colour k of the piece goes k + twist faces round the place, so with twist
  // 2 its colour 2 lands on face 1.
  for (int i = 0; i < kCorners; ++i)
    for (int k = 0; k < 3; ++k)
      put(kCornerPlace[i], kCornerFaces[i][(k + cube.co[i]) % 3], kCornerFaces[cube.cp[i]][k]);
  for (int i = 0; i < kEdges; ++i)
    for (int k = 0; k < 2; ++k)
      put(kEdgePlace[i], kEdgeFaces[i][(k + cube.eo[i]) % 2], kEdgeFaces[cube.ep[i]][k]);
  return p;
}

}  // namespace cubelib
