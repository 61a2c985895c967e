// The picture's size: the GL view draws into a square viewport of this many pixels a
// side. A target of its own (tl_render_facts), header only, for the programs that draw
// or size the game's picture without the game.
#pragma once

inline constexpr int kViewportSize = 405;
