#pragma once
// An in-game scene for tests of the play session and whatever plays in it: one engine on
// recording platform doubles (memory settings, recording audio, ads and capture, the real
// assets folder), the persistent services and screens, and the scene: a main camera
// looking down the platform at the board, five tiles, the finish line, the session, a
// PoolManager with a template of every piece and an EffectManager with its templates.
//
// The scene is the game's own "Ingame" scene when the scene builder is part of the build;
// otherwise the fixture builds a small one of its own with simple templates. Either way
// tiles lie 2 apart on z = 0 (the game's board order may differ from left to right: use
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
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tile_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#if __has_include("game/scenes/ingame_scene.h") && !defined(ORVELLA_SESSION_FIXTURE_OWN_SCENE)
#include "engine/scene_manager.h"
#include "game/scenes/ingame_scene.h"
#define ORVELLA_SESSION_FIXTURE_USES_GAME_SCENE 1
#endif
#include "platform/files/file_asset_store.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_ads_sdk.h"
#include "platform/recording/recording_audio.h"
#include "platform/recording/recording_screen_capture.h"

namespace session_test {

constexpr float kDt = 1.f / 60.f;

// Physics layers of the play pieces.
constexpr int kLetterLayer = 8;
constexpr int kCanonLayer = 9;
constexpr int kBombLayer = 10;
constexpr int kBoosterLayer = 11;
constexpr int kTargetLayer = 12;

constexpr int kTileCount = 5;
constexpr float kTileSpacing = 2.f;
constexpr float kFinishLineZ = 2.f;
// The rewarded placement the ad manager asks about.
constexpr const char* kRewardedPlacement = "Android_Rewarded";

// A level table or boss-stage table from JSON, as the content files hold it.
template <class T>
std::vector<T> ParseTable(const std::string& json) {
  return Brisvane::ParseJsonList<T>(nlohmann::json::parse(json));
}

class SessionFixture : public ::testing::Test {
 protected:
  explicit SessionFixture(std::uint32_t seed = 7)
      : assets_(ORVELLA_TEST_ASSETS), previous_(platform::Get()) {
    platform::Services s;
    s.settings = &settings;
    s.audio = &audio;
    s.assets = &assets_;
    s.ads = &ads;
    s.screenCapture = &capture;
    s.dataDir = "/tmp/orvella-session-test";
    platform::Install(s);
    capture.SetWriteFiles(false);
    Brisvane::Utilities::ClearAssetCache();
    engine_ = std::make_unique<engine::Engine>(seed);
    engine::Screen::SetSize(540, 960);
    Brisvane::CreateServicesObject();
    Brisvane::CreateViewManagerObject();
    BuildScene();
  }

  ~SessionFixture() override {
    engine_.reset();  // the pieces' last hooks still reach the doubles
    platform::Install(previous_);
  }

  // --- Stepping ---
  void Frame() {
    engine_->Frame(kDt);
    capture.FinishFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Whole frames until at least `seconds` of game time have passed.
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kDt - 1e-4f))); }
  // Frames until `done` holds, at most `seconds`; true when it came.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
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
  void SetRewardedReady(bool ready) { ads.SetReady(kRewardedPlacement, ready); }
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

  platform::MemorySettingsStore settings;
  platform::RecordingAudio audio;
  platform::RecordingAdsSdk ads;
  platform::RecordingScreenCapture capture;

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
  static std::shared_ptr<engine::Material> OutlinedMaterial(const std::string& name) {
    auto m = std::make_shared<engine::Material>("Toon", name);
    m->SetFloat("_OutlineWidth", 0.f);
    return m;
  }

  // A template with a box mesh, a renderer and a box collider on `layer`.
  static engine::GameObject* SolidTemplate(const std::string& name, int layer, engine::Vec3 size,
                                           engine::MeshRenderer** renderer,
                                           engine::BoxCollider** collider) {
    engine::GameObject* go = engine::CreateTemplate(name);
    go->SetLayer(layer);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(size));
    *renderer = &go->AddComponent<engine::MeshRenderer>(OutlinedMaterial(name));
    *collider = &go->AddComponent<engine::BoxCollider>();
    (*collider)->SetCenter({0.f, size.y * 0.5f, 0.f});
    (*collider)->SetSize(size);
    return go;
  }

  static engine::ParticleSystem* ParticleTemplate(const std::string& name) {
    engine::GameObject* go = engine::CreateTemplate(name);
    auto& p = go->AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.SetMaxParticles(8);
    return &p;
  }

  void BuildScene() {
    services = Brisvane::ServicesManager::Instance();
    views = Brisvane::ViewManager::Instance();
#ifdef ORVELLA_SESSION_FIXTURE_USES_GAME_SCENE
    // The game's scene replaces the empty one at the end of this frame; its set-up (Start)
    // waits for the next frame, so the test can still change the session's settings.
    engine::SceneManager::RegisterScene(Brisvane::IngameScene::kName, Brisvane::IngameScene::Build);
    engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
    engine_->Frame(kDt);
    TakeSceneObjects();
#else
    BuildOwnScene();
#endif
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

  void BuildOwnScene() {
    // The session first, so that its update runs before the pieces' in every frame.
    engine::GameObject* sessionObject = engine::CreateGameObject("IngameManager");
    session = &sessionObject->AddComponent<Brisvane::IngameManager>();
    session->letterLayerMask = engine::LayerBit(kLetterLayer);
    session->canonLayerMask = engine::LayerBit(kCanonLayer);
    session->bombLayerMask = engine::LayerBit(kBombLayer);
    session->boosterLayerMask = engine::LayerBit(kBoosterLayer);
    session->targetLayerMask = engine::LayerBit(kTargetLayer);

    engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition({0.f, 14.f, -8.f});
    cameraObject->transform().LookAt({0.f, 0.f, 4.f});
    camera = &cameraObject->AddComponent<engine::Camera>();

    for (int i = 0; i < kTileCount; ++i) {
      engine::GameObject* t = engine::CreateGameObject("Tile_" + std::to_string(i));
      t->transform().SetPosition({(i - 2) * kTileSpacing, 0.f, 0.f});
      auto& tile = t->AddComponent<Brisvane::TileController>();
      tile.letterLayerMask = engine::LayerBit(kLetterLayer);
      tile.canonLayerMask = engine::LayerBit(kCanonLayer);
      session->tileControllers.emplace_back(&tile);
    }
    finishLine = engine::CreateGameObject("FinishLine");
    finishLine->transform().SetPosition({0.f, 0.f, kFinishLineZ});
    session->finishLineTrans = finishLine;

    backgroundMaterial = std::make_shared<engine::Material>("Gradient", "Background");
    session->backgroundMaterial = backgroundMaterial;
    engine::GameObject* platformObject = engine::CreateGameObject("Platform");
    platformFilter = &platformObject->AddComponent<engine::MeshFilter>(
        engine::MeshBuilder::Box({12.f, 0.2f, 90.f}));
    platformRenderer = &platformObject->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>("Toon", "platform_green"));
    session->platformMeshFilter = platformFilter;
    session->platformMeshRenderer = platformRenderer;

    engine::GameObject* confettiGroup = engine::CreateGameObject("Confetti");
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* c =
          engine::CreateGameObject("Confetti_" + std::to_string(i), &confettiGroup->transform());
      auto& p = c->AddComponent<engine::ParticleSystem>();
      p.playOnAwake = false;
      p.SetMaxParticles(8);
      session->confettiEffects.emplace_back(&p);
    }

    BuildPool();
    BuildEffects();
    TakeSceneObjects();
  }

  void BuildPool() {
    engine::GameObject* poolObject = engine::CreateGameObject("PoolManager");
    pool = &poolObject->AddComponent<Brisvane::PoolManager>();
    const engine::LayerMask targets = engine::LayerBit(kTargetLayer);

    for (int i = 0; i <= static_cast<int>(Brisvane::LetterType::Z); ++i) {
      const auto type = static_cast<Brisvane::LetterType>(i);
      engine::MeshRenderer* renderer = nullptr;
      engine::BoxCollider* collider = nullptr;
      engine::GameObject* go =
          SolidTemplate(std::string("Letter_") + Brisvane::ToString(type), kLetterLayer,
                        {0.9f, 1.2f, 0.5f}, &renderer, &collider);
      auto& letter = go->AddComponent<Brisvane::LetterController>();
      letter.letterType = type;
      letter.meshRenderer = renderer;
      letter.meshCollider = collider;
      pool->letterControllerPrefabs.emplace_back(&letter);
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::CanonType::CANON_9); ++i) {
      const auto type = static_cast<Brisvane::CanonType>(i);
      engine::MeshRenderer* renderer = nullptr;
      engine::BoxCollider* collider = nullptr;
      engine::GameObject* go = SolidTemplate(Brisvane::ToString(type), kCanonLayer,
                                             {1.f, 0.6f, 1.f}, &renderer, &collider);
      auto& canon = go->AddComponent<Brisvane::CanonController>();
      canon.canonType = type;
      canon.meshCollider = collider;
      canon.baseMeshRenderer = renderer;
      canon.letterLayerMask = engine::LayerBit(kLetterLayer);
      pool->canonControllerPrefabs.emplace_back(&canon);
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER); ++i) {
      const auto type = static_cast<Brisvane::BoosterType>(i);
      engine::MeshRenderer* renderer = nullptr;
      engine::BoxCollider* collider = nullptr;
      engine::GameObject* go = SolidTemplate(Brisvane::ToString(type), kBoosterLayer,
                                             {0.8f, 0.4f, 0.8f}, &renderer, &collider);
      auto& booster = go->AddComponent<Brisvane::BoosterController>();
      booster.boosterType = type;
      pool->boosterControllerPrefabs.emplace_back(&booster);
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Bomb");
      go->SetLayer(kBombLayer);
      go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(0.35f));
      auto& renderer = go->AddComponent<engine::MeshRenderer>(OutlinedMaterial("bomb"));
      go->AddComponent<engine::SphereCollider>().SetRadius(0.4f);
      auto& bomb = go->AddComponent<Brisvane::BombController>();
      bomb.meshRenderer = &renderer;
      bomb.targetLayerMask = targets;
      pool->bombControllerPrefab = &bomb;
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Bullet");
      go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(0.1f));
      auto& renderer = go->AddComponent<engine::MeshRenderer>();
      auto& bullet = go->AddComponent<Brisvane::BulletController>();
      bullet.meshRenderer = &renderer;
      bullet.targetLayerMask = targets;
      pool->bulletControllerPrefab = &bullet;
    }
    {
      engine::GameObject* go = engine::CreateTemplate("CanonBullet");
      auto& bullet = go->AddComponent<Brisvane::CanonBulletController>();
      bullet.targetLayerMask = targets;
      pool->canonBulletControllerPrefab = &bullet;
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::DigitType::DIGIT_9); ++i) {
      const auto type = static_cast<Brisvane::DigitType>(i);
      engine::GameObject* go = engine::CreateTemplate(Brisvane::ToString(type));
      go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box({1.f, 1.4f, 0.4f}));
      auto& renderer = go->AddComponent<engine::MeshRenderer>();
      auto& digit = go->AddComponent<Brisvane::DigitController>();
      digit.digitType = type;
      digit.meshRenderer = &renderer;
      pool->digitControllerPrefabs.emplace_back(&digit);
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Target");
      go->SetLayer(kTargetLayer);
      auto& collider = go->AddComponent<engine::BoxCollider>();
      collider.SetCenter({0.f, 0.7f, 0.f});
      collider.SetSize({1.4f, 1.4f, 0.4f});
      auto& target = go->AddComponent<Brisvane::TargetController>();
      target.boxCollider = &collider;
      target.digitMaterial = std::make_shared<engine::Material>("Toon", "digit");
      pool->targetControllerPrefab = &target;
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Coin");
      go->SetLayer(kTargetLayer);
      go->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
      pool->coinControllerPrefab = &go->AddComponent<Brisvane::CoinController>();
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::BossType::YELLOW_SNAKE); ++i) {
      const auto type = static_cast<Brisvane::BossType>(i);
      engine::MeshRenderer* renderer = nullptr;
      engine::BoxCollider* collider = nullptr;
      engine::GameObject* go = SolidTemplate(Brisvane::ToString(type), kTargetLayer,
                                             {3.f, 2.f, 4.f}, &renderer, &collider);
      auto& boss = go->AddComponent<Brisvane::TankController>();
      boss.bossType = type;
      boss.meshRenderer = renderer;
      pool->bossControllerPrefabs.emplace_back(&boss);
    }
  }

  void BuildEffects() {
    engine::GameObject* effectsObject = engine::CreateGameObject("EffectManager");
    effects = &effectsObject->AddComponent<Brisvane::EffectManager>();
    // A look per letter: the explosion and fader effects take the letter's mesh from it.
    nlohmann::json looks = nlohmann::json::array();
    for (int i = 0; i <= static_cast<int>(Brisvane::LetterType::Z); ++i) {
      const std::string name = Brisvane::ToString(static_cast<Brisvane::LetterType>(i));
      looks.push_back({{"letterType", name}, {"letterMesh", "letter_" + name}});
      effects->letterMeshes["letter_" + name] = engine::MeshBuilder::Box({0.9f, 1.2f, 0.5f});
    }
    session->letterObjectConfigurations =
        Brisvane::ParseJsonList<Brisvane::LetterObjectConfiguration>(looks);
    effects->collectCoinItemEffectPrefab = ParticleTemplate("CollectCoinItemEffect");
    effects->bulletExplodeEffectPrefab = ParticleTemplate("BulletExplodeEffect");
    effects->objectExplodeEffectPrefab = ParticleTemplate("ObjectExplodeEffect");
    effects->letterExplodeEffectPrefab = ParticleTemplate("LetterExplodeEffect");
    effects->mergeLetterEffectPrefab = ParticleTemplate("MergeLetterEffect");
    {
      engine::GameObject* go = engine::CreateTemplate("LetterFader");
      auto& filter = go->AddComponent<engine::MeshFilter>();
      go->AddComponent<engine::MeshRenderer>();
      auto& fader = go->AddComponent<Brisvane::LetterFader>();
      fader.meshFilter = &filter;
      effects->letterFaderEffectPrefab = &fader;
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER); ++i) {
      const auto type = static_cast<Brisvane::BoosterType>(i);
      engine::GameObject* go =
          engine::CreateTemplate(std::string("BoosterEffect_") + Brisvane::ToString(type));
      auto& popUp = go->AddComponent<Brisvane::BoosterEffectController>();
      popUp.boosterType = type;
      effects->boosterEffectControllerPrefabs.emplace_back(&popUp);
    }
  }

  platform::FileAssetStore assets_;
  platform::Services previous_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace session_test
