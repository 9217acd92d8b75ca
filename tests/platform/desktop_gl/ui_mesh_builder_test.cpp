// The UI model into triangles: where elements land in window pixels, the looks picked by
// sprite name and by being a button, fills and group alpha, text glyphs with outline and
// shadow, the input caret, and world labels.
#include "platform/desktop/gl/ui_mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/text_label.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "platform/desktop/gl/color_math.h"
#include "platform/desktop/gl/font_set.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using platform::UiMeshBuilder;
using platform::UiMode;
using platform::UiVertex;

// The texture numbers differ from each other and from 0, so a run's texture shows which source it
// came from; 0 is kept for a picture that did not load.
constexpr std::uint32_t kWhite = 1, kCoinSprite = 7, kAtlas = 9;

// Plain numbers for textures; the atlas is the real one when the fonts are installed.
class FakeTextures : public platform::UiTextureSource {
 public:
  std::uint32_t White() override { return kWhite; }
  std::uint32_t Sprite(const std::string& name) override {
    // Every name but UI/Coin gives 0, which stands for a picture that cannot be loaded.
    return name == "UI/Coin" ? kCoinSprite : 0;
  }
  // The coin is twice as wide as it is high, so a test can tell a kept proportion from a stretched
  // one; unknown names have no size.
  Vec2 SpriteSize(const std::string& name) const override {
    return name == "UI/Coin" ? Vec2(64.f, 32.f) : Vec2(0.f);
  }
  // The texture number is set even without fonts, but the atlas is null until LoadFonts has run,
  // so tests that draw no text need no installed fonts.
  platform::GlyphAtlas* Atlas(const std::string& fontName, std::uint32_t& texture) override {
    texture = kAtlas;
    return fonts ? fonts->AtlasFor(fontName) : nullptr;
  }
  platform::FontSet* fonts = nullptr;
};

// The world is declared first, so an engine exists before SetUp creates objects and is torn down
// after the other members. The builder is made before LoadFonts fills in textures.fonts, so it has
// to work on this same FakeTextures object and not on a copy.
class UiMeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    canvasObject = engine::CreateGameObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::UICanvas>();
    // Both axes give the same factor, 540 / 1080 = 960 / 1920 = 0.5. A centre of (540, 960) units
    // therefore lands on pixel (270, 480), and the expected numbers below all rest on this.
    canvas->referenceResolution = Vec2(1080, 1920);  // half a pixel per unit
  }

  // With the anchors at zero, the position counts from the canvas's lower left corner, y upwards.
  // Centre and size are in canvas units, not pixels. Elements become children of the canvas in the
  // order of the calls, which is also the order they are drawn in.
  engine::UIRect& Rect(const char* name, Vec2 center, Vec2 size) {
    auto* go = engine::CreateGameObject(name, &canvasObject->transform());
    auto& r = go->AddComponent<engine::UIRect>();
    r.SetAnchors(Vec2(0.f));
    r.anchoredPosition = center;
    r.sizeDelta = size;
    return r;
  }
  engine::UIImage& Image(const char* name, Vec2 center, Vec2 size) {
    return Rect(name, center, size).gameObject().AddComponent<engine::UIImage>();
  }
  // A font size of 60 units comes out as 30 pixels on this canvas.
  engine::UIText& Text(const char* name, Vec2 center, Vec2 size, const std::string& text) {
    auto& t = Rect(name, center, size).gameObject().AddComponent<engine::UIText>();
    t.text = text;
    t.fontSize = 60.f;
    return t;
  }
  void LoadFonts() {
    fonts = std::make_unique<platform::FontSet>();
    if (!fonts->Load(platform::FontSet::SearchFolders("")).empty())
      GTEST_SKIP() << "fonts-comfortaa / fonts-fork-awesome not installed";
    // The fake only borrows the font set; the fixture's unique_ptr owns it.
    textures.fonts = fonts.get();
  }
  // Clear comes first so that each call shows the model as it is now and not on top of the
  // previous build. The result refers to the builder's own vector: the next Build overwrites it,
  // so read or copy what is needed before calling again.
  const std::vector<UiVertex>& Build() {
    builder.Clear();
    builder.AddCanvases();
    return builder.vertices();
  }
  // Takes the mode of the first vertex in each group of six, so it suits only meshes made wholly
  // of quads. A radial fill, which is cut into triangles, would be misread.
  static std::vector<UiMode> Modes(const std::vector<UiVertex>& v) {
    std::vector<UiMode> out;
    for (size_t i = 0; i < v.size(); i += 6) out.push_back(UiMode(int(v[i].mode)));
    return out;
  }

  test_support::TestWorld world;
  engine::Engine& engine = world.engine();
  engine::GameObject* canvasObject = nullptr;
  engine::UICanvas* canvas = nullptr;
  FakeTextures textures;
  std::unique_ptr<platform::FontSet> fonts;
  UiMeshBuilder builder{textures};
};

TEST_F(UiMeshBuilderTest, APlainImageLandsOnItsPixels) {
  engine::UIImage& image = Image("Panel", Vec2(540, 960), Vec2(200, 100));
  image.color = engine::Color(1.f, 0.5f, 0.f, 1.f);
  const auto& v = Build();
  ASSERT_EQ(v.size(), 6u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const UiVertex& p : v) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    EXPECT_EQ(UiMode(int(p.mode)), UiMode::Image);
    EXPECT_EQ(p.color, platform::ColorMath::PackRgba8(image.color));
  }
  // The centre (540, 960) becomes (270, 480) and the size 200 x 100 becomes 100 x 50, so x runs
  // from 270 - 50 to 270 + 50 and y from 480 - 25 to 480 + 25.
  EXPECT_FLOAT_EQ(minX, 220.f);
  EXPECT_FLOAT_EQ(maxX, 320.f);
  EXPECT_FLOAT_EQ(minY, 455.f);
  EXPECT_FLOAT_EQ(maxY, 505.f);
  ASSERT_EQ(builder.screenRuns().size(), 1u);
  EXPECT_EQ(builder.screenRuns()[0].texture, kWhite);
  EXPECT_TRUE(builder.worldRuns().empty());
}

TEST_F(UiMeshBuilderTest, ATurnedElementTurnsItsCorners) {
  engine::UIImage& image = Image("Bar", Vec2(540, 960), Vec2(200, 20));
  // The bar is 100 x 10 pixels before the turn. A quarter turn swaps the two, so each corner lies
  // 5 pixels from the centre in x and 50 in y; the tolerance covers the rounding in the rotation.
  image.transform().SetLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  const auto& v = Build();
  ASSERT_EQ(v.size(), 6u);
  for (const UiVertex& p : v) {
    EXPECT_NEAR(std::abs(p.x - 270.f), 5.f, 1e-3f);
    EXPECT_NEAR(std::abs(p.y - 480.f), 50.f, 1e-3f);
  }
}

TEST_F(UiMeshBuilderTest, AButtonIsChunkyWithShadowLipAndLitFace) {
  engine::UIImage& image = Image("Play", Vec2(540, 600), Vec2(400, 140));
  image.color = engine::Color(0.2f, 0.7f, 0.3f, 1.f);
  image.gameObject().AddComponent<engine::UIButton>();
  const auto& v = Build();
  // The order is back to front and fixes the indices used below: vertices 0 to 5 are the shadow, 6
  // to 11 the lip and 12 to 17 the face.
  ASSERT_EQ(Modes(v), (std::vector<UiMode>{UiMode::Shadow, UiMode::Rounded, UiMode::Rounded}));
  // The lip lies below the face and is darker; the face is lighter at its top.
  const UiVertex& lip = v[6];
  const UiVertex& faceBottom = v[12];
  // Packed colours hold green in bits 8 to 15. Green is the strongest channel of this button's
  // colour, so darkening and lightening show best there.
  const auto green = [](std::uint32_t c) { return (c >> 8) & 0xFF; };
  EXPECT_LT(green(lip.color), green(faceBottom.color));
  // The starting values are the worst case for each check: if no vertex matched the top or bottom
  // edge, the comparison of 0 with 255 would fail instead of passing unnoticed.
  float lipBottom = 1e9f, faceLow = 1e9f, faceTopGreen = 0.f, faceLowGreen = 255.f;
  for (size_t i = 6; i < 12; ++i) lipBottom = std::min(lipBottom, v[i].y);
  for (size_t i = 12; i < 18; ++i) {
    faceLow = std::min(faceLow, v[i].y);
    // The button is 70 pixels high around y = 300, from 265 to 335, so the limits 334 and 266 pick
    // out its top and bottom corners with a pixel to spare.
    if (v[i].y > 300.f + 34.f) faceTopGreen = float(green(v[i].color));
    if (v[i].y < 300.f - 34.f) faceLowGreen = float(green(v[i].color));
  }
  EXPECT_LT(lipBottom, faceLow);
  EXPECT_GT(faceTopGreen, faceLowGreen);
  // Rounded corners: the radius is set and fits the face.
  EXPECT_GT(v[12].radius, 0.f);
  EXPECT_LE(v[12].radius, 70.f);
}

TEST_F(UiMeshBuilderTest, SpriteNamesPickTheLook) {
  using Control = UiMeshBuilder::Control;
  struct Case {
    std::string sprite;
    Control control;
    UiMeshBuilder::Style::Shape shape;
    float radius;
    bool shadow, textured;
  };
  using Shape = UiMeshBuilder::Style::Shape;
  // A radius of -1 means the name gave none. A number that cannot be read, as in "@rounded:x",
  // keeps the shape and drops only the radius, while "@roundedx" is no known look and falls back
  // to plain. Being a button turns "@rounded" chunky and "@flat" rounded, but leaves a real
  // picture plain and textured.
  const Case cases[] = {
      {"", Control::None, Shape::Plain, -1.f, false, false},
      {"", Control::Button, Shape::Chunky, -1.f, true, false},
      {"", Control::Field, Shape::Rounded, -1.f, false, false},
      {"@button", Control::None, Shape::Chunky, -1.f, true, false},
      {"@rounded", Control::None, Shape::Rounded, -1.f, true, false},
      {"@rounded:12", Control::None, Shape::Rounded, 12.f, true, false},
      {"@rounded:12", Control::Button, Shape::Chunky, 12.f, true, false},
      {"@rounded", Control::Field, Shape::Rounded, -1.f, true, false},
      {"@rounded:x", Control::None, Shape::Rounded, -1.f, true, false},
      {"@roundedx", Control::None, Shape::Plain, -1.f, false, false},
      {"@flat:3.5", Control::Button, Shape::Rounded, 3.5f, false, false},
      {"@circle", Control::None, Shape::Circle, -1.f, false, false},
      {"UI/Coin", Control::Button, Shape::Plain, -1.f, false, true},
  };
  for (const Case& c : cases) {
    const auto s = UiMeshBuilder::StyleFor(c.sprite, c.control);
    EXPECT_EQ(s.shape, c.shape) << c.sprite;
    EXPECT_FLOAT_EQ(s.radius, c.radius) << c.sprite;
    EXPECT_EQ(s.shadow, c.shadow) << c.sprite;
    EXPECT_EQ(s.textured, c.textured) << c.sprite;
  }
  // 12 is 0.3 of the shorter side, 40. The same share of 600 would be 180, so the second result
  // shows that large boxes stop at 48.
  EXPECT_FLOAT_EQ(UiMeshBuilder::DefaultRadius(Vec2(100.f, 40.f)), 12.f);
  EXPECT_FLOAT_EQ(UiMeshBuilder::DefaultRadius(Vec2(900.f, 600.f)), 48.f);
}

TEST_F(UiMeshBuilderTest, PicturesUseTheirTextureAndMissingOnesDrawPlain) {
  Image("Coin", Vec2(100, 100), Vec2(64, 64)).sprite = "UI/Coin";
  Image("Broken", Vec2(300, 100), Vec2(64, 64)).sprite = "UI/Missing";
  Build();
  // The plain one reads no texture and joins the picture's draw call.
  ASSERT_EQ(builder.screenRuns().size(), 1u);
  // The run takes the picture's texture, and the plain box after it does not change that.
  EXPECT_EQ(builder.screenRuns()[0].texture, kCoinSprite);
  const auto& v = builder.vertices();
  ASSERT_EQ(v.size(), 12u);
  // Vertex 0 starts the coin's quad and vertex 6 the box's. The mark kNoTexture sits in each
  // vertex, which is what lets both kinds of quad share one run.
  EXPECT_GE(v[0].param, 0.f);
  EXPECT_EQ(v[6].param, UiMeshBuilder::kNoTexture);
  // Picture rows run top down: the top edge samples v = 0.
  for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v[i].v, v[i].y > 50.f ? 0.f : 1.f);

  // A picture after plain boxes needs its own texture: a new call.
  Image("Coin2", Vec2(500, 100), Vec2(64, 64)).sprite = "UI/Coin";
  Image("Box", Vec2(700, 100), Vec2(64, 64));
  // The order is now picture, plain, picture, plain. Both pictures read kCoinSprite, so nothing
  // forces a second run.
  Build();
  ASSERT_EQ(builder.screenRuns().size(), 1u) << "plain boxes never split a run";
  engine::UIImage& label = Image("Later", Vec2(900, 100), Vec2(64, 64));
  label.sprite = "UI/Other";  // cannot be loaded: plain
  Build();
  EXPECT_EQ(builder.screenRuns().size(), 1u);
}

TEST_F(UiMeshBuilderTest, KeptProportionsUseTheLoadedPicturesSize) {
  engine::UIImage& coin = Image("Coin", Vec2(540, 960), Vec2(200, 200));
  coin.sprite = "UI/Coin";
  coin.preserveAspect = true;
  // Builds afresh on each call, so it measures the image with whatever was changed on it since the
  // last one.
  const auto span = [&](bool vertical) {
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& p : Build()) {
      lo = std::min(lo, vertical ? p.y : p.x);
      hi = std::max(hi, vertical ? p.y : p.x);
    }
    return hi - lo;
  };
  // The element is a 100 pixel square. A 64 x 32 picture fills its width and takes half its
  // height, 50.
  EXPECT_FLOAT_EQ(span(false), 100.f);
  EXPECT_FLOAT_EQ(span(true), 50.f) << "a 2:1 picture in a square";
  // At 10 x 40 the height is the limit: 100 pixels high and 100 * 10 / 40 = 25 wide, although the
  // texture source still reports 64 x 32.
  coin.spriteSize = Vec2(10.f, 40.f);  // the model's own size wins
  EXPECT_FLOAT_EQ(span(false), 25.f);
  EXPECT_FLOAT_EQ(span(true), 100.f);
  // A picture of zero size has no proportions to keep, so the box comes back unchanged and nothing
  // is divided by zero.
  EXPECT_EQ(UiMeshBuilder::FitAspect(engine::Rect(0, 0, 10, 10), Vec2(0.f)),
            engine::Rect(0, 0, 10, 10));
}

TEST_F(UiMeshBuilderTest, HiddenAndEmptyElementsDrawNothingAndFillsCut) {
  engine::UIImage& faded = Image("Faded", Vec2(200, 200), Vec2(100, 100));
  auto& group = faded.gameObject().AddComponent<engine::UIGroup>();
  // Two different reasons for drawing nothing are tested at once: a group alpha of zero on the
  // first image and a fill of zero on the second.
  group.alpha = 0.f;
  engine::UIImage& empty = Image("Empty", Vec2(400, 200), Vec2(100, 100));
  empty.type = engine::UIImage::Type::Filled;
  empty.SetFillAmount(0.f);
  EXPECT_TRUE(Build().empty());

  empty.SetFillAmount(0.5f);
  empty.fillMethod = engine::UIImage::FillMethod::Horizontal;
  const auto& half = Build();
  ASSERT_EQ(half.size(), 6u);
  float maxX = 0.f;
  for (const UiVertex& p : half) maxX = std::max(maxX, p.x);
  EXPECT_FLOAT_EQ(maxX, 200.f) << "half of the 100 units from 350 to 450, in pixels";

  // The first image becomes visible again here, so from now on its quad precedes the fill's
  // triangles.
  group.alpha = 0.5f;
  empty.SetFillAmount(0.3f);
  empty.fillMethod = engine::UIImage::FillMethod::Radial360;
  // This is the same vector that "half" refers to, now with new content. Half alpha is 0.5 * 255 =
  // 127.5, which rounds to the 128 expected in the top byte of the colour.
  const auto& radial = Build();
  EXPECT_EQ(radial.size() % 3, 0u);
  EXPECT_GE(radial.size(), 3u * 2u);
  // The faded element comes first, at half alpha.
  EXPECT_EQ(radial[0].color >> 24, 128u);
}

TEST_F(UiMeshBuilderTest, TextDrawsAGlyphPerLetterWithOutlineAndShadowBelow) {
  LoadFonts();
  engine::UIText& label = Text("Score", Vec2(540, 960), Vec2(600, 100), "Coins 25");
  label.alignment = engine::HorizontalAlignment::Center;
  label.verticalAlignment = engine::VerticalAlignment::Middle;
  const auto& plain = Build();
  // "Coins 25" has eight characters, but the space draws no quad.
  ASSERT_EQ(plain.size(), 7u * 6u) << "seven visible glyphs";
  ASSERT_EQ(builder.screenRuns().size(), 1u);
  EXPECT_EQ(builder.screenRuns()[0].texture, kAtlas);
  for (const UiVertex& p : plain) {
    EXPECT_EQ(UiMode(int(p.mode)), UiMode::Text);
    // For text, param holds where the glyph's edge lies: 0.5 is the letter's own outline, and a
    // lower value moves the edge outwards.
    EXPECT_FLOAT_EQ(p.param, 0.5f);
    EXPECT_GT(p.x, 270.f - 160.f);
    EXPECT_LT(p.x, 270.f + 160.f);
    EXPECT_GT(p.y, 480.f - 30.f);
    EXPECT_LT(p.y, 480.f + 30.f);
  }
  label.outline = true;
  label.outlineWidth = 3.f;
  label.shadow = true;
  const auto& styled = Build();
  // Three passes of 42 vertices each, drawn back to front: the shadow from 0, the outline from 42
  // and the letters from 84.
  ASSERT_EQ(styled.size(), 3u * 7u * 6u);
  EXPECT_EQ(UiMode(int(styled.front().mode)), UiMode::SoftText) << "shadow first";
  EXPECT_LT(styled[7 * 6].param, 0.5f) << "the outline's edge lies outside the letters";
  EXPECT_FLOAT_EQ(styled.back().param, 0.5f) << "the letters on top";
}

TEST_F(UiMeshBuilderTest, TheFocusedFieldShowsItsCaret) {
  LoadFonts();
  engine::UIImage& box = Image("NameField", Vec2(540, 960), Vec2(600, 100));
  auto& field = box.gameObject().AddComponent<engine::UIInputField>();
  auto* textObject = engine::CreateGameObject("Text", &box.transform());
  auto& textRect = textObject->AddComponent<engine::UIRect>();
  // Stretched with no size of its own, the text covers exactly the field's box, so positions in
  // the text and in the field agree.
  textRect.SetStretch();
  textRect.sizeDelta = Vec2(0.f);
  auto& text = textObject->AddComponent<engine::UIText>();
  text.fontSize = 60.f;
  field.textComponent = &text;
  // Without blinking the caret does not depend on the time, so the vertex count below is steady.
  field.caretBlinkRate = 0.f;
  field.SetText("Ada");
  // Only the count is kept, because the next Build reuses the vector.
  const size_t unfocused = Build().size();

  engine::UIEventSystem::Current().SetFocus(&field);
  ASSERT_TRUE(field.isFocused());
  const auto& v = Build();
  ASSERT_EQ(v.size(), unfocused + 6u);
  // The caret is the last quad, at the end of "Ada" (left-aligned in the field).
  const float caretX = 0.5f * (v[v.size() - 1].x + v[v.size() - 3].x);
  // CaretLocalX counts in canvas units from the middle of the text, whose centre is at 540; adding
  // the two and halving gives the window pixel. The left edge is therefore at -300, which the next
  // check uses.
  EXPECT_NEAR(caretX, (540.f + field.CaretLocalX()) * 0.5f, 1.5f);
  EXPECT_GT(field.CaretLocalX(), -300.f);
  EXPECT_EQ(v.back().param, UiMeshBuilder::kNoTexture) << "the caret reads no texture";
  // The box opens a run on the white texture, which glyphs cannot join because they read the
  // atlas. The caret reads no texture, so it stays in the text's run.
  ASSERT_EQ(builder.screenRuns().size(), 2u) << "the field's box, then its text and caret";
  EXPECT_EQ(builder.screenRuns().back().texture, kAtlas);
}

TEST_F(UiMeshBuilderTest, WorldLabelsFaceTheCameraAroundTheirObject) {
  LoadFonts();
  auto* go = engine::CreateGameObject("Health");
  go->transform().SetPosition(Vec3(2.f, 3.f, 40.f));
  auto& label = go->AddComponent<engine::TextLabel>();
  label.text = "12";
  label.fontSize = 1.f;
  // A world label needs only a width above zero for its outline; there is no separate switch as on
  // UIText.
  label.outlineWidth = 0.1f;
  builder.Clear();
  // The up direction leans 45 degrees towards z but stays at right angles to "right". A label that
  // ignored the given axes and stood upright would leave this plane and fail below.
  const Vec3 right(1.f, 0.f, 0.f), up = glm::normalize(Vec3(0.f, 1.f, 1.f));
  builder.AddLabel(label, right, up);
  const auto& v = builder.vertices();
  ASSERT_EQ(v.size(), 2u * 2u * 6u) << "outline and letters for two digits";
  ASSERT_EQ(builder.worldRuns().size(), 1u);
  EXPECT_TRUE(builder.screenRuns().empty());
  for (const UiVertex& p : v) {
    const Vec3 d = Vec3(p.x, p.y, p.z) - Vec3(2.f, 3.f, 40.f);
    // The cross product is the plane's normal, so a zero dot product means the vertex has no
    // offset towards or away from the camera.
    EXPECT_NEAR(glm::dot(d, glm::cross(right, up)), 0.f, 1e-4f) << "in the camera's plane";
    EXPECT_LT(glm::length(d), 1.5f);
  }
}

}  // namespace
