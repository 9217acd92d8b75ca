// The request target parser and the form decoding, by table; then a seeded random run
// over mutated targets that must never crash and must only accept what it can store.
#include <gtest/gtest.h>

#include <random>

#include "leaderboard_server/request.h"

namespace {

using lbserver::ParseTarget;
using lbserver::Request;

TEST(RequestParser, ReadsBothRequestsAndDecodesTheName) {
  struct Case {
    std::string target;
    Request::Kind kind;
    std::string code, name;
    int score;
  };
  // A query after the path is ignored. In a name, + becomes a space while %2b becomes a real plus,
  // and %2F gives a slash that does not split the path. Downloads leave the name empty and the
  // score 0.
  const std::vector<Case> cases = {
      {"/lb/abc123/pipe", Request::Kind::Download, "abc123", "", 0},
      {"/lb/abc123/pipe?x=1", Request::Kind::Download, "abc123", "", 0},
      {"/lb/Priv9/add-pipe/Ann+Lee/12", Request::Kind::Publish, "Priv9", "Ann Lee", 12},
      {"/lb/Priv9/add-pipe/a%2Fb%2bc/0", Request::Kind::Publish, "Priv9", "a/b+c", 0},
      {"/lb/Priv9/add-pipe/%C3%A9/2147483647", Request::Kind::Publish, "Priv9", "\xC3\xA9",
       2147483647},
  };
  for (const Case& c : cases) {
    const lbserver::ParseResult r = ParseTarget(c.target);
    ASSERT_TRUE(r.ok) << c.target << ": " << r.reason;
    EXPECT_EQ(r.request.kind, c.kind) << c.target;
    EXPECT_EQ(r.request.code, c.code) << c.target;
    EXPECT_EQ(r.request.name, c.name) << c.target;
    EXPECT_EQ(r.request.score, c.score) << c.target;
  }
}

TEST(RequestParser, RefusesWhatTheBoardCannotHold) {
  // %C0%AF is an overlong form of the slash, %ED%A0%80 a surrogate and %E2%82 a sequence cut
  // short, none of them valid UTF-8. The score 01234567890 is refused for its form, since
  // 1234567890 would fit an int. The last target has a good path and fails on length alone.
  const std::vector<std::pair<std::string, int>> cases = {
      {"/lb/abc/add-pipe/A%7CB/1", 400},
      {"/lb/abc/add-pipe/A%0AB/1", 400},
      {"/lb/abc/add-pipe/A%7FB/1", 400},
      {"/lb/abc/add-pipe/%C0%AF/1", 400},
      {"/lb/abc/add-pipe/%ED%A0%80/1", 400},
      {"/lb/abc/add-pipe/%E2%82/1", 400},
      {"/lb/abc/add-pipe/A%/1", 400},
      {"/lb/abc/add-pipe/A%G1/1", 400},
      {"/lb/abc/add-pipe/A/+1", 400},
      {"/lb/abc/add-pipe/A/01234567890", 400},
      {"/lb/abc/add-pipe/A/", 400},
      {"/lb/a-b/pipe", 404},
      {"/lb//pipe", 404},
      {"/lb/abc/pipe/", 404},
      {"/lb/abc", 404},
      {"/x/abc/pipe", 404},
      {"/lb/" + std::string(65, 'a') + "/pipe", 404},
      {"/lb/abc/pipe?" + std::string(1100, 'q'), 414},
  };
  for (const auto& [target, status] : cases) {
    const lbserver::ParseResult r = ParseTarget(target);
    EXPECT_FALSE(r.ok) << target;
    EXPECT_EQ(r.status, status) << target;
    EXPECT_FALSE(r.reason.empty()) << target;
  }
}

// Seeded random corpus: valid targets with bytes flipped, cut, repeated or inserted. No
// crash, and a name accepted always passes the board's own name check.
TEST(RequestParserFuzz, MutatedTargetsNeverCrashAndNeverAcceptABadName) {
  // The third seed holds an escaped bar, which a name may not contain, so some runs start from a
  // target just past the limit of what is accepted.
  const std::vector<std::string> seeds = {"/lb/abc/pipe", "/lb/Priv9/add-pipe/Ann+Lee/12",
                                          "/lb/P/add-pipe/%C3%A9%7C/7",
                                          "/lb/P/add-pipe/a%2F%25%2B/2147483647"};
  // The fixed seed gives the same sequence on each run, so a failing target can be produced again.
  std::mt19937 random(20261224);
  int accepted = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string target = seeds[random() % seeds.size()];
    const int edits = 1 + int(random() % 4);
    // Erasing can empty the target, and the loop must then stop because the remainder by a size of
    // zero is undefined.
    for (int e = 0; e < edits && !target.empty(); ++e) {
      const std::size_t at = random() % target.size();
      switch (random() % 4) {
        case 0:
          target[at] = char(random() % 256);
          break;
        case 1:
          target.erase(at, 1 + random() % 3);
          break;
        case 2:
          // The text has ten characters, and index 10 picks its closing zero byte, so that is
          // inserted too. It is written in two pieces because 0A directly after \xff would be read
          // as more hex digits.
          target.insert(at, 1,
                        "%+/|\r\n\x80\xff"
                        "0A"[random() % 11]);
          break;
        default:
          // Repeats up to seven characters in place: in "/lb/abc", position 4 and length 3 give
          // "/lb/abcabc". A length of 0 changes nothing.
          target.insert(at, target.substr(at, random() % 8));
          break;
      }
    }
    const lbserver::ParseResult r = ParseTarget(target);
    if (r.ok) {
      ++accepted;
      // Only a publish carries a name and a score to store. An empty result from CheckName means
      // the name is accepted.
      if (r.request.kind == Request::Kind::Publish) {
        ASSERT_EQ(lbserver::CheckName(r.request.name), "") << target;
        ASSERT_GE(r.request.score, 0) << target;
      }
    } else {
      ASSERT_GE(r.status, 400) << target;
      ASSERT_LT(r.status, 500) << target;
    }
  }
  // Without at least one accepted target, the checks on accepted names would prove nothing.
  EXPECT_GT(accepted, 0);
}

}  // namespace
