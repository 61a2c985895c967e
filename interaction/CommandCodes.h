// The game's message codes, written as three-character constants wherever they are used:
//   'Mlr' spin changed, 'Mud' tilt changed (GL view: facing face and redraw)
//   'Mrt' animation tick (GL view), 'Msc' scroll bar sync (window)
//   'Mnw' Clean Up, 'Mld' Load, 'Msv' Save, 'Mex' Exit, 'Mab' About..., 'Mhl' Help (window)
// None of these messages carries data: only `what` is read.
#pragma once

// A multi-character constant's value is the compiler's to choose; these are the values the
// game's messages must have, the first character highest.
static_assert('Mlr' == 0x004D6C72);
static_assert('Mud' == 0x004D7564);
static_assert('Mrt' == 0x004D7274);
static_assert('Msc' == 0x004D7363);
static_assert('Mnw' == 0x004D6E77);
static_assert('Mld' == 0x004D6C64);
static_assert('Msv' == 0x004D7376);
static_assert('Mex' == 0x004D6578);
static_assert('Mab' == 0x004D6162);
static_assert('Mhl' == 0x004D686C);
