/*
 * Converts moves to and from notation and plays them on a position's stickers. ParseMoves takes
 * one face letter with its suffix at a time, while Apply repeats a clockwise quarter turn as often
 * as the move's turns say, so half and counterclockwise turns need no rule of their own.
 */
#include "cubelib/Moves.h"

#include "cubelib/Position.h"
#include "cubelib/Quote.h"

namespace cubelib {

Moves Inverse(const Moves& moves) {
  // The last move has to be undone first: R U2 F' becomes F U2 R'.
  Moves inverse(moves.rbegin(), moves.rend());
  for (Move& m : inverse) m = Inverse(m);
  return inverse;
}

std::string ToString(Move m) {
  std::string s(1, kFaceInfo[m.face].letter);
  if (m.turns == 2) s += '2';
  if (m.turns == 3) s += '\'';
  return s;
}

std::string ToString(const Moves& moves) {
  if (moves.empty()) return "(none)";
  std::string s;
  for (const Move& m : moves) {
    if (!s.empty()) s += ' ';
    s += ToString(m);
  }
  return s;
}

std::optional<Moves> ParseMoves(std::string_view text, std::string* error) {
  Moves moves;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
      ++i;
      continue;
    }
    int face = -1;
    for (int f = 0; f < kFaces; ++f)
      if (kFaceInfo[f].letter == c) face = f;
    if (face < 0) {
      *error = Quoted(text.substr(i, 1)) + " at column " + std::to_string(i + 1) +
               " is not a face (U D F B L R)";
      return std::nullopt;
    }
    Move m{Face(face), 1};
    ++i;
    // The 2 must come before the quote: in "R'2" the 2 is left for the next pass, which refuses it
    // at column 3.
    if (i < text.size() && text[i] == '2') {
      m.turns = 2;
      ++i;
    }
    if (i < text.size() && text[i] == '\'') {
      if (m.turns == 1) m.turns = 3;
      ++i;
    }
    moves.push_back(m);
  }
  return moves;
}

namespace {

// One quarter turn clockwise of the layer behind face f, on a copy: each sticker of the
// eight moving records goes to the place and face that the turn takes it to.
void QuarterTurnStickers(Position& position, Face f) {
  const Vec axis = kFaceInfo[f].normal;
  // The places that receive stickers also give theirs away, so reading from the position itself
  // would pick up stickers already moved.
  const Position before = position;
  for (int n : kRecordNumbers) {
    const Vec place = PlaceOf(n);
    if (Dot(place, axis) != 1 || place == axis) continue;  // not moving, or the centre
    const int to = RecordAt(QuarterTurn(place, axis));
    for (int k = 0; k < kFaceSlots; ++k) {
      if (!IsExterior(place, k)) continue;
      // The sticker's direction turns with its place: in a U turn one facing +Z ends facing -X,
      // and one facing +Y stays on +Y.
      const int slot = SlotOf(QuarterTurn(kFaceDir[k], axis));
      position[to][slot] = before[n][k];
      position[to][slot + kFaceSlots] = before[n][k + kFaceSlots];
    }
  }
}

}  // namespace

void Apply(Position& position, Move move) {
  for (int i = 0; i < move.turns; ++i) QuarterTurnStickers(position, move.face);
}

void Apply(Position& position, const Moves& moves) {
  for (const Move& m : moves) Apply(position, m);
}

}  // namespace cubelib
