#pragma once
// The heaviest frame the game is built for: five letters of the strongest type on the
// board, five cannons a row behind it (by default all of the strongest type), `bullets` letter
// bullets in flight and `targets` numbered targets walking down the platform, with the effects
// their hits make. The counts are kept up between frames (TopUp, outside the timed frame): targets
// that walked close to the board go back up the platform, targets carry health that outlasts any
// run, cannons that emptied are replaced and new bullets replace those that burst.
//
// HitKernel is the same work on plain arrays: every bullet moves and sweeps its step
// against every target's box, every target walks. It is what the frame's hit tests and
// moves would cost without the engine around them.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "play_session.h"

namespace bench {

class HeavyScene {
 public:
  // `cannonKinds`: the five cannons are of that many types (1: all of the strongest).
  HeavyScene(int bullets, int targets, int cannonKinds = 1, std::uint32_t seed = 1);

  // False when the session did not reach play.
  bool Ready() const { return ready_; }
  // Brings the pieces back to their counts; not part of the frame.
  void TopUp();
  void FrameOnly() { session_->FrameOnly(); }
  PlaySession& session() { return *session_; }

 private:
  std::unique_ptr<PlaySession> session_;
  std::mt19937 rng_;
  int bullets_ = 0, targets_ = 0, cannonKinds_ = 1;
  bool ready_ = false;
};

class HitKernel {
 public:
  HitKernel(int bullets, int targets, std::uint32_t seed = 1);
  // One frame: targets walk, bullets move and sweep; a bullet that hits respawns.
  void Step(float dt);
  long long hits() const { return hits_; }

 private:
  struct Bullets {
    std::vector<float> x, z, travelled;
  } b_;
  struct Targets {
    std::vector<float> x, z, halfX, halfZ, health;
  } t_;
  std::mt19937 rng_;
  long long hits_ = 0;
  void Respawn(std::size_t i);
};

}  // namespace bench
