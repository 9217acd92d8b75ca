#pragma once
// The game's fonts: the rounded display font for text and the icon font for coins,
// settings, sound, trophies and the like. Both are looked for in the asset store's Fonts
// folder, then in the copy the build makes, then where the Debian packages put them.
// Their real metrics are registered in engine::FontLibrary under
//   ""  and  "Comfortaa"   text (icons from the icon font's private-use code points mix in)
//   "Icons"                icons first, text for everything else
// so that layout, wrapping and the caret use the numbers the renderer draws with.
// A missing or damaged font is reported once; the UI then keeps the fallback metrics
// and texts in that font are not drawn.
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/gl/glyph_atlas.h"

namespace platform {

class FontSet {
 public:
  static constexpr const char* kTextFont = "Comfortaa";
  static constexpr const char* kIconFont = "Icons";
  static constexpr const char* kTextFile = "Comfortaa-Bold.ttf";
  static constexpr const char* kIconFile = "forkawesome-webfont.ttf";

  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The folders searched, in order, for an asset folder.
  static std::vector<std::string> SearchFolders(const std::string& assetsRoot);
  // Loads both fonts from the first folder that has each and registers their metrics.
  // Returns the problems found (also logged); empty when both loaded.
  std::vector<std::string> Load(const std::vector<std::string>& folders);

  // The atlas that draws a font name: the icon atlas for kIconFont, the text atlas for
  // every other name; null when no font could be loaded.
  GlyphAtlas* AtlasFor(const std::string& fontName);
  GlyphAtlas* textAtlas() { return text_.get(); }
  GlyphAtlas* iconAtlas() { return icons_.get(); }

 private:
  std::vector<std::string> registered_;
  std::unique_ptr<GlyphAtlas> text_;
  std::unique_ptr<GlyphAtlas> icons_;
};

}  // namespace platform
