// The local ad network in a headless run of the game binary: an interstitial covers the
// game (game time stands still, so the targets stop where they are), a script decides
// how it ends, and the trace reports the ads.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

class HeadlessAdsTest : public ::testing::Test {
 protected:
  // A copy of the shipped assets whose interstitial rule fires on the start of play, with
  // a network that starts and fills at once.
  std::string AssetsWithAnInterstitialOnPlay() {
    const std::filesystem::path assets = dir.File("assets");
    std::filesystem::copy(ORVELLA_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    json services = json::parse(platform_test::TempDir::Read((assets / "Services.json").string()));
    services["adManager"]["listInterstitialAdConfiguration"] = json::parse(
        R"([{"ingameStateWhenShowingAd": "Ingame_Playing", "ingameStateAmountWhenShowingAd": 1,
             "delayTimeWhenShowingAd": 1, "listInterstitialAdType": ["PRIMARY"]}])");
    dir.Write("assets/Services.json", services.dump());
    json ads = json::parse(platform_test::TempDir::Read((assets / "Ads.json").string()));
    ads["initDelay"] = 0;
    ads["loadDelay"] = 0.05;
    ads["interstitialSeconds"] = 5;
    dir.Write("assets/Ads.json", ads.dump());
    return assets.string();
  }

  std::vector<json> Run(const std::string& script, const std::string& assets) {
    const std::string scriptFile = dir.Write("script.jsonl", script);
    const std::string trace = dir.File("trace.jsonl");
    const std::string command =
        std::string(ORVELLA_BINARY) + " --headless --scene Ingame --seed 3 --data-dir '" +
        dir.File("data") + "' --assets '" + assets + "' --script '" + scriptFile + "' --trace '" +
        trace + "' --quit-after 12 > /dev/null 2> '" + dir.File("err.txt") + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << platform_test::TempDir::Read(dir.File("err.txt"));
    std::vector<json> lines;
    std::istringstream in(platform_test::TempDir::Read(trace));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  platform_test::TempDir dir;
};

TEST_F(HeadlessAdsTest, AnInterstitialPausesPlayAndEndsAsTheScriptSays) {
  const std::string assets = AssetsWithAnInterstitialOnPlay();
  std::string script =
      "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}\n"
      "{\"t\":0,\"setting\":\"ORVELLA_SAVED_LEVEL\",\"int\":1}\n"
      "{\"t\":0,\"ad\":\"skipped\"}\n";
  for (double t : {0.5, 1.5, 2.0, 3.0, 4.0})
    script += "{\"t\":" + std::to_string(t) + ",\"snapshot\":\"" + std::to_string(t) + "\"}\n";
  const std::vector<json> trace = Run(script, assets);
  ASSERT_EQ(trace.size(), 5u);

  EXPECT_TRUE(trace[0]["ads"]["showing"].is_null());
  EXPECT_EQ(trace[1]["ads"]["showing"], "interstitial") << trace[1]["ads"];
  EXPECT_EQ(trace[1]["ads"]["interstitialsShown"], 1);
  // Behind the ad nothing moves.
  EXPECT_EQ(trace[1]["targets"], trace[2]["targets"]);
  EXPECT_EQ(trace[1]["session"]["state"], "Ingame_Playing");
  // The music of play holds behind the ad, as on a phone, and goes on after it.
  EXPECT_EQ(trace[0]["music"]["state"], "playing") << trace[0]["music"];
  EXPECT_EQ(trace[1]["music"]["state"], "paused");
  EXPECT_EQ(trace[2]["music"]["state"], "paused");
  // Skipped a second into it by the script: play goes on.
  EXPECT_TRUE(trace[3]["ads"]["showing"].is_null()) << trace[3]["ads"];
  EXPECT_EQ(trace[3]["music"]["state"], "playing");
  EXPECT_EQ(trace[3]["music"]["clip"], trace[0]["music"]["clip"]);
  EXPECT_EQ(trace[4]["ads"]["interstitialsShown"], 1);
  EXPECT_TRUE(trace[4]["ads"]["rewardedReady"]);
}

}  // namespace
