#include "solver/Symmetry.h"

namespace solver {

namespace {

using cubelib::Face;
using cubelib::Vec;

Face FaceAlong(Vec n) {
  for (int f = 0; f < cubelib::kFaces; ++f)
    if (cubelib::kFaceInfo[f].normal == n) return Face(f);
  return cubelib::U;
}

template <size_t N>
int PlaceIndex(const std::array<Vec, N>& places, Vec p) {
  for (size_t i = 0; i < N; ++i)
    if (places[i] == p) return static_cast<int>(i);
  return -1;
}

// The piece whose colours are exactly `faces` (in any order).
template <size_t K, size_t N>
int PieceWith(const std::array<std::array<Face, K>, N>& pieceFaces, const std::array<Face, K>& faces) {
  for (size_t j = 0; j < N; ++j) {
    int matched = 0;
    for (Face a : pieceFaces[j])
      for (Face b : faces) matched += a == b;
    if (matched == int(K)) return static_cast<int>(j);
  }
  return -1;
}

}  // namespace

Vec SymmetryOf(int s, Vec v) {
  for (int i = 0; i < s % 4; ++i) v = cubelib::QuarterTurn(v, {0, 1, 0});
  if (s / 4 % 2) v = {-v.x, -v.y, v.z};
  if (s >= 8) v = {-v.x, v.y, v.z};
  return v;
}

Conjugation::Conjugation(Vec (*map)(Vec)) {
  for (int f = 0; f < cubelib::kFaces; ++f) face_[f] = FaceAlong(map(cubelib::kFaceInfo[f].normal));
  // A piece j in place i with orientation o shows its colour k on the place's face
  // (k + o) % K; the map carries each sticker to a new face, recoloured by the same map.
  auto follow = [&](const auto& places, const auto& placeFaces, int i, int j, int o, auto& out) {
    constexpr int K = std::tuple_size_v<std::decay_t<decltype(placeFaces[0])>>;
    const int to = PlaceIndex(places, map(places[i]));
    std::array<Face, K> colours{}, at{};
    for (int k = 0; k < K; ++k) {
      colours[k] = face_[placeFaces[j][k]];
      at[k] = face_[placeFaces[i][(k + o) % K]];
    }
    const int piece = PieceWith(placeFaces, colours);
    // The new piece's first colour (its U or D, or F or B, colour) is on which face?
    const Face first = placeFaces[piece][0];
    int orientation = 0;
    for (int k = 0; k < K; ++k)
      if (colours[k] == first)
        for (int q = 0; q < K; ++q)
          if (placeFaces[to][q] == at[k]) orientation = q;
    out = {uint8_t(to), uint8_t(piece), uint8_t(orientation)};
  };
  for (int i = 0; i < cubelib::kCorners; ++i)
    for (int j = 0; j < cubelib::kCorners; ++j)
      for (int o = 0; o < 3; ++o)
        follow(cubelib::kCornerPlace, cubelib::kCornerFaces, i, j, o, corner_[i][j][o]);
  for (int i = 0; i < cubelib::kEdges; ++i)
    for (int j = 0; j < cubelib::kEdges; ++j)
      for (int o = 0; o < 2; ++o)
        follow(cubelib::kEdgePlace, cubelib::kEdgeFaces, i, j, o, edge_[i][j][o]);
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

const Conjugation& Symmetry(int s) {
  static const std::array<Conjugation, kSymmetries> kAll = [] {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return std::array<Conjugation, kSymmetries>{
          Conjugation([](Vec v) { return SymmetryOf(int(I), v); })...};
    }(std::make_index_sequence<kSymmetries>());
  }();
  return kAll[s];
}

const Conjugation& Spin() {
  static const Conjugation kSpin([](Vec v) { return Vec{v.z, v.x, v.y}; });
  return kSpin;
}

const Conjugation& Unspin() {
  static const Conjugation kUnspin([](Vec v) { return Vec{v.y, v.z, v.x}; });
  return kUnspin;
}

}  // namespace solver
