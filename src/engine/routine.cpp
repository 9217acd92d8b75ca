/*
 * Runs coroutines as cooperative tasks owned by components. StartRoutine gives a routine a state
 * slot, links it to its owner and runs its first step; an awaiter then records in that slot which
 * coroutine to resume and when, and RunDueRoutines resumes it once the wait is over. ResumeRoutine
 * sets runningRoutine, which the awaiters read to find their slot. FinishRoutine destroys the root
 * frame and frees the slot for reuse, so a kept slot pointer identifies a routine only together
 * with its id.
 */
#include "engine/routine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_impl.h"

namespace engine {

// ---------------------------------------------------------------- frame allocator
// Routine frames come from per-size free lists so that steady play (bullets firing,
// pieces moving) does not allocate once the lists are warm.
namespace detail {
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kBuckets = 64;  // frames up to 4 KiB are pooled

// The pool owns the frames on its lists and frees them when it ends (at static
// destruction), so a leak check run after that sees none of them. A frame freed after
// the pool ended (a routine kept by another static object) goes straight back to the heap.
class FramePool {
 public:
  FramePool() = default;
  ~FramePool() {
    ended_ = true;
    for (auto& list : lists_)
      for (void* p : list) ::operator delete(p);
  }
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  static bool Ended() { return ended_; }
  std::vector<void*>& List(std::size_t bucket) { return lists_[bucket]; }

 private:
  static inline bool ended_ = false;  // constant-initialised: valid after the pool is gone
  std::array<std::vector<void*>, kBuckets> lists_;
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}
}  // namespace

void* AllocateFrame(std::size_t size) {
  // Rounds up to whole grains: 100 bytes gives bucket 2, a 128-byte block. Blocks are allocated at
  // the rounded size so that one can serve any frame of its bucket. Bucket 63, up to 4032 bytes,
  // is the last pooled one.
  const std::size_t bucket = (size + kGrain - 1) / kGrain;
  if (bucket >= kBuckets) return ::operator new(size);
  if (FramePool::Ended()) return ::operator new(bucket* kGrain);
  auto& list = Pool().List(bucket);
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(bucket* kGrain);
}

void FreeFrame(void* p, std::size_t size) {
  const std::size_t bucket = (size + kGrain - 1) / kGrain;
  if (bucket < kBuckets && !FramePool::Ended()) {
    Pool().List(bucket).push_back(p);
    return;
  }
  ::operator delete(p);
}
}  // namespace detail

// ---------------------------------------------------------------- awaiters

namespace {
detail::RoutineState& Running(const char* what) {
  auto* s = Engine::Exists() ? Impl().runningRoutine : nullptr;
  if (!s) {
    std::fprintf(stderr, "engine: co_await %s outside a started routine\n", what);
    std::abort();
  }
  return *s;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // An awaited routine passes control straight back to the awaiting one, which becomes the leaf
  // again. Only a routine without a continuation marks the whole state finished; its frame stays
  // suspended here until FinishRoutine destroys it.
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
  auto& cp = child.promise();
  cp.continuation = parent;
  // The child shares the parent's state, so a wait inside it, however deep, parks the whole chain
  // and the scheduler resumes just the leaf.
  cp.state = parent.promise().state;
  if (cp.state) cp.state->leaf = child;
  return child;
}

void Routine::ChildAwaiter::await_resume() const {
  // A child's exception surfaces here, at the parent's co_await, where the parent can catch it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  auto& s = Running("NextFrame");
  s.leaf = h;
  s.wait = detail::WaitKind::NextFrame;
  s.wakeFrame = Impl().frame + 1;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  auto& s = Running("WaitForSeconds");
  auto& e = Impl();
  s.leaf = h;
  s.wait = detail::WaitKind::Seconds;
  // Even a zero wait lasts until the next frame. A wait of 0.5 begun in frame 10 at time 2.0 ends
  // in frame 11 or later, once the time reaches 2.5.
  s.wakeFrame = e.frame + 1;
  s.wakeTime = e.time + seconds;
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  auto& s = Running("EndOfFrame");
  s.leaf = h;
  s.wait = detail::WaitKind::EndOfFrame;
  // The current frame already qualifies, so a wait begun before this frame's end-of-frame phase
  // ends in that phase.
  s.wakeFrame = Impl().frame;
}

// ---------------------------------------------------------------- scheduler

RoutineId EngineImpl::StartRoutine(Component* owner, Routine r) {
  if (!r.Valid() || !owner || !owner->IsAlive() || !owner->gameObject().activeInHierarchy())
    return 0;  // the routine is dropped unrun
  detail::RoutineState* s;
  if (!freeRoutines.empty()) {
    s = freeRoutines.back();
    freeRoutines.pop_back();
  } else {
    routineSlots.push_back(std::make_unique<detail::RoutineState>());
    s = routineSlots.back().get();
  }
  *s = detail::RoutineState{};
  s->id = ++nextRoutineId;
  s->owner = owner;
  s->root = r.Release();
  s->root.promise().state = s;
  s->leaf = s->root;
  s->inUse = true;
  s->activeIndex = activeRoutines.size();
  activeRoutines.push_back(s);
  auto& st = owner->engineState();
  s->ownerPrev = st.lastRoutine;
  if (st.lastRoutine)
    st.lastRoutine->ownerNext = s;
  else
    st.firstRoutine = s;
  st.lastRoutine = s;
  // Copied first, since the first step may run to the end and free the slot, which another start
  // can then reuse.
  const RoutineId id = s->id;
  ResumeRoutine(s);
  return id;
}

void EngineImpl::ResumeRoutine(detail::RoutineState* s) {
  // A routine may start another in the middle of its own step, so the outer one is put back
  // afterwards.
  detail::RoutineState* previous = runningRoutine;
  runningRoutine = s;
  s->running = true;
  s->wait = detail::WaitKind::None;
  s->leaf.resume();
  s->running = false;
  runningRoutine = previous;
  if (s->finished && s->root.promise().error) {
    // The exception is held by the promise, so it is copied before FinishRoutine destroys the
    // frame.
    auto error = s->root.promise().error;
    FinishRoutine(s);
    std::rethrow_exception(error);
  }
  if (s->finished || s->stopped) FinishRoutine(s);
}

void EngineImpl::FinishRoutine(detail::RoutineState* s) {
  if (!s->inUse) return;
  // Cleared before the frame is destroyed, so that a stop issued by a local's destructor returns
  // at once.
  s->inUse = false;
  if (s->root) s->root.destroy();
  s->root = {};
  s->leaf = {};
  UnlinkFromOwner(s);
  if (s->activeIndex < activeRoutines.size() && activeRoutines[s->activeIndex] == s) {
    // Leaves a hole rather than erasing, which would shift later entries away from their
    // activeIndex.
    activeRoutines[s->activeIndex] = nullptr;
    routineHoles = true;
  }
  freeRoutines.push_back(s);
}

void EngineImpl::UnlinkFromOwner(detail::RoutineState* s) {
  // A routine stopped while running was unlinked already; the null owner makes the second call,
  // from FinishRoutine, do nothing.
  if (!s->owner) return;
  auto& st = s->owner->engineState();
  if (s->ownerPrev)
    s->ownerPrev->ownerNext = s->ownerNext;
  else
    st.firstRoutine = s->ownerNext;
  if (s->ownerNext)
    s->ownerNext->ownerPrev = s->ownerPrev;
  else
    st.lastRoutine = s->ownerPrev;
  s->ownerPrev = s->ownerNext = nullptr;
  s->owner = nullptr;
}

void EngineImpl::StopRoutine(detail::RoutineState* s) {
  if (!s->inUse) return;
  if (s->running) {
    s->stopped = true;   // ended when it next suspends
    UnlinkFromOwner(s);  // its owner may be gone by then
  } else
    FinishRoutine(s);
}

// Both walk only the owner's own routines, in start order; a stop unlinks the routine,
// so `next` is taken before it.
void EngineImpl::StopRoutinesOf(const Component* owner) {
  for (detail::RoutineState* s = owner->engineState().firstRoutine; s;) {
    detail::RoutineState* next = s->ownerNext;
    StopRoutine(s);
    s = next;
  }
}

void EngineImpl::StopRoutineById(const Component* owner, RoutineId id) {
  if (id == 0) return;
  for (detail::RoutineState* s = owner->engineState().firstRoutine; s; s = s->ownerNext)
    if (s->inUse && s->id == id) {
      StopRoutine(s);
      return;
    }
}

void EngineImpl::RunDueRoutines(detail::WaitKind phase) {
  // Due routines are collected before any is resumed, because a resumed one can start others and
  // so grow activeRoutines during the walk.
  dueScratch.clear();
  for (auto* s : activeRoutines) {
    if (!s || !s->inUse || s->running || s->stopped) continue;
    bool due = false;
    if (phase == detail::WaitKind::EndOfFrame) {
      due = s->wait == detail::WaitKind::EndOfFrame && frame >= s->wakeFrame;
    } else if (s->wait == detail::WaitKind::NextFrame) {
      due = frame >= s->wakeFrame;
    } else if (s->wait == detail::WaitKind::Seconds) {
      due = frame >= s->wakeFrame && time + 1e-6 >= s->wakeTime;
    }
    if (due) dueScratch.emplace_back(s, s->id);
  }
  for (size_t i = 0; i < dueScratch.size(); ++i) {
    auto [s, id] = dueScratch[i];
    // A routine resumed earlier in this pass may have stopped this one, and its slot may already
    // hold a new routine; the id tells them apart.
    if (s->inUse && s->id == id && !s->running && !s->stopped) ResumeRoutine(s);
  }
  dueScratch.clear();
}

}  // namespace engine
