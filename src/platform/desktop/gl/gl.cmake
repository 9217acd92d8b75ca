# The renderer on OpenGL 3.3 core / OpenGL ES 3.0: one library for the desktop window and
# the web build (WebGL 2), which differ only in gl_api.h. The including folder links the
# GL library of its platform.
orvella_library(orvella_gl DIRS platform/desktop/gl)
target_link_libraries(orvella_gl PUBLIC orvella_platform)

# The window's renderer: its fonts, copied from their Debian packages at build time.
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
