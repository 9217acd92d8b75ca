#pragma once
// Collected coins flying to the coin counter of the in-game screen: pooled coin sprites
// on a screen-space canvas, each leaving the screen point where the camera sees the coin
// item and landing on the counter, which pulses at each landing. Purely on screen: the
// wallet has already counted the coin when it leaves.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class UICanvas;
class UIRect;
}  // namespace engine

namespace Brisvane {

class CoinFlight : public engine::Component {
 public:
  // --- Set by the scene builder ---
  // A coin sprite anchored at the canvas's bottom-left corner, inactive; the pool's
  // template, cloned under this canvas when every sprite is in the air.
  engine::Ref<engine::UIRect> coinSpritePrefab;
  // The counter's coin icon the coins land on (on the in-game screen's own canvas), or
  // empty: the coins then fly to the top-right corner. It pulses at each landing about
  // its centre, and so does the count beside it.
  engine::Ref<engine::UIRect> counterTrans;
  engine::Ref<engine::UIRect> counterTextTrans;
  // The pool, free while inactive; only grows. The builder may fill it ahead.
  std::vector<engine::Ref<engine::UIRect>> listCoinSprite;

  // Sends one coin from where the main camera sees `world` (nothing without a camera or
  // for a point behind it).
  void Launch(engine::Vec3 world);

  int InFlight() const;
  long long Landed() const { return landed_; }  // landings since the scene began
  bool IsCounterPulsing() const { return pulse_ >= 0.f; }

  void Awake() override;
  void Update() override;
  // The counter outlives the scene: it is put back at its own size.
  void OnDisable() override;

 private:
  struct Flight {
    engine::Vec2 from{0.f};
    engine::Vec2 bend{0.f};  // the control point of the curved path
    float t = 0.f;
  };
  engine::UIRect* FreeSprite();
  // Where the coins land, in this canvas's units.
  engine::Vec2 LandingPoint() const;
  void Land();
  void SetCounterScale(float scale);

  std::vector<Flight> flights_;  // one per sprite of the pool, same order
  float pulse_ = -1.f;           // seconds into the counter's pulse, or < 0
  long long landed_ = 0;
};

}  // namespace Brisvane
