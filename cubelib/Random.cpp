#include "cubelib/Random.h"

#include <utility>

namespace cubelib {

namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

template <size_t N>
void Shuffle(Random& random, std::array<uint8_t, N>& a) {
  for (size_t i = N - 1; i > 0; --i) std::swap(a[i], a[random.Below(i + 1)]);
}

}  // namespace

Random::Random(uint64_t seed) {
  for (uint64_t& s : s_) s = SplitMix(seed);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t n) {
  // The largest multiple of n that fits; draws at or above it are thrown away.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t x;
  do x = Next();
  while (x >= limit);
  return x % n;
}

CubieCube RandomCube(Random& random) {
  CubieCube c;
  Shuffle(random, c.cp);
  Shuffle(random, c.ep);
  // Swapping two edges pairs the odd edge permutations one to one with the even ones,
  // so the result stays uniform among those whose parity matches the corners'.
  if (c.CornerParityOdd() != c.EdgeParityOdd()) std::swap(c.ep[10], c.ep[11]);
  int twist = 0, flip = 0;
  for (int i = 0; i < kCorners - 1; ++i) twist += c.co[i] = static_cast<uint8_t>(random.Below(3));
  for (int i = 0; i < kEdges - 1; ++i) flip += c.eo[i] = static_cast<uint8_t>(random.Below(2));
  c.co[kCorners - 1] = static_cast<uint8_t>((3 - twist % 3) % 3);
  c.eo[kEdges - 1] = static_cast<uint8_t>(flip % 2);
  return c;
}

Moves RandomMoves(Random& random, int count) {
  Moves moves;
  for (int i = 0; i < count; ++i) {
    // 15 choices after the first: the other five faces, three turns each.
    int face = static_cast<int>(random.Below(moves.empty() ? kFaces : kFaces - 1));
    if (!moves.empty() && face >= moves.back().face) ++face;
    moves.push_back({Face(face), static_cast<int>(random.Below(3)) + 1});
  }
  return moves;
}

}  // namespace cubelib
