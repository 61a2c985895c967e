// Shortest solutions and what a solve proves, on a few threads: checked against the
// distances of every position within eight moves, found here by a plain search that
// shares nothing with the solver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cubelib/Random.h"
#include "solver/Solver.h"

namespace solver {
namespace {

using cubelib::CubieCube;

CubieCube Scrambled(const char* moves) {
  std::string error;
  return cubelib::Apply(CubieCube{}, *cubelib::ParseMoves(moves, &error));
}

// Every position within four moves of solved and its distance, by breadth-first search;
// a position within eight is a product of two of them.
class Shortest : public ::testing::Test {
 protected:
  struct Hash {
    size_t operator()(const CubieCube& c) const {
      uint8_t bytes[sizeof c];
      std::memcpy(bytes, &c, sizeof c);
      size_t h = 14695981039346656037ull;
      for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
      return h;
    }
  };

  static void SetUpTestSuite() {
    near_ = new std::unordered_map<CubieCube, int, Hash>{{CubieCube{}, 0}};
    std::vector<CubieCube> level{CubieCube{}};
    for (int d = 1; d <= 4; ++d) {
      std::vector<CubieCube> next;
      for (const CubieCube& c : level)
        for (int m = 0; m < 18; ++m) {
          const CubieCube n = c * cubelib::MoveCube(cubelib::MoveOf(m));
          if (near_->emplace(n, d).second) next.push_back(n);
        }
      level = std::move(next);
    }
  }
  static void TearDownTestSuite() { delete near_; }

  // The distance of a cube within eight moves of solved; 99 for one farther.
  static int DistanceWithinEight(const CubieCube& x) {
    int best = 99;
    for (const auto& [b, db] : *near_) {
      const auto a = near_->find(x * cubelib::Inverse(b));
      if (a != near_->end()) best = std::min(best, a->second + db);
    }
    return best;
  }

  // Random scrambles up to eight moves, and symmetric patterns, whose searches skip the
  // moves that their symmetries repeat.
  static std::vector<std::pair<std::string, CubieCube>> Cases() {
    std::vector<std::pair<std::string, CubieCube>> cases;
    for (uint64_t seed = 0; seed < 12; ++seed) {
      cubelib::Random random(300 + seed);
      const cubelib::Moves moves = cubelib::RandomMoves(random, 3 + int(seed % 6));
      cases.emplace_back(cubelib::ToString(moves), cubelib::Apply(CubieCube{}, moves));
    }
    for (const char* pattern : {"U2 D2 F2 B2 L2 R2", "F2 B2 U D' R2 L2 U D'", "U D' R L' F B' U D'",
                                "R2 L2 U2 D2", "U D R2 L2 U' D'"})
      cases.emplace_back(pattern, Scrambled(pattern));
    return cases;
  }

  static std::unordered_map<CubieCube, int, Hash>* near_;
};

std::unordered_map<CubieCube, int, Shortest::Hash>* Shortest::near_ = nullptr;

TEST_F(Shortest, DistancesAreTheFewestMovesOnAnyNumberOfThreads) {
  int threads = 0;
  for (const auto& [what, cube] : Cases()) {
    const int expected = DistanceWithinEight(cube);
    ASSERT_LE(expected, 8) << what;
    // One, two and four threads in turn.
    threads = threads == 4 ? 1 : threads * 2 + (threads == 0);
    EXPECT_EQ(Distance(cube, threads), expected) << what << " on " << threads << " threads";
    Options optimal;
    optimal.optimal = true;
    optimal.threads = 5 - threads;
    const Result result = Solve(cube, optimal);
    ASSERT_TRUE(result.moves) << what;
    EXPECT_EQ(int(result.moves->size()), expected) << what;
    EXPECT_TRUE(cubelib::Apply(cube, *result.moves).Solved()) << what;
    EXPECT_TRUE(result.shortest) << what;
    EXPECT_EQ(result.atLeast, expected) << what;
  }
}

// A limit as short as the shortest solution is met, whatever the budget; one move less
// is shown to be too short.
TEST_F(Shortest, ALimitIsMetExactlyWhenASolutionThatShortExists) {
  for (const auto& [what, cube] : Cases()) {
    const int distance = DistanceWithinEight(cube);
    Options options;
    options.budget = std::chrono::milliseconds(0);
    options.threads = 3;
    options.most = distance;
    const Result met = Solve(cube, options);
    ASSERT_TRUE(met.moves) << what;
    EXPECT_EQ(int(met.moves->size()), distance) << what;
    EXPECT_TRUE(cubelib::Apply(cube, *met.moves).Solved()) << what;
    options.most = distance - 1;
    const Result tooShort = Solve(cube, options);
    EXPECT_FALSE(tooShort.moves) << what;
    EXPECT_EQ(tooShort.atLeast, distance) << what;
  }
}

TEST(Budgeted, SolutionsSolveAndSayNoMoreThanTheSearchShowed) {
  for (uint64_t seed = 0; seed < 6; ++seed) {
    cubelib::Random random(700 + seed);
    const CubieCube cube = cubelib::RandomCube(random);
    Options options;
    options.budget = std::chrono::milliseconds(20);
    options.threads = 2 + int(seed % 3);
    const Result result = Solve(cube, options);
    ASSERT_TRUE(result.moves) << seed;
    EXPECT_LE(result.moves->size(), size_t(kGodsNumber)) << seed;
    EXPECT_TRUE(cubelib::Apply(cube, *result.moves).Solved()) << seed;
    // A random cube needs more than ten moves.
    EXPECT_GT(result.atLeast, 10) << seed;
    EXPECT_LE(result.atLeast, int(result.moves->size())) << seed;
    EXPECT_EQ(result.shortest, result.atLeast == int(result.moves->size())) << seed;
  }
}

// With a budget of hours, only the first solution short enough ends the search.
TEST(Budgeted, TheFirstSolutionShortEnoughEndsTheSearch) {
  cubelib::Random random(11);
  const CubieCube cube = cubelib::RandomCube(random);
  Options options;
  options.budget = std::chrono::hours(5);
  options.enough = kGodsNumber;
  options.threads = 2;
  const Result result = Solve(cube, options);
  ASSERT_TRUE(result.moves);
  EXPECT_LE(result.moves->size(), size_t(kGodsNumber));
  EXPECT_TRUE(cubelib::Apply(cube, *result.moves).Solved());
}

TEST(Budgeted, TheSolvedCubeAndOnesThatTurnsDoNotReach) {
  const Result solved = Solve(CubieCube{}, Options{});
  ASSERT_TRUE(solved.moves);
  EXPECT_TRUE(solved.moves->empty());
  EXPECT_TRUE(solved.shortest);
  EXPECT_EQ(Distance(CubieCube{}), 0);

  CubieCube twisted, flipped, swapped;
  twisted.co[0] = 1;
  flipped.eo[3] = 1;
  std::swap(swapped.ep[0], swapped.ep[1]);
  for (const CubieCube& cube : {twisted, flipped, swapped}) {
    Options optimal;
    optimal.optimal = true;
    EXPECT_FALSE(Solve(cube, optimal).moves);
    EXPECT_FALSE(Distance(cube));
  }
}

}  // namespace
}  // namespace solver
