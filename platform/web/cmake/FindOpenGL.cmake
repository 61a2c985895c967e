# In the browser build OpenGL is the platform's WebGL2 back end (platform/web/), which
# offers the part of OpenGL 1.x that the game calls as OpenGL::OpenGL.
set(OPENGL_FOUND TRUE)
set(OpenGL_FOUND TRUE)
set(OpenGL_OpenGL_FOUND TRUE)
