#pragma once
// Finds the music clips the game's data asks for.
#include <set>
#include <string>
#include <vector>

namespace soundgen {

// The music clip of the home screen, which no data file names.
inline constexpr const char* kHomeMusic = "music_home";

// A clip name is a file name without extension: letters, digits, '_' and '-'.
bool IsValidClipName(const std::string& name);

// Every string value of a "backgroundMusicClip" key, at any depth, in the JSON files given.
// A file that is missing or broken, and a name that cannot be a file name, are reported in
// `problems` (one line each) and skipped; the rest still count.
std::set<std::string> FindMusicClips(const std::vector<std::string>& jsonFiles,
                                     std::vector<std::string>& problems);

}  // namespace soundgen
