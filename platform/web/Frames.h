// The frames of a GL view's context in the browser: what SwapBuffers published, for the
// screen that paints it, and the recorder that the GL calls of the locking thread reach.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/web/ImmediateGL.h"

namespace platform {
class GLContext;
}

namespace platform::web {

// Calls `read` with the context's last published frame, which stays as it is until `read`
// returns; false if the context is gone or has published none.
bool ReadFrame(const GLContext* context, const std::function<void(const DrawList&)>& read);

// The recorder of the context that the calling thread holds locked; null if none.
ImmediateGL* CurrentGL();

}  // namespace platform::web
