#pragma once
// The OpenGL entry points the renderer uses, and the version line its shaders start with.
// Drawing keeps to what OpenGL ES 3.0 also has: the desktop build takes the core profile
// header with prototypes (resolved by the system's GL library at link time), the web build
// the ES 3.0 header (WebGL 2). This is the one place that tells the two apart.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

#include <string>

namespace platform {

// The GL renderer's name, for the log and for the settings that suit a software
// rasteriser. WebGL masks GL_RENDERER ("WebKit WebGL"): the web build asks the browser
// for the name behind it.
std::string GlRendererName();

// The first lines of every shader: GLSL 3.30 core, or GLSL ES 3.00, whose fragment
// shaders have no default precision for floats or shadow samplers.
// Presenting a multisampled frame: WebGL resolves it only into a buffer of its own format,
// and the page's canvas (RGB, no alpha) is not, so the web build resolves first and then
// copies; the desktop resolves straight into the window.
#ifdef __EMSCRIPTEN__
inline constexpr bool kPresentThroughResolve = true;
#else
inline constexpr bool kPresentThroughResolve = false;
#endif

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\nprecision highp float;\n";
#endif

}  // namespace platform
