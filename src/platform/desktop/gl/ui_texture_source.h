#pragma once
// Where the UI mesh builder gets its textures: texture numbers it only passes on to the
// draw runs, so the builder itself needs no GL (tests give it plain numbers).
#include <cstdint>
#include <string>

#include "engine/math.h"

namespace platform {

class GlyphAtlas;

class UiTextureSource {
 public:
  virtual ~UiTextureSource() = default;
  // A one-pixel white texture, for plain colours.
  virtual std::uint32_t White() = 0;
  // The texture of a sprite by asset name; 0 when it cannot be loaded (the picture is
  // then drawn in its plain colour).
  virtual std::uint32_t Sprite(const std::string& name) = 0;
  // Pixels of a sprite loaded by Sprite(); zero when unknown.
  virtual engine::Vec2 SpriteSize(const std::string& /*name*/) const { return engine::Vec2(0.f); }
  // The atlas that draws a font (the default one for unknown names) and its texture;
  // null when no font could be loaded.
  virtual GlyphAtlas* Atlas(const std::string& fontName, std::uint32_t& texture) = 0;
};

}  // namespace platform
