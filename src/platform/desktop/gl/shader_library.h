#pragma once
// The renderer's GL programs and their sources (GLSL 3.30 core, written to the subset
// GLSL ES 3.00 shares: only the header lines differ, kGlslHeader in gl_api.h).
//   lit       toon light with soft bands, a rim, a small highlight and the shadow map
//   outline   the inverted hull of a selected piece, pushed out in screen pixels
//   depth     shadow casters into the shadow map
//   gradient  the full-screen background
//   particle  camera-facing particles, additive or blended (premultiplied)
//   ui        pictures, rounded panels, shadows and distance-field text
#include <string>

#include "platform/desktop/gl/gl_program.h"

namespace platform {

// Vertex attribute slots shared by the mesh programs and the mesh VAOs.
namespace attrib {
inline constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kOutlineNormal = 4;
inline constexpr GLuint kModel = 5;  // 5..8, one column each
inline constexpr GLuint kInstanceColor = 9, kInstanceParams = 10;
}  // namespace attrib

class ShaderLibrary {
 public:
  // Builds the programs every frame draws with (lit, depth, gradient, ui), started side by
  // side; false with the first failure in `error`. The outline and particle programs are
  // built the first time a frame needs them (a selected piece, an effect).
  bool Build(std::string* error);

  GlProgram lit, depth, gradient, ui;
  GlProgram& outline() { return Lazy(outline_, outlineTried_, "outline"); }
  GlProgram& particle() { return Lazy(particle_, particleTried_, "particle"); }

 private:
  // Builds `program` at the first call; a failure is logged once and the program stays
  // empty (what it would draw is left out).
  GlProgram& Lazy(GlProgram& program, bool& tried, const char* name);

  GlProgram outline_, particle_;
  bool outlineTried_ = false, particleTried_ = false;
};

}  // namespace platform
