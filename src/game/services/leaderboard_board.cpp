/*
 * Turns a text body of `name|level` lines into entries, and ranks and shortens such a list in a
 * separate step. A malformed line is counted and passed over, so one bad row does not lose the
 * rest. BoardLines and FirstField return views into the caller's text, which must outlive them,
 * while ParseBoard copies the names.
 */
#include "game/services/leaderboard_board.h"

#include <algorithm>
#include <charconv>

#include "game/data/leaderboard_comparer.h"

namespace Brisvane {

namespace {

std::string_view TrimLevel(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string_view> BoardLines(std::string_view body) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    // Blank lines vanish here and never reach ParseBoard's skipped count.
    if (end > start) lines.push_back(body.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view FirstField(std::string_view line) { return line.substr(0, line.find('|')); }

BoardParse ParseBoard(std::string_view body) {
  BoardParse parse;
  for (const std::string_view line : BoardLines(body)) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
      ++parse.skippedLines;
      continue;
    }
    std::string_view level = line.substr(bar + 1);
    // Further fields are ignored: "Ann| 12 |x" gives level 12. Trimming \r lets lines with Windows
    // endings parse.
    level = TrimLevel(level.substr(0, level.find('|')));
    int value = 0;
    const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), value);
    if (level.empty() || ec != std::errc() || end != level.data() + level.size()) {
      ++parse.skippedLines;
      continue;
    }
    LeaderboardParams entry;
    entry.SetUsername(std::string(line.substr(0, bar)));
    entry.SetLevel(value);
    parse.entries.push_back(std::move(entry));
  }
  return parse;
}

void SortAndLimit(std::vector<LeaderboardParams>& entries, int maxUserAmount) {
  // Stable, so entries the comparer ranks equal keep their incoming order; a limit below 1 keeps
  // all.
  std::stable_sort(entries.begin(), entries.end(), LeaderboardComparer());
  if (maxUserAmount >= 1 && entries.size() > std::size_t(maxUserAmount)) {
    entries.resize(std::size_t(maxUserAmount));
  }
}

std::string StripControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would be dropped without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  return out;
}

}  // namespace Brisvane
