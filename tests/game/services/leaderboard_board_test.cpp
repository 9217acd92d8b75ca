// The board's text: blank lines, lines the client cannot read, sorting and the limit, the
// log-safe names, and the username rule; then a seeded random run over mutated bodies and
// names for the parser and the escaper.
#include "game/services/leaderboard_board.h"

#include <gtest/gtest.h>

#include <random>

#include "game/views/username_rule.h"
#include "platform/http_client.h"

namespace {

using Brisvane::ParseBoard;

std::string Describe(const std::vector<Brisvane::LeaderboardParams>& entries) {
  std::string out;
  for (const auto& e : entries) out += e.Username() + "=" + std::to_string(e.Level()) + " ";
  return out;
}

TEST(LeaderboardBoard, ParsesLinesAndSkipsOnlyThoseWithoutAWholeNumberLevel) {
  struct Case {
    std::string body;
    std::string entries;
    int skipped;
  };
  const std::vector<Case> cases = {
      {"", "", 0},
      {"\n\n", "", 0},
      {"Ann|5\nBo|12\nCy|7\n", "Ann=5 Bo=12 Cy=7 ", 0},
      {"Ann|5\n\n\nBo|12", "Ann=5 Bo=12 ", 0},
      {"Ann|5|0|text|date\r\nBo| 12 \r\n", "Ann=5 Bo=12 ", 0},
      {"Ann\nBo|\nCy|x\nDi|7x\nEd|99999999999\nFy|-3\nGus|8", "Fy=-3 Gus=8 ", 5},
      {"|4\n", "=4 ", 0},
  };
  for (const Case& c : cases) {
    const Brisvane::BoardParse parse = ParseBoard(c.body);
    EXPECT_EQ(Describe(parse.entries), c.entries) << c.body;
    EXPECT_EQ(parse.skippedLines, c.skipped) << c.body;
  }
}

TEST(LeaderboardBoard, SortsHighestFirstAndCutsAtTheLimitUnlessBelowOne) {
  std::vector<Brisvane::LeaderboardParams> three = ParseBoard("a|5\nb|12\nc|7\n").entries;
  Brisvane::SortAndLimit(three, 100);
  EXPECT_EQ(Describe(three), "b=12 c=7 a=5 ");

  std::string body;
  for (int i = 0; i < 150; ++i) body += "p" + std::to_string(i) + "|" + std::to_string(i) + "\n";
  for (const auto& [limit, size] : std::vector<std::pair<int, std::size_t>>{
           {100, 100}, {-1, 150}, {0, 150}, {200, 150}, {1, 1}}) {
    std::vector<Brisvane::LeaderboardParams> entries = ParseBoard(body).entries;
    Brisvane::SortAndLimit(entries, limit);
    ASSERT_EQ(entries.size(), size) << limit;
    EXPECT_EQ(entries.front().Level(), 149) << limit;
    EXPECT_EQ(entries.back().Level(), 150 - int(size)) << limit;
  }
}

TEST(LeaderboardBoard, NamesForTheLogLoseEveryControlCharacter) {
  EXPECT_EQ(Brisvane::StripControlCharacters("Ann\r[INFO] fake\n\x1b[31mred\x7f"),
            "Ann[INFO] fake[31mred");
  EXPECT_EQ(Brisvane::StripControlCharacters("Zo\xC3\xAB"), "Zo\xC3\xAB");
}

TEST(UsernameRule, StartsWithALetterHoldsLettersDotsSpacesAndHas2To16AfterTrimming) {
  struct Case {
    std::string typed;
    bool ok;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"Ann", true, "Ann"},
      {"Ann Lee", true, "Ann Lee"},
      {"A.B.", true, "A.B."},
      {"Ann  ", true, "Ann"},                          // a trailing space is trimmed
      {" Ann", false, ""},                             // a leading space fails the pattern
      {"A", false, ""},                                // one letter
      {"A ", false, ""},                               // one letter once trimmed
      {"Ann|9999", false, ""},                         // the board's separator
      {"Ann_", false, ""},                             // [\]^_` were let in by the old range
      {"Ann^", false, ""},                             //
      {"Ann\tLee", false, ""},                         // control characters
      {"Ann9", false, ""},                             // digits
      {".Ann", false, ""},                             // not a letter first
      {"Abcdefghijklmnop", true, "Abcdefghijklmnop"},  // 16
      {"Abcdefghijklmnopq", false, ""},                // 17
      {"Abcdefghijklmnop   ", true, "Abcdefghijklmnop"},
      {"Zo\xC3\xAB", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const Brisvane::UsernameCheck check = Brisvane::CheckUsername(c.typed);
    EXPECT_EQ(check.ok, c.ok) << "'" << c.typed << "'";
    EXPECT_EQ(check.name, c.stored) << "'" << c.typed << "'";
  }
}

// Seeded random corpus: bodies and names built from the bytes that matter. The parser
// never crashes, keeps no blank entry and never loses a readable line; the escaper's
// output holds only unreserved printable ASCII, "+" and "%XX".
TEST(LeaderboardBoardFuzz, MutatedBodiesAndNamesNeverBreakTheParserOrTheEscaper) {
  std::mt19937 random(1224);
  const std::string alphabet = "ab|\n\r 0123456789-+\x01\x7f\xc3\xab%/";
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const int length = int(random() % 64);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];

    const Brisvane::BoardParse parse = ParseBoard(text);
    ASSERT_EQ(parse.entries.size() + std::size_t(parse.skippedLines),
              Brisvane::BoardLines(text).size())
        << "every non-empty line is read or counted as skipped";

    const std::string escaped = platform::EscapeUrl(text);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      const char c = escaped[i];
      if (c == '%') {
        ASSERT_LT(i + 2, escaped.size());
        ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(escaped[i + 2])));
        i += 2;
        continue;
      }
      ASSERT_TRUE(c > 0x20 && c < 0x7f) << int(c);
      ASSERT_EQ(std::string_view("@&;:<>=?\"'/\\!#%$,{}|^[]` ").find(c), std::string_view::npos)
          << c;
    }
    (void)Brisvane::CheckUsername(text);
  }
}

}  // namespace
