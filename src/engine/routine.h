#pragma once
// Frame routines: C++20 coroutines started on a component. A routine's first step runs at
// once inside the call that starts it; it then waits with
//   co_await engine::NextFrame();          // resumes in the next frame's routine phase
//   co_await engine::WaitForSeconds(0.5f); // resumes once that much game time has passed
//   co_await engine::EndOfFrame();         // resumes after this frame is drawn
//   co_await SomeOtherRoutine();           // runs another routine to its end, same owner
// A routine stops when its owner's object is deactivated or destroyed: a suspended one is
// ended at once, a running one at its next suspension.
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/coroutine_support.h"

namespace engine {

namespace detail {
struct RoutineState;
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    detail::RoutineState* state = nullptr;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* p, std::size_t size) { detail::FreeFrame(p, size); }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return bool(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it to its end inside the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const;
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = unsigned long long;

}  // namespace engine
