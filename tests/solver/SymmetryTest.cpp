// Whole-cube turns and mirrors act on pieces as they act on the stickers.
#include <gtest/gtest.h>

#include <set>

#include "cubelib/Position.h"
#include "cubelib/Random.h"
#include "solver/Symmetry.h"

namespace solver {
namespace {

using cubelib::CubieCube;
using cubelib::Vec;

// The same, on stickers: each sticker goes to its place and face under the map, and
// takes the colour of the face that its colour's face goes to.
cubelib::Position MapStickers(const cubelib::Position& p, Vec (*map)(Vec)) {
  auto faceAlong = [](Vec n) {
    for (int f = 0; f < cubelib::kFaces; ++f)
      if (cubelib::kFaceInfo[f].normal == n) return f;
    return -1;
  };
  cubelib::Position q = p;
  for (int n : cubelib::kRecordNumbers) {
    const Vec place = cubelib::PlaceOf(n);
    for (int k = 0; k < cubelib::kFaceSlots; ++k) {
      if (!cubelib::IsExterior(place, k)) continue;
      int colour = -1;
      for (int f = 0; f < cubelib::kFaces; ++f)
        if (cubelib::kFaceCode[f] == p[n][k]) colour = f;
      const uint8_t code = cubelib::kFaceCode[faceAlong(map(cubelib::kFaceInfo[colour].normal))];
      const int slot = cubelib::SlotOf(map(cubelib::kFaceDir[k]));
      q[cubelib::RecordAt(map(place))][slot] = code;
      q[cubelib::RecordAt(map(place))][slot + cubelib::kFaceSlots] = cubelib::TwinOf(code);
    }
  }
  return q;
}

Vec Mirror(Vec v) { return SymmetryOf(13, v); }
Vec Spun(Vec v) { return {v.z, v.x, v.y}; }

TEST(Symmetry, PiecesFollowTheStickers) {
  cubelib::Random random(4);
  const Conjugation& mirror = Symmetry(13);
  for (int i = 0; i < 30; ++i) {
    const CubieCube c = cubelib::RandomCube(random);
    const auto stickers = cubelib::ToPosition(c, 0, 0);
    EXPECT_EQ(cubelib::ToPosition(mirror(c), 0, 0), MapStickers(stickers, Mirror));
    EXPECT_EQ(cubelib::ToPosition(Spin()(c), 0, 0), MapStickers(stickers, Spun));
    EXPECT_EQ(Unspin()(Spin()(c)), c);
    EXPECT_EQ(Spin()(Spin()(Spin()(c))), c);
  }
}

TEST(Symmetry, SixteenDistinctOnesKeepTheUDAxisAndMapMovesToMoves) {
  std::set<std::vector<int>> seen;
  for (int s = 0; s < kSymmetries; ++s) {
    std::vector<int> images;
    for (Vec v : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
      const Vec w = SymmetryOf(s, v);
      images.insert(images.end(), {w.x, w.y, w.z});
    }
    EXPECT_EQ(std::abs(images[4]), 1) << "+Y goes to +Y or -Y";
    seen.insert(images);
    // A turn, seen in a mirror, is a turn of the mirrored face the other way.
    const bool mirrored = s >= 8;
    for (int m = 0; m < 18; ++m) {
      const cubelib::Move move = cubelib::MoveOf(m);
      const cubelib::Move image{Symmetry(s).FaceOf(move.face),
                                mirrored ? 4 - move.turns : move.turns};
      EXPECT_EQ(Symmetry(s)(cubelib::MoveCube(move)), cubelib::MoveCube(image)) << s << " " << m;
    }
  }
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(SymmetryOf(0, Vec{1, 2, 3}), (Vec{1, 2, 3}));
}

}  // namespace
}  // namespace solver
