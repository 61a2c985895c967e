// The kit's internals, shared by its sources and its two screens (not for the game), one
// header per concern.
#pragma once

#include "platform/internal/KitSync.h"
#include "platform/internal/KitThreads.h"
#include "platform/internal/LooperCore.h"
#include "platform/internal/LooperRegistry.h"
#include "platform/internal/RunnerTimer.h"
#include "platform/internal/ScrollBarMoves.h"
