/*
 * Checks clip names against plain ASCII ranges, so the locale has no say and an empty name fails.
 */
#include "platform/clip_table.h"

#include <algorithm>

namespace platform {

bool IsClipName(const std::string& clip) {
  if (clip.empty()) return false;
  return std::all_of(clip.begin(), clip.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace platform
