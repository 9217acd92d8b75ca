// Traces the outlines of every board glyph ('A'..'Z', '0'..'9') at build time and writes
// them as a C++ table, so that the game reads them instead of tracing them at start-up.
// Points are written as hexadecimal floats: the table holds exactly what the tracer made.
//   orvella_glyph_outline_baker OUT.cpp
#include <cstdio>
#include <string>
#include <vector>

#include "game/scenes/glyph_outlines.h"

namespace {

std::string Glyphs() {
  std::string all;
  for (char c = 'A'; c <= 'Z'; ++c) all += c;
  for (char c = '0'; c <= '9'; ++c) all += c;
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvella_glyph_outline_baker OUT.cpp\n");
    return 2;
  }
  std::string points, contours, glyphs;
  std::size_t pointCount = 0, contourCount = 0;
  char line[160];
  for (char c : Glyphs()) {
    const auto outlines = Brisvane::GlyphOutlines(c);
    std::snprintf(line, sizeof line, "    {'%c', %zu, %zu},\n", c, contourCount, outlines.size());
    glyphs += line;
    for (const auto& outline : outlines) {
      std::snprintf(line, sizeof line, "    {%zu, %zu},\n", pointCount, outline.size());
      contours += line;
      ++contourCount;
      for (const auto& p : outline) {
        std::snprintf(line, sizeof line, "    %af, %af,\n", double(p.x), double(p.y));
        points += line;
        ++pointCount;
      }
    }
  }
  const std::string out = argv[1];
  std::FILE* f = std::fopen(out.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "orvella_glyph_outline_baker: cannot write %s\n", out.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Made at build time by orvella_glyph_outline_baker from the glyph tracer "
               "(src/game/scenes/glyph_outlines.cpp).\n"
               "#include \"game/scenes/baked_glyph_outlines.h\"\n\n"
               "namespace Brisvane {\nnamespace baked_glyphs {\n\n"
               "const float kPoints[] = {\n%s};\n\n"
               "const Contour kContours[] = {\n%s};\n\n"
               "const Glyph kGlyphs[] = {\n%s};\n\n"
               "const std::size_t kGlyphCount = %zu;\n\n"
               "}  // namespace baked_glyphs\n}  // namespace Brisvane\n",
               points.c_str(), contours.c_str(), glyphs.c_str(), Glyphs().size());
  const bool ok = std::fclose(f) == 0;
  if (!ok) std::fprintf(stderr, "orvella_glyph_outline_baker: cannot write %s\n", out.c_str());
  return ok ? 0 : 1;
}
