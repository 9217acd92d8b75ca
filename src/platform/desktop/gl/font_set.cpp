/*
 * Loads a text font and an icon font and registers them by name for the layout. Each one heads its
 * own chain with the other as fallback, and a chain's metrics object serves both its atlas and its
 * registered names. Either font may be missing: what depends on it is skipped and AtlasFor() falls
 * back to the other.
 */
#include "platform/desktop/gl/font_set.h"

#include <filesystem>
#include <system_error>

#include "engine/ui/font_library.h"
#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Folders are tried in order and the first file that loads wins. A broken file is noted and the
// search goes on, so `problems` can gain an entry even when a font is returned.
std::shared_ptr<const TrueTypeFont> Find(const std::vector<std::string>& folders,
                                         const std::string& file,
                                         std::vector<std::string>& problems) {
  std::error_code ec;
  bool seen = false;
  for (const std::string& folder : folders) {
    const fs::path path = fs::path(folder) / file;
    if (!fs::is_regular_file(path, ec)) continue;
    seen = true;
    std::string error;
    if (auto font = TrueTypeFont::Load(path.string(), &error)) return font;
    problems.push_back("font " + file + ": " + error);
  }
  // Said only when no folder had the file; a broken file has already given its own message.
  if (!seen)
    problems.push_back("font " + file + " was not found (install fonts-comfortaa and " +
                       "fonts-fork-awesome, or put it in the assets' Fonts folder)");
  return nullptr;
}

}  // namespace

FontSet::~FontSet() {
  for (const std::string& name : registered_) engine::FontLibrary::Unregister(name);
}

std::vector<std::string> FontSet::SearchFolders(const std::string& assetsRoot) {
  std::vector<std::string> folders;
  // Earlier folders win in Find(), so a font in the assets replaces a generated or installed one.
  if (!assetsRoot.empty()) folders.push_back((fs::path(assetsRoot) / "Fonts").string());
#ifdef ORVELLA_GENERATED_FONTS
  folders.push_back(ORVELLA_GENERATED_FONTS);
#endif
  folders.push_back("/usr/share/fonts/truetype/comfortaa");
  folders.push_back("/usr/share/fonts/truetype/fork-awesome");
  folders.push_back("/usr/share/fonts-fork-awesome/fonts");
  return folders;
}

std::vector<std::string> FontSet::Load(const std::vector<std::string>& folders) {
  std::vector<std::string> problems;
  const auto text = Find(folders, kTextFile, problems);
  const auto icons = Find(folders, kIconFile, problems);
  for (const std::string& p : problems) LogWarning(p);

  auto reg = [&](const std::string& name, std::shared_ptr<const FontChainMetrics> metrics) {
    engine::FontLibrary::Register(name, std::move(metrics));
    // Remembered so that the destructor can unregister it.
    registered_.push_back(name);
  };
  if (text) {
    // The text font comes first and sets the line height; the icon font only fills in code points
    // it lacks.
    std::vector<std::shared_ptr<const TrueTypeFont>> chain{text};
    if (icons) chain.push_back(icons);
    auto metrics = std::make_shared<const FontChainMetrics>(chain);
    // Glyphs are baked as text first needs them: baking all of ASCII up front held back
    // the first frame by about a third of the start-up.
    text_ = std::make_unique<GlyphAtlas>(metrics, 1024, 1024, false);
    reg("", metrics);
    reg(kTextFont, metrics);
  }
  if (icons) {
    // The reverse order: a code point that both fonts have is drawn from the icon font here.
    std::vector<std::shared_ptr<const TrueTypeFont>> chain{icons};
    if (text) chain.push_back(text);
    auto metrics = std::make_shared<const FontChainMetrics>(chain);
    icons_ = std::make_unique<GlyphAtlas>(metrics, 1024, 512, false);
    reg(kIconFont, metrics);
  }
  return problems;
}

GlyphAtlas* FontSet::AtlasFor(const std::string& fontName) {
  if (fontName == kIconFont && icons_) return icons_.get();
  // Serves all other names, and the icon name too when its font is missing. The result is null
  // when neither font was loaded.
  return text_ ? text_.get() : icons_.get();
}

}  // namespace platform
