/*
 * Flies pooled sprites along curved paths to a counter that pulses at each landing. Launch
 * projects the world point, takes a sprite from FreeSprite and fills the Flight at the same index.
 * Update moves the active sprites, and on arrival switches them off, which frees them, and calls
 * Land. listCoinSprite and flights_ run in parallel, so reordering or erasing in just one would
 * give sprites the wrong paths.
 */
#include "game/effects/coin_flight.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/effects/feedback_curves.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// The pool's first sprites are made ahead; a few coins often fly at once.
constexpr std::size_t kReservedFlights = 16;

// Quadratic curve: u = 0 gives a, u = 1 gives c, and at u = 0.5 the weights are 0.25, 0.5 and
// 0.25, so b is approached but not reached.
engine::Vec2 Bezier(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float u) {
  const float v = 1.f - u;
  return v * v * a + 2.f * v * u * b + u * u * c;
}

}  // namespace

// Reserves capacity only; FreeSprite still clones sprites one at a time.
void CoinFlight::Awake() {
  flights_.reserve(std::max(kReservedFlights, listCoinSprite.size()));
  listCoinSprite.reserve(std::max(kReservedFlights, listCoinSprite.size()));
}

int CoinFlight::InFlight() const {
  int n = 0;
  for (const auto& ref : listCoinSprite)
    if (const engine::UIRect* s = ref.Get(); s && s->gameObject().activeSelf()) ++n;
  return n;
}

// Resizing first gives sprites added to the list from outside a Flight too. The result is still
// inactive, so the caller must activate it or the next call may return it again.
engine::UIRect* CoinFlight::FreeSprite() {
  flights_.resize(listCoinSprite.size());
  for (const auto& ref : listCoinSprite)
    if (engine::UIRect* s = ref.Get(); s && !s->gameObject().activeSelf()) return s;
  const engine::UIRect* tmpl = coinSpritePrefab.Get();
  if (tmpl == nullptr) {
    platform::LogError("CoinFlight: no coin sprite template is set");
    return nullptr;
  }
  engine::UIRect* clone = engine::Instantiate(*tmpl, &transform());
  clone->gameObject().SetActive(false);
  listCoinSprite.emplace_back(clone);
  flights_.resize(listCoinSprite.size());
  return clone;
}

void CoinFlight::Launch(engine::Vec3 world) {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::UICanvas* canvas = gameObject().GetComponent<engine::UICanvas>();
  if (camera == nullptr || canvas == nullptr) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  // Written as a negation so that a NaN depth is turned away as well.
  if (!(screen.z > 0.f)) return;
  engine::UIRect* sprite = FreeSprite();
  if (sprite == nullptr) return;
  // The sprite came from this list, so the search ends without a bounds check.
  std::size_t index = 0;
  while (listCoinSprite[index].Get() != sprite) ++index;

  Flight& flight = flights_[index];
  flight.from = canvas->ScreenToCanvas(engine::Vec2(screen.x, screen.y));
  // The path bows out toward the middle of the screen and up, so coins from either side
  // sweep in rather than slide along a line.
  const engine::Vec2 to = LandingPoint();
  const engine::Vec2 mid = (flight.from + to) * 0.5f;
  // On a 1000 by 1000 canvas, (200, 100) to (900, 900) has mid (550, 500) and side (-50, 0), so
  // bend is (532.5, 620).
  const engine::Vec2 side = engine::Vec2(canvas->size().x * 0.5f, mid.y) - mid;
  flight.bend = mid + side * 0.35f + engine::Vec2(0.f, 0.12f * canvas->size().y);
  flight.t = 0.f;
  // Position and scale are set before activation, so a reused sprite does not appear where it last
  // landed.
  sprite->anchoredPosition = flight.from;
  sprite->transform().SetLocalScale(engine::Vec3(feedback::CoinFlightScale(0.f)));
  sprite->gameObject().SetActive(true);
}

engine::Vec2 CoinFlight::LandingPoint() const {
  const engine::UICanvas* own = gameObject().GetComponent<engine::UICanvas>();
  if (own == nullptr) return engine::Vec2(0.f);
  const engine::UIRect* counter = counterTrans.Get();
  const engine::UICanvas* theirs = counter != nullptr ? counter->canvas() : nullptr;
  if (theirs == nullptr || !counter->gameObject().activeInHierarchy()) {
    const engine::Vec2 size = own->size();
    return {size.x - 0.1f * size.x, size.y - 0.05f * size.y};
  }
  // The counter may be on another canvas, so its point goes through screen coordinates to reach
  // this canvas's units.
  const auto corners = counter->CanvasCorners();
  return own->ScreenToCanvas(theirs->CanvasToScreen((corners[0] + corners[2]) * 0.5f));
}

void CoinFlight::Update() {
  const float dt = engine::Time::Delta();
  // Runs before the early return and the landings: a pulse finishes without any sprites, and a new
  // one starts from 0 on the next Update.
  if (pulse_ >= 0.f) {
    pulse_ += dt;
    if (pulse_ >= feedback::kCounterPulseSeconds) {
      pulse_ = -1.f;
      SetCounterScale(1.f);
    } else {
      SetCounterScale(feedback::CounterPulseScale(pulse_));
    }
  }
  // The lists can differ in length until FreeSprite next resizes flights_; sprites beyond it are
  // skipped.
  const std::size_t n = std::min(listCoinSprite.size(), flights_.size());
  if (n == 0) return;
  // Read anew each frame, so coins in the air follow a counter that moves or is hidden.
  const engine::Vec2 to = LandingPoint();
  for (std::size_t i = 0; i < n; ++i) {
    engine::UIRect* sprite = listCoinSprite[i].Get();
    if (sprite == nullptr || !sprite->gameObject().activeSelf()) continue;
    Flight& flight = flights_[i];
    flight.t += dt;
    if (flight.t >= feedback::kCoinFlightSeconds) {
      sprite->gameObject().SetActive(false);
      Land();
      continue;
    }
    sprite->anchoredPosition =
        Bezier(flight.from, flight.bend, to, feedback::CoinFlightProgress(flight.t));
    sprite->transform().SetLocalScale(engine::Vec3(feedback::CoinFlightScale(flight.t)));
  }
}

// A landing during a pulse restarts it instead of adding to it.
void CoinFlight::Land() {
  ++landed_;
  pulse_ = 0.f;
}

void CoinFlight::SetCounterScale(float scale) {
  for (const engine::Ref<engine::UIRect>* part : {&counterTrans, &counterTextTrans})
    if (engine::UIRect* rect = part->Get())
      rect->transform().SetLocalScale(engine::Vec3(scale, scale, 1.f));
}

void CoinFlight::OnDisable() {
  pulse_ = -1.f;
  SetCounterScale(1.f);
}

}  // namespace Brisvane
