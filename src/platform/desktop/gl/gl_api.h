#pragma once
// The OpenGL entry points the renderer uses: the core profile header with prototypes,
// resolved by the system's GL library at link time. Drawing keeps to what OpenGL ES 3.0
// also has, so a phone build swaps this include for <GLES3/gl3.h> and the shaders'
// version line (see ShaderLibrary).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
