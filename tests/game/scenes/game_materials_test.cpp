/*
 * Checks that material names resolve to the intended shaders, properties and colours, and that
 * materials are shared within one GameMaterials but not between two. Names and letter colours are
 * static, while Get belongs to an instance and returns the same object for a repeated name.
 * Changing a material therefore affects every user of that set, and each test builds its own.
 */
#include "game/scenes/game_materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/material.h"
#include "game/data/enums.h"

namespace Brisvane {
namespace {

// Straight-line distance between two colours in red, green and blue, with alpha left out. Pure red
// to pure green gives the square root of 2, about 1.41.
float ColourDistance(const engine::Color& a, const engine::Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

TEST(GameMaterials, EveryNameMakesAMaterialOfAKnownShader) {
  GameMaterials materials;
  for (const std::string& name : GameMaterials::Names()) {
    ASSERT_TRUE(GameMaterials::Has(name)) << name;
    const auto m = materials.Get(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(m->name(), name);
    const std::string& shader = m->shader();
    EXPECT_TRUE(shader == GameMaterials::kToonShader || shader == GameMaterials::kGradientShader ||
                shader == GameMaterials::kParticleShader)
        << name << ": " << shader;
  }
  // An unknown name yields null, not a substitute material.
  EXPECT_FALSE(GameMaterials::Has("Letter_AA"));
  EXPECT_EQ(materials.Get("Letter_AA"), nullptr);
}

TEST(GameMaterials, PiecesThatCanBeHeldCarryAnOutlineThatStartsOff) {
  GameMaterials materials;
  // The letters and cannons are taken from their enums, so a new one is held to the outline rule
  // without a change here.
  std::vector<std::string> held = {GameMaterials::kBomb};
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i)
    held.push_back(GameMaterials::LetterName(static_cast<LetterType>(i)));
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i)
    held.push_back(GameMaterials::CanonName(static_cast<CanonType>(i)));
  for (const std::string& name : held) {
    const auto m = materials.Get(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_TRUE(m->HasProperty(GameMaterials::kOutlineWidth)) << name;
    // The fallback of -1 keeps a missing width from passing as a width of 0.
    EXPECT_EQ(m->GetFloat(GameMaterials::kOutlineWidth, -1.f), 0.f) << name;
  }
  const auto background = materials.Get(GameMaterials::kBackground);
  EXPECT_TRUE(background->HasProperty(GameMaterials::kTopColor));
  EXPECT_TRUE(background->HasProperty(GameMaterials::kBottomColor));
}

TEST(GameMaterials, LettersHaveTwentySixDistinctBrightColours) {
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
    const engine::Color c = GameMaterials::LetterColor(static_cast<LetterType>(i));
    // The strongest channel measures brightness and its lead over the weakest measures
    // colourfulness. (0.9, 0.3, 0.2) passes with 0.9 and 0.7, while white is bright enough but
    // fails with a spread of 0.
    EXPECT_GE(std::max({c.r, c.g, c.b}), 0.85f) << i << ": too dark";
    EXPECT_GE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.5f) << i << ": too grey";
    // Stopping below i compares each pair once and never a colour with itself.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(ColourDistance(c, GameMaterials::LetterColor(static_cast<LetterType>(j))), 0.08f)
          << "letters " << i << " and " << j;
    }
    // Neighbours merge into each other, so they differ clearly.
    if (i > 0) {
      EXPECT_GT(ColourDistance(c, GameMaterials::LetterColor(static_cast<LetterType>(i - 1))), 0.5f)
          << "letters " << i - 1 << " and " << i;
    }
  }
  GameMaterials materials;
  // Ties the colours tested above to what is actually drawn, using one letter as a sample.
  EXPECT_EQ(materials.Get("Letter_M")->color(), GameMaterials::LetterColor(LetterType::M));
}

// Renderers of one scene share a material; another scene's changes never reach it.
TEST(GameMaterials, OneInstancePerNameAndSet) {
  GameMaterials first, second;
  EXPECT_EQ(first.Get("Coin"), first.Get("Coin"));
  EXPECT_NE(first.Get("Coin"), second.Get("Coin"));
  first.Get(GameMaterials::kBackground)
      ->SetColor(GameMaterials::kTopColor, engine::Color(1, 0, 0, 1));
  EXPECT_NE(second.Get(GameMaterials::kBackground)->GetColor(GameMaterials::kTopColor),
            engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Brisvane
