// The cube as pieces: which corner (of 8) and edge (of 12) sits in each place, with
// its twist (0..2) or flip (0..1), and the conversions from and to stickers.
//
// Corners URF UFL ULB UBR DFR DLF DBL DRB, edges UR UF UL UB DR DF DL DB FR FL BL BR,
// in the game's frame (U +Y, R +X, F +Z). A corner's twist counts how far clockwise
// its U or D sticker sits from the place's U or D face; an edge is flipped when its U or
// D sticker (F or B for the four middle edges) is not on the place's U or D face (F or B).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cubelib/Geometry.h"
#include "cubelib/Moves.h"

namespace cubelib {

struct Position;

constexpr int kCorners = 8;
constexpr int kEdges = 12;

struct CubieCube {
  std::array<uint8_t, kCorners> cp{0, 1, 2, 3, 4, 5, 6, 7};
  std::array<uint8_t, kCorners> co{};
  std::array<uint8_t, kEdges> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::array<uint8_t, kEdges> eo{};

  bool operator==(const CubieCube&) const = default;
  bool Solved() const { return *this == CubieCube{}; }

  // Sum of the twists mod 3, of the flips mod 2; parities of the two permutations.
  int Twist() const;
  int Flip() const;
  bool CornerParityOdd() const;
  bool EdgeParityOdd() const;
};

// a then b: the cube that `a` becomes when the turns of `b` follow.
CubieCube operator*(const CubieCube& a, const CubieCube& b);
CubieCube Inverse(const CubieCube& c);

// The solved cube after one move, and after a sequence.
const CubieCube& MoveCube(Move m);
CubieCube Apply(CubieCube c, const Moves& moves);

// The places of the pieces in the grid.
inline constexpr std::array<Vec, kCorners> kCornerPlace = {{{1, 1, 1},
                                                            {-1, 1, 1},
                                                            {-1, 1, -1},
                                                            {1, 1, -1},
                                                            {1, -1, 1},
                                                            {-1, -1, 1},
                                                            {-1, -1, -1},
                                                            {1, -1, -1}}};
inline constexpr std::array<Vec, kEdges> kEdgePlace = {{{1, 1, 0},
                                                        {0, 1, 1},
                                                        {-1, 1, 0},
                                                        {0, 1, -1},
                                                        {1, -1, 0},
                                                        {0, -1, 1},
                                                        {-1, -1, 0},
                                                        {0, -1, -1},
                                                        {1, 0, 1},
                                                        {-1, 0, 1},
                                                        {-1, 0, -1},
                                                        {1, 0, -1}}};

// The faces of each place, in the order that the twist and flip count from: a corner's
// clockwise from its U or D face, an edge's U or D face (else F or B) first. Known at
// compile time, so that tables built on them can be too.
inline constexpr std::array<std::array<Face, 3>, kCorners> kCornerFaces = [] {
  std::array<std::array<Face, 3>, kCorners> faces{};
  for (int i = 0; i < kCorners; ++i) {
    const Vec p = kCornerPlace[i];
    const Vec y{0, p.y, 0}, x{p.x, 0, 0}, z{0, 0, p.z};
    const bool xFirst = Dot(y, Cross(x, z)) < 0;
    faces[i] = {FaceAlong(y), FaceAlong(xFirst ? x : z), FaceAlong(xFirst ? z : x)};
  }
  return faces;
}();
inline constexpr std::array<std::array<Face, 2>, kEdges> kEdgeFaces = [] {
  std::array<std::array<Face, 2>, kEdges> faces{};
  for (int i = 0; i < kEdges; ++i) {
    const Vec p = kEdgePlace[i];
    if (p.y != 0)
      faces[i] = {FaceAlong({0, p.y, 0}), FaceAlong(p.x != 0 ? Vec{p.x, 0, 0} : Vec{0, 0, p.z})};
    else
      faces[i] = {FaceAlong({0, 0, p.z}), FaceAlong({p.x, 0, 0})};
  }
  return faces;
}();
// "URF", "UR" and so on.
std::string CornerName(int corner);
std::string EdgeName(int edge);

// The pieces that the face stickers of a position show. Where a place shows no piece
// of the cube, or a piece shows twice, a sentence says so in *problems and the cube is
// not to be used.
CubieCube ReadPieces(const Position& position, std::vector<std::string>* problems);

// The stickers of a cube, with black inside and every twin matching, at the given view.
Position ToPosition(const CubieCube& cube, float tilt, float spin);

}  // namespace cubelib
