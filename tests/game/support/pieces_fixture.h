#pragma once
// Shared set-up of the board-piece tests, on the test world (recording doubles), a
// session that has started (an empty normal level, or a boss stage), the object pool with
// small templates of every piece (box and sphere meshes with matching colliders on the
// play layers), the effect pool and the sound service.
//
// Frames are 1/64 s: every frame time and wait of the pieces is then exact in binary, so
// a 0.5 s scale-up is 32 frames and a 2 s wait 128 frames, with no rounding to argue about.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/time.h"
#include "game/data/boss_state_configuration.h"
#include "game/data/enums.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/test_asset_stores.h"
#include "game/effects/booster_effect_controller.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/cube_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/session/ingame_manager.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"
#include "support/test_world.h"

namespace pieces_test {

constexpr float kDt = 1.f / 64.f;
constexpr float kEps = 1e-4f;  // positions and scales compared to this
constexpr int kFramesPerSecond = 64;
constexpr int kLetterLayer = 8;
constexpr int kCanonLayer = 9;
constexpr int kBombLayer = 10;
constexpr int kBoosterLayer = 11;
constexpr int kTargetLayer = 12;
constexpr const char* kOutline = "_OutlineWidth";

// Whole frames in `seconds` at kDt.
constexpr int FramesFor(double seconds) { return static_cast<int>(seconds * kFramesPerSecond); }

// Remembers which instances of a pool list were active at the last look and lists the
// frames in which one became active: for bullets, the frames in which a shot was fired.
template <class T>
class ActivationLog {
 public:
  // Instances already active when the log starts are not counted.
  explicit ActivationLog(const std::vector<engine::Ref<T>>& list) : list_(list) {
    Look(/*record=*/false);
  }
  void Sample() { Look(/*record=*/true); }
  std::vector<long long> frames;
  T* lastActivated = nullptr;

 private:
  void Look(bool record) {
    for (size_t i = 0; i < list_.size(); ++i) {
      const T* c = list_[i].Get();
      const bool active = c != nullptr && c->gameObject().activeSelf();
      if (i >= wasActive_.size()) wasActive_.push_back(false);
      if (record && active && !wasActive_[i]) {
        frames.push_back(engine::Time::FrameCount());
        lastActivated = list_[i].Get();
      }
      wasActive_[i] = active;
    }
  }

  const std::vector<engine::Ref<T>>& list_;
  std::vector<bool> wasActive_;
};

class PiecesFixture : public ::testing::Test {
 protected:
  PiecesFixture() : world_({.frameSeconds = kDt, .assets = &assets}) {
    // Firing values: 30 shots a minute (one every 2 s), range 30 at 50 units a second.
    for (const char* letter : {"A", "C", "D"})
      assets.files[std::string("Letter_Configs/") + letter] =
          R"({"damageAmount": 10, "bulletDistanceAmount": 30, "bulletMovementSpeed": 50,
              "bulletAmountPerMinute": 30})";
    assets.files["Canon_Configs/CANON_0"] =
        R"({"damageAmount": 600, "bulletAmount": 3, "bulletMovementSpeed": 60,
            "priceToPurchase": 100})";
  }

  // Builds the scene and runs the first frame, in which the session sets itself up.
  void SetUp() override { BuildScene(/*bossStage=*/false); }

  void BuildScene(bool bossStage) {
    BuildServices();
    engine::GameObject* sessionObject = engine::CreateGameObject("Session");
    session = &sessionObject->AddComponent<Brisvane::IngameManager>();
    if (bossStage) {
      // Level 11 with a boss stage of initLevel 10 not yet passed; no initial letters.
      session->testLevel = 11;
      session->listBossStateConfiguration.push_back(
          nlohmann::json::parse(
              R"({"initLevel": 10, "minInitialLetterAmount": 0, "maxInitialLetterAmount": 0})")
              .get<Brisvane::BossStateConfiguration>());
    } else {
      session->testLevel = 1;  // no level entry: no waves, no letters
    }
    pool = &engine::CreateGameObject("Pools")->AddComponent<Brisvane::PoolManager>();
    effects = &engine::CreateGameObject("Effects")->AddComponent<Brisvane::EffectManager>();
    pool->session = session;
    effects->session = session;
    BuildTemplates();
    Frames(1);
    session->PlayingGame();  // the tutorial gate is not passed on a fresh store
  }

  void Frames(int n) { world_.Frames(n); }

  // --- Placing pieces as their callers do: take from the pool, place, face +z unless
  // told otherwise, activate, set up.

  Brisvane::LetterController& PlaceLetter(Brisvane::LetterType type, engine::Vec3 pos,
                                          engine::Quat rotation = engine::QuatIdentity()) {
    Brisvane::LetterController* letter = pool->GetLetterController(type);
    EXPECT_NE(letter, nullptr);
    letter->transform().SetPositionAndRotation(pos, rotation);
    letter->gameObject().SetActive(true);
    letter->OnSetup();
    return *letter;
  }

  // A letter whose scale-up is over: its first shot has just been fired.
  Brisvane::LetterController& PlaceArmedLetter(Brisvane::LetterType type, engine::Vec3 pos) {
    Brisvane::LetterController& letter = PlaceLetter(type, pos);
    Frames(FramesFor(0.5));
    return letter;
  }

  Brisvane::CanonController& PlaceCanon(engine::Vec3 pos,
                                        engine::Quat rotation = engine::QuatIdentity()) {
    Brisvane::CanonController* canon = pool->GetCanonController(Brisvane::CanonType::CANON_0);
    EXPECT_NE(canon, nullptr);
    canon->transform().SetPositionAndRotation(pos, rotation);
    canon->gameObject().SetActive(true);
    canon->OnSetup();
    return *canon;
  }

  Brisvane::BombController& PlaceBomb(engine::Vec3 pos) {
    Brisvane::BombController* bomb = pool->GetBombController();
    EXPECT_NE(bomb, nullptr);
    bomb->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    bomb->gameObject().SetActive(true);
    bomb->SetSelected(false);
    return *bomb;
  }

  // A numbered target standing still at pos (speed 0) with the given health, showing a
  // one-digit number (a narrow target).
  Brisvane::TargetController& PlaceTarget(engine::Vec3 pos, float health, int number = 5) {
    Brisvane::TargetController* target = pool->GetTargetController();
    EXPECT_NE(target, nullptr);
    target->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    target->gameObject().SetActive(true);
    target->OnSetup(number, 0, health, engine::Color(1.f, 0.5f, 0.f));
    target->transform().SetPosition(pos);  // the set-up picks its own x in the lane room
    return *target;
  }

  Brisvane::CoinController& PlaceCoin(engine::Vec3 pos) {
    Brisvane::CoinController* coin = pool->GetCoinController();
    EXPECT_NE(coin, nullptr);
    coin->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    coin->gameObject().SetActive(true);
    coin->OnSetup(0);
    coin->transform().SetPosition(pos);  // the set-up picks its own x
    return *coin;
  }

  // A cube boss standing still at pos. Its collider sits on a child part, so a hit finds
  // the boss only through the root of the hit object.
  Brisvane::BossController& PlaceCube(engine::Vec3 pos, float health) {
    Brisvane::BossController* boss = pool->GetBossController(Brisvane::BossType::RED_CUBE);
    EXPECT_NE(boss, nullptr);
    boss->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    boss->gameObject().SetActive(true);
    boss->OnSetup(health, 0);
    // The set-up picks its own x and lifts the cube onto the ground.
    boss->transform().SetPosition({pos.x, boss->transform().position().y, pos.z});
    return *boss;
  }

  // A plain collider on the target layer that belongs to no piece.
  engine::GameObject& PlaceStrayCollider(engine::Vec3 pos) {
    engine::GameObject* stray = engine::CreateGameObject("Stray");
    stray->SetLayer(kTargetLayer);
    stray->AddComponent<engine::BoxCollider>();
    stray->transform().SetPosition(pos);
    return *stray;
  }

  // --- Looking at the results.

  template <class T>
  static int ActiveCount(const std::vector<engine::Ref<T>>& list) {
    int n = 0;
    for (const auto& ref : list)
      if (ref && ref->gameObject().activeSelf()) ++n;
    return n;
  }
  // The active effects of one effect pool.
  static std::vector<engine::Vec3> ActivePositions(
      const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
    std::vector<engine::Vec3> out;
    for (const auto& ref : list)
      if (ref && ref->gameObject().activeSelf()) out.push_back(ref->transform().position());
    return out;
  }
  int Played(const std::string& clip) const {
    int n = 0;
    for (const auto& shot : audio.OneShots()) n += shot.clip == clip ? 1 : 0;
    return n;
  }

  // Before the world, which installs it.
  Brisvane::testing::InMemoryAssetStore assets;

 private:
  test_support::TestWorld world_;

 protected:
  platform::MemorySettingsStore& settings = world_.settings;
  platform::RecordingAudio& audio = world_.audio;
  Brisvane::IngameManager* session = nullptr;
  Brisvane::PoolManager* pool = nullptr;
  Brisvane::EffectManager* effects = nullptr;
  // The material every letter template starts with (the letters work on their own copies).
  std::shared_ptr<engine::Material> letterMaterial;

 private:
  void BuildServices() {
    engine::GameObject* object = engine::CreateGameObject("Services");
    auto& services = object->AddComponent<Brisvane::ServicesManager>();
    auto& sound = object->AddComponent<Brisvane::SoundManager>();
    sound.letterExplode = "letter_explode";
    sound.canonFire = "canon_fire";
    services.soundManager = &sound;
  }

  static std::shared_ptr<engine::Material> OutlineMaterial(const char* name) {
    auto material = std::make_shared<engine::Material>("Toon", name);
    material->SetFloat(kOutline, 0.f);
    return material;
  }

  // A renderer with a mesh on `object`.
  static engine::MeshRenderer& AddLook(engine::GameObject& object,
                                       std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    return object.AddComponent<engine::MeshRenderer>(std::move(material));
  }

  static engine::GameObject& Child(engine::GameObject& parent, const char* name,
                                   engine::Vec3 localPos = engine::vec3::Zero()) {
    engine::GameObject* child = engine::CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(localPos);
    return *child;
  }

  static engine::ParticleSystem& AddEffect(engine::GameObject& object) {
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.playOnAwake = false;
    effect.SetMaxParticles(8);
    return effect;
  }

  static engine::Ref<engine::ParticleSystem> EffectTemplate(const char* name) {
    return &AddEffect(*engine::CreateTemplate(name));
  }

  void BuildTemplates() {
    const engine::LayerMask targets = engine::LayerBit(kTargetLayer);
    letterMaterial = OutlineMaterial("Letter");

    for (Brisvane::LetterType type :
         {Brisvane::LetterType::A, Brisvane::LetterType::C, Brisvane::LetterType::D}) {
      const std::string name = "Letter_" + Brisvane::ToString(type);
      engine::GameObject* object = engine::CreateTemplate(name);
      object->SetLayer(kLetterLayer);
      const engine::Vec3 size{0.8f, 1.f, 0.3f};
      std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::Box(size);
      engine::MeshRenderer& renderer = AddLook(*object, mesh, letterMaterial);
      // The letter's look, for the explosion that bursts from its mesh.
      effects->letterMeshes[name] = mesh;
      session->letterObjectConfigurations.push_back(nlohmann::json{
          {"letterType", Brisvane::ToString(type)},
          {"letterMesh", name}}.get<Brisvane::LetterObjectConfiguration>());
      auto& collider = object->AddComponent<engine::BoxCollider>();
      collider.SetSize(size);
      auto& letter = object->AddComponent<Brisvane::LetterController>();
      letter.meshRenderer = &renderer;
      letter.meshCollider = &collider;
      letter.letterType = type;
      pool->letterControllerPrefabs.emplace_back(&letter);
    }

    {
      engine::GameObject* object = engine::CreateTemplate("Bullet");
      auto& renderer =
          AddLook(*object, engine::MeshBuilder::Sphere(0.1f), OutlineMaterial("Bullet"));
      auto& bullet = object->AddComponent<Brisvane::BulletController>();
      bullet.meshRenderer = &renderer;
      bullet.targetLayerMask = targets;
      pool->bulletControllerPrefab = &bullet;
    }
    {
      engine::GameObject* object = engine::CreateTemplate("CanonBullet");
      AddLook(*object, engine::MeshBuilder::Sphere(0.2f), OutlineMaterial("CanonBullet"));
      auto& bullet = object->AddComponent<Brisvane::CanonBulletController>();
      bullet.targetLayerMask = targets;
      pool->canonBulletControllerPrefab = &bullet;
    }
    {
      // Base and turret with their own outline materials, the muzzle at the turret's
      // front, the stock label above.
      engine::GameObject* object = engine::CreateTemplate("Canon_0");
      object->SetLayer(kCanonLayer);
      auto& collider = object->AddComponent<engine::BoxCollider>();
      engine::GameObject& base = Child(*object, "Base");
      auto& baseRenderer =
          AddLook(base, engine::MeshBuilder::Box({1.f, 0.5f, 1.f}), OutlineMaterial("CanonBase"));
      engine::GameObject& turret = Child(*object, "Turret", {0.f, 0.5f, 0.f});
      auto& turretRenderer = AddLook(turret, engine::MeshBuilder::Box({0.4f, 0.4f, 1.f}),
                                     OutlineMaterial("CanonTurret"));
      engine::GameObject& muzzle = Child(turret, "Muzzle", {0.f, 0.f, 0.6f});
      auto& muzzleEffect = AddEffect(muzzle);
      engine::GameObject& label = Child(*object, "Label", {0.f, 1.5f, 0.f});
      auto& text = label.AddComponent<engine::TextLabel>();
      auto& canon = object->AddComponent<Brisvane::CanonController>();
      canon.bulletText = &text;
      canon.turrentTrans = &turret;
      canon.muzzleEffect = &muzzleEffect;
      canon.meshCollider = &collider;
      canon.baseMeshRenderer = &baseRenderer;
      canon.turretMeshRenderer = &turretRenderer;
      canon.canonType = Brisvane::CanonType::CANON_0;
      canon.letterLayerMask = engine::LayerBit(kLetterLayer);
      pool->canonControllerPrefabs.emplace_back(&canon);
    }
    {
      engine::GameObject* object = engine::CreateTemplate("Bomb");
      object->SetLayer(kBombLayer);
      auto& renderer = AddLook(*object, engine::MeshBuilder::Sphere(0.5f), OutlineMaterial("Bomb"));
      object->AddComponent<engine::SphereCollider>();
      auto& bomb = object->AddComponent<Brisvane::BombController>();
      bomb.meshRenderer = &renderer;
      bomb.targetLayerMask = targets;
      pool->bombControllerPrefab = &bomb;
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::BoosterType::BULLET_AMOUNT_BOOSTER); ++i) {
      const auto type = static_cast<Brisvane::BoosterType>(i);
      engine::GameObject* object = engine::CreateTemplate("Booster_" + Brisvane::ToString(type));
      object->SetLayer(kBoosterLayer);
      object->AddComponent<engine::BoxCollider>();
      engine::GameObject& label = Child(*object, "Label", {0.f, 1.f, 0.f});
      auto& text = label.AddComponent<engine::TextLabel>();
      auto& booster = object->AddComponent<Brisvane::BoosterController>();
      booster.boosterType = type;
      booster.boostAmountText = &text;
      pool->boosterControllerPrefabs.emplace_back(&booster);

      engine::GameObject* popUp =
          engine::CreateTemplate("BoosterEffect_" + Brisvane::ToString(type));
      auto& popUpController = popUp->AddComponent<Brisvane::BoosterEffectController>();
      popUpController.boosterType = type;
      effects->boosterEffectControllerPrefabs.emplace_back(&popUpController);
    }
    for (int i = 0; i <= static_cast<int>(Brisvane::DigitType::DIGIT_9); ++i) {
      const auto type = static_cast<Brisvane::DigitType>(i);
      engine::GameObject* object = engine::CreateTemplate("Digit_" + Brisvane::ToString(type));
      auto& renderer = AddLook(*object, engine::MeshBuilder::Box({1.f, 1.4f, 0.4f}), nullptr);
      auto& digit = object->AddComponent<Brisvane::DigitController>();
      digit.digitType = type;
      digit.meshRenderer = &renderer;
      pool->digitControllerPrefabs.emplace_back(&digit);
    }
    {
      // The collider stands at the height letters' bullets fly at (0.7 up).
      engine::GameObject* object = engine::CreateTemplate("Target");
      object->SetLayer(kTargetLayer);
      auto& collider = object->AddComponent<engine::BoxCollider>();
      collider.SetCenter({0.f, 0.7f, 0.f});
      collider.SetSize({1.4f, 1.4f, 1.f});
      engine::GameObject& label = Child(*object, "Health", {0.f, 1.5f, 0.f});
      auto& text = label.AddComponent<engine::TextLabel>();
      auto& target = object->AddComponent<Brisvane::TargetController>();
      target.digitMaterial = OutlineMaterial("Digit");
      target.healthText = &text;
      target.boxCollider = &collider;
      pool->targetControllerPrefab = &target;
    }
    {
      engine::GameObject* object = engine::CreateTemplate("Coin");
      object->SetLayer(kTargetLayer);
      object->AddComponent<engine::SphereCollider>().SetCenter({0.f, 0.7f, 0.f});
      engine::GameObject& model = Child(*object, "Model", {0.f, 0.7f, 0.f});
      AddLook(model, engine::MeshBuilder::Cylinder(0.5f, 0.1f), OutlineMaterial("Coin"));
      auto& coin = object->AddComponent<Brisvane::CoinController>();
      coin.coinModelTrans = &model;
      pool->coinControllerPrefab = &coin;
    }
    {
      // A cube 3 units on a side; the set-up lifts it by half of that.
      engine::GameObject* object = engine::CreateTemplate("RED_CUBE");
      engine::GameObject& body = Child(*object, "Body");
      body.SetLayer(kTargetLayer);
      body.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(3.f));
      auto& renderer =
          AddLook(body, engine::MeshBuilder::Box(engine::Vec3(3.f)), OutlineMaterial("Cube"));
      engine::GameObject& canvas = Child(*object, "Canvas", {0.f, 4.f, 0.f});
      auto& health = Child(canvas, "Health").AddComponent<engine::TextLabel>();
      auto& name = Child(canvas, "Name").AddComponent<engine::TextLabel>();
      auto& cube = object->AddComponent<Brisvane::CubeController>();
      cube.meshRenderer = &renderer;
      cube.healthText = &health;
      cube.bossNameText = &name;
      cube.canvasTrans = &canvas;
      cube.canvasLocalPos = {0.f, 4.f, 0.f};
      cube.bossType = Brisvane::BossType::RED_CUBE;
      pool->bossControllerPrefabs.emplace_back(&cube);
    }

    effects->bulletExplodeEffectPrefab = EffectTemplate("BulletExplode");
    effects->objectExplodeEffectPrefab = EffectTemplate("ObjectExplode");
    effects->letterExplodeEffectPrefab = EffectTemplate("LetterExplode");
    effects->mergeLetterEffectPrefab = EffectTemplate("MergeLetter");
    effects->collectCoinItemEffectPrefab = EffectTemplate("CollectCoin");
  }
};

// The same scene as a boss stage: letters and cannons aim at bosses only.
class BossStagePiecesFixture : public PiecesFixture {
 protected:
  void SetUp() override { BuildScene(/*bossStage=*/true); }
};

}  // namespace pieces_test
