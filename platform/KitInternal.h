// The kit's internals, shared by its sources and its two screens (not for the game), one
// header per concern.
#pragma once

#include "platform/KitSync.h"
#include "platform/KitThreads.h"
#include "platform/LooperCore.h"
#include "platform/LooperRegistry.h"
#include "platform/ManualClock.h"
#include "platform/RunnerTimer.h"
#include "platform/ScrollBarMoves.h"
