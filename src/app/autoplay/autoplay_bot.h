#pragma once
// A player for balancing and soak runs (--autoplay): before each frame it looks at the
// board as a player would and plays with one finger through the engine's pointer input.
// It presses the bomb button and drags the new bomb in front of an enemy its letters will
// not stop in time, moves a letter to a free tile whose lane an unguarded enemy walks
// down, merges any two equal letters (a merged letter outfires the two and frees a tile
// for the next extra letter), and taps booster items once no merge is left to make. It
// changes nothing in the game directly: every move goes through a touch the session
// reads, or through the bomb action of the in-game screen. It plays only while the
// session is playing, not paused, and accepts touch.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Camera;
}

namespace Brisvane {
class BombController;
class IngameManager;
class LetterController;
}  // namespace Brisvane

namespace app {

class AutoplayBot {
 public:
  struct Stats {
    int merges = 0;    // drops onto an equal letter
    int moves = 0;     // drops onto a free tile
    int bombs = 0;     // bombs placed and dragged
    int boosters = 0;  // booster items tapped
    int aborted = 0;   // presses that did not pick up what they aimed at
  };

  // Feeds this frame's pointer event, if any. Call before each frame.
  void BeforeFrame();
  const Stats& stats() const { return stats_; }

 private:
  enum class Goal { None, Merge, Move, Bomb, Booster };
  enum class Step { Idle, Pressed, Dragging };

  // Each plan chooses a gesture and feeds its press; false when there is nothing to do.
  bool PlanBooster(Brisvane::IngameManager& session, const engine::Camera& camera);
  bool PlanBombPlacement(Brisvane::IngameManager& session);
  bool PlanBombDrag(Brisvane::IngameManager& session, const engine::Camera& camera);
  bool PlanMerge(Brisvane::IngameManager& session, const engine::Camera& camera);
  bool PlanMove(Brisvane::IngameManager& session, const engine::Camera& camera);

  // Presses at `pressPoint` (world) after checking that the touch ray would hit the piece
  // on that layer first; the drag then runs over the ground from `from` to `to`.
  bool Press(const engine::Camera& camera, const engine::Vec3& pressPoint, Goal goal,
             const engine::Vec3& from, const engine::Vec3& to, int dragFrames);
  void Continue(Brisvane::IngameManager* session, const engine::Camera* camera);
  void Release(const engine::Vec2& screen, int cooldownFrames);

  Goal goal_ = Goal::None;
  Step step_ = Step::Idle;
  engine::Vec3 from_{0.f}, to_{0.f};
  engine::Vec2 lastScreen_{0.f, 0.f};
  int dragFrames_ = 0;
  int dragFrame_ = 0;
  int cooldown_ = 0;
  engine::Ref<Brisvane::LetterController> heldLetter_;
  engine::Ref<Brisvane::BombController> heldBomb_;
  // A bomb asked for from the screen, waiting to be dragged, and the enemy it is meant for.
  bool bombWanted_ = false;
  engine::Vec3 bombGoal_{0.f};
  Stats stats_;
};

}  // namespace app
