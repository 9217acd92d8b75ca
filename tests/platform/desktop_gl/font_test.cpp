// Real fonts for the UI: the display font's metrics, the icon font beside it in one chain,
// baked distance-field glyphs, a full atlas, and broken font files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/gl/font_chain_metrics.h"
#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/glyph_atlas.h"
#include "platform/desktop/gl/text_quads.h"
#include "platform/desktop/gl/true_type_font.h"

namespace {

using platform::FontChainMetrics;
using platform::GlyphAtlas;
using platform::TrueTypeFont;

constexpr char32_t kCoinIcon = 0xF155;  // the dollar sign of the icon font

// Takes the file from the first search folder that has it. A file that exists but does not load
// ends the search with null, and later folders are not tried.
std::shared_ptr<const TrueTypeFont> LoadFirst(const char* file) {
  for (const std::string& folder : platform::FontSet::SearchFolders("")) {
    const std::string path = folder + "/" + file;
    if (std::filesystem::exists(path)) return TrueTypeFont::Load(path, nullptr);
  }
  return nullptr;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text = LoadFirst(platform::FontSet::kTextFile);
    icons = LoadFirst(platform::FontSet::kIconFile);
    // A skip in SetUp keeps the test body from running, so the tests below can use both fonts
    // without a null check.
    if (!text || !icons) GTEST_SKIP() << "fonts-comfortaa / fonts-fork-awesome not installed";
  }
  std::shared_ptr<const TrueTypeFont> text, icons;
};

TEST_F(FontTest, DisplayFontMetricsAreInEms) {
  EXPECT_GT(text->ascent(), 0.6f);
  EXPECT_LT(text->ascent(), 1.2f);
  // Descent is negative because it lies below the baseline; that is why the line height in the
  // chain test subtracts it.
  EXPECT_LT(text->descent(), 0.f);
  EXPECT_GT(text->capHeight(), 0.5f);
  EXPECT_LT(text->capHeight(), text->ascent());
  EXPECT_GT(text->Advance('W'), text->Advance('i'));
  EXPECT_GT(text->Advance(' '), 0.f);
  EXPECT_TRUE(text->HasGlyph(U'é'));
  // The chain and atlas tests rely on this: the coin can only come from the icon font if the text
  // font lacks it.
  EXPECT_FALSE(text->HasGlyph(kCoinIcon));
  // Advances past the cached range read the font directly and agree with it.
  EXPECT_GT(text->Advance(U'€'), 0.f);
}

TEST_F(FontTest, TheChainMeasuresIconsWithTheIconFontAndCentresCapitals) {
  // The list order is the order of preference, and FontFor returns an index into it: 0 is the text
  // font, 1 the icon font.
  const FontChainMetrics chain({text, icons});
  EXPECT_EQ(chain.FontFor('A'), 0);
  EXPECT_EQ(chain.FontFor(kCoinIcon), 1);
  // The highest Unicode code point is a noncharacter, so neither font should have it; the chain
  // still gives a usable index, not -1.
  EXPECT_EQ(chain.FontFor(0x10FFFF), 0) << "nobody has it: the text font's blank";
  EXPECT_FLOAT_EQ(chain.Advance(kCoinIcon), icons->Advance(kCoinIcon));
  EXPECT_FLOAT_EQ(chain.Kerning('A', kCoinIcon), 0.f) << "no kerning across fonts";
  EXPECT_FLOAT_EQ(chain.LineHeight(), text->ascent() - text->descent() + text->lineGap());
  // Capitals sit in the middle of the line box.
  const float above = chain.Ascent() - text->capHeight();
  // Both gaps are equal only when the chain's ascent is half of line height plus cap height. With
  // a line height of 1.2 and a cap height of 0.7 the ascent would be 0.95, leaving 0.25 above and
  // below. The chain's ascent is therefore not the font's own.
  const float below = chain.LineHeight() - chain.Ascent();
  EXPECT_NEAR(above, below, 1e-5f);
}

TEST_F(FontTest, AtlasBakesGlyphsOnceWithBoxesAroundTheirShapes) {
  GlyphAtlas atlas(std::make_shared<FontChainMetrics>(
      std::vector<std::shared_ptr<const TrueTypeFont>>{text, icons}));
  // Codes 32 to 126 make 95 characters; the space counts as a glyph although it is not visible.
  EXPECT_GE(atlas.glyphCount(), 95u) << "printable ASCII up front";
  EXPECT_FALSE(atlas.Get(' ').visible);
  // This reference is read again after the coin has been added, so Get must hand out references
  // that stay valid when later glyphs are baked.
  const GlyphAtlas::Glyph& a = atlas.Get('A');
  ASSERT_TRUE(a.visible);
  EXPECT_LT(a.boxMin.y, 0.f) << "the padding reaches below the baseline";
  EXPECT_GT(a.boxMax.y, text->capHeight());
  EXPECT_GT(a.uvMax.x, a.uvMin.x);
  EXPECT_GT(a.uvMax.y, a.uvMin.y);

  // The glyphs baked up front may have left the atlas dirty; clearing it first means the flag
  // below can only come from the coin.
  atlas.ClearDirty();
  const size_t before = atlas.glyphCount();
  const GlyphAtlas::Glyph& coin = atlas.Get(kCoinIcon);
  EXPECT_TRUE(coin.visible);
  EXPECT_TRUE(atlas.dirty()) << "a new glyph must be uploaded";
  EXPECT_EQ(atlas.glyphCount(), before + 1);
  atlas.ClearDirty();
  atlas.Get(kCoinIcon);
  EXPECT_FALSE(atlas.dirty()) << "baked once";

  // Inside the glyph the distance is high, around it low.
  const auto texel = [&](engine::Vec2 uv) {
    // Texture coordinates scale to a column and a row by truncation; the pixels are one byte each,
    // stored row by row.
    const int x = int(uv.x * float(atlas.width())), y = int(uv.y * float(atlas.height()));
    return atlas.pixels()[size_t(y) * size_t(atlas.width()) + size_t(x)];
  };
  // Half a texel in from the corner keeps rounding from landing on the neighbouring texel. The
  // corner is all padding, far from the outline, so its distance value is low.
  EXPECT_LT(texel(a.uvMin + engine::Vec2(0.5f / float(atlas.width()))), 40);
  // The left leg of the A, near its foot: a quarter across, 3 pixels above the padding.
  const float legV = a.uvMax.y - (float(GlyphAtlas::kPadding) + 3.f) / float(atlas.height());
  const float legU = a.uvMin.x + (float(GlyphAtlas::kPadding) + 3.f) / float(atlas.width());
  EXPECT_GT(texel({legU, legV}), 128);
}

TEST_F(FontTest, AFullAtlasDrawsNothingForNewGlyphsAndSaysSo) {
  GlyphAtlas atlas(
      std::make_shared<FontChainMetrics>(std::vector<std::shared_ptr<const TrueTypeFont>>{text}),
      128, 128, false);
  int visible = 0;
  // Get is still called after the atlas has filled up: it must return an invisible glyph each
  // time, not fail. The bounds below ask for some letters to fit, but not all 26.
  for (char32_t c = 'A'; c <= 'Z'; ++c) visible += atlas.Get(c).visible ? 1 : 0;
  EXPECT_TRUE(atlas.full());
  EXPECT_GT(visible, 0);
  EXPECT_LT(visible, 26);
}

TEST_F(FontTest, GlyphQuadsFollowTheLayoutsPen) {
  // The layout, the quads and the atlas share one chain, so the pen positions and the baked glyphs
  // come from the same fonts.
  const auto metrics = std::make_shared<FontChainMetrics>(
      std::vector<std::shared_ptr<const TrueTypeFont>>{text, icons});
  GlyphAtlas atlas(metrics);
  engine::TextLayout::Settings s;
  s.fontSize = 40.f;
  s.box = engine::Vec2(400.f, 100.f);
  s.horizontal = engine::HorizontalAlignment::Center;
  const std::string word = "Wave 12";
  const auto layout = engine::TextLayout::Build(word, *metrics, s);
  std::vector<platform::GlyphQuad> quads;
  platform::TextQuads::Build(word, layout, *metrics, s.fontSize, atlas, quads);
  ASSERT_EQ(quads.size(), 6u) << "the space draws nothing";
  // Atlas padding is in baked pixels: dividing by pixels per em gives ems, and the font size turns
  // those into layout units. Quads include this padding, so it is taken off before comparing with
  // the pen.
  const float pad = float(GlyphAtlas::kPadding) / GlyphAtlas::kPixelsPerEm * s.fontSize;
  // The first glyph starts at the centred line's left edge, the last ends at its right.
  EXPECT_NEAR(quads.front().min.x + pad, layout.lines[0].x, 0.1f * s.fontSize);
  // The tolerance, 0.1 * 40 = 4 units, leaves room for the blank space a glyph keeps beside its
  // shape within its advance.
  EXPECT_NEAR(quads.back().max.x - pad, layout.lines[0].x + layout.lines[0].width,
              0.1f * s.fontSize);
  for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
  // Baselines count downwards from the box top: glyphs lie below y = 0.
  EXPECT_LT(quads.front().max.y, 0.f + pad + 1e-3f);
}

TEST(TrueTypeFont, BrokenFontFilesGiveAClearError) {
  std::string error;
  EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  error.clear();
  // These are twelve bytes, as many as in the header case below, so the different message comes
  // from the content and not from the length.
  EXPECT_EQ(TrueTypeFont::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'},
                                    "junk.ttf", &error),
            nullptr);
  EXPECT_NE(error.find("junk.ttf is not a TrueType"), std::string::npos) << error;
  // A font header with no tables behind it.
  std::vector<unsigned char> header{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  error.clear();
  // The bytes 0, 1, 0, 0 are a valid TrueType version tag, so this gets past the signature check
  // and fails on the missing tables instead.
  EXPECT_EQ(TrueTypeFont::FromBytes(header, "empty.ttf", &error), nullptr);
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

TEST(FontSet, MissingFontsKeepTheFallbackMetricsAndReportWhy) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("orvella_font_set_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it. Only the text font's file is written, which gives one unreadable font and one absent
  // one.
  std::ofstream(dir / platform::FontSet::kTextFile) << "this is no font";
  {
    platform::FontSet fonts;
    // Only the given folder counts here; icon fonts installed on the machine must not hide the
    // missing file. Problems come in a fixed order, text font first.
    const auto problems = fonts.Load({dir.string()});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("not a TrueType"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("was not found"), std::string::npos) << problems[1];
    EXPECT_EQ(fonts.AtlasFor(""), nullptr);
    // The font library is shared by the whole process, so a failed load must not leave an entry
    // behind in it.
    EXPECT_FALSE(engine::FontLibrary::Has(platform::FontSet::kTextFont));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
