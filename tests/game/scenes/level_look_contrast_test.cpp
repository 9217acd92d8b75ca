// Every level look of the shipped content keeps its targets readable: each target
// colour, and the white of the health labels, against both shades of the level's
// platform at 3:1 or more in relative luminance. One case per entry of the level and
// boss-stage tables, so an asset edit that breaks a look names the entry.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/contrast.h"
#include "game/data/enums.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"
#include "game/scenes/ingame_content.h"
#include "platform/files/file_asset_store.h"

namespace Brisvane {
namespace {

struct Look {
  std::string name;  // "levels 21-25", "boss stage 20"
  PlatformType platform = PlatformType::GREEN_PLATFORM;
  std::vector<engine::Color> numerals;
};
void PrintTo(const Look& look, std::ostream* os) { *os << look.name; }

std::vector<Look> ShippedLooks() {
  const IngameContent content = IngameContent::Load(platform::FileAssetStore(ORVELLA_TEST_ASSETS));
  std::vector<Look> looks;
  for (const LevelConfiguration& level : content.listLevelConfiguration) {
    Look look{
        "levels " + std::to_string(level.MinLevel()) + "-" + std::to_string(level.MaxLevel() - 1),
        level.PlatformType(),
        {}};
    for (const TargetConfiguration& target : level.ListTargetConfiguration())
      look.numerals.emplace_back(target.Color().r, target.Color().g, target.Color().b);
    looks.push_back(look);
  }
  for (const BossStateConfiguration& stage : content.listBossStateConfiguration)
    looks.push_back({"boss stage " + std::to_string(stage.InitLevel()), stage.PlatformType(), {}});
  return looks;
}

// Test names may hold letters, digits and underscores only.
std::string CaseName(const ::testing::TestParamInfo<Look>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

class LevelLookContrastTest : public ::testing::TestWithParam<Look> {};

TEST_P(LevelLookContrastTest, NumeralsAndLabelsReadAgainstBothShadesOfThePlatform) {
  const Look& look = GetParam();
  const engine::Color base = GameMaterials::PlatformColor(look.platform);
  std::vector<engine::Color> fronts = look.numerals;
  fronts.push_back(engine::Color::White());  // the health labels
  for (const float shade : {GameMeshes::kPlatformSlabShade, GameMeshes::kPlatformMarkShade}) {
    const engine::Color ground(base.r * shade, base.g * shade, base.b * shade);
    for (const engine::Color& front : fronts)
      EXPECT_GE(Contrast::RatioOf(front, ground), Contrast::kReadable)
          << ToString(look.platform) << " shade " << shade << ", colour " << front.r << ", "
          << front.g << ", " << front.b;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLookContrastTest, ::testing::ValuesIn(ShippedLooks()),
                         CaseName);

TEST(LevelLookContrast, TheShippedTablesHaveLooksToCheck) {
  const std::vector<Look> looks = ShippedLooks();
  EXPECT_GT(looks.size(), 10u);
  for (const Look& look : looks)
    if (look.name.rfind("levels", 0) == 0) {
      EXPECT_FALSE(look.numerals.empty()) << look.name;
    }
}

TEST(LevelLookContrast, RatiosMatchTheGuidelinesReferenceValues) {
  struct Case {
    engine::Color a, b;
    float ratio;
  };
  const Case cases[] = {
      {engine::Color::White(), engine::Color::Black(), 21.f},
      {engine::Color(0.5f, 0.2f, 0.9f), engine::Color(0.5f, 0.2f, 0.9f), 1.f},
      {engine::Color(0x77 / 255.f, 0x77 / 255.f, 0x77 / 255.f), engine::Color::White(), 4.48f},
      // Pale blue on pink, as a look once had it: not readable.
      {engine::Color(0.35f, 0.74f, 1.f), engine::Color(0.98f, 0.62f, 0.8f), 1.07f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Contrast::RatioOf(c.a, c.b), c.ratio, 0.01f);
}

}  // namespace
}  // namespace Brisvane
