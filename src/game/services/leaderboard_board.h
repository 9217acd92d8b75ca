#pragma once
// The downloaded board's text: one entry per line (line feeds), fields split by "|", the
// first the name and the second the level; further fields are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/leaderboard_params.h"

namespace Brisvane {

struct BoardParse {
  std::vector<LeaderboardParams> entries;  // in the body's order
  // Lines that were not blank yet held no second field or a level that is not a whole
  // number (after trimming spaces and a carriage return).
  int skippedLines = 0;
};

// The lines of `body` that are not empty, in order.
std::vector<std::string_view> BoardLines(std::string_view body);
// The text before the first "|" (the whole line without one).
std::string_view FirstField(std::string_view line);
BoardParse ParseBoard(std::string_view body);
// Highest level first (equal levels keep the body's order), then cut to `maxUserAmount`
// entries; a value below 1 keeps them all.
void SortAndLimit(std::vector<LeaderboardParams>& entries, int maxUserAmount);
// `text` without control characters (below 0x20 and 0x7F), so a name from the board
// cannot fake log lines or terminal escapes.
std::string StripControlCharacters(std::string_view text);

}  // namespace Brisvane
