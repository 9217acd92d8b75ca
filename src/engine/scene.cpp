/*
 * Holds the root objects of scenes and switches between scenes. LoadScene and LoadSceneAsync only
 * record a request; ProcessSceneChange carries it out, running the registered builder on a scene
 * that is not live and then handing it to ActivateScene. While a builder steps, buildTarget sends
 * new objects to the scene being built instead of the active one. The old scene's objects are
 * destroyed before the new scene goes live, but their memory is kept in the graveyard for later
 * release.
 */
#include "engine/scene.h"

#include <stdexcept>
#include <vector>

#include "engine/engine_impl.h"
#include "engine/scene_manager.h"

namespace engine {

// Goes root by root in list order, testing a root's own name before searching below it; a root
// that is no longer alive is skipped with everything under it.
GameObject* Scene::Find(const std::string& name) const {
  for (const auto& r : roots_) {
    if (!r->IsAlive()) continue;
    if (r->name() == name) return r.get();
    if (auto* f = r->FindChild(name)) return f;
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  raw->SetSceneOfRoot(this);
  roots_.push_back(std::move(obj));
  raw->transform().MarkDirty();
  raw->RefreshActive();
}

// Ownership passes to the caller, so dropping the result destroys the object. Null means obj is
// not a root of this scene.
std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* obj) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == obj) {
      auto out = std::move(*it);
      roots_.erase(it);
      out->SetSceneOfRoot(nullptr);
      return out;
    }
  }
  return nullptr;
}

Scene& Scene::TemplateStore() {
  if (!templateStore_) templateStore_ = std::make_unique<Scene>(name_ + " (templates)", false);
  return *templateStore_;
}

// ---------------------------------------------------------------- scene manager

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  Impl().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Impl().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) throw std::invalid_argument("no scene named '" + name + "' is registered");
  Impl().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) throw std::invalid_argument("no scene named '" + name + "' is registered");
  auto& e = Impl();
  auto load = std::make_unique<EngineImpl::AsyncLoad>();
  load->op = std::make_shared<AsyncOperation>();
  load->op->name_ = name;
  load->scene = std::make_unique<Scene>(name, false);
  auto op = load->op;
  // Replaces a background load that is still in progress.
  e.asyncLoad = std::move(load);
  return op;
}

Scene& SceneManager::ActiveScene() { return *Impl().active; }
const std::string& SceneManager::ActiveSceneName() { return Impl().active->name(); }
Scene& SceneManager::PersistentScene() { return *Impl().persistent; }

Scene& EngineImpl::SceneForNewObjects() { return buildTarget ? *buildTarget : *active; }

void EngineImpl::ActivateScene(std::unique_ptr<Scene> scene) {
  std::unique_ptr<Scene> old = std::move(active);
  if (old) {
    for (auto& r : old->roots()) r->DestroySubtree();
    for (auto& r : old->TemplateStore().roots()) r->DestroySubtree();
  }
  active = std::move(scene);
  active->SetLive(true);
  // A root's Awake may take it out of the scene (DontDestroyOnLoad, DestroyImmediate),
  // which shifts the list: walk a copy so that no later root is skipped.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(active->roots().size());
  for (const auto& r : active->roots()) roots.emplace_back(r.get());
  for (const Ref<GameObject>& r : roots)
    if (GameObject* g = r.Get()) g->RefreshActive();
  if (old) {
    // Free the old scene's memory at the end of this frame, with the other graveyard.
    for (auto& r : old->roots()) graveyard.push_back(std::move(r));
    for (auto& r : old->TemplateStore().roots()) graveyard.push_back(std::move(r));
  }
}

void EngineImpl::ProcessSceneChange() {
  if (!pendingLoad.empty()) {
    const std::string name = std::move(pendingLoad);
    // A moved-from string has no guaranteed value, and a non-empty one would start the load again
    // on the next call.
    pendingLoad.clear();
    // A plain load takes precedence over a background one and drops it.
    asyncLoad.reset();
    auto scene = std::make_unique<Scene>(name, false);
    buildTarget = scene.get();
    try {
      SceneBuild build = builders.at(name)(*scene);
      while (build.Step()) {
      }
    } catch (...) {
      buildTarget = nullptr;
      throw;
    }
    buildTarget = nullptr;
    ActivateScene(std::move(scene));
    return;
  }
  if (asyncLoad) {
    auto& l = *asyncLoad;
    buildTarget = l.scene.get();
    bool more = false;
    try {
      if (!l.started) {
        l.build = builders.at(l.op->name_)(*l.scene);
        l.started = true;
      }
      // One step per call, so the build is spread over as many calls as the builder has yields.
      more = l.build.Step();
    } catch (...) {
      buildTarget = nullptr;
      throw;
    }
    buildTarget = nullptr;
    if (more) {
      // Capped so that 1 is reported only after activation, even if the builder itself yields 1.
      l.op->progress_ = std::clamp(l.build.progress(), 0.f, 0.99f);
    } else {
      // Keeps the operation alive past the reset, which frees what l refers to. asyncLoad is
      // emptied before ActivateScene, so a load requested while the new scene wakes is not wiped
      // out.
      auto op = l.op;
      auto scene = std::move(l.scene);
      asyncLoad.reset();
      ActivateScene(std::move(scene));
      op->progress_ = 1.f;
      op->done_ = true;
    }
  }
}

}  // namespace engine
