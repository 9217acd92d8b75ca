/*
 * Creates textures on first request and keeps them until the destructor, so the GL context must be
 * current from construction to destruction. Sprites are keyed by name, failures included; atlases
 * are keyed by pointer, and glyphs added to them later reach GL only through UploadAtlases.
 */
#include "platform/desktop/gl/texture_cache.h"

#include "platform/log.h"

namespace platform {

TextureCache::TextureCache(const IAssetStore* assets, FontSet& fonts)
    : assets_(assets), fonts_(fonts) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, GL_RGBA, white, false);
}

TextureCache::~TextureCache() {
  glDeleteTextures(1, &white_);
  for (auto& [name, sprite] : sprites_)
    if (sprite.texture) glDeleteTextures(1, &sprite.texture);
  for (auto& [atlas, t] : atlases_) glDeleteTextures(1, &t);
}

GLuint TextureCache::MakeTexture(int width, int height, GLenum format, const unsigned char* pixels,
                                 bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte atlas 5 pixels wide
  // would be read as 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

// Does not load anything: the size is zero until Sprite has loaded the picture, and stays zero if
// that failed.
engine::Vec2 TextureCache::SpriteSize(const std::string& name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? engine::Vec2(0.f) : it->second.size;
}

std::uint32_t TextureCache::Sprite(const std::string& name) {
  if (const auto it = sprites_.find(name); it != sprites_.end()) return it->second.texture;
  SpriteTexture sprite;
  if (assets_) {
    try {
      const Image image = assets_->LoadImage(name);
      // GL reads width * height * 4 bytes from the pointer without knowing the buffer's size, so a
      // mismatch must be caught here.
      if (image.width > 0 && image.height > 0 &&
          image.rgba.size() == size_t(image.width) * size_t(image.height) * 4) {
        sprite.texture = MakeTexture(image.width, image.height, GL_RGBA, image.rgba.data(), true);
        sprite.size = engine::Vec2(float(image.width), float(image.height));
      } else {
        LogWarning("picture '" + name + "' has no pixels; drawn in its plain colour");
      }
    } catch (const AssetError& e) {
      LogWarning(std::string(e.what()) + "; drawn in its plain colour");
    }
  }
  // Failures are stored too, with texture 0, so the next request neither loads nor warns again.
  sprites_.emplace(name, sprite);
  return sprite.texture;
}

GlyphAtlas* TextureCache::Atlas(const std::string& fontName, std::uint32_t& texture) {
  GlyphAtlas* atlas = fonts_.AtlasFor(fontName);
  if (!atlas) return nullptr;
  // The 0 is a placeholder that tells a new atlas from a known one; the full upload below replaces
  // it.
  auto [it, added] = atlases_.try_emplace(atlas, 0);
  if (added) {
    it->second =
        MakeTexture(atlas->width(), atlas->height(), GL_RED, atlas->pixels().data(), false);
    atlas->ClearDirty();
  }
  texture = it->second;
  return atlas;
}

void TextureCache::UploadAtlases() {
  for (auto& [a, t] : atlases_) {
    if (!a->dirty()) continue;
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole atlas into storage allocated at its first upload, so its width and height
    // must stay the same.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a->width(), a->height(), GL_RED, GL_UNSIGNED_BYTE,
                    a->pixels().data());
    a->ClearDirty();
  }
}

}  // namespace platform
