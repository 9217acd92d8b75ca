#pragma once
// A small in-game scene for tests of the enemies and of whatever shoots at them, on the
// test world (recording doubles, frames of 1/60 s): a services object with
// the sound manager and the wallet, a test double of the session as the enemies see it
// (it starts out playing; the pool hands it to every piece), a PoolManager
// with simple templates of the ten digits, the numbered target, the coin item, the
// boosters and one boss of each kind, and an EffectManager with its particle templates.
//
// Spawn helpers take a piece from the pool, place it at the release point (0, 0, 80),
// activate it and set it up, as the wave and boss-stage routines do.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "game/data/enums.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/effects/effect_manager.h"
#include "game/effects/letter_fader.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/cube_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/snake_controller.h"
#include "game/enemies/tank_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/support/test_play_session.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"
#include "support/test_world.h"

namespace enemies_test {

constexpr float kDt = 1.f / 60.f;
constexpr int kBoosterLayer = 11;
constexpr int kTargetLayer = 12;
inline const engine::Vec3 kReleasePoint{0.f, 0.f, 80.f};

// The boss types the fixture has templates for.
constexpr Brisvane::BossType kCube = Brisvane::BossType::RED_CUBE;
constexpr Brisvane::BossType kTank = Brisvane::BossType::BLUE_TANK;
constexpr Brisvane::BossType kSnake = Brisvane::BossType::GREEN_SNAKE;
inline const engine::Color kCubeColor{0.9f, 0.2f, 0.2f, 1.f};
inline const engine::Color kTankColor{0.2f, 0.3f, 0.9f, 1.f};
inline const engine::Color kSnakeColor{0.2f, 0.8f, 0.3f, 1.f};
// Where the cube's label holder sits on the cube in its template.
inline const engine::Vec3 kCubeCanvasLocalPos{0.f, 2.5f, 0.f};

class EnemiesFixture : public ::testing::Test {
 private:
  // First: the doubles and the engine outlive everything the fixture holds.
  test_support::TestWorld world_;

 protected:
  explicit EnemiesFixture(std::uint32_t seed = 3) : world_({.seed = seed, .frameSeconds = kDt}) {
    BuildServices();
    BuildSession();
    BuildPools();
  }

  ~EnemiesFixture() override {
    // Ends the frame first: the engine's shutdown does not yet cope with objects still
    // waiting for end-of-frame destruction (a snake's body pieces).
    Frame();
  }

  // --- Stepping ---
  void Frame() { world_.Frame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // --- Session ---
  void SetPause(bool pause) { session->pause = pause; }
  void SetState(Brisvane::IngameState state) { session->state = state; }
  // Gives the session a level entry read from JSON (LevelConfiguration keys), so that its
  // extra-letter and booster choices answer from it.
  void UseLevel(const nlohmann::json& level) {
    session->level = level.get<Brisvane::LevelConfiguration>();
  }
  // Gives the session a look for letters of `type` whose mesh the effect pool knows, so
  // that the letter fader can show it.
  void UseLetterLook(Brisvane::LetterType type) {
    const std::string meshName = "Letter_" + Brisvane::ToString(type);
    session->letterObjectConfigurations.push_back(nlohmann::json{
        {"letterType", Brisvane::ToString(type)},
        {"letterMesh", meshName},
        {"letterMaterial", "letter"}}.get<Brisvane::LetterObjectConfiguration>());
    effects->letterMeshes[meshName] = engine::MeshBuilder::Box({1.f, 1.4f, 0.4f});
  }

  // --- Spawning, as the wave and boss-stage routines do ---
  template <class T>
  static T* PlaceAndActivate(T* piece) {
    if (piece == nullptr) return nullptr;
    piece->transform().SetPositionAndRotation(kReleasePoint, engine::QuatIdentity());
    piece->gameObject().SetActive(true);
    return piece;
  }
  Brisvane::TargetController* SpawnTarget(int number, int speed, float health,
                                          engine::Color color = {0.3f, 0.6f, 0.9f, 1.f}) {
    Brisvane::TargetController* target = PlaceAndActivate(pool->GetTargetController());
    if (target != nullptr) target->OnSetup(number, speed, health, color);
    return target;
  }
  Brisvane::CoinController* SpawnCoin(int speed) {
    Brisvane::CoinController* coin = PlaceAndActivate(pool->GetCoinController());
    if (coin != nullptr) coin->OnSetup(speed);
    return coin;
  }
  template <class T = Brisvane::BossController>
  T* SpawnBoss(Brisvane::BossType type, float health, int speed) {
    auto* boss = dynamic_cast<T*>(PlaceAndActivate(pool->GetBossController(type)));
    if (boss != nullptr) boss->OnSetup(health, speed);
    return boss;
  }

  // A seed after which a snake's set-up grows `bodies` body pieces: the set-up draws the
  // head's x, then the count of pieces cloned behind the first from [3, 9).
  static std::uint32_t SeedForSnakeBodies(int bodies) {
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
      engine::Random::Seed(seed);
      engine::Random::Range(-3.f, 3.f);
      if (engine::Random::Range(3, 9) + 1 == bodies) return seed;
    }
    ADD_FAILURE() << "no seed gives " << bodies << " body pieces";
    return 0;
  }

  // --- Observing ---
  // How often `clip` was played so far.
  int Played(const std::string& clip) const {
    int count = 0;
    for (const auto& shot : audio.OneShots()) count += shot.clip == clip ? 1 : 0;
    return count;
  }
  Brisvane::SoundManager& Sound() const { return *services->SoundManager(); }
  Brisvane::CoinManager& Wallet() const { return *services->CoinManager(); }
  // The object-explosion effects now playing, their positions in order of use.
  std::vector<engine::Vec3> ActiveObjectExplosions() const {
    std::vector<engine::Vec3> at;
    for (const auto& ref : effects->listObjectExplodeEffect)
      if (ref && ref->gameObject().activeSelf()) at.push_back(ref->transform().position());
    return at;
  }
  static std::string Text(const engine::Ref<engine::TextLabel>& label) {
    return label ? label->text : std::string("<no label>");
  }

  platform::MemorySettingsStore& settings = world_.settings;
  platform::RecordingAudio& audio = world_.audio;
  Brisvane::ServicesManager* services = nullptr;
  Brisvane::TestPlaySession* session = nullptr;
  Brisvane::PoolManager* pool = nullptr;
  Brisvane::EffectManager* effects = nullptr;
  std::shared_ptr<engine::Material> digitMaterial;

 private:
  static engine::TextLabel& AddLabel(engine::GameObject& parent, const std::string& name,
                                     engine::Vec3 localPos) {
    engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(localPos);
    return go->AddComponent<engine::TextLabel>();
  }
  static engine::MeshRenderer& AddModel(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                                        engine::Color color) {
    go.AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>();
    material->SetColor(color);
    return go.AddComponent<engine::MeshRenderer>(std::move(material));
  }

  void BuildServices() {
    engine::GameObject* go = engine::CreateGameObject("Services");
    go->SetActive(false);
    auto& sound = go->AddComponent<Brisvane::SoundManager>();
    sound.collectCoinItem = "collect_coin_item";
    sound.objectTakeDamage = "object_take_damage";
    sound.objectExploded = "object_exploded";
    auto& wallet = go->AddComponent<Brisvane::CoinManager>();
    services = &go->AddComponent<Brisvane::ServicesManager>();
    services->soundManager = &sound;
    services->coinManager = &wallet;
    go->SetActive(true);
  }

  void BuildSession() {
    session = &engine::CreateGameObject("Session")->AddComponent<Brisvane::TestPlaySession>();
  }

  void BuildPools() {
    pool = &engine::CreateGameObject("PoolManager")->AddComponent<Brisvane::PoolManager>();
    effects = &engine::CreateGameObject("EffectManager")->AddComponent<Brisvane::EffectManager>();
    pool->session = session;
    effects->session = session;

    for (int d = 0; d <= int(Brisvane::DigitType::DIGIT_9); ++d) {
      const auto type = static_cast<Brisvane::DigitType>(d);
      engine::GameObject* go = engine::CreateTemplate(Brisvane::ToString(type));
      auto& digit = go->AddComponent<Brisvane::DigitController>();
      digit.digitType = type;
      digit.meshRenderer =
          &AddModel(*go, engine::MeshBuilder::Box({1.f, 1.4f, 0.4f}), engine::Color::White());
      pool->digitControllerPrefabs.emplace_back(&digit);
    }

    digitMaterial = std::make_shared<engine::Material>("Toon", "Digit");
    {
      engine::GameObject* go = engine::CreateTemplate("Target");
      go->SetLayer(kTargetLayer);
      auto& collider = go->AddComponent<engine::BoxCollider>();
      collider.SetSize({1.4f, 1.6f, 1.f});
      auto& target = go->AddComponent<Brisvane::TargetController>();
      target.digitMaterial = digitMaterial;
      target.healthText = &AddLabel(*go, "HealthLabel", {0.f, 1.5f, 0.f});
      target.boxCollider = &collider;
      pool->targetControllerPrefab = &target;
    }
    {
      engine::GameObject* go = engine::CreateTemplate("CoinItem");
      go->SetLayer(kTargetLayer);
      go->AddComponent<engine::SphereCollider>();
      engine::GameObject* model = engine::CreateGameObject("CoinModel", &go->transform());
      model->transform().SetLocalPosition({0.f, 0.6f, 0.f});
      model->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});  // stands on its rim
      AddModel(*model, engine::MeshBuilder::Cylinder(0.5f, 0.1f), {1.f, 0.8f, 0.1f, 1.f});
      auto& coin = go->AddComponent<Brisvane::CoinController>();
      coin.coinModelTrans = model;
      pool->coinControllerPrefab = &coin;
    }
    for (int b = 0; b <= int(Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER); ++b) {
      const auto type = static_cast<Brisvane::BoosterType>(b);
      engine::GameObject* go = engine::CreateTemplate(Brisvane::ToString(type));
      go->SetLayer(kBoosterLayer);
      go->AddComponent<engine::BoxCollider>();
      auto& booster = go->AddComponent<Brisvane::BoosterController>();
      booster.boosterType = type;
      booster.boostAmountText = &AddLabel(*go, "AmountLabel", {0.f, 0.5f, 0.f});
      pool->boosterControllerPrefabs.emplace_back(&booster);
    }

    {
      engine::GameObject* go = engine::CreateTemplate("Cube");
      go->SetLayer(kTargetLayer);
      go->AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(3.f));
      auto& cube = go->AddComponent<Brisvane::CubeController>();
      cube.bossType = kCube;
      cube.meshRenderer = &AddModel(*go, engine::MeshBuilder::Box(engine::Vec3(3.f)), kCubeColor);
      engine::GameObject* canvas = engine::CreateGameObject("Canvas", &go->transform());
      canvas->transform().SetLocalPosition(kCubeCanvasLocalPos);
      cube.canvasTrans = canvas;
      cube.healthText = &AddLabel(*canvas, "Health", {0.f, 0.f, 0.f});
      cube.bossNameText = &AddLabel(*canvas, "Name", {0.f, 0.8f, 0.f});
      pool->bossControllerPrefabs.emplace_back(&cube);
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Tank");
      go->SetLayer(kTargetLayer);
      go->AddComponent<engine::BoxCollider>().SetSize({3.f, 2.f, 4.f});
      auto& tank = go->AddComponent<Brisvane::TankController>();
      tank.bossType = kTank;
      tank.meshRenderer = &AddModel(*go, engine::MeshBuilder::Box({3.f, 2.f, 4.f}), kTankColor);
      tank.healthText = &AddLabel(*go, "Health", {0.f, 3.f, 0.f});
      tank.bossNameText = &AddLabel(*go, "Name", {0.f, 3.8f, 0.f});
      pool->bossControllerPrefabs.emplace_back(&tank);
    }
    {
      engine::GameObject* go = engine::CreateTemplate("Snake");
      go->SetLayer(kTargetLayer);
      go->AddComponent<engine::SphereCollider>().SetRadius(1.2f);
      auto& snake = go->AddComponent<Brisvane::SnakeController>();
      snake.bossType = kSnake;
      snake.meshRenderer = &AddModel(*go, engine::MeshBuilder::Sphere(1.2f), kSnakeColor);
      snake.healthText = &AddLabel(*go, "Health", {0.f, 2.5f, 0.f});
      snake.bossNameText = &AddLabel(*go, "Name", {0.f, 3.3f, 0.f});
      // The body carries no collider on the target layer: only the head takes hits.
      engine::GameObject* body = engine::CreateGameObject("Body", &go->transform());
      body->transform().SetLocalPosition({0.f, 0.f, 2.5f});
      AddModel(*body, engine::MeshBuilder::Sphere(1.f), kSnakeColor);
      snake.bodyTrans = body;
      pool->bossControllerPrefabs.emplace_back(&snake);
    }

    auto particle = [](const std::string& name) {
      engine::GameObject* go = engine::CreateTemplate(name);
      return engine::Ref<engine::ParticleSystem>(&go->AddComponent<engine::ParticleSystem>());
    };
    effects->objectExplodeEffectPrefab = particle("ObjectExplode");
    effects->collectCoinItemEffectPrefab = particle("CollectCoinItem");
    effects->bulletExplodeEffectPrefab = particle("BulletExplode");
    {
      engine::GameObject* go = engine::CreateTemplate("LetterFader");
      auto& fader = go->AddComponent<Brisvane::LetterFader>();
      fader.meshFilter = &go->AddComponent<engine::MeshFilter>();
      go->AddComponent<engine::MeshRenderer>();
      effects->letterFaderEffectPrefab = &fader;
    }
  }
};

}  // namespace enemies_test
