#pragma once
// Font metrics by font name, for the whole process (metrics are fixed data, not scene
// state). Unknown names and the empty name give the built-in fallback metrics, so
// layout works with no font loaded.
#include <memory>
#include <string>

#include "engine/ui/font_metrics.h"

namespace engine {

class FontLibrary {
 public:
  static void Register(const std::string& fontName, std::shared_ptr<const FontMetrics> metrics);
  static void Unregister(const std::string& fontName);
  static bool Has(const std::string& fontName);
  static const FontMetrics& Get(const std::string& fontName);
  static const FontMetrics& Fallback();
};

}  // namespace engine
