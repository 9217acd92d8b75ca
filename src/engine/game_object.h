#pragma once
// A scene object: name, layer, own active flag, transform, components and children.
// Objects are owned by their scene (roots) or their parent (children); every other
// reference is a Ref. Create objects with CreateGameObject / CreateTemplate /
// Instantiate and end them with Destroy / DestroyImmediate.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return live_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  int childCount() const { return int(children_.size()); }
  GameObject& child(int i) const { return *children_[size_t(i)]; }
  // The first direct or indirect child with that name, or null.
  GameObject* FindChild(const std::string& name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // A type that keeps the base's empty Update is left out of the engine's update walk.
    if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) c->SetUpdates(false);
    if constexpr (std::is_copy_constructible_v<T>) {
      c->SetCloner(
          [](const Component& src) -> Component* { return new T(static_cast<const T&>(src)); });
    }
    AttachComponent(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  int componentCount() const { return int(components_.size()); }
  Component& componentAt(int i) const { return *components_[size_t(i)]; }

  // Engine internals.
  void AttachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void AdoptChild(std::unique_ptr<GameObject> child);
  void SetSceneOfRoot(Scene* s) { scene_ = s; }
  // Recomputes active-in-hierarchy after a change and runs the hooks that follow.
  void RefreshActive();
  void PropagateActivation();    // this subtree became active in hierarchy
  void PropagateDeactivation();  // this subtree stopped being active in hierarchy
  void DestroySubtree();         // OnDisable/OnDestroy, mark destroyed
  std::vector<std::unique_ptr<Component>>& components() { return components_; }
  bool markedForDestroy = false;

  // Colliders of this object that the physics queries count; they are told when the
  // object moves or changes layer.
  int registeredColliders() const { return registeredColliders_; }
  void AddRegisteredCollider(int delta) { registeredColliders_ += delta; }

 private:
  friend class Transform;
  std::string name_;
  int layer_ = 0;
  int registeredColliders_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;  // active in hierarchy, cached
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// A new active object in the scene being built or the active scene, or under `parent`.
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
// A new inactive object kept in the template store, outside every scene.
GameObject* CreateTemplate(const std::string& name);
// Copies the hierarchy of `original` with its components; Refs that point inside the
// copied hierarchy are remapped to the copy, others are kept. The copy's root keeps the
// original's own active flag and goes under `parent`, or into the active scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Clones the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);
// Ends the object at the end of the frame (its Refs read empty from then on).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Ends the object now: hooks run, Refs read empty; the memory is freed at frame end so a
// running routine of the object never runs on freed memory.
void DestroyImmediate(GameObject* object);
// The object (a root, or the root of its hierarchy) survives loading other scenes.
void DontDestroyOnLoad(GameObject* object);

namespace detail {
Component* MatchInClone(const Component& original, const GameObject& originalRoot,
                        GameObject& cloneRoot);
}

template <class T>
T* Instantiate(const T& component, Transform* parent) {
  const GameObject& src = component.gameObject();
  GameObject* copy = Instantiate(src, parent);
  return static_cast<T*>(detail::MatchInClone(component, src, *copy));
}

}  // namespace engine
