#pragma once
// A small in-game scene for tests of the pools and of the pieces that use them, on the
// test world: a PoolManager and an EffectManager on their own objects, helpers that make
// template objects of any kind and register them with the pools, and frame stepping.
// Nothing is registered up front: each test adds the templates it needs. Effects that
// show a letter's mesh read the session's letter looks: UseLetterLook gives the fixture a
// session (switched off, so its level set-up never runs) holding such a look.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "game/data/enums.h"
#include "game/data/letter_object_configuration.h"
#include "game/effects/effect_manager.h"
#include "game/pools/pool_manager.h"
#include "game/session/ingame_manager.h"
#include "support/test_world.h"

namespace pools_test {

constexpr float kDt = 1.f / 60.f;

class PoolsFixture : public ::testing::Test {
 protected:
  explicit PoolsFixture(std::uint32_t seed = 1) : world_({.seed = seed, .frameSeconds = kDt}) {
    pool = &engine::CreateGameObject("PoolManager")->AddComponent<Brisvane::PoolManager>();
    effects = &engine::CreateGameObject("EffectManager")->AddComponent<Brisvane::EffectManager>();
  }

  // A template object (inactive, outside the scene) carrying a T, named `name`. Templates
  // get a pose of their own so that tests can tell a clone's placement from a copied one.
  template <class T>
  T& MakeTemplate(const std::string& name) {
    engine::GameObject* go = engine::CreateTemplate(name);
    go->transform().SetPositionAndRotation(kTemplatePos, engine::QuatFromEuler({0.f, 90.f, 0.f}));
    return go->AddComponent<T>();
  }

  // A typed template registered with `prefabs`, carrying `type` in `field`.
  template <class T, class Type>
  T& AddTypedTemplate(std::vector<engine::Ref<T>>& prefabs, Type T::*field, Type type) {
    T& t = MakeTemplate<T>(Brisvane::ToString(type));
    t.*field = type;
    prefabs.emplace_back(&t);
    return t;
  }

  // Puts a piece in use the way its caller does: placed, then activated.
  template <class T>
  T* Use(T* piece, engine::Vec3 pos = engine::vec3::Zero()) {
    if (!piece) return nullptr;
    piece->transform().SetPosition(pos);
    piece->gameObject().SetActive(true);
    return piece;
  }

  // Returns a piece to its pool the way the pieces do: by switching its object off.
  template <class T>
  static void Free(T* piece) {
    if (piece) piece->gameObject().SetActive(false);
  }

  // Adds a look for `type` naming `meshName` to the session, and registers `mesh` (when
  // given) under that name with the effect pool, as the scene builder does.
  void UseLetterLook(Brisvane::LetterType type, const std::string& meshName,
                     std::shared_ptr<engine::Mesh> mesh = nullptr) {
    if (!session) {
      engine::GameObject* go = engine::CreateGameObject("IngameManager");
      go->SetActive(false);
      session = &go->AddComponent<Brisvane::IngameManager>();
      session->SetEnabled(false);  // Awake only: it becomes Instance, no level starts
      go->SetActive(true);
      effects->session = session;
    }
    session->letterObjectConfigurations.push_back(nlohmann::json{
        {"letterType", Brisvane::ToString(type)},
        {"letterMesh", meshName},
        {"letterMaterial", "letter"}}.get<Brisvane::LetterObjectConfiguration>());
    if (mesh) effects->letterMeshes[meshName] = std::move(mesh);
  }

  void Frame(float dt = kDt) { world_.engine().Frame(dt); }
  // Runs whole frames of kDt until at least `seconds` of game time have passed.
  void Run(float seconds) {
    const int frames = int(std::ceil(seconds / kDt - 1e-4f));
    for (int i = 0; i < frames; ++i) Frame();
  }

  static constexpr engine::Vec3 kTemplatePos{5.f, 1.f, 2.f};

  Brisvane::PoolManager* pool = nullptr;
  Brisvane::EffectManager* effects = nullptr;
  Brisvane::IngameManager* session = nullptr;  // made by UseLetterLook

 private:
  test_support::TestWorld world_;
};

}  // namespace pools_test
