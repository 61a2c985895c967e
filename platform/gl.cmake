# The off-screen OpenGL context: Mesa through EGL, no GLX and no window system.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Threads REQUIRED)
add_library(tl_glcontext STATIC ${CMAKE_CURRENT_LIST_DIR}/GLContext.cpp)
target_link_libraries(tl_glcontext PUBLIC tl_support OpenGL::OpenGL OpenGL::EGL Threads::Threads)
