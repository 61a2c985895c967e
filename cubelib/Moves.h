// Face turns in the usual notation (U D F B L R, with ' and 2) and their effect on the
// stickers of a position, as the game's clicks turn them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cubelib/Geometry.h"

namespace cubelib {

struct Position;

// A turn of one face: 1 a quarter turn clockwise as seen from outside that face, 2 a
// half turn, 3 a quarter turn counterclockwise.
struct Move {
  Face face = U;
  int turns = 1;
  bool operator==(const Move&) const = default;
};
using Moves = std::vector<Move>;

// 0..17 as face * 3 + turns - 1, the index move tables use.
constexpr int Index(Move m) { return m.face * 3 + m.turns - 1; }
constexpr Move MoveOf(int index) { return {Face(index / 3), index % 3 + 1}; }
constexpr Move Inverse(Move m) { return {m.face, 4 - m.turns}; }
Moves Inverse(const Moves& moves);

std::string ToString(Move m);
// "R U2 F'", or "(none)" for no moves.
std::string ToString(const Moves& moves);

// Parses moves with or without spaces between them ("R U2 F'", "RU2F'"); commas count
// as spaces, and "2'" as "2". On a mistake returns nothing and says where in *error.
std::optional<Moves> ParseMoves(std::string_view text, std::string* error);

// Turns the stickers as the game's face turns move them: every face slot and its twin
// travel with the sticker, and nothing is recomputed, so faults in a file travel too.
void Apply(Position& position, Move move);
void Apply(Position& position, const Moves& moves);

}  // namespace cubelib
