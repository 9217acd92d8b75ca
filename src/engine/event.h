#pragma once
// A static event: handlers subscribe and unsubscribe by id; raising calls every handler
// subscribed when the raise began, in order of subscription. Handlers may subscribe or
// unsubscribe while it is raised.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = unsigned long long;

  Id Subscribe(Handler h) {
    const Id id = ++lastId_;
    entries_.push_back({id, std::make_shared<Handler>(std::move(h)), true});
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& e : entries_)
      if (e.id == id) e.alive = false;
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].alive) {
        auto h = entries_[i].handler;  // the vector may grow during the call
        (*h)(args...);
      }
    }
    if (--raising_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& e : entries_) e.alive = false;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> handler;
    bool alive;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }
  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int raising_ = 0;
};

}  // namespace engine
