#pragma once
// An in-game scene for tests of the play session and whatever plays in it, on the test
// world (every recording platform double, the shipped assets folder, frames of 1/60 s):
// the persistent services and screens, and the game's own "Ingame" scene with its main
// camera looking down the platform at the board, five tiles, the finish line, the
// session, the PoolManager and the EffectManager.
//
// Tiles lie 2 apart on z = 0 (the game's board order may differ from left to right: use
// TilePos), the finish line is at z = 2, bomb places lie 4 units in front of tiles 0..4
// and enemies enter at z = 80. Tests press pieces at CentreOf(piece), so they do not
// depend on the templates' shapes.
//
// Use: set the session's level table (Levels / BossStages) and other settings in the
// test, then step frames; the session's set-up runs in the first frame. Pointer helpers
// press, drag and release at world points through the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene_manager.h"
#include "game/data/boss_state_configuration.h"
#include "game/data/enums.h"
#include "game/data/json_object_reader.h"
#include "game/data/level_configuration.h"
#include "game/data/utilities.h"
#include "game/effects/booster_effect_controller.h"
#include "game/effects/effect_manager.h"
#include "game/effects/letter_fader.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/tank_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/services/ad_manager.h"
#include "game/services/primary_ad_controller.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tile_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "support/test_world.h"

namespace session_test {

constexpr float kDt = test_support::kFrameSeconds;

// Physics layers of the play pieces.
constexpr int kLetterLayer = 8;
constexpr int kCanonLayer = 9;
constexpr int kBombLayer = 10;
constexpr int kBoosterLayer = 11;
constexpr int kTargetLayer = 12;

constexpr float kFinishLineZ = 2.f;
// The rewarded placement the ad manager asks about.
constexpr const char* kRewardedPlacement = "Android_Rewarded";

// A level table or boss-stage table from JSON, as the content files hold it.
template <class T>
std::vector<T> ParseTable(const std::string& json) {
  return Brisvane::ParseJsonList<T>(nlohmann::json::parse(json));
}

class SessionFixture : public ::testing::Test {
 private:
  // First: the doubles and the engine outlive everything the fixture holds.
  test_support::TestWorld world_;

 protected:
  explicit SessionFixture(std::uint32_t seed = 7)
      : world_({.seed = seed, .dataDir = "/tmp/orvella-session-test"}) {
    Brisvane::CreateServicesObject();
    Brisvane::CreateViewManagerObject();
    BuildScene();
  }

  // --- Stepping ---
  void Frame() { world_.Frame(); }
  void Frames(int n) { world_.Frames(n); }
  // Whole frames until at least `seconds` of game time have passed.
  void Run(float seconds) { world_.Run(seconds); }
  // The app sent to the background (true) or back.
  void SetAppPaused(bool paused) { world_.engine().SetApplicationPaused(paused); }
  // Frames until `done` holds, at most `seconds`; true when it came.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    return world_.RunUntil(done, seconds);
  }

  // --- Pointer, at world points seen through the camera ---
  engine::Vec2 ScreenOf(const engine::Vec3& world) const {
    const engine::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void PressAt(const engine::Vec3& world) {
    engine::Input::FeedPointerDown(ScreenOf(world));
    Frame();
  }
  // Moves the held pointer over the board point (x, 0, z); one frame.
  void DragTo(const engine::Vec3& world) {
    engine::Input::FeedPointerMove(ScreenOf(world));
    Frame();
  }
  void ReleaseAt(const engine::Vec3& world) {
    engine::Input::FeedPointerUp(ScreenOf(world));
    Frame();
  }
  // Press on `from`, drag over the board to `to` in a few frames, release there.
  void DragAndDrop(const engine::Vec3& from, const engine::Vec3& to) {
    PressAt(from);
    for (int i = 1; i <= 4; ++i) DragTo(from + (to - from) * (float(i) / 4.f));
    ReleaseAt(to);
  }

  // --- Scene facts ---
  engine::Vec3 TilePos(int i) const { return tiles[size_t(i)]->transform().position(); }
  // The middle of a piece's collider (its position without one): where a press takes it.
  static engine::Vec3 CentreOf(const engine::Component& piece) {
    if (const auto* c = piece.gameObject().GetComponent<engine::Collider>())
      return c->worldShape().center;
    return piece.transform().position();
  }
  // The letter standing within 0.3 of tile i (active, in the session's list), or null.
  Brisvane::LetterController* LetterOnTile(int i) const {
    for (const auto& ref : session->ListActiveLetter()) {
      Brisvane::LetterController* l = ref.Get();
      if (l && l->gameObject().activeSelf() &&
          engine::Distance(l->transform().position(), TilePos(i)) < 0.3f)
        return l;
    }
    return nullptr;
  }
  int ActiveCount(const std::vector<engine::Ref<Brisvane::TargetController>>& list) const {
    int n = 0;
    for (const auto& r : list) n += r && r->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  Brisvane::IngameViewController* IngameView() const { return views->IngameViewController(); }
  // A rewarded video loaded (or not), as the SDK and the game's ad controller see it.
  void SetRewardedReady(bool ready) {
    ads.SetReady(kRewardedPlacement, ready);
    Brisvane::ServicesManager::Instance()
        ->AdManager()
        ->primaryAdController->isRewardedVideoAdReady = ready;
  }
  // Board points reached through a ray and the drag plane are exact to about 1e-5.
  static bool Near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-3f) {
    return engine::Distance(a, b) <= tolerance;
  }

  // A level that covers every level, with one letter at the start and small, quick
  // waves; tests override what they look at.
  static std::string SimpleLevelJson(const std::string& extra = "") {
    return R"({"minLevel": 1, "maxLevel": 1000, "platformType": "BLUE_PLATFORM",
      "backgroundTopColor": [0.1, 0.2, 0.3, 1], "backgroundBottomColor": [0.4, 0.5, 0.6, 1],
      "backgroundMusicClip": "music_level", "minInitialLetterAmount": 1,
      "maxInitialLetterAmount": 2, "listPurchasableCanon": ["CANON_0", "CANON_1"],
      "listTargetConfiguration": [{"minNumber": 1, "maxNumber": 10, "minHealthAmount": 500,
        "maxHealthAmount": 500, "frequency": 1, "color": [1, 0, 0, 1]}],
      "extraLetterFrequency": 0, "listExtraLetterConfiguration": [{"letterType": "A"}],
      "boosterFrequency": 0, "listBoosterConfiguration": [{}])" +
           extra + "}";
  }
  void UseLevels(const std::string& tableJson) {
    session->listLevelConfiguration = ParseTable<Brisvane::LevelConfiguration>(tableJson);
  }
  void UseBossStages(const std::string& tableJson) {
    session->listBossStateConfiguration = ParseTable<Brisvane::BossStateConfiguration>(tableJson);
  }
  // Marks the tutorial as seen, so play starts 0.15 s after set-up.
  void TutorialSeen() { settings.SetInt("ORVELLA_TUTORIAL", 1); }

  platform::MemorySettingsStore& settings = world_.settings;
  platform::RecordingAudio& audio = world_.audio;
  platform::RecordingAdsSdk& ads = world_.ads;
  platform::RecordingScreenCapture& capture = world_.capture;

  engine::Camera* camera = nullptr;
  std::vector<Brisvane::TileController*> tiles;
  engine::GameObject* finishLine = nullptr;
  Brisvane::IngameManager* session = nullptr;
  Brisvane::PoolManager* pool = nullptr;
  Brisvane::EffectManager* effects = nullptr;
  Brisvane::ViewManager* views = nullptr;
  Brisvane::ServicesManager* services = nullptr;
  std::shared_ptr<engine::Material> backgroundMaterial;
  engine::MeshFilter* platformFilter = nullptr;
  engine::MeshRenderer* platformRenderer = nullptr;
  std::vector<engine::ParticleSystem*> confetti;

 private:
  void BuildScene() {
    services = Brisvane::ServicesManager::Instance();
    views = Brisvane::ViewManager::Instance();
    // The game's scene replaces the empty one at the end of this frame; its set-up (Start)
    // waits for the next frame, so the test can still change the session's settings.
    engine::SceneManager::RegisterScene(Brisvane::IngameScene::kName, Brisvane::IngameScene::Build);
    engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
    world_.engine().Frame(kDt);
    TakeSceneObjects();
  }

  // The fixture's handles on the session's scene objects.
  void TakeSceneObjects() {
    session = Brisvane::IngameManager::Instance();
    pool = Brisvane::PoolManager::Instance();
    effects = Brisvane::EffectManager::Instance();
    camera = engine::Camera::Main();
    tiles.clear();
    for (const auto& t : session->tileControllers) tiles.push_back(t.Get());
    finishLine = session->finishLineTrans.Get();
    backgroundMaterial = session->backgroundMaterial;
    platformFilter = session->platformMeshFilter.Get();
    platformRenderer = session->platformMeshRenderer.Get();
    confetti.clear();
    for (const auto& c : session->confettiEffects) confetti.push_back(c.Get());
    // The shipped tables stay out of the tests' way until a test sets its own.
    session->listLevelConfiguration.clear();
    session->listBossStateConfiguration.clear();
    session->testLevel = 0;
    session->initialBombAmount = 3;
    session->rewardBombAmount = 3;
  }
};

}  // namespace session_test
