// Scrambles that come out the same on every machine: xoshiro256** seeded through
// splitmix64, and our own mapping to ranges (the standard library's distributions
// differ between implementations).
#pragma once

#include <cstdint>

#include "cubelib/Cubie.h"
#include "cubelib/Moves.h"

namespace cubelib {

class Random {
 public:
  explicit Random(uint64_t seed);
  uint64_t Next();
  // Uniform in 0..n-1 (n > 0), by rejection: no bias towards small values.
  uint64_t Below(uint64_t n);

 private:
  uint64_t s_[4];
};

// A uniformly random cube among all 43,252,003,274,489,856,000 that turns can reach.
CubieCube RandomCube(Random& random);

// `count` random face turns (of the 18), none on the face that the turn before it
// turned, so that no turn undoes or merges with the last.
Moves RandomMoves(Random& random, int count);

}  // namespace cubelib
