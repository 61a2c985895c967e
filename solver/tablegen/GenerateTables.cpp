// Builds the solver's tables and writes them to the file named on the command line:
// move tables by walking each coordinate's values from the solved cube, pruning tables
// by breadth-first search over pairs of coordinates.
#include <chrono>
#include <cstdio>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "cubelib/Cubie.h"
#include "solver/Coordinates.h"
#include "solver/Tables.h"

namespace solver {
namespace {

using cubelib::CubieCube;

// table[c][m]: the coordinate after move m, for every value c that `moves` reach from
// the solved cube. Each value keeps the first cube found with it.
void MoveTable(uint16_t (*table)[kMoves], int size, int (*coordinate)(const CubieCube&),
               bool phase2Only) {
  std::vector<CubieCube> cube(size);
  std::vector<bool> seen(size);
  std::vector<int> queue{0};
  seen[0] = true;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int c = queue[i];
    for (int m = 0; m < kMoves; ++m) {
      if (phase2Only && !InPhase2(m)) continue;
      const CubieCube next = cube[c] * cubelib::MoveCube(cubelib::MoveOf(m));
      const int n = coordinate(next);
      table[c][m] = static_cast<uint16_t>(n);
      if (!seen[n]) {
        seen[n] = true;
        cube[n] = next;
        queue.push_back(n);
      }
    }
  }
  if (static_cast<int>(queue.size()) != size) {
    std::fprintf(stderr, "tablegen: reached %zu of %d values\n", queue.size(), size);
    std::exit(1);
  }
}

// Distances to (0, 0) over pairs (a, b), indexed a * sizeB + b.
void PruningTable(uint8_t* table, const uint16_t (*movesA)[kMoves], int sizeA,
                  const uint16_t (*movesB)[kMoves], int sizeB, bool phase2Only) {
  const size_t size = size_t(sizeA) * sizeB;
  std::memset(table, 0xFF, size);
  table[0] = 0;
  size_t filled = 1;
  for (uint8_t depth = 0; filled < size; ++depth) {
    const size_t before = filled;
    for (size_t i = 0; i < size; ++i) {
      if (table[i] != depth) continue;
      const int a = int(i / sizeB), b = int(i % sizeB);
      for (int m = 0; m < kMoves; ++m) {
        if (phase2Only && !InPhase2(m)) continue;
        uint8_t& next = table[size_t(movesA[a][m]) * sizeB + movesB[b][m]];
        if (next == 0xFF) {
          next = depth + 1;
          ++filled;
        }
      }
    }
    if (filled == before) {
      std::fprintf(stderr, "tablegen: a pruning table is not connected\n");
      std::exit(1);
    }
  }
}

// Cubes with a given twist, or a given flip and slice (the rest as solved).
CubieCube TwistCube(int twist) {
  CubieCube c;
  int sum = 0;
  for (int i = cubelib::kCorners - 2; i >= 0; --i, twist /= 3) sum += c.co[i] = uint8_t(twist % 3);
  c.co[cubelib::kCorners - 1] = uint8_t((3 - sum % 3) % 3);
  return c;
}

CubieCube FlipSliceCube(int flip, int slice) {
  CubieCube c;
  int sum = 0;
  for (int i = cubelib::kEdges - 2; i >= 0; --i, flip /= 2) sum += c.eo[i] = uint8_t(flip % 2);
  c.eo[cubelib::kEdges - 1] = uint8_t(sum % 2);
  // The places of the middle edges, from the combination (see SliceSorted).
  bool middle[cubelib::kEdges] = {};
  for (int k = 4; k >= 1; --k) {
    int q = k - 1;
    while (Choose(q + 1, k) <= slice) ++q;
    slice -= Choose(q, k);
    middle[cubelib::kEdges - 1 - q] = true;
  }
  uint8_t other = 0, mid = 8;
  for (int i = 0; i < cubelib::kEdges; ++i) c.ep[i] = middle[i] ? mid++ : other++;
  return c;
}

int FlipSlice(const CubieCube& c) { return Flip(c) * kSlices + SliceSorted(c) / kSlicePerms; }

// The symmetry that undoes each one.
std::array<int, kSymmetries> InverseSymmetries() {
  std::array<int, kSymmetries> inverse{};
  for (int s = 0; s < kSymmetries; ++s)
    for (int t = 0; t < kSymmetries; ++t) {
      bool undoes = true;
      for (cubelib::Vec v : {cubelib::Vec{1, 0, 0}, cubelib::Vec{0, 1, 0}, cubelib::Vec{0, 0, 1}})
        undoes &= SymmetryOf(t, SymmetryOf(s, v)) == v;
      if (undoes) inverse[s] = t;
    }
  return inverse;
}

// Classes of flip and slice: each class is named after its smallest member, found
// first when counting up; every member keeps a symmetry that takes it there.
void FlipSliceClasses(Tables& t, std::vector<int>* representatives,
                      std::vector<std::vector<int>>* selfSymmetries) {
  const std::array<int, kSymmetries> inverse = InverseSymmetries();
  std::vector<bool> named(kFlipSlices);
  for (int fs = 0; fs < kFlipSlices; ++fs) {
    if (named[fs]) continue;
    const int c = static_cast<int>(representatives->size());
    representatives->push_back(fs);
    selfSymmetries->emplace_back();
    const CubieCube cube = FlipSliceCube(fs / kSlices, fs % kSlices);
    for (int s = 0; s < kSymmetries; ++s) {
      const int other = FlipSlice(Symmetry(s).Edges(cube));
      if (other == fs) selfSymmetries->back().push_back(s);
      if (named[other]) continue;
      named[other] = true;
      t.flipSliceClass[other] = uint32_t(c) * kSymmetries + uint32_t(inverse[s]);
    }
  }
  if (representatives->size() != size_t(kFlipSliceClasses)) {
    std::fprintf(stderr, "tablegen: %zu flip-slice classes\n", representatives->size());
    std::exit(1);
  }
}

// Phase 1 distances for every (class, twist), by breadth-first search: forwards from
// the solved cube while few are known, then backwards from the unknown ones.
void Phase1Table(Tables& t) {
  std::vector<int> representative;
  std::vector<std::vector<int>> selfSymmetries;
  FlipSliceClasses(t, &representative, &selfSymmetries);
  for (int tw = 0; tw < kTwists; ++tw) {
    const CubieCube cube = TwistCube(tw);
    for (int s = 0; s < kSymmetries; ++s) t.twistConj[tw][s] = uint16_t(Twist(Symmetry(s)(cube)));
  }
  std::vector<uint16_t> sliceMove(size_t(kSlices) * kMoves);
  for (int s = 0; s < kSlices; ++s)
    for (int m = 0; m < kMoves; ++m) sliceMove[s * kMoves + m] = t.sliceSortedMove[s * 24][m] / 24;

  std::vector<uint8_t> depth(kPhase1Entries, 0xFF);
  size_t filled = 0;
  // Sets an entry and its twins under the class's own symmetries.
  auto set = [&](int c, int tw, uint8_t d) {
    for (int s : selfSymmetries[c]) {
      uint8_t& e = depth[size_t(c) * kTwists + t.twistConj[tw][s]];
      if (e == 0xFF) {
        e = d;
        ++filled;
      }
    }
  };
  auto neighbour = [&](size_t index, int m) {
    const int c = int(index / kTwists), tw = int(index % kTwists);
    const int fs = representative[c];
    const int flip = t.flipMove[fs / kSlices][m], slice = sliceMove[(fs % kSlices) * kMoves + m];
    const int fs2 = flip * kSlices + slice;
    const uint32_t cs = t.flipSliceClass[fs2];
    const int tw2 = t.twistConj[t.twistMove[tw][m]][cs % kSymmetries];
    return std::make_pair(int(cs / kSymmetries), tw2);
  };
  set(0, 0, 0);
  for (uint8_t d = 0; filled < kPhase1Entries; ++d) {
    const size_t before = filled;
    const bool backwards = filled > kPhase1Entries / 3;
    for (size_t i = 0; i < kPhase1Entries; ++i) {
      if (depth[i] != (backwards ? 0xFF : d)) continue;
      for (int m = 0; m < kMoves; ++m) {
        const auto [c2, tw2] = neighbour(i, m);
        const size_t j = size_t(c2) * kTwists + tw2;
        if (!backwards) {
          if (depth[j] == 0xFF) set(c2, tw2, uint8_t(d + 1));
        } else if (depth[j] == d) {
          set(int(i / kTwists), int(i % kTwists), uint8_t(d + 1));
          break;
        }
      }
    }
    if (filled == before) {
      std::fprintf(stderr, "tablegen: phase 1 stops at depth %d\n", d);
      std::exit(1);
    }
  }
  std::memset(t.phase1, 0, sizeof t.phase1);
  for (size_t i = 0; i < kPhase1Entries; ++i)
    t.phase1[i / 4] |= uint8_t((depth[i] % 3) << (2 * (i % 4)));
}

}  // namespace
}  // namespace solver

int main(int argc, char** argv) {
  using namespace solver;
  if (argc != 2) {
    std::fprintf(stderr, "usage: tablegen OUT\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  auto t = std::make_unique<Tables>();
  std::memcpy(t->magic, kMagic, sizeof kMagic);
  MoveTable(t->twistMove, kTwists, Twist, false);
  MoveTable(t->flipMove, kFlips, Flip, false);
  MoveTable(t->sliceSortedMove, kSliceSorted, SliceSorted, false);
  MoveTable(t->cornerMove, kCornerPerms, CornerPerm, false);
  MoveTable(t->edge8Move, kEdge8Perms, Edge8Perm, true);

  Phase1Table(*t);
  // In phase 2 the slice sorted coordinate stays below 24: its first 24 rows serve.
  std::vector<uint8_t> depth(size_t(kCornerPerms) * kSlicePerms);
  auto pack = [&](uint8_t* out) {
    for (size_t i = 0; i < depth.size(); ++i) {
      if (depth[i] > 15) {
        std::fprintf(stderr, "tablegen: a phase-2 distance over 15\n");
        std::exit(1);
      }
      out[i / 2] |= uint8_t(depth[i] << (4 * (i % 2)));
    }
  };
  PruningTable(depth.data(), t->cornerMove, kCornerPerms, t->sliceSortedMove, kSlicePerms, true);
  pack(t->cornerSlicePerm);
  PruningTable(depth.data(), t->edge8Move, kEdge8Perms, t->sliceSortedMove, kSlicePerms, true);
  pack(t->edge8SlicePerm);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(t.get(), sizeof(Tables), 1, out) != 1 || std::fclose(out) != 0) {
    std::fprintf(stderr, "tablegen: cannot write %s\n", argv[1]);
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tablegen: %zu bytes of tables in %.2f s\n", sizeof(Tables), seconds);
  return 0;
}
