#pragma once
// The handlers of a control's event (a click, a changed text). A handler bound to a
// component (AddListener(component, &Class::Method)) is held by a Ref: when a template
// with its wiring is cloned, the clone's event calls the clone's component, and a
// handler whose component is gone is skipped. Plain function handlers are copied as they
// are. Invoke calls the handlers present when it starts, in order of adding; handlers
// may add or remove handlers meanwhile.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

template <class... Args>
class UIAction {
 public:
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    Entry e;
    e.target = target;
    e.bound = [method](Component* c, Args... args) { (static_cast<T*>(c)->*method)(args...); };
    entries_.push_back(std::move(e));
  }
  void AddListener(std::function<void(Args...)> fn) {
    Entry e;
    e.plain = std::move(fn);
    entries_.push_back(std::move(e));
  }
  void RemoveAllListeners() { entries_.clear(); }
  size_t ListenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.plain) {
        e.plain(args...);
      } else if (Component* c = e.target.Get()) {
        e.bound(c, args...);
      }
    }
  }

 private:
  struct Entry {
    Ref<Component> target;
    std::function<void(Component*, Args...)> bound;
    std::function<void(Args...)> plain;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
