/*
 * Keeps the tree of game objects: activation, cached world transforms, cloning and destruction. An
 * object is live when its own flag is set and its parent, or for a root its scene, is live;
 * RefreshActive compares that with the stored state and sends a change down the subtree, calling
 * component callbacks on the way. Transform setters mark the subtree dirty, and matrices are
 * rebuilt when next read. Destroy only queues, ProcessDestroy does the work, and removed objects
 * go to a graveyard instead of being freed on the spot.
 */
#include "engine/game_object.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/physics/collider_registry.h"
#include "engine/portable_math.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

// AdoptChild clears scene_ on a child, so the answer is read from the root. Null when the tree is
// in no scene.
Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetLayer(int layer) {
  layer_ = layer;
  if (registeredColliders_ > 0) ColliderRegistry::LayerChanged(*this);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child beats a direct second child. The object itself is not tested, and inactive
// objects are found too.
GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* f = c->FindChild(name)) return f;
  }
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  // The flag changes even under an inactive parent. RefreshActive then finds nothing to do, and
  // the flag takes effect when the parent becomes live.
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  if (!IsAlive()) return;
  const bool should =
      activeSelf_ && (parent_ ? parent_->live_ : (scene_ != nullptr && scene_->isLive()));
  if (should == live_) return;
  if (should)
    PropagateActivation();
  else
    PropagateDeactivation();
}

// Callbacks may add components or children, so the loops use indices and read the size again each
// round. They also test live_ each round, because a callback may deactivate this object.
void GameObject::PropagateActivation() {
  live_ = true;
  auto& e = Impl();
  for (size_t i = 0; i < components_.size() && live_; ++i) {
    Component* c = components_[i].get();
    // This refers into the component, not into the vector, so it stays valid if a callback makes
    // components_ grow.
    auto& st = c->engineState();
    if (st.destroyed) continue;
    if (!st.awoken) {
      st.awoken = true;
      c->Awake();
    }
    if (live_ && c->enabled() && !st.enabledCalled && !st.destroyed) {
      // Set before OnEnable, so that a deactivation from inside the callback is matched by
      // OnDisable and a nested activation does not enable the component twice.
      st.enabledCalled = true;
      e.ComponentEnabled(c);
      c->OnEnable();
      // OnEnable may have disabled the component or its object; then no Start is requested.
      if (c->isActiveAndEnabled()) e.RequestStart(c);
    }
  }
  for (size_t i = 0; i < children_.size() && live_; ++i) {
    GameObject* ch = children_[i].get();
    // A child attached by one of the callbacks above was already activated by AdoptChild, hence
    // the live_ test.
    if (ch->activeSelf_ && !ch->live_) ch->PropagateActivation();
  }
}

void GameObject::PropagateDeactivation() {
  live_ = false;
  auto& e = Impl();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    auto& st = c->engineState();
    if (st.enabledCalled) {
      st.enabledCalled = false;
      e.ComponentDisabled(c);
      c->OnDisable();
    }
    // Outside the test above, so routines also end for a component that was not enabled.
    e.StopRoutinesOf(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* ch = children_[i].get();
    if (ch->live_) ch->PropagateDeactivation();
  }
}

// OnDisable reaches the whole subtree before the first OnDestroy, and OnDestroy runs on a parent
// before its children.
void GameObject::DestroySubtree() {
  if (!IsAlive()) return;
  if (live_) PropagateDeactivation();
  auto& e = Impl();
  // From here IsAlive() fails, so a nested DestroySubtree, SetActive or Destroy on this object
  // returns at once.
  MarkDestroyed();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    auto& st = c->engineState();
    if (st.destroyed) continue;
    // Needed for an object that was not live, since PropagateDeactivation did not run for it.
    e.StopRoutinesOf(c);
    // A component that never had Awake gets no OnDestroy.
    if (st.awoken) c->OnDestroy();
    st.destroyed = true;
    c->MarkComponentDestroyed();
    e.UnregisterComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroySubtree();
}

// Owner and registration are in place before Awake runs. On an object that is not live, Awake and
// OnEnable wait for PropagateActivation.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->SetOwner(this);
  components_.push_back(std::move(c));
  auto& e = Impl();
  e.RegisterComponent(raw);
  if (live_) {
    auto& st = raw->engineState();
    st.awoken = true;
    raw->Awake();
    if (live_ && raw->enabled() && !st.enabledCalled && !st.destroyed) {
      st.enabledCalled = true;
      e.ComponentEnabled(raw);
      raw->OnEnable();
      if (raw->isActiveAndEnabled()) e.RequestStart(raw);
    }
  }
}

// Leaves live_ as it was. AdoptChild compares it with the new parent's state, so a move between
// two live parents fires no callbacks.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  // Before RefreshActive, so that Awake and OnEnable read a pose under the new parent.
  raw->transform_.MarkDirty();
  raw->RefreshActive();
}

// ---------------------------------------------------------------- transform

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Transform& Transform::root() {
  GameObject* g = owner_;
  while (g->parent_) g = g->parent_;
  return g->transform_;
}

int Transform::childCount() const { return owner_->childCount(); }
Transform& Transform::GetChild(int index) const { return owner_->child(index).transform_; }

// The early return relies on a clean transform having only clean ancestors, which
// localToWorldMatrix ensures by updating the parent first. Two moves with no matrix read between
// them therefore raise poseVersion_ once.
void Transform::MarkDirty() const {
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  ++poseVersion_;
  if (owner_->registeredColliders_ > 0) ColliderRegistry::ObjectMoved(*owner_);
  for (const auto& c : owner_->children_) c->transform_.MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Applied right to left: scale, rotate, translate. With scale 2, no rotation and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

// Built from the rotations alone, not taken from the matrix, so scale cannot distort it.
Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// Multiplies per axis and ignores rotation, so it is only approximate for a rotated child under an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* par = parent();
  // With a parent at (10,0,0) scaled by 2, world (14,0,0) becomes local (2,0,0).
  SetLocalPosition(par ? Vec3(glm::inverse(par->localToWorldMatrix()) * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const float len = glm::length(axis);
  // An axis this short has no usable direction; the call changes nothing.
  if (len < 1e-9f) return;
  const Quat q = engine::AngleAxis(glm::radians(degrees), axis / len);
  // Turns the offset from the point, then adds the point back: (1,0,0) turned 180 degrees about
  // the y axis through the origin goes to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  SetRotation(QuatLookRotation(target - position(), up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.f));
}

// A transform counts as its own child, which lets SetParent refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = owner_;
  GameObject* oldParent = self->parent_;
  GameObject* target = newParent ? newParent->owner_ : nullptr;
  if (target == oldParent) return;
  if (target && newParent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read while the old parent is still attached.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  std::unique_ptr<GameObject> holder;
  // Taken before detaching, because afterwards the object can no longer reach its scene.
  Scene* scene = self->scene();
  if (oldParent) {
    holder = oldParent->DetachChild(self);
  } else if (scene) {
    holder = scene->RemoveRoot(self);
  }
  // An object with neither parent nor scene has no owner here to take it from, so the call does
  // nothing.
  if (!holder) return;
  if (target) {
    target->AdoptChild(std::move(holder));
  } else {
    Scene& s = scene ? *scene : Impl().SceneForNewObjects();
    s.AddRoot(std::move(holder));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Transform* p = parent();
    if (p) {
      const Vec3 ps = p->lossyScale();
      // World scale 6 under a parent scaled 2 gives local 3. An axis where the parent's scale is 0
      // takes the world value, avoiding a division by zero.
      SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                     ps.z != 0 ? ws.z / ps.z : ws.z});
    } else {
      SetLocalScale(ws);
    }
  }
  // Covers worldPositionStays being false: the local values are unchanged, but the world matrix
  // depends on the new parent.
  MarkDirty();
}

// ---------------------------------------------------------------- creation, cloning

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) {
    parent->gameObject().AdoptChild(std::move(obj));
  } else {
    Impl().SceneForNewObjects().AddRoot(std::move(obj));
  }
  return raw;
}

GameObject* CreateTemplate(const std::string& name) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  // Cleared before the object enters the store, so it does not become live there. CloneTree copies
  // this flag, so a clone starts inactive as well.
  raw->SetActive(false);
  Impl().SceneForNewObjects().TemplateStore().AddRoot(std::move(obj));
  return raw;
}

namespace detail {

CloneRecorder* ActiveCloneRecorder() { return Engine::Exists() ? Impl().cloneRecorder : nullptr; }
void RecordRefCopy(CloneRecorder* rec, void* ref, Object* target, RetargetFn retarget) {
  // Keyed by the address of the reference, so a later copy into the same reference replaces the
  // earlier record.
  rec->pending[ref] = {target, retarget};
}
// Without this, Instantiate would write through the address of a reference that is gone.
void ForgetRefCopy(CloneRecorder* rec, void* ref) { rec->pending.erase(ref); }

}  // namespace detail

namespace {

struct CloneBuild {
  detail::CloneRecorder* rec;
  std::vector<Component*> created;
};

// Copies a subtree without running callbacks, since the new tree is in no scene and cannot be
// live. Each original and its copy go into the recorder's map, which Instantiate uses to redirect
// references.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneBuild& b) {
  auto copy = std::make_unique<GameObject>(src.name());
  copy->SetLayer(src.layer());
  if (!src.activeSelf()) copy->SetActive(false);
  const Transform& st = src.transform();
  copy->transform().SetLocalPosition(st.localPosition());
  copy->transform().SetLocalRotation(st.localRotation());
  copy->transform().SetLocalScale(st.localScale());
  b.rec->map[const_cast<GameObject*>(&src)] = copy.get();
  for (int i = 0; i < src.componentCount(); ++i) {
    const Component& sc = src.componentAt(i);
    if (sc.engineState().destroyed) continue;
    if (!sc.cloner()) {
      std::fprintf(stderr, "engine: a component of '%s' cannot be copied, so it cannot be cloned\n",
                   src.name().c_str());
      std::abort();
    }
    Component* cc = sc.cloner()(sc);
    // AttachComponent is bypassed here: registration waits until Instantiate has retargeted the
    // references.
    cc->SetOwner(copy.get());
    b.rec->map[const_cast<Component*>(&sc)] = cc;
    copy->components().emplace_back(cc);
    b.created.push_back(cc);
  }
  for (int i = 0; i < src.childCount(); ++i) {
    const GameObject& ch = src.child(i);
    if (!ch.IsAlive()) continue;
    auto cc = CloneTree(ch, b);
    // Attach without activation: the tree is not in a scene yet.
    GameObject* raw = cc.get();
    copy->AdoptChild(std::move(cc));
    (void)raw;
  }
  return copy;
}

}  // namespace

// The order matters: copy, retarget, register, then attach. Attaching can run Awake, which must
// already see references to the copies.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  auto& e = Impl();
  detail::CloneRecorder rec;
  CloneBuild build{&rec, {}};
  detail::CloneRecorder* previous = e.cloneRecorder;
  e.cloneRecorder = &rec;
  std::unique_ptr<GameObject> copy = CloneTree(original, build);
  // Restored before attaching, so references copied by callbacks are not recorded for this clone;
  // the saved value supports nested calls.
  e.cloneRecorder = previous;
  // Point copied references that lead inside the original hierarchy at the copy.
  for (auto& [ref, pending] : rec.pending) {
    auto it = rec.map.find(pending.target);
    // A target outside the original hierarchy is not in the map, so that reference keeps pointing
    // where it did.
    if (it != rec.map.end()) pending.retarget(ref, it->second);
  }
  for (Component* c : build.created) e.RegisterComponent(c);
  GameObject* raw = copy.get();
  if (parent) {
    parent->gameObject().AdoptChild(std::move(copy));
  } else {
    e.SceneForNewObjects().AddRoot(std::move(copy));
  }
  return raw;
}

namespace detail {
Component* MatchInClone(const Component& original, const GameObject& originalRoot,
                        GameObject& cloneRoot) {
  // Walk the path from the original root to the component's object, then its index.
  std::vector<int> path;
  // Indices are gathered from the bottom up and replayed in reverse: for the second child of the
  // first child, path is 1, 0 and the walk takes 0, then 1. Null if the component is not under
  // originalRoot.
  for (const GameObject* g = &original.gameObject(); g != &originalRoot; g = g->parent()) {
    const GameObject* p = g->parent();
    if (!p) return nullptr;
    for (int i = 0; i < p->childCount(); ++i)
      if (&p->child(i) == g) {
        path.push_back(i);
        break;
      }
  }
  GameObject* g = &cloneRoot;
  for (auto it = path.rbegin(); it != path.rend(); ++it) g = &g->child(*it);
  const GameObject& og = original.gameObject();
  for (int i = 0; i < og.componentCount(); ++i)
    if (&og.componentAt(i) == &original) return &g->componentAt(i);
  return nullptr;
}
}  // namespace detail

// ---------------------------------------------------------------- destruction

void Destroy(GameObject* object) {
  if (!object || !object->IsAlive() || object->markedForDestroy) return;
  // Keeps a second Destroy from queuing the object again; until ProcessDestroy runs it stays alive
  // and active.
  object->markedForDestroy = true;
  Impl().pendingDestroy.emplace_back(object);
}

void Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  Impl().pendingComponentDestroy.emplace_back(component);
}

void DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  auto& e = Impl();
  object->DestroySubtree();
  std::unique_ptr<GameObject> holder;
  if (GameObject* p = object->parent()) {
    holder = p->DetachChild(object);
  } else if (Scene* s = object->scene()) {
    holder = s->RemoveRoot(object);
  }
  // Ownership moves to the graveyard, so code still running on the object does not lose its memory
  // under it.
  if (holder) e.graveyard.push_back(std::move(holder));
}

void EngineImpl::ProcessDestroy() {
  // Indexed because OnDestroy may queue more objects, which this same pass then handles. Objects
  // queued during the component loop below wait for the next call.
  for (size_t i = 0; i < pendingDestroy.size(); ++i) {
    if (GameObject* g = pendingDestroy[i].Get()) DestroyImmediate(g);
  }
  pendingDestroy.clear();
  for (size_t i = 0; i < pendingComponentDestroy.size(); ++i) {
    Component* c = pendingComponentDestroy[i].Get();
    if (!c) continue;
    auto& st = c->engineState();
    // Same order as for whole objects: OnDisable if enabled, routines stopped, then OnDestroy if
    // awoken.
    if (st.enabledCalled) {
      st.enabledCalled = false;
      ComponentDisabled(c);
      c->OnDisable();
    }
    StopRoutinesOf(c);
    if (st.awoken) c->OnDestroy();
    st.destroyed = true;
    c->MarkComponentDestroyed();
    UnregisterComponent(c);
    auto& list = c->gameObject().components();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == c) {
        componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        break;
      }
    }
  }
  pendingComponentDestroy.clear();
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // Only roots can be moved between scenes, so passing a child keeps its entire tree.
  GameObject* root = &object->transform().root().gameObject();
  auto& e = Impl();
  Scene* s = root->scene();
  if (!s || s == e.persistent.get()) return;
  auto holder = s->RemoveRoot(root);
  if (holder) e.persistent->AddRoot(std::move(holder));
}

}  // namespace engine
