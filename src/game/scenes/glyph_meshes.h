#pragma once
// The solid shapes of the letters and digits that stand on the board and make up the
// targets' numbers: one glyph per character, about 1 unit wide, 1.2 tall and 0.4 deep,
// standing on y = 0, centred on x and z, and reading the right way round from a camera
// that looks along +z.
#include <memory>

namespace engine {
class Mesh;
}  // namespace engine

namespace Brisvane {

// A new mesh of the glyph for 'A'..'Z' (lower case reads as upper case) or '0'..'9';
// null for any other character.
std::shared_ptr<engine::Mesh> GlyphMesh(char character);

}  // namespace Brisvane
