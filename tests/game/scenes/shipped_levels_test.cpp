// The shipped level and boss-stage tables keep the shape the game's progression is built
// on: a gentle first level, difficulty that never eases off, toughest targets that outlast
// ever stronger letters (so later levels need merged letters), stronger extra letters and
// bigger shops later, every platform in use, and a boss stage after every tenth level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "game/data/enums.h"
#include "game/scenes/ingame_content.h"
#include "platform/files/file_asset_store.h"

namespace Brisvane {
namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  ShippedLevels() {
    content.ReadLevels(assets.LoadJson(IngameContent::kLevelsAsset));
    content.ReadSettings(assets.LoadJson(IngameContent::kSettingsAsset));
  }
  // The damage one letter deals to a target that walks alone through its whole range.
  float FullRunDamage(const std::string& letter, int speed) const {
    const nlohmann::json p = assets.LoadJson("Letter_Configs/" + letter);
    const float perSecond =
        p["damageAmount"].get<float>() * p["bulletAmountPerMinute"].get<float>() / 60.f;
    return perSecond * (p["bulletDistanceAmount"].get<float>() - kFinishLineZ) / float(speed);
  }
  static constexpr float kFinishLineZ = 2.f;
  const platform::FileAssetStore assets{ORVELLA_TEST_ASSETS};
  static float MaxHealth(const LevelConfiguration& level) {
    float h = 0.f;
    for (const auto& t : level.ListTargetConfiguration()) h = std::max(h, t.MaxHealthAmount());
    return h;
  }
  IngameContent content;
};

TEST_F(ShippedLevels, LevelOneCanBeWonByANewPlayer) {
  const LevelConfiguration& first = content.listLevelConfiguration.front();
  ASSERT_TRUE(first.Covers(1));
  // Always four letters, on the middle tiles and the outer left one: once the leftmost
  // pair is merged, as the tutorial shows, the three letters left still cover every lane.
  EXPECT_EQ(first.MinInitialLetterAmount(), 4);
  EXPECT_EQ(first.MaxInitialLetterAmount(), 5);
  EXPECT_GE(first.MinTargetMovementSpeed(), 3);
  EXPECT_LE(first.MaxTargetMovementSpeed() - 1, 5);
  for (const auto& t : first.ListTargetConfiguration()) {
    EXPECT_GE(t.MinHealthAmount(), 100.f);
    EXPECT_LE(t.MaxHealthAmount(), 400.f);
  }
  ASSERT_FALSE(first.ListExtraLetterConfiguration().empty());
  for (const auto& l : first.ListExtraLetterConfiguration())
    EXPECT_EQ(l.LetterType(), LetterType::A);
}

TEST_F(ShippedLevels, DifficultyNeverEasesFromOneRangeToTheNext) {
  const auto& levels = content.listLevelConfiguration;
  ASSERT_GE(levels.size(), 10u);
  for (std::size_t i = 1; i < levels.size(); ++i) {
    const LevelConfiguration &a = levels[i - 1], &b = levels[i];
    SCOPED_TRACE("levels from " + std::to_string(b.MinLevel()));
    EXPECT_EQ(b.MinLevel(), a.MaxLevel()) << "ranges in order without gaps";
    EXPECT_GE(b.ListTargetConfiguration().front().MinHealthAmount(),
              a.ListTargetConfiguration().front().MinHealthAmount());
    EXPECT_GE(MaxHealth(b), MaxHealth(a));
    EXPECT_GE(b.MaxTargetMovementSpeed(), a.MaxTargetMovementSpeed());
    EXPECT_GE(b.MaxBigWaveAmount(), a.MaxBigWaveAmount());
    EXPECT_GE(b.MaxTargetAmountPerBigWave(), a.MaxTargetAmountPerBigWave());
    EXPECT_LE(b.MaxBigWaveDelayTime(), a.MaxBigWaveDelayTime());
    EXPECT_GE(b.MaxCoinItemAmountPerWave(), a.MaxCoinItemAmountPerWave());
    EXPECT_GE(b.ListPurchasableCanon().size(), a.ListPurchasableCanon().size());
    // The strongest extra letter on offer never gets weaker.
    const auto strongest = [](const LevelConfiguration& l) {
      LetterType best = LetterType::A;
      for (const auto& e : l.ListExtraLetterConfiguration()) best = std::max(best, e.LetterType());
      return best;
    };
    EXPECT_GE(strongest(b), strongest(a));
  }
  const LevelConfiguration& last = levels.back();
  EXPECT_GT(MaxHealth(last), 4.f * MaxHealth(levels.front()));
  ASSERT_FALSE(last.ListPurchasableCanon().empty());
  EXPECT_EQ(last.ListPurchasableCanon().back(), CanonType::CANON_9) << "the dearest model last";
}

TEST_F(ShippedLevels, CannonsAndBombsKeepUpWithTheLevelsTheyAreSoldIn) {
  const auto damage = [&](const std::string& asset) {
    return assets.LoadJson(asset)["damageAmount"].get<float>();
  };
  const auto canon = [&](CanonType type) {
    const nlohmann::json p = assets.LoadJson("Canon_Configs/" + ToString(type));
    return std::pair{p["damageAmount"].get<float>(), p["bulletAmount"].get<float>()};
  };
  // Each model is on sale in one run of consecutive ranges, in a shop of the four newest.
  std::map<CanonType, std::pair<std::size_t, std::size_t>> onSale;
  const auto& levels = content.listLevelConfiguration;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelConfiguration& level = levels[i];
    SCOPED_TRACE("levels from " + std::to_string(level.MinLevel()));
    const auto& shop = level.ListPurchasableCanon();
    ASSERT_FALSE(shop.empty());
    EXPECT_LE(shop.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shop.begin(), shop.end()));
    for (CanonType type : shop) {
      auto [it, fresh] = onSale.emplace(type, std::pair{i, i});
      if (!fresh) {
        EXPECT_EQ(it->second.second, i - 1) << ToString(type) << " comes back after a break";
        it->second.second = i;
      }
    }
    // The dearest model on sale outhits every extra letter the level hands out, and its
    // stock brings down the level's toughest target.
    const auto [shot, bullets] = canon(shop.back());
    for (const auto& extra : level.ListExtraLetterConfiguration())
      EXPECT_GT(shot, damage("Letter_Configs/" + ToString(extra.LetterType())))
          << ToString(shop.back()) << " against " << ToString(extra.LetterType());
    EXPECT_GE(shot * bullets, MaxHealth(level)) << ToString(shop.back());
  }
  EXPECT_EQ(onSale.size(), EnumCount<CanonType>()) << "every model is sold somewhere";

  // A bomb takes about a quarter of the weakest boss of its stage: the three bombs of a
  // stage matter without winning it alone.
  for (const auto& stage : content.listBossStateConfiguration) {
    float weakest = 0.f;
    for (const auto& boss : stage.ListBossConfiguration())
      weakest = weakest == 0.f ? boss.MinHealthAmount() : std::min(weakest, boss.MinHealthAmount());
    EXPECT_GE(stage.BombDamageAmount(), 0.2f * weakest) << stage.InitLevel();
    EXPECT_LE(stage.BombDamageAmount(), 0.3f * weakest) << stage.InitLevel();
  }
}

TEST_F(ShippedLevels, LaterLevelsHaveTargetsThatOutlastEveryUnmergedLetterOfTheirTime) {
  // From each level on, the toughest kind takes more than this letter deals to it over
  // its whole run at the level's slowest speed: a B or C is needed around level 5, D to
  // F from 10 to 20, and so on, reached by merging the extra letters of the level.
  const struct {
    int fromLevel;
    const char* letter;
  } needs[] = {{4, "A"},  {8, "B"},   {17, "C"},  {31, "D"},
               {51, "E"}, {101, "G"}, {201, "I"}, {401, "K"}};
  for (const auto& level : content.listLevelConfiguration) {
    const char* letter = nullptr;
    for (const auto& n : needs)
      if (level.MinLevel() >= n.fromLevel) letter = n.letter;
    if (letter == nullptr) continue;
    EXPECT_GT(MaxHealth(level), FullRunDamage(letter, level.MinTargetMovementSpeed()))
        << "levels from " << level.MinLevel() << " are held by one " << letter;
  }
}

TEST_F(ShippedLevels, EveryPlatformIsUsedWithMusicAndAColourfulSky) {
  std::set<PlatformType> platforms;
  for (const auto& level : content.listLevelConfiguration) {
    platforms.insert(level.PlatformType());
    EXPECT_EQ(level.BackgroundMusicClip().rfind("music_", 0), 0u) << level.MinLevel();
    EXPECT_FALSE(level.BackgroundTopColor() == level.BackgroundBottomColor()) << level.MinLevel();
  }
  EXPECT_EQ(platforms.size(), EnumCount<PlatformType>());
}

TEST_F(ShippedLevels, ABossStageFollowsEveryTenthLevelAndGrowsHarder) {
  const auto& stages = content.listBossStateConfiguration;
  std::set<int> kinds;
  bool severalBosses = false;
  float firstTotal = 0.f, lastTotal = 0.f;
  for (int initLevel = 10; initLevel <= 100; initLevel += 10) {
    const auto it = std::find_if(stages.begin(), stages.end(),
                                 [initLevel](const auto& s) { return s.InitLevel() == initLevel; });
    ASSERT_NE(it, stages.end()) << initLevel;
    std::set<BossType> types;
    float total = 0.f;
    for (const auto& boss : it->ListBossConfiguration()) {
      kinds.insert(static_cast<int>(boss.BossType()) / 5);
      EXPECT_TRUE(types.insert(boss.BossType()).second)
          << initLevel << ": a boss type twice in one stage fields one boss";
      total += boss.MinHealthAmount();
    }
    severalBosses = severalBosses || it->ListBossConfiguration().size() >= 2;
    // Snakes are tougher per point of health than tanks and cubes, so stages are not
    // compared one by one here: none is easier than the first, and the tenth is far harder.
    if (initLevel == 10) firstTotal = total;
    EXPECT_GE(total, firstTotal) << initLevel;
    lastTotal = total;
  }
  EXPECT_GT(lastTotal, 5.f * firstTotal);
  EXPECT_EQ(kinds.size(), 3u) << "cubes, tanks and snakes";
  EXPECT_TRUE(severalBosses);
  // The second round of stages is harder than the first, stage by stage.
  for (const auto& later : stages) {
    if (later.InitLevel() <= 100) continue;
    const auto earlier = std::find_if(stages.begin(), stages.end(), [&later](const auto& s) {
      return s.InitLevel() == later.InitLevel() - 100;
    });
    ASSERT_NE(earlier, stages.end()) << later.InitLevel();
    float a = 0.f, b = 0.f;
    for (const auto& boss : earlier->ListBossConfiguration()) a += boss.MinHealthAmount();
    for (const auto& boss : later.ListBossConfiguration()) b += boss.MinHealthAmount();
    EXPECT_GT(b, a) << later.InitLevel();
  }
}

}  // namespace
}  // namespace Brisvane
