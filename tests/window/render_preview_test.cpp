// The renderer on a real GL context: a small scene with every kind of thing the models
// describe (lit pieces with a shadow, a selection outline, transparent glass, particles,
// a world label, the gradient sky) and a canvas (a rounded panel with an icon and text, a
// chunky button, a radial fill, a text field with its caret). The picture is checked at
// known spots. Without a display the test runs itself again under xvfb-run; it skips
// when there is neither.
//
// Set ORVELLA_RENDER_PREVIEW=FILE.png to keep the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#if ORVELLA_HAVE_DESKTOP
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "platform/desktop/gl/color_math.h"
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/desktop/window/sdl_window.h"
#include "support/test_world.h"
#endif
#include "window/virtual_display.h"

namespace {

#if ORVELLA_HAVE_DESKTOP
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

using window_test::kHeight;
using window_test::kWidth;
const Color kSkyTop(0.38f, 0.62f, 1.f), kSkyBottom(1.f, 0.8f, 0.62f);
const Color kButton(1.f, 0.62f, 0.1f);
const Color kOrange(1.f, 0.45f, 0.15f);

std::shared_ptr<engine::Material> Toon(const Color& c) {
  auto m = std::make_shared<engine::Material>("Toon");
  m->SetColor(c);
  m->SetFloat("_RimStrength", 0.35f);
  return m;
}

engine::MeshRenderer& Model(const char* name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, Vec3 at) {
  GameObject* go = engine::CreateGameObject(name);
  go->transform().SetPosition(at);
  go->AddComponent<engine::MeshFilter>(std::move(mesh));
  return go->AddComponent<engine::MeshRenderer>(std::move(material));
}

engine::UIRect& Rect(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& r = go->AddComponent<engine::UIRect>();
  r.SetAnchors(anchor);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

engine::UIText& Label(GameObject& parent, const char* text, float size, const Color& color) {
  auto& r = Rect(parent, "Label", Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  r.SetStretch();
  auto& t = r.gameObject().AddComponent<engine::UIText>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = engine::HorizontalAlignment::Center;
  t.verticalAlignment = engine::VerticalAlignment::Middle;
  return t;
}

void BuildScene() {
  GameObject* cam = engine::CreateGameObject("Camera");
  cam->transform().SetPosition(Vec3(0.f, 9.f, -10.f));
  cam->transform().LookAt(Vec3(0.f, 0.f, 4.f));
  cam->AddComponent<engine::Camera>();

  auto sky = std::make_shared<engine::Material>("Gradient");
  sky->SetColor("_TopColor", kSkyTop);
  sky->SetColor("_BottomColor", kSkyBottom);
  Model("Sky", engine::MeshBuilder::Quad(), sky, Vec3(0.f, 0.f, 100.f)).castShadows = false;

  GameObject* sun = engine::CreateGameObject("Sun");
  sun->transform().SetRotation(engine::QuatLookRotation(glm::normalize(Vec3(0.35f, -0.8f, 0.5f))));
  auto& light = sun->AddComponent<engine::Light>();
  light.castShadows = true;
  light.ambient = Color(0.48f, 0.48f, 0.55f);

  Model("Ground", engine::MeshBuilder::Plane(Vec2(12.f, 24.f)), Toon(Color(0.55f, 0.9f, 0.45f)),
        Vec3(0.f, 0.f, 6.f))
      .castShadows = false;
  Model("Cube", engine::MeshBuilder::RoundedBox(Vec3(2.f), 0.2f), Toon(Color(0.25f, 0.55f, 1.f)),
        Vec3(-3.f, 1.f, 2.f));
  auto& ball = Model("Ball", engine::MeshBuilder::Sphere(1.f), Toon(kOrange), Vec3(3.f, 1.f, 2.f));
  ball.material().SetFloat("_OutlineWidth", 1.1f);
  const std::vector<std::vector<Vec2>> ell{
      {{0, 0}, {1.2f, 0}, {1.2f, 0.4f}, {0.4f, 0.4f}, {0.4f, 1.6f}, {0, 1.6f}}};
  auto& letter = Model("Letter", engine::MeshBuilder::Extrude(ell, 0.5f),
                       Toon(Color(0.9f, 0.2f, 0.55f)), Vec3(-0.6f, 0.f, 6.f));
  letter.transform().SetLocalScale(Vec3(1.5f));
  auto glass = Toon(Color(0.6f, 0.9f, 1.f, 0.45f));
  glass->SetTransparent(true);
  Model("Glass", engine::MeshBuilder::Box(Vec3(1.5f)), glass, Vec3(0.f, 0.75f, -1.f));

  GameObject* sparks = engine::CreateGameObject("Sparks");
  sparks->transform().SetPosition(Vec3(3.f, 3.f, 8.f));
  auto& ps = sparks->AddComponent<engine::ParticleSystem>();
  ps.material = std::make_shared<engine::Material>("Particle");
  ps.material->SetColor(Color(1.f, 0.85f, 0.3f));
  ps.looping = true;
  ps.rateOverTime = 200.f;
  ps.startSpeed = engine::ParticleSystem::Range(1.f, 3.f);
  ps.startSize = engine::ParticleSystem::Range(0.3f, 0.6f);
  ps.startLifetime = engine::ParticleSystem::Range(0.5f, 1.f);

  GameObject* tag = engine::CreateGameObject("Tag");
  tag->transform().SetPosition(Vec3(-3.f, 2.8f, 2.f));
  auto& label = tag->AddComponent<engine::TextLabel>();
  label.text = "250";
  label.fontSize = 1.2f;
  label.outlineWidth = 0.12f;
  label.outlineColor = Color(0.1f, 0.08f, 0.16f);

  // The canvas, 1080x1920 units on the 540x960 window.
  GameObject* canvasObject = engine::CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::UICanvas>();
  auto& bar =
      Rect(*canvasObject, "CoinBar", Vec2(0.5f, 1.f), Vec2(0.f, -110.f), Vec2(520.f, 120.f));
  auto& barImage = bar.gameObject().AddComponent<engine::UIImage>();
  barImage.sprite = "@rounded";
  barImage.color = Color(0.16f, 0.13f, 0.3f, 0.85f);
  auto& coins = Label(bar.gameObject(), "\xEF\x85\x95 1,250", 64.f, Color(1.f, 0.85f, 0.2f));
  coins.shadow = true;

  auto& play = Rect(*canvasObject, "Play", Vec2(0.5f, 0.f), Vec2(0.f, 260.f), Vec2(560.f, 170.f));
  auto& playImage = play.gameObject().AddComponent<engine::UIImage>();
  playImage.color = kButton;
  play.gameObject().AddComponent<engine::UIButton>();
  auto& playText = Label(play.gameObject(), "PLAY", 84.f, Color::White());
  playText.outline = true;
  playText.outlineColor = Color(0.55f, 0.25f, 0.f);
  playText.outlineWidth = 4.f;

  auto& timer =
      Rect(*canvasObject, "Timer", Vec2(1.f, 1.f), Vec2(-110.f, -320.f), Vec2(150.f, 150.f));
  auto& timerImage = timer.gameObject().AddComponent<engine::UIImage>();
  timerImage.sprite = "@circle";
  timerImage.type = engine::UIImage::Type::Filled;
  timerImage.fillMethod = engine::UIImage::FillMethod::Radial360;
  timerImage.fillOrigin = 2;
  timerImage.SetFillAmount(0.7f);
  timerImage.color = Color(0.3f, 0.85f, 0.45f);

  auto& name = Rect(*canvasObject, "Name", Vec2(0.5f, 0.f), Vec2(0.f, 520.f), Vec2(600.f, 110.f));
  auto& nameImage = name.gameObject().AddComponent<engine::UIImage>();
  nameImage.color = Color(1.f, 1.f, 1.f, 0.95f);
  auto& field = name.gameObject().AddComponent<engine::UIInputField>();
  auto& fieldText = Label(name.gameObject(), "", 56.f, Color(0.2f, 0.16f, 0.35f));
  fieldText.alignment = engine::HorizontalAlignment::Left;
  field.textComponent = &fieldText;
  field.caretBlinkRate = 0.f;
  field.SetText("Player One");
  engine::UIEventSystem::Current().SetFocus(&field);
}

engine::Color Pixel(const std::vector<unsigned char>& rgb, int x, int y) {
  const unsigned char* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
  return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f);
}

float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Renders the preview in this process (a display is there).
void RenderPreviewAndCheck(const std::string& keep) {
  platform::SdlWindow window;
  platform::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  const std::string error = window.Open(settings);
  if (!error.empty()) GTEST_SKIP() << "no window: " << error;
  ASSERT_EQ(window.drawableWidth(), kWidth);
  platform::GlRenderer renderer;
  ASSERT_EQ(renderer.Init(nullptr), "");
  {
    test_support::TestWorld world({.seed = 1});
    engine::Screen::SetSize(kWidth, kHeight);
    world.engine().SetDrawCallback([&] { renderer.Draw(kWidth, kHeight); });
    BuildScene();
    world.Frames(30);
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(window_test::ReadFrame(renderer, kWidth, kHeight, keep, rgb));

    EXPECT_LT(Distance(Pixel(rgb, 4, 4), kSkyTop), 0.05f) << "the sky's top colour";
    // The button face (beside its label) is the button's colour, lit a little at the top.
    // The button: 280 x 85 pixels, its centre 130 pixels above the bottom.
    const int buttonY = kHeight - 130;
    EXPECT_LT(Distance(Pixel(rgb, 270 - 110, buttonY), kButton), 0.1f);
    // Its lip below the face is darker.
    const Color lip = Pixel(rgb, 270 - 110, buttonY + 42 + 3);
    EXPECT_LT(lip.g, kButton.g - 0.1f);
    EXPECT_GT(lip.r, 0.6f) << "the button's own hue, darker";
    // Rounded: the face's corner pixel is not the button colour, a pixel in from the
    // middle of its left edge is.
    EXPECT_GT(Distance(Pixel(rgb, 270 - 139, buttonY - 41), kButton), 0.15f);
    EXPECT_LT(Distance(Pixel(rgb, 270 - 137, buttonY), kButton), 0.12f);
    // The label is white in the middle of the "L" of PLAY, somewhere on its row.
    int white = 0;
    for (int x = 200; x < 340; ++x) {
      const Color c = Pixel(rgb, x, kHeight - 130);
      white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
    }
    EXPECT_GT(white, 10);
    // The selected ball has a dark outline just outside its silhouette, and none on it.
    const Vec3 ball = engine::Camera::Main()->WorldToScreenPoint(Vec3(3.f, 1.f, 2.f));
    int dark = 0, darkInside = 0;
    for (int x = int(ball.x); x < kWidth; ++x) {
      const bool isDark = platform::ColorMath::Luminance(Pixel(rgb, x, int(ball.y))) < 0.2f;
      dark += isDark;
      darkInside += isDark && x < int(ball.x) + 40;
    }
    EXPECT_GE(dark, 3) << "the outline is a few pixels wide";
    EXPECT_LE(dark, 8);
    EXPECT_EQ(darkInside, 0);
    // Draw calls stay few: the whole frame is a handful of batches.
    EXPECT_LE(renderer.lastStats().drawCalls, 20);
    EXPECT_GT(renderer.lastStats().particles, 20);
    world.engine().SetDrawCallback({});
  }
}
#endif

TEST(WindowRenderPreview, DrawsTheModelsAndTheUiOnARealContext) {
#if !ORVELLA_HAVE_DESKTOP
  GTEST_SKIP() << "this build has no window";
#else
  const char* keep = std::getenv("ORVELLA_RENDER_PREVIEW");
  window_test::CheckOnADisplay([&] { RenderPreviewAndCheck(keep ? keep : ""); });
#endif
}

}  // namespace
