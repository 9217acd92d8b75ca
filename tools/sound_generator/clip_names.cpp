/*
 * Walks parsed JSON files for music clip names and gathers the valid ones in a sorted set, so a
 * clip used by several levels appears once. Problems are appended to the caller's list, and the
 * search goes on.
 */
#include "clip_names.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace soundgen {
namespace {

void Collect(const nlohmann::json& node, const std::string& file, std::set<std::string>& names,
             std::vector<std::string>& problems) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "backgroundMusicClip" && it->is_string()) {
        const std::string name = it->get<std::string>();
        if (IsValidClipName(name))
          names.insert(name);
        else
          problems.push_back(file + ": music clip '" + name +
                             "' is not a usable name (letters, digits, '_' and '-' only)");
      } else {
        // Also reached when the music key holds something other than a string: objects and arrays
        // are searched, other values are ignored without a report.
        Collect(*it, file, names, problems);
      }
    }
  } else if (node.is_array()) {
    for (const nlohmann::json& item : node) Collect(item, file, names, problems);
  }
}

}  // namespace

bool IsValidClipName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    // Explicit ASCII ranges keep the result independent of the locale, and shut out dots, slashes
    // and accented letters.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::set<std::string> FindMusicClips(const std::vector<std::string>& jsonFiles,
                                     std::vector<std::string>& problems) {
  std::set<std::string> names;
  for (const std::string& file : jsonFiles) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      problems.push_back(file + ": cannot be read");
      continue;
    }
    try {
      // Parsing finishes before collecting starts, so a file with a syntax error adds no names.
      Collect(nlohmann::json::parse(in), file, names, problems);
    } catch (const nlohmann::json::exception& e) {
      problems.push_back(file + ": not valid JSON (" + e.what() + ")");
    }
  }
  return names;
}

}  // namespace soundgen
