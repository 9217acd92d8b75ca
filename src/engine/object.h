#pragma once
// Base of scene objects and components, and the weak handle Ref<T> that every reference
// between them uses. A Ref reads as empty once its target is destroyed, so destruction
// never leaves a dangling pointer behind.
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct ControlBlock {
  Object* object = nullptr;
};
// Active while a hierarchy is being cloned: Ref copies made then are remapped afterwards.
struct CloneRecorder;
CloneRecorder* ActiveCloneRecorder();
using RetargetFn = void (*)(void* ref, Object* target);
void RecordRefCopy(CloneRecorder* rec, void* ref, Object* target, RetargetFn retarget);
void ForgetRefCopy(CloneRecorder* rec, void* ref);
}  // namespace detail

class Object {
 public:
  Object() : block_(std::make_shared<detail::ControlBlock>(detail::ControlBlock{this})) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { block_->object = nullptr; }

  // False once destroyed (immediately or at the end of the frame it was destroyed in).
  bool IsAlive() const { return block_->object != nullptr && !destroyed_; }

  const std::shared_ptr<detail::ControlBlock>& ControlBlockOf() const { return block_; }

 protected:
  // Called by the engine when the object is destroyed: every Ref to it reads empty from now.
  void MarkDestroyed() {
    destroyed_ = true;
    block_->object = nullptr;
  }

 private:
  std::shared_ptr<detail::ControlBlock> block_;
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design
    if (target) block_ = static_cast<const Object*>(target)->ControlBlockOf();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : block_(other.RawBlock()) {
    Track();
  }
  Ref(const Ref& other) : block_(other.block_) { Track(); }
  Ref(Ref&& other) noexcept : block_(std::move(other.block_)) { Track(); }
  Ref& operator=(const Ref& other) {
    block_ = other.block_;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    block_ = std::move(other.block_);
    return *this;
  }
  Ref& operator=(T* target) { return *this = Ref(target); }
  ~Ref() {
    if (auto* rec = detail::ActiveCloneRecorder()) detail::ForgetRefCopy(rec, this);
  }

  T* Get() const {
    if (!block_ || !block_->object) return nullptr;
    return static_cast<T*>(block_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { block_.reset(); }

  const std::shared_ptr<detail::ControlBlock>& RawBlock() const { return block_; }
  // Used by cloning to point the copy at the cloned target.
  void RetargetTo(Object* target) { block_ = target ? target->ControlBlockOf() : nullptr; }

 private:
  void Track() {
    if (auto* rec = detail::ActiveCloneRecorder()) {
      if (block_ && block_->object)
        detail::RecordRefCopy(rec, this, block_->object,
                              [](void* r, Object* t) { static_cast<Ref*>(r)->RetargetTo(t); });
    }
  }
  std::shared_ptr<detail::ControlBlock> block_;
};

}  // namespace engine
