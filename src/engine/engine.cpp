/*
 * Holds the single engine instance and runs its frames; the static calls of Time, Input, Screen,
 * Random and Application read and write the same EngineImpl through Impl(). Frame goes through a
 * fixed order: pending Starts, Updates, timed routines, destruction and scene change, drawing,
 * end-of-frame routines, then tidying of the lists. Hooks may enable, disable or destroy
 * components at almost any point, so removals leave null holes that are closed only at the end of
 * the frame. Input is fed between frames and its one-frame parts are cleared when a frame ends.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/camera.h"
#include "engine/engine_impl.h"
#include "engine/random.h"
#include "engine/time.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;
}

// ---------------------------------------------------------------- engine instance

Engine::Engine(std::uint32_t seed) {
  if (gEngine) {
    std::fprintf(stderr, "engine: a second Engine was created while one exists\n");
    std::abort();
  }
  gEngine = this;
  impl_ = std::make_unique<EngineImpl>(seed);
}

Engine::~Engine() {
  impl_->Shutdown();  // hooks may still reach the engine while it tears down
  gEngine = nullptr;  // what is left holds no scene state; nothing may reach the engine now
  impl_.reset();
}

Engine& Engine::Current() {
  if (!gEngine) {
    std::fprintf(stderr, "engine: no Engine exists\n");
    std::abort();
  }
  return *gEngine;
}
bool Engine::Exists() { return gEngine != nullptr; }
EngineImpl& Impl() { return Engine::Current().impl(); }

void Engine::Frame(float dt) { impl_->Frame(dt); }
// Moves only the real-time clock; game time and the frame count stay as they are.
void Engine::AdvanceRealTime(double seconds) { impl_->realTime += seconds; }
void Engine::SetDrawCallback(std::function<void()> draw) { impl_->draw = std::move(draw); }

void Engine::SetApplicationPaused(bool paused) {
  auto& e = *impl_;
  if (e.paused == paused) return;
  e.paused = paused;
  // The count is fixed first, so components that a hook creates are not told. Walking by index
  // stays valid when the list grows, and components removed meanwhile show up as null.
  const size_t n = e.components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = e.components[i];
    if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

EngineImpl::EngineImpl(std::uint32_t seed) : rng(seed) {
  active = std::make_unique<Scene>("", true);
  persistent = std::make_unique<Scene>("(persistent)", true);
  components.reserve(4096);
  updating.reserve(4096);
  activeRoutines.reserve(1024);
}

EngineImpl::~EngineImpl() = default;

void EngineImpl::Shutdown() {
  // End every routine first: their frames may hold Refs and awaiters.
  for (auto& s : routineSlots)
    if (s->inUse) {
      if (s->root) s->root.destroy();
      // Cleared so that the destroyed coroutine frame cannot be reached or destroyed again through
      // this slot.
      s->root = {};
      s->inUse = false;
      UnlinkFromOwner(s.get());
    }
  // Both scenes are torn down before either is freed, so a hook in one can still reach the other.
  for (auto* scene : {active.get(), persistent.get()}) {
    for (auto& r : scene->roots()) r->DestroySubtree();
    for (auto& r : scene->TemplateStore().roots()) r->DestroySubtree();
  }
  // A scene still being loaded is in neither of the two above and needs its own teardown.
  if (asyncLoad && asyncLoad->scene) {
    for (auto& r : asyncLoad->scene->roots()) r->DestroySubtree();
  }
  asyncLoad.reset();
  active.reset();
  persistent.reset();
  graveyard.clear();
  componentGraveyard.clear();
  pendingDestroy.clear();
  pendingComponentDestroy.clear();
  // Modules hold Refs, whose teardown still asks the engine: end them while it exists.
  preUpdate.clear();
  modules.clear();
}

void EngineImpl::Frame(float dt) {
  // Real time goes on while paused. Game time, updates, routines and destruction stand still until
  // the pause ends.
  realTime += dt;
  if (paused) {
    if (draw) draw();
    Input::EndFrame();
    return;
  }
  ++frame;
  delta = dt;
  time += dt;

  for (size_t i = 0; i < preUpdate.size(); ++i) preUpdate[i]();

  // Start of components enabled since the last frame.
  std::swap(pendingStart, startScratch);
  // The list was swapped out, so a component enabled by one of these Starts lands in pendingStart
  // and begins next frame.
  for (Component* c : startScratch) {
    if (!c || !c->IsAlive()) continue;
    auto& st = c->engineState();
    // Cleared even when Start is not called: a component disabled in the meantime can then be
    // queued again by its next RequestStart.
    st.pendingStart = false;
    if (!st.started && c->isActiveAndEnabled()) {
      st.started = true;
      c->Start();
    }
  }
  startScratch.clear();

  // Update, in order of creation; components created this frame wait for the next. Only
  // enabled components on active objects are listed, so pooled pieces cost nothing here.
  // One enabled during the walk joins it when it comes after the one being updated.
  const unsigned long long newest = nextSerial;
  // The cursor is a member because ComponentEnabled has to move it when it inserts an entry during
  // the walk.
  for (updateCursor = 0; updateCursor < updating.size(); ++updateCursor) {
    // A copy, as Update may enable components and so reallocate the list.
    const UpdateEntry entry = updating[updateCursor];
    // The list is sorted by serial, so everything from here on is newer too.
    if (entry.serial > newest) break;
    Component* c = entry.component;
    // A component enabled since the Start loop has not started yet and is passed over until the
    // next frame.
    if (c && c->engineState().started && c->isActiveAndEnabled()) c->Update();
  }
  updateCursor = kNoWalk;

  RunDueRoutines(detail::WaitKind::Seconds);

  ProcessDestroy();
  ProcessSceneChange();
  // Emptied only after updates, routines and the destroy steps, so what was laid there earlier in
  // the frame stays in memory while that code may still point to it.
  graveyard.clear();
  componentGraveyard.clear();

  // Drawn after destruction, so removed objects are gone from the picture, and before the
  // end-of-frame routines, which can then read the finished frame.
  if (draw) draw();

  RunDueRoutines(detail::WaitKind::EndOfFrame);

  // No walk over the lists is under way here, so entries may move. With A, null, C, the component
  // C goes from index 2 to 1, and its registryIndex must follow or UnregisterComponent would miss
  // it.
  if (hasHoles) {
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i) components[i]->engineState().registryIndex = i;
    hasHoles = false;
  }
  if (updateHoles) {
    // Erasing keeps the order by serial, which the binary search in UpdatePlace relies on.
    std::erase_if(updating, [](const UpdateEntry& u) { return u.component == nullptr; });
    updateHoles = false;
  }
  if (routineHoles) {
    std::erase(activeRoutines, nullptr);
    for (size_t i = 0; i < activeRoutines.size(); ++i) activeRoutines[i]->activeIndex = i;
    routineHoles = false;
  }
  Input::EndFrame();
}

// ---------------------------------------------------------------- components

void EngineImpl::RegisterComponent(Component* c) {
  auto& st = c->engineState();
  // Serials only grow, so their order is the order of creation.
  st.serial = ++nextSerial;
  st.registryIndex = components.size();
  components.push_back(c);
}

void EngineImpl::UnregisterComponent(Component* c) {
  auto& st = c->engineState();
  // The index alone is not enough: it is 0 by default, so a component that was never registered
  // would otherwise clear the first one's place.
  if (st.registryIndex < components.size() && components[st.registryIndex] == c) {
    components[st.registryIndex] = nullptr;
    hasHoles = true;
  }
  ComponentDisabled(c);
  // Both lists are searched, because a Start hook can destroy a component that is still waiting in
  // startScratch.
  for (auto& p : pendingStart)
    if (p == c) p = nullptr;
  for (auto& p : startScratch)
    if (p == c) p = nullptr;
}

namespace {
// Finds the first entry whose serial is not below the given one. Holes keep their serial, so the
// search works across them.
auto UpdatePlace(std::vector<EngineImpl::UpdateEntry>& list, unsigned long long serial) {
  return std::lower_bound(
      list.begin(), list.end(), serial,
      [](const EngineImpl::UpdateEntry& u, unsigned long long s) { return u.serial < s; });
}
}  // namespace

void EngineImpl::ComponentEnabled(Component* c) {
  if (!c->updates()) return;
  const unsigned long long serial = c->engineState().serial;
  const auto at = UpdatePlace(updating, serial);
  if (at != updating.end() && at->serial == serial) {
    at->component = c;  // back in its old place, which the walk has not dropped yet
    return;
  }
  // With the cursor at 3, an insertion at index 1 moves the running entry to 4, and the cursor
  // follows so that it is not updated twice. An insertion at 4 leaves the cursor alone and is
  // reached next.
  const size_t index = size_t(at - updating.begin());
  updating.insert(at, UpdateEntry{serial, c});
  // Landing before the entry being updated shifts it: the walk goes on after it.
  if (updateCursor != kNoWalk && index <= updateCursor) ++updateCursor;
}

void EngineImpl::ComponentDisabled(Component* c) {
  const unsigned long long serial = c->engineState().serial;
  const auto at = UpdatePlace(updating, serial);
  if (at != updating.end() && at->serial == serial && at->component == c) {
    // A hole instead of an erase, which would shift the entries under a running walk.
    at->component = nullptr;
    updateHoles = true;
  }
}

void EngineImpl::RequestStart(Component* c) {
  auto& st = c->engineState();
  if (st.started || st.pendingStart) return;
  st.pendingStart = true;
  pendingStart.push_back(c);
}

// Owner and engine state keep their defaults, so a clone begins unregistered, not awoken and not
// started.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), updates_(other.updates_), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !state_.destroyed && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; no hook is called here.
  if (!owner_ || state_.destroyed || !owner_->activeInHierarchy()) return;
  if (enabled) {
    if (!state_.enabledCalled) {
      // Set before OnEnable, so that a hook which disables its own component still gets the
      // matching OnDisable.
      state_.enabledCalled = true;
      Impl().ComponentEnabled(this);
      OnEnable();
      // Asked again, since OnEnable may have disabled the component or its object.
      if (isActiveAndEnabled()) Impl().RequestStart(this);
    }
  } else if (state_.enabledCalled) {
    state_.enabledCalled = false;
    Impl().ComponentDisabled(this);
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Impl().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Impl().StopRoutineById(this, id); }
void Component::StopAllCoroutines() { Impl().StopRoutinesOf(this); }

namespace {
// The function is taken by value, so it lives in the coroutine's frame until the delay is over; a
// reference would dangle once Invoke returned.
Routine InvokeAfter(std::function<void()> fn, double delay) {
  co_await WaitForSeconds(delay);
  fn();
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> fn, double delaySeconds) {
  return StartCoroutine(InvokeAfter(std::move(fn), delaySeconds));
}

// ---------------------------------------------------------------- time, random, app

float Time::Delta() { return Impl().delta; }
double Time::SinceStart() { return Impl().time; }
long long Time::FrameCount() { return Impl().frame; }
double Time::RealSinceStart() { return Impl().realTime; }

void Application::SetTargetFrameRate(int fps) { Impl().targetFrameRate = fps; }
int Application::TargetFrameRate() { return Impl().targetFrameRate; }
bool Application::IsPaused() { return Impl().paused; }
void Application::Quit() { Impl().quitRequested = true; }
bool Application::QuitRequested() { return Impl().quitRequested; }

void Random::Seed(std::uint32_t seed) { Impl().rng.seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range draws no number, so the random sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The difference is taken in 64 bits because it can exceed an int: from -2000000000 to
  // 2000000000 it is 4000000000, which still fits 32 unsigned bits. For Range(1, 7) the span is 6,
  // and a draw of 20 gives 1 + 20 % 6 = 3.
  const std::uint32_t span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
  const std::uint32_t u = std::uint32_t(Impl().rng());
  return int(std::int64_t(minInclusive) + std::int64_t(u % span));
}
float Random::Range(float minInclusive, float maxInclusive) {
  // Dividing by the largest 32-bit value makes f run from 0 to 1 with both ends included.
  const double f = double(std::uint32_t(Impl().rng())) / 4294967295.0;
  return float(double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * f);
}
float Random::Value() { return Range(0.f, 1.f); }

// ---------------------------------------------------------------- input, screen

bool Input::PointerDown() { return Impl().pointer.down; }
bool Input::PointerHeld() { return Impl().pointer.held; }
bool Input::PointerUp() { return Impl().pointer.up; }
Vec2 Input::PointerPosition() { return Impl().pointer.position; }
const std::string& Input::TextEntered() { return Impl().textThisFrame; }
bool Input::KeyPressed(Key key) {
  const auto& k = Impl().keysThisFrame;
  return std::find(k.begin(), k.end(), key) != k.end();
}
void Input::FeedPointerDown(Vec2 p) {
  auto& s = Impl().pointer;
  s.down = true;
  s.held = true;
  s.position = p;
}
void Input::FeedPointerMove(Vec2 p) { Impl().pointer.position = p; }
// A press and release fed between the same two frames leave down and up both true and held false,
// so a quick tap is not lost.
void Input::FeedPointerUp(Vec2 p) {
  auto& s = Impl().pointer;
  s.up = true;
  s.held = false;
  s.position = p;
}
// Appended, so several pieces of text fed before one frame are joined in order.
void Input::FeedText(const std::string& utf8) { Impl().textThisFrame += utf8; }
void Input::FeedKey(Key key) { Impl().keysThisFrame.push_back(key); }
void Input::EndFrame() {
  auto& e = Impl();
  e.pointer.down = false;
  e.pointer.up = false;
  e.textThisFrame.clear();
  e.keysThisFrame.clear();
}

int Screen::Width() { return Impl().screenWidth; }
int Screen::Height() { return Impl().screenHeight; }
void Screen::SetSize(int w, int h) {
  // At least one pixel each way, since the camera divides by the height to get its aspect.
  Impl().screenWidth = std::max(1, w);
  Impl().screenHeight = std::max(1, h);
}

namespace {
// Negative or not-a-number bands count as none.
ScreenInsets Clean(const ScreenInsets& in) {
  // A comparison with NaN is false, so NaN becomes 0 without a test of its own.
  auto band = [](float v) { return v > 0.f ? v : 0.f; };
  return {band(in.left), band(in.top), band(in.right), band(in.bottom)};
}
}  // namespace

ScreenInsets Screen::SafeArea() { return Impl().safeArea; }
void Screen::SetSafeArea(const ScreenInsets& insets) { Impl().safeArea = Clean(insets); }
ScreenInsets Screen::Covered() { return Impl().covered; }
void Screen::SetCovered(const ScreenInsets& insets) { Impl().covered = Clean(insets); }

}  // namespace engine
