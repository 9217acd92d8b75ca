#pragma once
// The start-up check of the designers' data: every rule the game relies on that the
// content breaks, one line each, naming the file and the entry, for example
//   "Levels.json: listLevelConfiguration[3]: minLevel 12 leaves levels 10..11 uncovered".
// The app runs it before the first scene and refuses to start on any problem.
//
// Rules: the level ranges cover every level from 1 upward without a gap (the last range
// open-ended, ending at kOpenEndedLevel or above); each level entry has target kinds, and
// extra-letter and booster lists wherever their chance is above 0; boss stages have
// different initLevel values and at least one boss; each letter has a look and each
// platform type used has one, their mesh and material names known to the game; every
// letter and every cannon offered in a shop has its data asset; initial letters number at
// least 1 and at most one per board tile. Files that are missing or malformed, and values
// of the wrong type, are reported with the key path where the reader stopped.
#include <string>
#include <vector>

namespace platform {
class IAssetStore;
}  // namespace platform

namespace Brisvane {

// The last level range must reach this far: far beyond any level a player can reach.
inline constexpr int kOpenEndedLevel = 1000000;

std::vector<std::string> CheckContent(const platform::IAssetStore& assets);

}  // namespace Brisvane
