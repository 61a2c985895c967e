// Builds the solver's tables and writes them to the file named on the command line:
// move tables by walking each coordinate's values from the solved cube, classes under
// the 16 symmetries of the U-D axis, and distance tables by breadth-first search.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cubelib/Cubie.h"
#include "solver/Coordinates.h"
#include "solver/Symmetry.h"
#include "solver/Tables.h"

namespace solver {
namespace {

using cubelib::CubieCube;
using Coordinate = int (*)(const CubieCube&);

[[noreturn]] void Fail(const char* what, long value) {
  std::fprintf(stderr, "tablegen: %s (%ld)\n", what, value);
  std::exit(1);
}

// table[c][m]: the coordinate after move m, for every value c that the moves reach from
// the solved cube. Returns a cube for each value, the first found with it.
std::vector<CubieCube> MoveTable(uint16_t (*table)[kMoves], int size, Coordinate coordinate,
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
  if (static_cast<int>(queue.size()) != size)
    Fail("a move table misses values", long(queue.size()));
  return cube;
}

// A coordinate's classes under the symmetries: each class is named after its smallest
// member, found first when counting up, and every value keeps a symmetry that takes it
// there (classOf = class * 16 + symmetry). The symmetries that keep each class's member
// are noted too: entries of a class that they take to each other are equal.
struct Classes {
  std::vector<uint32_t> classOf;
  std::vector<int> member;
  std::vector<std::vector<int>> selfSymmetries;
};

template <typename CubeOf, typename Conjugate>
Classes ClassesOf(int size, int expected, CubeOf cubeOf, Conjugate conjugate,
                  Coordinate coordinate) {
  const SymmetryMaps& maps = Maps();
  Classes k;
  k.classOf.resize(size);
  std::vector<bool> named(size);
  for (int value = 0; value < size; ++value) {
    if (named[value]) continue;
    const uint32_t c = uint32_t(k.member.size());
    k.member.push_back(value);
    k.selfSymmetries.emplace_back();
    const CubieCube cube = cubeOf(value);
    for (int s = 0; s < kSymmetries; ++s) {
      const int other = coordinate(conjugate(Symmetry(s), cube));
      if (other == value) k.selfSymmetries.back().push_back(s);
      if (named[other]) continue;
      named[other] = true;
      k.classOf[other] = c * kSymmetries + maps.undo[s];
    }
  }
  if (int(k.member.size()) != expected) Fail("unexpected number of classes", long(k.member.size()));
  return k;
}

CubieCube Conjugated(const Conjugation& s, const CubieCube& c) { return s(c); }
CubieCube EdgesConjugated(const Conjugation& s, const CubieCube& c) { return s.Edges(c); }

// What the symmetries do to a coordinate, read off cubes that show its values.
void ConjugationTable(uint8_t (*table)[kSymmetries], const std::vector<CubieCube>& cubes,
                      Coordinate coordinate) {
  for (const CubieCube& c : cubes)
    for (int s = 0; s < kSymmetries; ++s)
      table[coordinate(c)][s] = uint8_t(coordinate(Symmetry(s)(c)));
}

// A cube with a given twist, or a given flip and slice (the rest as solved).
CubieCube TwistCube(int twist) {
  CubieCube c;
  int sum = 0;
  for (int i = cubelib::kCorners - 2; i >= 0; --i, twist /= 3) sum += c.co[i] = uint8_t(twist % 3);
  c.co[cubelib::kCorners - 1] = uint8_t((3 - sum % 3) % 3);
  return c;
}

CubieCube FlipSliceCube(int fs) {
  int flip = fs / kSlices, slice = fs % kSlices;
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

// Breadth-first search over `size` entries from entry 0: forwards while few are known,
// then backwards from the unknown ones. `neighbours(i, visit)` calls visit(j) for the
// entry that each move takes i to until visit says it has seen enough, and
// `twins(i, visit)` calls it for the entries equal to i.
template <typename Neighbours, typename Twins>
std::vector<uint8_t> Distances(size_t size, Neighbours neighbours, Twins twins) {
  std::vector<uint8_t> depth(size, 0xFF);
  size_t filled = 0;
  auto set = [&](size_t i, uint8_t d) {
    twins(i, [&](size_t j) {
      if (depth[j] == 0xFF) {
        depth[j] = d;
        ++filled;
      }
    });
  };
  set(0, 0);
  for (uint8_t d = 0; filled < size; ++d) {
    const size_t before = filled;
    const bool backwards = filled > size / 3;
    for (size_t i = 0; i < size; ++i) {
      if (depth[i] != (backwards ? 0xFF : d)) continue;
      neighbours(i, [&](size_t j) {
        if (!backwards) {
          if (depth[j] == 0xFF) set(j, uint8_t(d + 1));
          return false;
        }
        if (depth[j] != d) return false;
        set(i, uint8_t(d + 1));
        return true;
      });
    }
    if (filled == before) Fail("a distance table stops at depth", d);
  }
  return depth;
}

// Distances mod 3, four to a byte.
void ModThree(const std::vector<uint8_t>& depth, uint8_t* out) {
  std::memset(out, 0, (depth.size() + 3) / 4);
  for (size_t i = 0; i < depth.size(); ++i) out[i / 4] |= uint8_t((depth[i] % 3) << (2 * (i % 4)));
}

// Phase 1: distances into the subgroup for every flip-slice class and twist.
void Phase1Tables(Tables& t) {
  std::vector<uint16_t> flipMove(size_t(kFlips) * kMoves);
  MoveTable(reinterpret_cast<uint16_t(*)[kMoves]>(flipMove.data()), kFlips, Flip, false);
  const Classes k =
      ClassesOf(kFlipSlices, kFlipSliceClasses, FlipSliceCube, EdgesConjugated, FlipSlice);
  for (int c = 0; c < kFlipSliceClasses; ++c) {
    t.flipSliceRep[c] = uint32_t(k.member[c]);
    const int flip = k.member[c] / kSlices, slice = k.member[c] % kSlices;
    for (int m = 0; m < kMoves; ++m) {
      const int slice2 = t.sliceSortedMove[slice * kSlicePerms][m] / kSlicePerms;
      t.flipSliceMove[c].Set(m, k.classOf[size_t(flipMove[flip * kMoves + m]) * kSlices + slice2]);
    }
  }
  for (int tw = 0; tw < kTwists; ++tw) {
    const CubieCube cube = TwistCube(tw);
    for (int s = 0; s < kSymmetries; ++s) t.twistConj[tw][s] = uint16_t(Twist(Symmetry(s)(cube)));
  }
  const std::vector<uint8_t> depth = Distances(
      kPhase1Entries,
      [&](size_t i, auto visit) {
        const int c = int(i / kTwists), tw = int(i % kTwists);
        for (int m = 0; m < kMoves; ++m) {
          const uint32_t to = t.flipSliceMove[c][m];
          if (visit(size_t(to / kSymmetries) * kTwists +
                    t.twistConj[t.twistMove[tw][m]][to % kSymmetries]))
            return;
        }
      },
      [&](size_t i, auto visit) {
        const int c = int(i / kTwists), tw = int(i % kTwists);
        for (int s : k.selfSymmetries[c]) visit(size_t(c) * kTwists + t.twistConj[tw][s]);
      });
  ModThree(depth, t.phase1);
}

// The corners alone, by the class of their permutation and their twist as the class's
// member has it.
void CornerTable(Tables& t, const Classes& perm) {
  auto entry = [&](int p, int tw) {
    const uint32_t c = t.cornerPermClass[p];
    return size_t(c / kSymmetries) * kTwists + t.twistConj[tw][c % kSymmetries];
  };
  const std::vector<uint8_t> depth = Distances(
      kCornerEntries,
      [&](size_t i, auto visit) {
        const int p = perm.member[i / kTwists], tw = int(i % kTwists);
        for (int m = 0; m < kMoves; ++m)
          if (visit(entry(t.cornerMove[p][m], t.twistMove[tw][m]))) return;
      },
      [&](size_t i, auto visit) {
        const size_t c = i / kTwists;
        const int tw = int(i % kTwists);
        for (int s : perm.selfSymmetries[c]) visit(c * kTwists + t.twistConj[tw][s]);
      });
  ModThree(depth, t.corners);
}

// One phase-2 table: over the class of a permutation (of corners or of the U and D
// edges), where the other kind's U pieces are, and the middle edges' order.
void Phase2Table(uint8_t* out, const Classes& perm, const uint16_t (*permMove)[kMoves],
                 const uint8_t (*upMove)[kMoves], const uint8_t (*upConj)[kSymmetries],
                 const Tables& t) {
  constexpr size_t kPerClass = size_t(kUpPlaces) * kSlicePerms;
  auto entry = [&](uint32_t c, int up, int slice, int s) {
    return c * kPerClass + size_t(upConj[up][s]) * kSlicePerms + t.slicePermConj[slice][s];
  };
  const std::vector<uint8_t> depth = Distances(
      kPhase2Entries,
      [&](size_t i, auto visit) {
        const int c = int(i / kPerClass), up = int(i % kPerClass / kSlicePerms),
                  slice = int(i % kSlicePerms);
        for (int m = 0; m < kMoves; ++m) {
          if (!InPhase2(m)) continue;
          const uint32_t to = perm.classOf[permMove[perm.member[c]][m]];
          if (visit(entry(to / kSymmetries, upMove[up][m], t.sliceSortedMove[slice][m],
                          to % kSymmetries)))
            return;
        }
      },
      [&](size_t i, auto visit) {
        const int c = int(i / kPerClass), up = int(i % kPerClass / kSlicePerms),
                  slice = int(i % kSlicePerms);
        for (int s : perm.selfSymmetries[c]) visit(entry(uint32_t(c), up, slice, s));
      });
  std::memset(out, 0, kPhase2Entries / 2);
  for (size_t i = 0; i < kPhase2Entries; ++i) {
    if (depth[i] > 15) Fail("a phase-2 distance over 15", depth[i]);
    out[i / 2] |= uint8_t(depth[i] << (4 * (i % 2)));
  }
}

// Where the U pieces are after each phase-2 move (it depends on nothing else).
void UpMoves(uint8_t (*table)[kMoves], const std::vector<CubieCube>& cubes, Coordinate up) {
  for (const CubieCube& c : cubes)
    for (int m = 0; m < kMoves; ++m)
      if (InPhase2(m)) table[up(c)][m] = uint8_t(up(c * cubelib::MoveCube(cubelib::MoveOf(m))));
}

void Phase2Tables(Tables& t, const std::vector<CubieCube>& corners,
                  const std::vector<CubieCube>& edges, const std::vector<CubieCube>& slices) {
  auto fromCube = [](const std::vector<CubieCube>& cubes) {
    return [&cubes](int value) { return cubes[value]; };
  };
  const Classes cornerClasses =
      ClassesOf(kCornerPerms, kPermClasses, fromCube(corners), Conjugated, CornerPerm);
  const Classes edgeClasses =
      ClassesOf(kEdge8Perms, kPermClasses, fromCube(edges), Conjugated, Edge8Perm);
  for (int p = 0; p < kCornerPerms; ++p) {
    t.cornerPermClass[p] = uint16_t(cornerClasses.classOf[p]);
    t.cornerUpPlaces[p] = uint8_t(CornerUpPlaces(corners[p]));
  }
  for (int p = 0; p < kEdge8Perms; ++p) {
    t.edge8PermClass[p] = uint16_t(edgeClasses.classOf[p]);
    t.edgeUpPlaces[p] = uint8_t(EdgeUpPlaces(edges[p]));
  }
  ConjugationTable(t.cornerUpConj, corners, CornerUpPlaces);
  ConjugationTable(t.edgeUpConj, edges, EdgeUpPlaces);
  ConjugationTable(t.slicePermConj,
                   std::vector<CubieCube>(slices.begin(), slices.begin() + kSlicePerms),
                   SliceSorted);
  uint8_t cornerUpMove[kUpPlaces][kMoves] = {}, edgeUpMove[kUpPlaces][kMoves] = {};
  UpMoves(cornerUpMove, corners, CornerUpPlaces);
  UpMoves(edgeUpMove, edges, EdgeUpPlaces);
  Phase2Table(t.phase2ByCorners, cornerClasses, t.cornerMove, edgeUpMove, t.edgeUpConj, t);
  CornerTable(t, cornerClasses);
  Phase2Table(t.phase2ByEdges, edgeClasses, t.edge8Move, cornerUpMove, t.cornerUpConj, t);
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
  const auto slices = MoveTable(t->sliceSortedMove, kSliceSorted, SliceSorted, false);
  const auto corners = MoveTable(t->cornerMove, kCornerPerms, CornerPerm, false);
  const auto edges = MoveTable(t->edge8Move, kEdge8Perms, Edge8Perm, true);
  Phase1Tables(*t);
  Phase2Tables(*t, corners, edges, slices);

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
