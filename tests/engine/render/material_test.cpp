// Refilling a material from another: the settings follow, the material stays itself.
#include "engine/render/material.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialCopyFromTest, TakesEverySettingDropsTheRestAndCountsAsAChange) {
  engine::Material source("Toon", "digit");
  source.SetColor(engine::Color{0.f, 0.f, 1.f, 1.f});
  source.SetFloat("_OutlineWidth", 0.5f);
  source.SetTransparent(true);

  engine::Material copy("Standard", "old");
  copy.SetColor(engine::Color::White());                          // a flash left behind
  copy.SetTexture("_MainTex", "leftover.png");                    // not in the source
  for (int i = 0; i < 10; ++i) copy.SetFloat("_Busy", float(i));  // well ahead of the source
  const engine::Material* identity = &copy;
  const auto before = copy.version();

  copy.CopyFrom(source);

  EXPECT_EQ(&copy, identity);
  EXPECT_EQ(copy.shader(), "Toon");
  EXPECT_EQ(copy.name(), "digit");
  EXPECT_EQ(copy.color(), source.color());
  EXPECT_FLOAT_EQ(copy.GetFloat("_OutlineWidth"), 0.5f);
  EXPECT_FALSE(copy.HasProperty("_MainTex"));
  EXPECT_FALSE(copy.HasProperty("_Busy"));
  EXPECT_TRUE(copy.transparent());
  // The version never goes back, though the source's own count is lower.
  EXPECT_GT(copy.version(), before);
  // The source is untouched, and a copy from itself changes nothing.
  EXPECT_EQ(source.shader(), "Toon");
  const auto settled = copy.version();
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.version(), settled);
  EXPECT_EQ(copy.color(), source.color());
}

}  // namespace
