#include "game/scenes/ingame_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/portable_math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/configuration_lookup.h"
#include "game/data/enums.h"
#include "game/effects/booster_effect_controller.h"
#include "game/effects/camera_shake.h"
#include "game/effects/coin_flight.h"
#include "game/effects/effect_manager.h"
#include "game/effects/letter_fader.h"
#include "game/effects/result_banner.h"
#include "game/effects/squash_stretch.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/cube_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/snake_controller.h"
#include "game/enemies/tank_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ad_play_link.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"
#include "game/scenes/ingame_content.h"
#include "game/scenes/ingame_layout.h"
#include "game/scenes/label_declutter.h"
#include "game/scenes/play_feedback_link.h"
#include "game/scenes/scene_stage.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tile_controller.h"
#include "game/session/tutorial_hand_controller.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"
#include "game/views/view_style.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// The body each boss type is built with.
enum class BossKind { Cube, Tank, Snake };
constexpr std::array<std::pair<BossType, BossKind>, 15> kBossKinds{{
    {BossType::RED_CUBE, BossKind::Cube},
    {BossType::BLUE_CUBE, BossKind::Cube},
    {BossType::GREEN_CUBE, BossKind::Cube},
    {BossType::ORANGE_CUBE, BossKind::Cube},
    {BossType::YELLOW_CUBE, BossKind::Cube},
    {BossType::BLUE_TANK, BossKind::Tank},
    {BossType::GREEN_TANK, BossKind::Tank},
    {BossType::GRAY_TANK, BossKind::Tank},
    {BossType::PINK_TANK, BossKind::Tank},
    {BossType::RED_TANK, BossKind::Tank},
    {BossType::GREEN_SNAKE, BossKind::Snake},
    {BossType::BLUE_SNAKE, BossKind::Snake},
    {BossType::RED_SNAKE, BossKind::Snake},
    {BossType::BLACK_SNAKE, BossKind::Snake},
    {BossType::YELLOW_SNAKE, BossKind::Snake},
}};
static_assert(kBossKinds.size() == EnumCount<BossType>(), "every boss type needs its kind");

// The kind of `type`; the checks around make sure every type is listed once.
constexpr BossKind BossKindOf(BossType type) {
  for (const auto& [bossType, kind] : kBossKinds)
    if (bossType == type) return kind;
  return BossKind::Cube;
}
static_assert(
    [] {
      for (std::size_t i = 0; i < EnumCount<BossType>(); ++i) {
        bool found = false;
        for (const auto& entry : kBossKinds)
          found = found || entry.first == static_cast<BossType>(i);
        if (!found) return false;
      }
      return true;
    }(),
    "every boss type is in the kind table");

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;
using Layout = IngameLayout;

constexpr engine::LayerMask kLetters = engine::LayerBit(Layout::kLetterLayer);
constexpr engine::LayerMask kCanons = engine::LayerBit(Layout::kCanonLayer);
constexpr engine::LayerMask kBombs = engine::LayerBit(Layout::kBombLayer);
constexpr engine::LayerMask kBoosters = engine::LayerBit(Layout::kBoosterLayer);
constexpr engine::LayerMask kTargets = engine::LayerBit(Layout::kTargetLayer);
// Targets and coin items come down between the outer tiles (x = -4 and 4), where every
// one stands in the lane of some tile: a letter aims at targets 2 units to its side.
constexpr float kLanesReach = Layout::kTileX[4];
static_assert(Layout::kTileX[4] == -Layout::kTileX[3], "the outer tiles stand symmetric");

// The background quad hangs this far in front of the camera and fills its view.

constexpr engine::Color kLabelWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kLabelOutline{0.1f, 0.08f, 0.16f, 1.f};

// A world-space label on a child of `parent`, upright and facing the camera.
engine::TextLabel& AddLabel(GameObject& parent, const std::string& name, const Vec3& localPos,
                            float fontSize, engine::Color color = kLabelWhite) {
  GameObject* go = engine::CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(localPos);
  auto& label = go->AddComponent<engine::TextLabel>();
  label.fontSize = fontSize;
  label.color = color;
  label.outlineColor = kLabelOutline;
  label.outlineWidth = 0.12f;
  label.facesCamera = true;
  return label;
}

// A one-shot effect: nothing plays until it is told to, except the parts marked to play
// with their object (the children of a multi-part effect play when it is switched on).
ParticleSystem& AddParticles(GameObject& go, std::shared_ptr<engine::Material> material,
                             int maxParticles, bool playWithObject = false) {
  auto& p = go.AddComponent<ParticleSystem>();
  p.material = std::move(material);
  p.SetMaxParticles(maxParticles);
  p.playOnAwake = playWithObject;
  p.looping = false;
  p.duration = 0.5f;
  p.rateOverTime = 0.f;
  p.colorOverLifetime = true;
  p.colorAtStart = engine::Color::White();
  p.colorAtEnd = engine::Color(1.f, 1.f, 1.f, 0.f);
  return p;
}

void SetBurst(ParticleSystem& p, int count) { p.bursts = {{0.f, count}}; }

// A child of `parent` whose forward (+z) points up, for effects that spread flat on the
// ground or rise.
GameObject* UpFacingChild(GameObject& parent, const std::string& name) {
  GameObject* go = engine::CreateGameObject(name, &parent.transform());
  go->transform().SetLocalRotation(engine::AngleAxis(glm::radians(-90.f), Vec3(1.f, 0.f, 0.f)));
  return go;
}

// Builds the scene step by step; lives in the build routine's frame.
class Builder {
 public:
  void MakeAppWideObjects() {
    ServicesManager* services = ServicesManager::Instance();
    if (services == nullptr) services = CreateServicesObject();
    // A manager made now wakes later in this frame: keep the one made for the session.
    views_ = ViewManager::Instance();
    if (views_ == nullptr) views_ = CreateViewManagerObject();
    LinkAdManagerToPlay(*services);
  }

  // The session first, so that its update (touch, then the finish line) runs before the
  // pieces' in every frame.
  void MakeSession() {
    GameObject* go = engine::CreateGameObject("IngameManager");
    session_ = &go->AddComponent<IngameManager>();
    session_->letterLayerMask = kLetters;
    session_->boosterLayerMask = kBoosters;
    session_->canonLayerMask = kCanons;
    session_->bombLayerMask = kBombs;
    session_->targetLayerMask = kTargets;
    session_->screens = views_;
    content_ = IngameContent::Load(platform::Assets());
  }

  void MakeStage() {
    MakeCameraAndLight();
    MakePlatform();
    MakeBoard();
    MakeConfetti();
    MakeTutorialHand();
  }

  // The first level's drag hint over the board.
  void MakeTutorialHand() {
    GameObject* go = engine::CreateGameObject("TutorialHand");
    auto& hand = go->AddComponent<TutorialHandController>();
    GameObject* model = engine::CreateGameObject("HandModel", &go->transform());
    AddModel(*model, GameMeshes::Get(GameMeshes::kTutorialHand),
             materials_.Get(GameMaterials::kTutorialHand));
    model->SetActive(false);
    hand.handModelTrans = model;
  }

  void MakeLetterTemplates() {
    GameObject* go = engine::CreateGameObject("PoolManager");
    pool_ = &go->AddComponent<PoolManager>();
    pool_->session = session_;
    for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i)
      MakeLetter(static_cast<LetterType>(i));
  }

  void MakePieceTemplates() {
    for (std::size_t i = 0; i < EnumCount<DigitType>(); ++i) MakeDigit(static_cast<DigitType>(i));
    MakeTarget();
    MakeBullets();
    MakeBomb();
    MakeCoin();
    for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i)
      MakeBooster(static_cast<BoosterType>(i));
  }

  void MakeBossTemplates() {
    for (std::size_t i = 0; i < EnumCount<BossType>(); ++i) MakeBoss(static_cast<BossType>(i));
  }

  void MakeCanonTemplates() {
    for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) MakeCanon(static_cast<CanonType>(i));
  }

  void MakeEffects() {
    GameObject* go = engine::CreateGameObject("EffectManager");
    effects_ = &go->AddComponent<EffectManager>();
    effects_->session = session_;
    effects_->collectCoinItemEffectPrefab = MakeCoinSparkle();
    effects_->bulletExplodeEffectPrefab = MakeBulletSpark();
    effects_->objectExplodeEffectPrefab = MakeObjectExplosion();
    effects_->letterExplodeEffectPrefab = MakeLetterExplosion();
    effects_->mergeLetterEffectPrefab = MakeMergeRing();
    effects_->letterFaderEffectPrefab = MakeLetterFader();
    effects_->mergePopEffectPrefab = MakeMergePop();
    effects_->cameraShake = cameraShake_;
    MakeFeedbackCanvases();
    for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i)
      effects_->boosterEffectControllerPrefabs.emplace_back(
          MakeBoosterPopUp(static_cast<BoosterType>(i)));
    // The letter looks name their meshes; the effects that show a letter's shape find
    // them here.
    for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
      const std::string name = GameMeshes::LetterName(static_cast<LetterType>(i));
      effects_->letterMeshes[name] = GameMeshes::Get(name);
    }
    for (const auto& look : content_.letterObjectConfigurations)
      if (auto mesh = GameMeshes::Get(look.LetterMesh()))
        effects_->letterMeshes[look.LetterMesh()] = mesh;
  }

  // The designers' settings and tables, and the assets the platform looks name.
  void ApplyContent() {
    IngameManager& s = *session_;
    s.testLevel = content_.testLevel;
    s.reviveWaitTime = content_.reviveWaitTime;
    s.initialBombAmount = content_.initialBombAmount;
    s.rewardBombAmount = content_.rewardBombAmount;
    s.listLevelConfiguration = content_.listLevelConfiguration;
    s.listBossStateConfiguration = content_.listBossStateConfiguration;
    s.letterObjectConfigurations = content_.letterObjectConfigurations;
    s.platformTypeConfigurations = content_.platformTypeConfigurations;
    for (const auto& look : content_.platformTypeConfigurations) {
      if (auto mesh = GameMeshes::Get(look.PlatformMesh()))
        s.platformMeshAssets[look.PlatformMesh()] = mesh;
      if (auto material = materials_.Get(look.PlatformMaterial()))
        s.platformMaterialAssets[look.PlatformMaterial()] = material;
    }
  }

 private:
  // ---------------------------------------------------------------- stage

  void MakeCameraAndLight() {
    const SceneStage stage = BuildSceneStage(
        {Layout::kCameraPosition, Layout::kCameraLookAt, Layout::kCameraFieldOfView, kPlatformSky},
        kPlatformDaylight, materials_);
    // Fades the labels behind nearer ones where targets crowd.
    stage.cameraObject->AddComponent<LabelDeclutter>();
    // A lost level's shake rides on whatever place the camera is given.
    cameraShake_ = &stage.cameraObject->AddComponent<CameraShake>();
    // The sky is tinted by the level's background colours from bottom to top.
    session_->backgroundMaterial = materials_.Get(GameMaterials::kBackground);
  }

  void MakePlatform() {
    // Dressed for the level by the session; green until then.
    const PlatformType look = PlatformType::GREEN_PLATFORM;
    GameObject* go = engine::CreateGameObject("Platform");
    session_->platformMeshFilter =
        &go->AddComponent<engine::MeshFilter>(GameMeshes::Get(GameMeshes::PlatformName(look)));
    auto& renderer =
        go->AddComponent<engine::MeshRenderer>(materials_.Get(GameMaterials::PlatformName(look)));
    renderer.castShadows = false;
    session_->platformMeshRenderer = &renderer;
  }

  void MakeBoard() {
    GameObject* board = engine::CreateGameObject("Board");
    for (int i = 0; i < Layout::kTileCount; ++i) {
      GameObject* go = engine::CreateGameObject("Tile_" + std::to_string(i), &board->transform());
      go->transform().SetPosition({Layout::kTileX[std::size_t(i)], 0.f, Layout::kBoardZ});
      AddModel(*go, GameMeshes::Get(GameMeshes::kTile), materials_.Get(GameMaterials::kTile))
          .castShadows = false;
      auto& tile = go->AddComponent<TileController>();
      tile.letterLayerMask = kLetters;
      tile.canonLayerMask = kCanons;
      session_->tileControllers.emplace_back(&tile);
    }
    GameObject* finish = engine::CreateGameObject("FinishLine");
    finish->transform().SetPosition({0.f, 0.f, Layout::kFinishLineZ});
    AddModel(*finish, GameMeshes::Get(GameMeshes::kFinishLine),
             materials_.Get(GameMaterials::kFinishLine))
        .castShadows = false;
    session_->finishLineTrans = finish;
  }

  // Four bursts of paper squares thrown up from the sides of the platform when a level is
  // won; one group object holds them all.
  void MakeConfetti() {
    GameObject* group = engine::CreateGameObject("Confetti");
    struct Spot {
      Vec3 position;
      float lean;  // degrees toward the middle
      engine::Color a, b;
    };
    const Spot spots[] = {
        {{-5.5f, 0.5f, 5.f}, 20.f, {1.f, 0.3f, 0.4f}, {1.f, 0.85f, 0.2f}},
        {{5.5f, 0.5f, 5.f}, -20.f, {0.3f, 0.6f, 1.f}, {0.4f, 1.f, 0.5f}},
        {{-5.5f, 0.5f, 16.f}, 25.f, {0.7f, 0.4f, 1.f}, {0.3f, 0.9f, 1.f}},
        {{5.5f, 0.5f, 16.f}, -25.f, {1.f, 0.55f, 0.2f}, {1.f, 0.45f, 0.8f}},
    };
    int n = 0;
    for (const Spot& spot : spots) {
      GameObject* go =
          engine::CreateGameObject("Confetti_" + std::to_string(n++), &group->transform());
      go->transform().SetLocalPosition(spot.position);
      // Forward up, leaning toward the middle of the platform.
      go->transform().SetLocalRotation(
          engine::AngleAxis(glm::radians(spot.lean), Vec3(0.f, 0.f, 1.f)) *
          engine::AngleAxis(glm::radians(-90.f), Vec3(1.f, 0.f, 0.f)));
      auto& p = AddParticles(*go, materials_.Get(GameMaterials::kConfetti), 90);
      p.renderMode = ParticleSystem::RenderMode::Mesh;
      p.mesh = GameMeshes::Get(GameMeshes::kConfetti);
      p.simulationSpace = ParticleSystem::SimulationSpace::World;
      p.duration = 1.f;
      p.bursts = {{0.f, 50}, {0.35f, 30}};
      p.shape.type = ParticleSystem::ShapeType::Cone;
      p.shape.angle = 22.f;
      p.shape.radius = 0.4f;
      p.startSpeed = {11.f, 17.f};
      p.startLifetime = {2.5f, 3.5f};
      p.startSize = {0.8f, 1.2f};
      p.startRotation = {0.f, 360.f};
      p.angularVelocity = {-540.f, 540.f};
      p.startColor = {spot.a, spot.b};
      p.gravity = {0.f, -9.f, 0.f};
      p.colorAtEnd = engine::Color(1.f, 1.f, 1.f, 0.f);
      session_->confettiEffects.emplace_back(&p);
    }
  }

  // ---------------------------------------------------------------- pieces

  void MakeLetter(LetterType type) {
    // The letter's look from the designers' table; the game's own names when it has none.
    const LetterObjectConfiguration* look =
        FindLetterObjectConfiguration(content_.letterObjectConfigurations, type);
    std::shared_ptr<engine::Mesh> mesh = look ? GameMeshes::Get(look->LetterMesh()) : nullptr;
    if (!mesh) mesh = GameMeshes::Get(GameMeshes::LetterName(type));
    std::shared_ptr<engine::Material> material =
        look ? materials_.Get(look->LetterMaterial()) : nullptr;
    if (!material) material = materials_.Get(GameMaterials::LetterName(type));

    GameObject* go = engine::CreateTemplate(GameMeshes::LetterName(type));
    go->SetLayer(Layout::kLetterLayer);
    // The mesh hangs on a child, which a merge squashes and stretches: the letter's own
    // object, its collider and its place stay as play sets them.
    GameObject* model = engine::CreateGameObject("Model", &go->transform());
    model->SetLayer(Layout::kLetterLayer);
    auto& renderer = AddModel(*model, mesh, material);
    model->AddComponent<SquashStretch>();
    auto& collider = go->AddComponent<engine::MeshCollider>();
    collider.SetBounds(mesh->bounds().center, mesh->bounds().size);
    auto& letter = go->AddComponent<LetterController>();
    letter.letterType = type;
    letter.meshRenderer = &renderer;
    letter.meshCollider = &collider;
    pool_->letterControllerPrefabs.emplace_back(&letter);
  }

  void MakeDigit(DigitType type) {
    GameObject* go = engine::CreateTemplate(GameMeshes::DigitName(type));
    go->transform().SetLocalScale(Vec3(Layout::kDigitScale));
    auto& renderer = AddModel(*go, GameMeshes::Get(GameMeshes::DigitName(type)),
                              materials_.Get(GameMaterials::kDigit));
    // Ten digit meshes would take ten more draws in the shadow pass; a target's digits
    // stand upright and close to the platform, and their shadow is not missed.
    renderer.castShadows = false;
    auto& digit = go->AddComponent<DigitController>();
    digit.digitType = type;
    digit.meshRenderer = &renderer;
    pool_->digitControllerPrefabs.emplace_back(&digit);
  }

  void MakeTarget() {
    // The digits join the target at set-up; the box grows to their row.
    GameObject* go = engine::CreateTemplate("Target");
    go->SetLayer(Layout::kTargetLayer);
    auto& box = go->AddComponent<engine::BoxCollider>();
    box.SetCenter({0.f, 0.65f, 0.f});
    box.SetSize({1.4f, 1.3f, 0.8f});
    auto& target = go->AddComponent<TargetController>();
    target.digitMaterial = materials_.Get(GameMaterials::kDigit);
    target.boxCollider = &box;
    target.sideRange = kLanesReach;
    // The digits hang on the body, which a hit pushes back; the collider stays put.
    target.bodyTrans = engine::CreateGameObject("Body", &go->transform());
    target.healthText =
        &AddLabel(*go, "HealthLabel", {0.f, Layout::kTargetLabelY, 0.f}, Layout::kTargetLabelSize);
    pool_->targetControllerPrefab = &target;
  }

  void MakeBullets() {
    {
      GameObject* go = engine::CreateTemplate("Bullet");
      auto& renderer = AddModel(*go, GameMeshes::Get(GameMeshes::kBullet),
                                materials_.Get(GameMaterials::kBullet));
      renderer.castShadows = false;
      auto& bullet = go->AddComponent<BulletController>();
      bullet.targetLayerMask = kTargets;  // targets, coin items and bosses
      bullet.meshRenderer = &renderer;
      pool_->bulletControllerPrefab = &bullet;
    }
    {
      GameObject* go = engine::CreateTemplate("CanonBullet");
      AddModel(*go, GameMeshes::Get(GameMeshes::kCanonBullet),
               materials_.Get(GameMaterials::kCanonBullet))
          .castShadows = false;
      auto& bullet = go->AddComponent<CanonBulletController>();
      bullet.targetLayerMask = kTargets;  // coin items share the layer; the bullet passes them
      // A short smoke trail that streams while the shell flies.
      GameObject* trailObject = engine::CreateGameObject("Trail", &go->transform());
      trailObject->transform().SetLocalRotation(
          engine::AngleAxis(glm::radians(180.f), Vec3(0.f, 1.f, 0.f)));
      auto& trail = AddParticles(*trailObject, materials_.Get(GameMaterials::kParticle), 40, true);
      trail.looping = true;
      trail.rateOverTime = 60.f;
      trail.simulationSpace = ParticleSystem::SimulationSpace::World;
      trail.shape.type = ParticleSystem::ShapeType::Cone;
      trail.shape.angle = 8.f;
      trail.shape.radius = 0.05f;
      trail.startSpeed = {0.5f, 1.5f};
      trail.startLifetime = {0.2f, 0.35f};
      trail.startSize = {0.25f, 0.4f};
      trail.startColor = {engine::Color(1.f, 0.85f, 0.5f, 0.8f),
                          engine::Color(0.85f, 0.85f, 0.9f, 0.6f)};
      trail.sizeOverLifetime = true;
      trail.sizeAtStart = 1.f;
      trail.sizeAtEnd = 0.2f;
      pool_->canonBulletControllerPrefab = &bullet;
    }
  }

  void MakeBomb() {
    GameObject* go = engine::CreateTemplate("Bomb");
    go->SetLayer(Layout::kBombLayer);
    auto& renderer =
        AddModel(*go, GameMeshes::Get(GameMeshes::kBomb), materials_.Get(GameMaterials::kBomb));
    // The touch volume, a little larger than the bomb for a finger.
    auto& touch = go->AddComponent<engine::SphereCollider>();
    touch.SetCenter({0.f, 0.45f, 0.f});
    touch.SetRadius(0.55f);
    auto& bomb = go->AddComponent<BombController>();
    bomb.meshRenderer = &renderer;
    bomb.targetLayerMask = kTargets;
    pool_->bombControllerPrefab = &bomb;
  }

  void MakeCoin() {
    GameObject* go = engine::CreateTemplate("Coin");
    go->SetLayer(Layout::kTargetLayer);
    // Wider than the coin: a letter's straight shot at tile spacing 2 sweeps the whole
    // width of the platform between the letters, so a board of five letters collects
    // every coin that rolls down.
    auto& box = go->AddComponent<engine::BoxCollider>();
    box.SetCenter({0.f, 0.8f, 0.f});
    box.SetSize({3.f, 1.4f, 1.5f});
    auto& coin = go->AddComponent<CoinController>();
    coin.sideRange = kLanesReach;
    GameObject* model = engine::CreateGameObject("CoinModel", &go->transform());
    model->transform().SetLocalPosition({0.f, 0.8f, 0.f});
    AddModel(*model, GameMeshes::Get(GameMeshes::kCoin), materials_.Get(GameMaterials::kCoin));
    coin.coinModelTrans = model;
    pool_->coinControllerPrefab = &coin;
  }

  void MakeBooster(BoosterType type) {
    auto mesh = GameMeshes::Get(GameMeshes::BoosterName(type));
    GameObject* go = engine::CreateTemplate(GameMeshes::BoosterName(type));
    go->SetLayer(Layout::kBoosterLayer);
    AddModel(*go, mesh, materials_.Get(GameMaterials::BoosterName(type)));
    // At least 1.2 on every side, so that a tap near the small item still takes it.
    auto& box = go->AddComponent<engine::BoxCollider>();
    box.SetCenter(mesh->bounds().center);
    box.SetSize(glm::max(mesh->bounds().size, Vec3(1.2f)));
    auto& booster = go->AddComponent<BoosterController>();
    booster.boosterType = type;
    booster.boostAmountText =
        &AddLabel(*go, "AmountLabel", {0.f, 1.7f, 0.f}, 1.f, GameMaterials::BoosterColor(type));
    pool_->boosterControllerPrefabs.emplace_back(&booster);
  }

  void MakeBoss(BossType type) {
    // The collider sits on the boss's own object, the one that carries the controller:
    // the finish-line test hands that object to a revive, which explodes its boss.
    const BossKind kind = BossKindOf(type);
    auto material = materials_.Get(GameMaterials::BossName(type));
    GameObject* go = engine::CreateTemplate(ToString(type));
    go->SetLayer(Layout::kTargetLayer);
    auto& box = go->AddComponent<engine::BoxCollider>();
    BossController* boss = nullptr;
    engine::MeshRenderer* body = nullptr;
    GameObject* labels = go;
    float nameY = 0.f, healthY = 0.f;
    if (kind == BossKind::Cube) {
      body = &AddModel(*go, GameMeshes::Get(GameMeshes::kBossCube), material);
      box.SetCenter(Vec3(0.f));
      box.SetSize(Vec3(3.f));
      auto& cube = go->AddComponent<CubeController>();
      // The label holder hovers 4 above the ground once the cube stands on it.
      labels = engine::CreateGameObject("Labels", &go->transform());
      labels->transform().SetLocalPosition({0.f, 4.f, 0.f});
      cube.canvasTrans = labels;
      nameY = 1.3f;
      healthY = 0.f;
      boss = &cube;
    } else if (kind == BossKind::Tank) {
      body = &AddModel(*go, GameMeshes::Get(GameMeshes::kTankHull), material);
      box.SetCenter({0.f, 0.95f, 0.4f});
      box.SetSize({3.05f, 1.9f, 4.6f});
      GameObject* turret = engine::CreateGameObject("Turret", &go->transform());
      turret->transform().SetLocalPosition(GameMeshes::TankTurretPivot());
      AddModel(*turret, GameMeshes::Get(GameMeshes::kTankTurret), material);
      nameY = 4.4f;
      healthY = 3.1f;
      boss = &go->AddComponent<TankController>();
    } else {
      body = &AddModel(*go, GameMeshes::Get(GameMeshes::kSnakeHead), material);
      box.SetCenter({0.f, 0.7f, 0.1f});
      box.SetSize({1.7f, 1.5f, 2.f});
      auto& snake = go->AddComponent<SnakeController>();
      // The first body piece, behind the head; it carries no collider, so only hits on
      // the head count.
      GameObject* piece = engine::CreateGameObject("Body", &go->transform());
      piece->transform().SetLocalPosition({0.f, 0.f, -2.5f});
      AddModel(*piece, GameMeshes::Get(GameMeshes::kSnakeBody), material);
      snake.bodyTrans = piece;
      nameY = 3.6f;
      healthY = 2.3f;
      boss = &snake;
    }
    boss->bossType = type;
    boss->meshRenderer = body;
    boss->bossNameText =
        &AddLabel(*labels, "NameLabel", {0.f, nameY, 0.f}, 1.2f, engine::Color(1.f, 0.95f, 0.7f));
    boss->healthText = &AddLabel(*labels, "HealthLabel", {0.f, healthY, 0.f}, 1.4f);
    pool_->bossControllerPrefabs.emplace_back(boss);
  }

  void MakeCanon(CanonType type) {
    const GameMeshes::CanonLayout layout = GameMeshes::CanonLayoutOf(type);
    auto baseMesh = GameMeshes::Get(GameMeshes::CanonBaseName(type));
    auto turretMesh = GameMeshes::Get(GameMeshes::CanonTurretName(type));
    auto material = materials_.Get(GameMaterials::CanonName(type));

    GameObject* go = engine::CreateTemplate(ToString(type));
    go->SetLayer(Layout::kCanonLayer);
    auto& baseRenderer = AddModel(*go, baseMesh, material);
    GameObject* turret = engine::CreateGameObject("Turret", &go->transform());
    turret->transform().SetLocalPosition(layout.turretPivot);
    auto& turretRenderer = AddModel(*turret, turretMesh, material);

    // The muzzle flash at the barrels' end; bullets leave from here along its facing.
    GameObject* muzzleObject = engine::CreateGameObject("Muzzle", &turret->transform());
    muzzleObject->transform().SetLocalPosition(layout.muzzle);
    auto& muzzle = AddParticles(*muzzleObject, materials_.Get(GameMaterials::kParticle), 24);
    SetBurst(muzzle, 16);
    muzzle.duration = 0.2f;
    muzzle.shape.type = ParticleSystem::ShapeType::Cone;
    muzzle.shape.angle = 18.f;
    muzzle.shape.radius = 0.08f;
    muzzle.startSpeed = {3.f, 7.f};
    muzzle.startLifetime = {0.08f, 0.2f};
    muzzle.startSize = {0.25f, 0.5f};
    muzzle.startColor = {engine::Color(1.f, 0.95f, 0.6f), engine::Color(1.f, 0.55f, 0.15f)};

    // The touch volume holds base and turret.
    engine::Bounds bounds = baseMesh->bounds();
    const engine::Bounds turretBounds = turretMesh->bounds();
    bounds.Encapsulate(turretBounds.min() + layout.turretPivot);
    bounds.Encapsulate(turretBounds.max() + layout.turretPivot);
    auto& collider = go->AddComponent<engine::MeshCollider>();
    collider.SetBounds(bounds.center, bounds.size);

    auto& canon = go->AddComponent<CanonController>();
    canon.canonType = type;
    canon.baseMeshRenderer = &baseRenderer;
    canon.turretMeshRenderer = &turretRenderer;
    canon.turrentTrans = turret;
    canon.muzzleEffect = &muzzle;
    canon.meshCollider = &collider;
    canon.letterLayerMask = kLetters;
    canon.bulletText = &AddLabel(*go, "BulletLabel", {0.f, bounds.max().y + 0.5f, 0.f}, 0.5f);
    pool_->canonControllerPrefabs.emplace_back(&canon);
  }

  // ---------------------------------------------------------------- effects

  ParticleSystem* ParticleTemplate(const std::string& name, int maxParticles) {
    GameObject* go = engine::CreateTemplate(name);
    return &AddParticles(*go, materials_.Get(GameMaterials::kParticle), maxParticles);
  }

  // A quick gold twinkle with a flash where a coin item was collected.
  ParticleSystem* MakeCoinSparkle() {
    ParticleSystem* p = ParticleTemplate("CollectCoinEffect", 32);
    SetBurst(*p, 26);
    p->shape.radius = 0.3f;
    p->startSpeed = {1.5f, 4.f};
    p->startLifetime = {0.4f, 0.9f};
    p->startSize = {0.15f, 0.35f};
    p->startColor = {engine::Color(1.f, 0.82f, 0.2f), engine::Color(1.f, 1.f, 0.7f)};
    p->gravity = {0.f, -2.f, 0.f};
    p->sizeOverLifetime = true;
    p->sizeAtEnd = 0.2f;
    auto& flash = AddParticles(*engine::CreateGameObject("Flash", &p->transform()),
                               materials_.Get(GameMaterials::kParticle), 1, true);
    SetBurst(flash, 1);
    flash.startSpeed = 0.f;
    flash.startLifetime = 0.25f;
    flash.startSize = 1.6f;
    flash.startColor = {engine::Color(1.f, 0.9f, 0.45f), engine::Color(1.f, 0.9f, 0.45f)};
    return p;
  }

  // A few small sparks where a bullet struck.
  ParticleSystem* MakeBulletSpark() {
    ParticleSystem* p = ParticleTemplate("BulletExplodeEffect", 10);
    SetBurst(*p, 8);
    p->shape.radius = 0.1f;
    p->startSpeed = {2.f, 5.f};
    p->startLifetime = {0.12f, 0.3f};
    p->startSize = {0.08f, 0.2f};
    p->startColor = {engine::Color::White(), engine::Color(1.f, 0.9f, 0.4f)};
    return p;
  }

  // A big colourful blast: hot sparks falling, a puff of smoke and cool glitter.
  ParticleSystem* MakeObjectExplosion() {
    ParticleSystem* p = ParticleTemplate("ObjectExplodeEffect", 48);
    SetBurst(*p, 45);
    p->shape.radius = 0.5f;
    p->startSpeed = {4.f, 11.f};
    p->startLifetime = {0.5f, 1.1f};
    p->startSize = {0.25f, 0.7f};
    p->startColor = {engine::Color(1.f, 0.28f, 0.35f), engine::Color(1.f, 0.85f, 0.25f)};
    p->gravity = {0.f, -6.f, 0.f};
    p->sizeOverLifetime = true;
    p->sizeAtEnd = 0.3f;
    auto& smoke = AddParticles(*engine::CreateGameObject("Smoke", &p->transform()),
                               materials_.Get(GameMaterials::kParticle), 12, true);
    SetBurst(smoke, 10);
    smoke.shape.radius = 0.6f;
    smoke.startSpeed = {0.5f, 1.5f};
    smoke.startLifetime = {0.8f, 1.4f};
    smoke.startSize = {0.8f, 1.6f};
    smoke.startColor = {engine::Color(0.92f, 0.92f, 0.96f, 0.6f),
                        engine::Color(0.75f, 0.75f, 0.82f, 0.5f)};
    smoke.gravity = {0.f, 1.f, 0.f};
    auto& glitter = AddParticles(*engine::CreateGameObject("Glitter", &p->transform()),
                                 materials_.Get(GameMaterials::kParticle), 24, true);
    SetBurst(glitter, 20);
    glitter.startSpeed = {6.f, 12.f};
    glitter.startLifetime = {0.3f, 0.7f};
    glitter.startSize = {0.12f, 0.25f};
    glitter.startColor = {engine::Color(0.4f, 0.6f, 1.f), engine::Color(0.9f, 0.4f, 1.f)};
    return p;
  }

  // The letter bursts into bright chips from its own shape (the effect manager gives it
  // the letter's mesh each time).
  ParticleSystem* MakeLetterExplosion() {
    ParticleSystem* p = ParticleTemplate("LetterExplodeEffect", 72);
    SetBurst(*p, 70);
    p->shape.type = ParticleSystem::ShapeType::Mesh;
    p->shape.mesh = GameMeshes::Get(GameMeshes::LetterName(LetterType::A));
    p->startSpeed = {1.5f, 5.f};
    p->startLifetime = {0.5f, 1.f};
    p->startSize = {0.1f, 0.25f};
    p->startColor = {engine::Color::White(), engine::Color(1.f, 0.95f, 0.6f)};
    p->gravity = {0.f, -5.f, 0.f};
    return p;
  }

  // A ring that spreads flat over the board with a few rising sparkles.
  ParticleSystem* MakeMergeRing() {
    ParticleSystem* p = ParticleTemplate("MergeLetterEffect", 16);
    SetBurst(*p, 14);
    p->shape.radius = 0.4f;
    p->startSpeed = {0.5f, 2.f};
    p->startLifetime = {0.5f, 0.9f};
    p->startSize = {0.12f, 0.25f};
    p->startColor = {engine::Color::White(), engine::Color(0.6f, 0.95f, 1.f)};
    p->gravity = {0.f, 2.f, 0.f};
    auto& ring = AddParticles(*UpFacingChild(p->gameObject(), "Ring"),
                              materials_.Get(GameMaterials::kParticle), 40, true);
    SetBurst(ring, 40);
    ring.shape.type = ParticleSystem::ShapeType::Cone;
    ring.shape.angle = 90.f;
    ring.shape.radius = 0.3f;
    ring.shape.emitFromShell = true;
    ring.startSpeed = {3.4f, 3.6f};
    ring.startLifetime = 0.45f;
    ring.startSize = 0.3f;
    ring.startColor = {engine::Color(0.5f, 0.9f, 1.f), engine::Color::White()};
    ring.sizeOverLifetime = true;
    ring.sizeAtEnd = 0.f;
    return p;
  }

  // The pop of a merge: chunky bits thrown up and out, tinted with the new letter's
  // colour at each use, and a white flash at its heart.
  ParticleSystem* MakeMergePop() {
    ParticleSystem* p = ParticleTemplate("MergePopEffect", 40);
    SetBurst(*p, 36);
    p->shape.type = ParticleSystem::ShapeType::Sphere;
    p->shape.radius = 0.5f;
    p->startSpeed = {4.f, 8.f};
    p->startLifetime = {0.4f, 0.75f};
    // Chunky enough to read from the camera's distance on a phone.
    p->startSize = {0.45f, 0.85f};
    p->gravity = {0.f, -7.f, 0.f};
    p->sizeOverLifetime = true;
    p->sizeAtEnd = 0.15f;
    auto& flash = AddParticles(*engine::CreateGameObject("Flash", &p->transform()),
                               materials_.Get(GameMaterials::kParticle), 1, true);
    SetBurst(flash, 1);
    flash.startSpeed = 0.f;
    flash.startLifetime = 0.2f;
    flash.startSize = 2.8f;
    flash.startColor = {engine::Color(1.f, 1.f, 1.f, 0.7f), engine::Color(1.f, 1.f, 1.f, 0.7f)};
    flash.sizeOverLifetime = true;
    flash.sizeAtStart = 0.6f;
    flash.sizeAtEnd = 1.4f;
    return p;
  }

  // Two screen-space canvases of the scene: the coins flying to the counter over the
  // screens, and the result banner under them (an end screen covers it).
  void MakeFeedbackCanvases() {
    using namespace ViewStyle;
    {
      GameObject* go = engine::CreateGameObject("CoinFlightCanvas");
      go->AddComponent<engine::UICanvas>().sortOrder = 11;
      auto& flight = go->AddComponent<CoinFlight>();
      engine::UIRect& sprite =
          Rect(*go, "FlyingCoin", engine::Vec2(0.f), engine::Vec2(0.f), engine::Vec2(96.f));
      Label(sprite, kIconCoin, 84.f, kGold).outline = true;
      sprite.gameObject().SetActive(false);
      flight.coinSpritePrefab = &sprite;
      // A few in the air at once are common; more are cloned when needed.
      for (int i = 0; i < 6; ++i) {
        auto* clone = engine::Instantiate(sprite, &go->transform());
        clone->gameObject().SetActive(false);
        flight.listCoinSprite.emplace_back(clone);
      }
      effects_->coinFlight = &flight;
    }
    {
      GameObject* go = engine::CreateGameObject("ResultCanvas");
      go->AddComponent<engine::UICanvas>().sortOrder = 9;
      auto& banner = go->AddComponent<ResultBanner>();
      engine::UIRect& rect = Rect(*go, "ResultBanner", engine::Vec2(0.5f, 0.62f), engine::Vec2(0.f),
                                  engine::Vec2(1040.f, 240.f));
      banner.bannerGroup = &rect.gameObject().AddComponent<engine::UIGroup>();
      // One line across a portrait screen, with room for the overshoot.
      engine::UIText& text = Label(rect, ResultBanner::kCompleteText, 100.f, kGold);
      text.wrap = false;
      text.outline = true;
      text.outlineWidth = 7.f;
      text.outlineColor = engine::Color(0.12f, 0.08f, 0.2f, 1.f);
      text.shadow = true;
      text.shadowOffset = engine::Vec2(0.f, -9.f);
      banner.resultText = &text;
      banner.bannerTrans = &rect;
      rect.gameObject().SetActive(false);
      effects_->resultBanner = &banner;
      // The session's state changes set the shake and the banner off; the link also finds
      // the coin counter once the screens are made.
      go->AddComponent<PlayFeedbackLink>().effects = effects_;
    }
  }

  LetterFader* MakeLetterFader() {
    GameObject* go = engine::CreateTemplate("LetterFader");
    AddModel(*go, GameMeshes::Get(GameMeshes::LetterName(LetterType::A)),
             materials_.Get(GameMaterials::kLetterFader))
        .castShadows = false;
    auto& fader = go->AddComponent<LetterFader>();
    fader.meshFilter = go->GetComponent<engine::MeshFilter>();
    return &fader;
  }

  // "+amount" in the booster's colour rising over the letter, with a burst.
  BoosterEffectController* MakeBoosterPopUp(BoosterType type) {
    const engine::Color color = GameMaterials::BoosterColor(type);
    GameObject* go = engine::CreateTemplate("BoosterEffect_" + ToString(type));
    auto& burst = AddParticles(*go, materials_.Get(GameMaterials::kParticle), 24);
    SetBurst(burst, 20);
    burst.shape.radius = 0.5f;
    burst.startSpeed = {1.f, 3.f};
    burst.startLifetime = {0.4f, 0.8f};
    burst.startSize = {0.15f, 0.3f};
    burst.startColor = {color, engine::Color::White()};
    burst.gravity = {0.f, 3.f, 0.f};
    GameObject* canvas = engine::CreateGameObject("Canvas", &go->transform());
    canvas->transform().SetLocalPosition({0.f, 1.6f, 0.f});
    auto& group = canvas->AddComponent<engine::UIGroup>();
    auto& popUp = go->AddComponent<BoosterEffectController>();
    popUp.boosterType = type;
    popUp.boosterEffect = &burst;
    popUp.canvasTrans = canvas;
    popUp.canvasGroup = &group;
    popUp.amountText = &AddLabel(*canvas, "AmountLabel", {0.f, 0.f, 0.f}, 0.75f, color);
    return &popUp;
  }

  GameMaterials materials_;
  IngameContent content_;
  IngameManager* session_ = nullptr;
  PoolManager* pool_ = nullptr;
  EffectManager* effects_ = nullptr;
  ViewManager* views_ = nullptr;
  CameraShake* cameraShake_ = nullptr;
};

}  // namespace

engine::SceneBuild IngameScene::Build(engine::Scene& /*scene*/) {
  Builder builder;
  builder.MakeAppWideObjects();
  builder.MakeSession();
  builder.MakeStage();
  co_yield 0.15f;
  builder.MakeLetterTemplates();
  co_yield 0.3f;
  builder.MakePieceTemplates();
  co_yield 0.45f;
  builder.MakeBossTemplates();
  co_yield 0.6f;
  builder.MakeCanonTemplates();
  co_yield 0.75f;
  builder.MakeEffects();
  co_yield 0.9f;
  builder.ApplyContent();
}

}  // namespace Brisvane
