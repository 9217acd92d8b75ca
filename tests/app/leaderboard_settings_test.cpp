// The leaderboard's settings: the packaged file points at a server on this machine, the
// command line replaces each value, and a broken file or bad values are told apart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/platform_bundle.h"
#include "platform/files/file_asset_store.h"
#include "platform/leaderboard_endpoint.h"

namespace {

TEST(LeaderboardSettingsTest, ThePackagedBoardIsOnLoopbackAndTheCommandLineWins) {
  const platform::FileAssetStore assets(ORVELLA_TEST_ASSETS);
  app::CommandLine cl;
  // Nothing is set on the command line yet, so these values come from the packaged file.
  platform::LeaderboardEndpoint endpoint = app::LeaderboardSettings(assets, cl);
  EXPECT_EQ(endpoint.baseUrl, "http://127.0.0.1:8765/lb/");
  EXPECT_EQ(endpoint.privateCode.size(), 44u);
  EXPECT_EQ(endpoint.publicCode.size(), 24u);
  // An empty string means the endpoint is accepted; otherwise the text names the problem.
  EXPECT_EQ(platform::CheckLeaderboardEndpoint(endpoint), "");

  cl.leaderboardUrl = "https://[::1]:8443/lb/";
  cl.leaderboardPublicCode = "feed01";
  const platform::LeaderboardEndpoint given = app::LeaderboardSettings(assets, cl);
  EXPECT_EQ(given.baseUrl, "https://[::1]:8443/lb/");
  EXPECT_EQ(given.publicCode, "feed01");
  EXPECT_EQ(given.privateCode, endpoint.privateCode) << "values not given stay";
}

TEST(LeaderboardSettingsTest, BadFilesAndValuesAreRefusedWithoutShowingACode) {
  // The key differs from baseUrl only in case and is still refused. The next two give a number for
  // a code and an array for the object.
  EXPECT_THROW(platform::ReadLeaderboardEndpoint(nlohmann::json::parse(R"({"baseURL": "x"})")),
               std::runtime_error);
  EXPECT_THROW(platform::ReadLeaderboardEndpoint(nlohmann::json::parse(R"({"publicCode": 5})")),
               std::runtime_error);
  EXPECT_THROW(platform::ReadLeaderboardEndpoint(nlohmann::json::parse("[]")), std::runtime_error);

  const std::string secret = "Secret123";
  // Each row has one bad value: no URL, a scheme other than http or https, no slash at the end, an
  // empty code, a code with slashes and dots, a code with a space.
  const std::vector<platform::LeaderboardEndpoint> bad = {
      {"", secret, "abc"},
      {"ftp://127.0.0.1/lb/", secret, "abc"},
      {"http://127.0.0.1:8765/lb", secret, "abc"},
      {"http://127.0.0.1:8765/lb/", "", "abc"},
      {"http://127.0.0.1:8765/lb/", "Secret/../123", "abc"},
      {"http://127.0.0.1:8765/lb/", secret, "ab c"},
  };
  for (const auto& endpoint : bad) {
    const std::string problem = platform::CheckLeaderboardEndpoint(endpoint);
    EXPECT_NE(problem, "") << endpoint.baseUrl << " " << endpoint.publicCode;
    // Looking for "Secret" alone catches both codes used above, "Secret123" and "Secret/../123".
    EXPECT_EQ(problem.find("Secret"), std::string::npos) << problem;
  }
}

}  // namespace
