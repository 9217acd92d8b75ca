// The renderer's CPU side, which needs no GPU: ordering and batching a frame's mesh draws
// (one iteration is one frame of a wave with `bullets` bullets in flight), and turning a
// busy in-game canvas into UI triangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "platform/desktop/gl/draw_batcher.h"
#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/ui_mesh_builder.h"

namespace {

using platform::DrawBatcher;
using platform::DrawKey;

void BM_BatchWave(benchmark::State& state) {
  const int bullets = int(state.range(0));
  DrawBatcher batcher;
  batcher.Reserve(size_t(bullets) + 256);
  size_t calls = 0;
  for (auto _ : state) {
    batcher.Clear();
    // Board, cannons, targets with their digits, coins, a boss, then the bullets, mixed
    // in creation order as the scene makes them.
    for (std::uint32_t i = 0; i < 12; ++i) batcher.Add(DrawKey{1, 1 + i % 6, 0, 0}, 2000, 5.f);
    for (int i = 0; i < bullets; ++i) {
      batcher.Add(DrawKey{1, 40, 0, 0}, 2000, float(i % 90));
      if (i % 10 == 0) {
        batcher.Add(DrawKey{1, 20, 0, 0}, 2000, 60.f);
        batcher.Add(DrawKey{1, 21 + std::uint32_t(i / 10) % 10, 0, 0}, 2000, 60.f);
      }
    }
    batcher.Add(DrawKey{1, 50, 0, 0}, 2000, 70.f);
    batcher.Add(DrawKey{1, 30, 0, 1}, 3000, 12.f);  // a fading letter
    batcher.Build();
    calls = batcher.batches().size();
    benchmark::DoNotOptimize(batcher.order().data());
  }
  state.counters["draw_calls"] = double(calls);
  state.counters["items"] = double(batcher.itemCount());
}
BENCHMARK(BM_BatchWave)->Arg(100)->Arg(400)->Arg(1000);

class BenchTextures : public platform::UiTextureSource {
 public:
  explicit BenchTextures(platform::FontSet& fonts) : fonts_(fonts) {}
  std::uint32_t White() override { return 1; }
  std::uint32_t Sprite(const std::string&) override { return 2; }
  platform::GlyphAtlas* Atlas(const std::string& name, std::uint32_t& texture) override {
    texture = 3;
    return fonts_.AtlasFor(name);
  }

 private:
  platform::FontSet& fonts_;
};

// An in-game screen: a top bar with coins and the wave counter, eight booster buttons
// with labels, a cannon shop row and a pause button.
void BM_UiCanvasFrame(benchmark::State& state) {
  platform::FontSet fonts;
  if (!fonts.Load(platform::FontSet::SearchFolders("")).empty()) {
    state.SkipWithError("fonts-comfortaa / fonts-fork-awesome not installed");
    return;
  }
  engine::Engine engine;
  engine::Screen::SetSize(540, 960);
  auto* canvasObject = engine::CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::UICanvas>();
  auto add = [&](engine::Vec2 at, engine::Vec2 size, bool button, const char* text) {
    auto* go = engine::CreateGameObject("Element", &canvasObject->transform());
    auto& r = go->AddComponent<engine::UIRect>();
    r.SetAnchors(engine::Vec2(0.f));
    r.anchoredPosition = at;
    r.sizeDelta = size;
    go->AddComponent<engine::UIImage>().sprite = button ? "" : "@rounded";
    if (button) go->AddComponent<engine::UIButton>();
    auto* label = engine::CreateGameObject("Label", &go->transform());
    auto& lr = label->AddComponent<engine::UIRect>();
    lr.SetStretch();
    lr.sizeDelta = engine::Vec2(0.f);
    auto& t = label->AddComponent<engine::UIText>();
    t.text = text;
    t.fontSize = 48.f;
    t.outline = true;
  };
  add({540, 1800}, {1000, 140}, false, "\xEF\x85\x95 12,450   Wave 3/7");
  for (int i = 0; i < 8; ++i)
    add({140.f + float(i % 4) * 260.f, 300.f + float(i / 4) * 200.f}, {220, 160}, true, "x2");
  for (int i = 0; i < 4; ++i)
    add({140.f + float(i) * 260.f, 700.f}, {220, 220}, true, "\xEF\x84\xAB 250");
  add({980, 1800}, {120, 120}, true, "\xEF\x81\x8C");

  BenchTextures textures(fonts);
  platform::UiMeshBuilder builder(textures);
  for (auto _ : state) {
    builder.Clear();
    builder.AddCanvases();
    benchmark::DoNotOptimize(builder.vertices().data());
  }
  state.counters["vertices"] = double(builder.vertices().size());
  state.counters["draw_calls"] = double(builder.screenRuns().size());
}
BENCHMARK(BM_UiCanvasFrame);

}  // namespace
