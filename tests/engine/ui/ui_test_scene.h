#pragma once
// A small UI scene for the UI tests: an engine, a 540x960 window and a portrait canvas
// of 1080x1920 units (half a pixel per unit), with helpers to add elements and tap.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace ui_test {

constexpr float kDt = 1.f / 60.f;

class UIScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    canvasObject = engine::CreateGameObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::UICanvas>();
    canvas->referenceResolution = engine::Vec2(1080, 1920);
  }

  // An element with a fixed size, its centre at `center` (canvas units) when its parent
  // is the canvas.
  engine::UIRect& Rect(const char* name, engine::Vec2 center, engine::Vec2 size,
                       engine::GameObject* parent = nullptr) {
    auto* go = engine::CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
    auto& r = go->AddComponent<engine::UIRect>();
    r.SetAnchors(engine::Vec2(0.f));
    r.anchoredPosition = center;
    r.sizeDelta = size;
    return r;
  }
  engine::UIImage& Image(const char* name, engine::Vec2 center, engine::Vec2 size,
                         engine::GameObject* parent = nullptr) {
    return Rect(name, center, size, parent).gameObject().AddComponent<engine::UIImage>();
  }
  engine::UIButton& Button(const char* name, engine::Vec2 center, engine::Vec2 size, int* clicks,
                           engine::GameObject* parent = nullptr) {
    auto& img = Image(name, center, size, parent);
    auto& b = img.gameObject().AddComponent<engine::UIButton>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen pixels of a canvas point (y flipped, half scale).
  engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
    return canvas->CanvasToScreen(canvasPoint);
  }

  void Down(engine::Vec2 canvasPoint) {
    engine::Input::FeedPointerDown(Screen(canvasPoint));
    engine.Frame(kDt);
  }
  void Up(engine::Vec2 canvasPoint) {
    engine::Input::FeedPointerUp(Screen(canvasPoint));
    engine.Frame(kDt);
  }
  void Tap(engine::Vec2 canvasPoint) {
    Down(canvasPoint);
    Up(canvasPoint);
  }
  engine::UIEventSystem& events() { return engine::UIEventSystem::Current(); }

  test_support::TestWorld world;
  engine::Engine& engine = world.engine();
  engine::GameObject* canvasObject = nullptr;
  engine::UICanvas* canvas = nullptr;
};

}  // namespace ui_test
