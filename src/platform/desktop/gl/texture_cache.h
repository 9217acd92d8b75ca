#pragma once
// GL textures of the renderer: sprites and material textures by asset name (decoded by
// the asset store's LoadImage once, then kept), the font atlases, and a white pixel for
// plain colours. A picture that cannot be loaded is reported once and drawn plain.
#include <string>
#include <unordered_map>

#include "platform/asset_store.h"
#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/gl_api.h"
#include "platform/desktop/gl/ui_texture_source.h"

namespace platform {

class TextureCache : public UiTextureSource {
 public:
  // `assets` may be null (no pictures then); `fonts` must outlive the cache.
  TextureCache(const IAssetStore* assets, FontSet& fonts);
  ~TextureCache() override;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  std::uint32_t White() override { return white_; }
  std::uint32_t Sprite(const std::string& name) override;
  engine::Vec2 SpriteSize(const std::string& name) const override;
  GlyphAtlas* Atlas(const std::string& fontName, std::uint32_t& texture) override;

  // Sends atlas glyphs baked since the last frame to their textures.
  void UploadAtlases();

 private:
  GLuint MakeTexture(int width, int height, GLenum format, const unsigned char* pixels,
                     bool mipmaps);

  const IAssetStore* assets_;
  FontSet& fonts_;
  GLuint white_ = 0;
  struct SpriteTexture {
    GLuint texture = 0;  // 0: failed, not asked again
    engine::Vec2 size{0.f};
  };
  std::unordered_map<std::string, SpriteTexture> sprites_;
  std::unordered_map<GlyphAtlas*, GLuint> atlases_;
};

}  // namespace platform
