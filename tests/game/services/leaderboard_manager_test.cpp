// The leaderboard client on the recording HTTP double: the request forms, failed
// downloads told from empty boards, the 3 s wait that aborts the request, and what may
// reach the log (no address, no write code, no control characters).
#include "game/services/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/data/settings_keys.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"
#include "platform/recording/recording_http_client.h"
#include "support/log_capture.h"

namespace {

using Brisvane::LeaderboardManager;
using Brisvane::LeaderboardParams;
using Brisvane::SettingsKeys;

constexpr const char* kBase = "http://127.0.0.1:9/lb/";
// Differs from kPublic so that a request built with the wrong code fails the comparison:
// publishing uses this one, reading the board uses kPublic.
constexpr const char* kPrivate = "WriteCode12345678901234567890123456789012345";
constexpr const char* kPublic = "0123456789abcdef01234567";

// Runs the leaderboard client against an HTTP double that records requests and gives a preset
// answer. The helpers turn each callback into a return value by running frames until it arrives.
class LeaderboardManagerTest : public services_test::ServicesTest {
 protected:
  LeaderboardManagerTest() : ServicesTest({.leaderboard = {kBase, kPrivate, kPublic}}) {
    leaderboard = Brisvane::CreateServicesObject()->LeaderboardManager();
    Frames(1);
  }

  // Runs frames, polling the double first as the hosts do, until `done` or `limit`.
  template <typename Done>
  int RunUntil(Done done, int limit = 400) {
    // Checks done before each frame, so a condition already met returns 0. Reaching the limit is
    // no failure here; the caller has to check its answer. The default of 400 frames is about 6.7
    // s, longer than the client's 3 s wait, so a timeout still reports back in time.
    int frames = 0;
    while (!done() && frames < limit) {
      http.Poll();
      Frames(1);
      ++frames;
    }
    return frames;
  }
  std::optional<bool> Connected() {
    // Stays empty if the callback does not come, which equals neither true nor false, so a lost
    // callback fails either expectation. The callback writes to this local by reference and must
    // therefore have run before the function returns.
    std::optional<bool> answer;
    leaderboard->CheckConnectedToDreamloServices([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }
  std::optional<bool> Exists(const std::string& name) {
    std::optional<bool> answer;
    leaderboard->CheckUsernameExists(name, [&](bool exists) { answer = exists; });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }
  std::optional<std::vector<LeaderboardParams>> Board() {
    // Optional, to tell a callback that brought an empty list from one that did not come.
    std::optional<std::vector<LeaderboardParams>> answer;
    leaderboard->GetPlayerLeaderboardData([&](std::vector<LeaderboardParams> l) { answer = l; });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }

  platform::RecordingHttpClient& http = world.http;
  LeaderboardManager* leaderboard = nullptr;
};

TEST_F(LeaderboardManagerTest, PublishSendsTheStoredNameEscapedAndTheStoredLevel) {
  // The name holds the two characters that matter in the request: the space becomes "+" and the
  // board's separator "|" becomes "%7C", so it cannot split the path or the line.
  settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann Lee|9");
  settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL, 12);
  leaderboard->SetPlayerLeaderboardData();
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(http.Requests()[0], std::string(kBase) + kPrivate + "/add-pipe/Ann+Lee%7C9/12");

  settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "");
  leaderboard->SetPlayerLeaderboardData();
  EXPECT_EQ(http.Requests().size(), 1u) << "no name, nothing published";
}

TEST_F(LeaderboardManagerTest, AnEmptyBoardIsReachableAndFreeWhileAFailedDownloadIsNeither) {
  // Both halves of the test use an empty body and differ just in the success flag, so the client
  // has to decide by the flag and not by the text.
  http.SetDefaultAnswer(true, "");
  EXPECT_EQ(Connected(), true);
  EXPECT_EQ(Exists("Ann"), false) << "on a new board a name is free";
  auto board = Board();
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->empty());
  EXPECT_EQ(http.Requests().back(), std::string(kBase) + kPublic + "/pipe");

  http.SetDefaultAnswer(false, "");
  EXPECT_EQ(Connected(), false);
  EXPECT_EQ(Exists("Ann"), true) << "a board that cannot be read takes every name";
  board = Board();
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->empty());
}

TEST_F(LeaderboardManagerTest, NamesMatchExactlyAndEachComparedNameIsLoggedWithoutControls) {
  // The first lookup matches nothing and so compares all four names in the order served; the blank
  // line adds none. Eve is therefore the third debug line, and losing the carriage return and the
  // escape byte leaves "Eve[2J".
  http.SetDefaultAnswer(true, "Bob|3\nann|4\nEve\r\x1b[2J|5\n\nAnn Lee|6\n");
  platform_test::LogCapture log;
  EXPECT_EQ(Exists("Ann"), false) << "case-sensitive";
  EXPECT_EQ(Exists("Ann Lee"), true);
  std::vector<std::string> debug;
  for (const auto& line : log.lines()) {
    if (line.level == platform::LogLevel::Debug) debug.push_back(line.message);
  }
  ASSERT_GE(debug.size(), 4u);
  EXPECT_EQ(debug[0], "Bob Ann");
  EXPECT_EQ(debug[2], "Eve[2J Ann");
}

TEST_F(LeaderboardManagerTest, EachCallbackIsCalledOnceAndReleasedOnce) {
  // Callbacks that own something (a screen's handle, a name) must be let go exactly once.
  http.SetDefaultAnswer(true, "Bob|3\n");
  // Each callback holds a copy of this pointer. Three calls bring the value to 3, and use_count
  // falls back to 1 once all copies are gone.
  auto owned = std::make_shared<int>(0);
  leaderboard->CheckConnectedToDreamloServices([owned](bool) { ++*owned; });
  leaderboard->CheckUsernameExists("Bob", [owned](bool) { ++*owned; });
  leaderboard->GetPlayerLeaderboardData([owned](std::vector<LeaderboardParams>) { ++*owned; });
  RunUntil([&] { return *owned == 3; });
  // Two more frames give a repeated call the chance to show before the counts are compared.
  Frames(2);
  EXPECT_EQ(*owned, 3);
  EXPECT_EQ(owned.use_count(), 1) << "every callback released";
}

TEST_F(LeaderboardManagerTest, AStalledRequestIsAbortedAfterThreeSecondsOfFrames) {
  http.SetHold(true);
  platform_test::LogCapture log;
  std::optional<bool> answer;
  leaderboard->CheckConnectedToDreamloServices([&](bool ok) { answer = ok; });
  // 3 s at 60 frames per second are 180 frames. The limit of 600 leaves room to measure a wait
  // that is too long instead of cutting it off near the expected value.
  const int frames = RunUntil([&] { return answer.has_value(); }, 600);
  EXPECT_EQ(answer, false);
  EXPECT_NEAR(frames, 180, 2) << "3 s of 1/60 s frames";
  EXPECT_EQ(http.InFlight(), 0) << "the request was aborted";
  ASSERT_EQ(http.Cancelled().size(), 1u);

  settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, "Ann");
  leaderboard->SetPlayerLeaderboardData();
  // The publish was sent while answers were held; releasing them with a failure lets Poll deliver
  // it. The log then covers both an aborted and a failed request, one with each code.
  http.SetHold(false);
  http.SetDefaultAnswer(false, "");
  http.Poll();
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.message.find("127.0.0.1"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(kPrivate), std::string::npos) << line.message;
  }
  // Without this, an empty log would pass the loop above unnoticed.
  EXPECT_FALSE(log.lines().empty()) << "the failures are told";
}

TEST_F(LeaderboardManagerTest, BadLinesAreSkippedAndTheRestIsSortedAndLimited) {
  // One line has a level that is no number, the other has no separator. The 150 good lines come in
  // rising order, so the result must have been sorted: the best 100 are levels 149 down to 50.
  std::string body = "x|notanumber\nnobar\n";
  for (int i = 0; i < 150; ++i) body += "p" + std::to_string(i) + "|" + std::to_string(i) + "\n";
  http.SetDefaultAnswer(true, body);
  auto board = Board();
  ASSERT_TRUE(board);
  ASSERT_EQ(board->size(), 100u);
  EXPECT_EQ(board->front().Username(), "p149");
  EXPECT_EQ(board->back().Level(), 50);
  // Zero lifts the limit, so all 150 readable entries come back, still without the two bad lines.
  leaderboard->maxUserAmount = 0;
  board = Board();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->size(), 150u);
}

TEST_F(LeaderboardManagerTest, WithoutUsableSettingsNothingIsSentAndTheBoardIsUnreachable) {
  // Changed after the client was made, so the address has to be checked at the time of the call.
  leaderboard->leaderboardBaseUrl = "ftp://somewhere/lb/";
  platform_test::LogCapture log;
  EXPECT_EQ(Connected(), false);
  EXPECT_TRUE(http.Requests().empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message.find(kPrivate), std::string::npos);
}

TEST_F(LeaderboardManagerTest, TheServicesFileSetsTheLimit) {
  assets.servicesJson = R"({"leaderboardManager": {"maxUserAmount": 7}})";
  Brisvane::ServicesManager* services = Brisvane::ServicesManager::Instance();
  Brisvane::ApplyServicesSettings(nlohmann::json::parse(*assets.servicesJson), *services);
  EXPECT_EQ(leaderboard->maxUserAmount, 7);
  // A misspelled key must throw instead of being ignored, and the limit set before it stays at 7.
  EXPECT_THROW(Brisvane::ApplyServicesSettings(
                   nlohmann::json::parse(R"({"leaderboardManager": {"maxUsers": 7}})"), *services),
               std::exception);
  EXPECT_EQ(leaderboard->maxUserAmount, 7);
}

}  // namespace
