#include "solver/Coordinates.h"

namespace solver {

namespace {

// The rank of a permutation of 0..n-1 among all n! (Lehmer code), 0 for the identity.
template <typename T>
int Rank(const T* p, int n) {
  int rank = 0;
  for (int i = 0; i < n; ++i) {
    int smaller = 0;
    for (int j = i + 1; j < n; ++j) smaller += p[j] < p[i];
    rank = rank * (n - i) + smaller;
  }
  return rank;
}

// The places of pieces 0..3 among the first eight, as a combination.
template <typename T>
int UpPlaces(const T& pieces) {
  int places = 0, seen = 0;
  for (int place = 0; place < 8; ++place)
    if (pieces[place] < 4) places += Choose(place, ++seen);
  return places;
}

}  // namespace

int Twist(const cubelib::CubieCube& c) {
  int t = 0;
  for (int i = 0; i < cubelib::kCorners - 1; ++i) t = 3 * t + c.co[i];
  return t;
}

int Flip(const cubelib::CubieCube& c) {
  int f = 0;
  for (int i = 0; i < cubelib::kEdges - 1; ++i) f = 2 * f + c.eo[i];
  return f;
}

int SliceSorted(const cubelib::CubieCube& c) {
  // The middle edges (8..11) from the last place back: their places as a combination,
  // then their order.
  int slice = 0, seen = 0;
  uint8_t order[4] = {};
  for (int place = cubelib::kEdges - 1; place >= 0; --place)
    if (c.ep[place] >= 8) {
      slice += Choose(cubelib::kEdges - 1 - place, seen + 1);
      order[3 - seen] = static_cast<uint8_t>(c.ep[place] - 8);
      ++seen;
    }
  return slice * kSlicePerms + Rank(order, 4);
}

int FlipSlice(const cubelib::CubieCube& c) {
  return Flip(c) * kSlices + SliceSorted(c) / kSlicePerms;
}

int CornerPerm(const cubelib::CubieCube& c) { return Rank(c.cp.data(), cubelib::kCorners); }

int Edge8Perm(const cubelib::CubieCube& c) { return Rank(c.ep.data(), 8); }

int CornerUpPlaces(const cubelib::CubieCube& c) { return UpPlaces(c.cp); }
int EdgeUpPlaces(const cubelib::CubieCube& c) { return UpPlaces(c.ep); }

}  // namespace solver
