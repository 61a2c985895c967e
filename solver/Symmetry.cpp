#include "solver/Symmetry.h"

#include <utility>

namespace solver {

namespace {

using cubelib::Face;
using cubelib::Vec;

template <size_t N>
constexpr int PlaceIndex(const std::array<Vec, N>& places, Vec p) {
  for (size_t i = 0; i < N; ++i)
    if (places[i] == p) return static_cast<int>(i);
  return -1;
}

// The piece whose colours are exactly `faces` (in any order).
template <size_t K, size_t N>
constexpr int PieceWith(const std::array<std::array<Face, K>, N>& pieceFaces,
                        const std::array<Face, K>& faces) {
  for (size_t j = 0; j < N; ++j) {
    int matched = 0;
    for (Face a : pieceFaces[j])
      for (Face b : faces) matched += a == b;
    if (matched == int(K)) return static_cast<int>(j);
  }
  return -1;
}

constexpr Vec kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// A move as seen through a conjugation: the face it takes the move's face to, the same
// turn, or the other way for a mirror.
constexpr int MoveThrough(const Conjugation& c, bool mirror, int m) {
  const cubelib::Move move = cubelib::MoveOf(m);
  return cubelib::Index({c.FaceOf(move.face), mirror ? 4 - move.turns : move.turns});
}

}  // namespace

constexpr Conjugation::Conjugation(Vec (*map)(Vec)) {
  for (int f = 0; f < cubelib::kFaces; ++f)
    face_[f] = cubelib::FaceAlong(map(cubelib::kFaceInfo[f].normal));
  // A piece j in place i with orientation o shows its colour k on the place's face
  // (k + o) % K; the map carries each sticker to a new face, recoloured by the same map.
  // Where a place goes and what a piece becomes are found once each, not per pair:
  // the compiler works all of this out while building.
  auto follow = [&](const auto& places, const auto& placeFaces, auto& out) {
    constexpr size_t N = std::tuple_size_v<std::decay_t<decltype(places)>>;
    constexpr int K = std::tuple_size_v<std::decay_t<decltype(placeFaces[0])>>;
    std::array<int, N> to{}, piece{}, first{};
    for (size_t i = 0; i < N; ++i) to[i] = PlaceIndex(places, map(places[i]));
    for (size_t j = 0; j < N; ++j) {
      std::array<Face, K> colours{};
      for (int k = 0; k < K; ++k) colours[k] = face_[placeFaces[j][k]];
      piece[j] = PieceWith(placeFaces, colours);
      // Which of j's colours is the new piece's first (its U or D, or F or B, colour).
      for (int k = 0; k < K; ++k)
        if (colours[k] == placeFaces[piece[j]][0]) first[j] = k;
    }
    for (size_t i = 0; i < N; ++i)
      for (size_t j = 0; j < N; ++j)
        for (int o = 0; o < K; ++o) {
          // The face that colour shows on, after the map; its place in the new place's order.
          const Face at = face_[placeFaces[i][(first[j] + o) % K]];
          int orientation = 0;
          for (int q = 0; q < K; ++q)
            if (placeFaces[to[i]][q] == at) orientation = q;
          out[i][j][o] = {uint8_t(to[i]), uint8_t(piece[j]), uint8_t(orientation)};
        }
  };
  follow(cubelib::kCornerPlace, cubelib::kCornerFaces, corner_);
  follow(cubelib::kEdgePlace, cubelib::kEdgeFaces, edge_);
}

cubelib::CubieCube Conjugation::Edges(const cubelib::CubieCube& c) const {
  cubelib::CubieCube r = c;
  for (int i = 0; i < cubelib::kEdges; ++i) {
    const Target& t = edge_[i][c.ep[i]][c.eo[i]];
    r.ep[t.place] = t.piece;
    r.eo[t.place] = t.orientation;
  }
  return r;
}

cubelib::CubieCube Conjugation::operator()(const cubelib::CubieCube& c) const {
  cubelib::CubieCube r = Edges(c);
  for (int i = 0; i < cubelib::kCorners; ++i) {
    const Target& t = corner_[i][c.cp[i]][c.co[i]];
    r.cp[t.place] = t.piece;
    r.co[t.place] = t.orientation;
  }
  return r;
}

namespace {

constexpr std::array<Conjugation, kSymmetries> kSymmetryTable =
    []<size_t... I>(std::index_sequence<I...>) {
  return std::array<Conjugation, kSymmetries>{
      Conjugation([](Vec v) { return SymmetryOf(int(I), v); })...};
}
(std::make_index_sequence<kSymmetries>());

constexpr Conjugation kSpin([](Vec v) { return Vec{v.z, v.x, v.y}; });
constexpr Conjugation kUnspin([](Vec v) { return Vec{v.y, v.z, v.x}; });

constexpr SymmetryMaps kMaps = [] {
  SymmetryMaps maps;
  // A symmetry is known by where it takes the three axes.
  for (int s = 0; s < kSymmetries; ++s) {
    for (int t = 0; t < kSymmetries; ++t)
      for (int u = 0; u < kSymmetries; ++u) {
        bool same = true;
        for (Vec v : kAxes) same &= SymmetryOf(u, v) == SymmetryOf(s, SymmetryOf(t, v));
        if (same) maps.compose[s][t] = uint8_t(u);
      }
    for (int m = 0; m < 18; ++m)
      maps.move[s][m] = uint8_t(MoveThrough(kSymmetryTable[s], s >= 8, m));
  }
  for (int s = 0; s < kSymmetries; ++s)
    for (int t = 0; t < kSymmetries; ++t)
      if (maps.compose[t][s] == 0) maps.undo[s] = uint8_t(t);
  for (int m = 0; m < 18; ++m) maps.spinMove[m] = uint8_t(MoveThrough(kSpin, false, m));
  for (int m = 0; m < 18; ++m) {
    maps.axisMove[0][m] = uint8_t(m);
    for (int a = 1; a < 3; ++a) maps.axisMove[a][m] = maps.spinMove[maps.axisMove[a - 1][m]];
  }
  return maps;
}();

}  // namespace

const Conjugation& Symmetry(int s) { return kSymmetryTable[s]; }
const SymmetryMaps& Maps() { return kMaps; }
const Conjugation& Spin() { return kSpin; }
const Conjugation& Unspin() { return kUnspin; }

}  // namespace solver
