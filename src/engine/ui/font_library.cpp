/*
 * A process-wide map holds metrics by font name, and a lookup that misses yields one shared
 * fallback object instead of failing.
 */
#include "engine/ui/font_library.h"

#include <map>

#include "engine/ui/fallback_font_metrics.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const FontMetrics>>& Fonts() {
  static std::map<std::string, std::shared_ptr<const FontMetrics>> fonts;
  return fonts;
}
}  // namespace

void FontLibrary::Register(const std::string& fontName,
                           std::shared_ptr<const FontMetrics> metrics) {
  // Null metrics erase the name, so the map never holds a null pointer and Get can dereference
  // what it finds.
  if (metrics)
    Fonts()[fontName] = std::move(metrics);
  else
    Fonts().erase(fontName);
}

void FontLibrary::Unregister(const std::string& fontName) { Fonts().erase(fontName); }

bool FontLibrary::Has(const std::string& fontName) { return Fonts().count(fontName) != 0; }

const FontMetrics& FontLibrary::Get(const std::string& fontName) {
  const auto it = Fonts().find(fontName);
  return it == Fonts().end() ? Fallback() : *it->second;
}

const FontMetrics& FontLibrary::Fallback() {
  static const FallbackFontMetrics fallback;
  return fallback;
}

}  // namespace engine
