// The game's message codes. None of these messages carries data: only `what` is read.
#pragma once

#include "platform/support/SupportDefs.h"

// To the GL view.
inline constexpr uint32 kSpinChanged = 'Mlr';  // angleY moved: facing face and redraw
inline constexpr uint32 kTiltChanged = 'Mud';  // angleX moved: facing face and redraw
inline constexpr uint32 kTick = 'Mrt';         // the animation tick, every 50 ms
// To the window.
inline constexpr uint32 kSyncScrollBars = 'Msc';  // the bars take the angles
inline constexpr uint32 kCleanUpCommand = 'Mnw';
inline constexpr uint32 kLoadCommand = 'Mld';
inline constexpr uint32 kSaveCommand = 'Msv';
inline constexpr uint32 kExitCommand = 'Mex';
inline constexpr uint32 kAboutCommand = 'Mab';
inline constexpr uint32 kHelpCommand = 'Mhl';

// A multi-character constant's value is the compiler's to choose; these are the values the
// game's messages must have, the first character highest.
static_assert(kSpinChanged == 0x004D6C72);
static_assert(kTiltChanged == 0x004D7564);
static_assert(kTick == 0x004D7274);
static_assert(kSyncScrollBars == 0x004D7363);
static_assert(kCleanUpCommand == 0x004D6E77);
static_assert(kLoadCommand == 0x004D6C64);
static_assert(kSaveCommand == 0x004D7376);
static_assert(kExitCommand == 0x004D6578);
static_assert(kAboutCommand == 0x004D6162);
static_assert(kHelpCommand == 0x004D686C);
