// Frame routines: timing of the three waits, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "support/test_world.h"

namespace {

using test_support::kFrameSeconds;

// Checks when suspended routines continue, by writing the current frame number into a list at each
// step. A routine's first step runs inside StartCoroutine and the later ones inside Engine::Frame,
// so the list shows exactly which frame resumed it. The component holds just a pointer to the
// list, which has to be set before a recording routine starts. Deactivating or destroying the
// owning object ends its routines for good.
struct Recorder : engine::Component {
  std::vector<long long>* frames = nullptr;
  engine::Routine WaitHalfSecond() {
    frames->push_back(engine::Time::FrameCount());
    co_await engine::WaitForSeconds(0.5);
    frames->push_back(engine::Time::FrameCount());
  }
  engine::Routine EveryFrame() {
    for (;;) {
      // The loop has no exit of its own, so this routine ends only when its owner stops it.
      frames->push_back(engine::Time::FrameCount());
      co_await engine::NextFrame();
    }
  }
  engine::Routine Child(int* steps) {
    ++*steps;
    co_await engine::NextFrame();
    ++*steps;
  }
  engine::Routine Parent(int* steps) {
    // The child's first step runs at once, within the same StartCoroutine call. When the child
    // finishes in frame 1, the parent goes on in that same frame and does not wait for another.
    co_await Child(steps);
    frames->push_back(engine::Time::FrameCount());
  }
  engine::Routine DeactivateSelfThenKeepGoing(int* after) {
    gameObject().SetActive(false);
    // Deactivation does not cut the running step short; the routine is dropped here, where it
    // suspends.
    co_await engine::NextFrame();
    ++*after;  // must never run
  }
};

struct RoutineTest : ::testing::Test {
  test_support::TestWorld world;
  // Members are initialised in declaration order, so this reference must come after the world it
  // is taken from.
  engine::Engine& engine = world.engine();
  std::vector<long long> frames;
  Recorder* MakeRecorder() {
    auto* go = engine::CreateGameObject("r");
    auto& r = go->AddComponent<Recorder>();
    r.frames = &frames;
    return &r;
  }
};

TEST_F(RoutineTest, HalfSecondWaitResumesThirtyFramesLater) {
  engine.Frame(kFrameSeconds);  // frame 1
  Recorder* r = MakeRecorder();
  r->StartCoroutine(r->WaitHalfSecond());
  ASSERT_EQ(frames.size(), 1u);  // first step ran inside StartCoroutine
  EXPECT_EQ(frames[0], 1);
  // 29 frames are 0.483 s, just short of the wait.
  for (int i = 0; i < 29; ++i) engine.Frame(kFrameSeconds);
  EXPECT_EQ(frames.size(), 1u) << "resumed early";
  engine.Frame(kFrameSeconds);  // frame 31 = 1 + 30
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], 31);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  Recorder* r = MakeRecorder();
  r->StartCoroutine(r->EveryFrame());
  for (int i = 0; i < 3; ++i) engine.Frame(kFrameSeconds);
  // The 0 was recorded inside StartCoroutine, before the first frame ran.
  EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  Recorder* r = MakeRecorder();
  int steps = 0;
  r->StartCoroutine(r->Parent(&steps));
  EXPECT_EQ(steps, 1);
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(frames, (std::vector<long long>{1}));
}

TEST_F(RoutineTest, DeactivationStopsAndReactivationDoesNotRestart) {
  Recorder* r = MakeRecorder();
  r->StartCoroutine(r->EveryFrame());
  engine.Frame(kFrameSeconds);
  r->gameObject().SetActive(false);
  engine.Frame(kFrameSeconds);
  r->gameObject().SetActive(true);
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(frames, (std::vector<long long>{0, 1}));
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotRun) {
  Recorder* r = MakeRecorder();
  r->gameObject().SetActive(false);
  // The 0 means nothing was started. Calling EveryFrame only creates the routine; its body has not
  // begun, so not even the first record appears.
  EXPECT_EQ(r->StartCoroutine(r->EveryFrame()), 0u);
  r->gameObject().SetActive(true);
  engine.Frame(kFrameSeconds);
  EXPECT_TRUE(frames.empty());
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtItsSuspension) {
  Recorder* r = MakeRecorder();
  int after = 0;
  r->StartCoroutine(r->DeactivateSelfThenKeepGoing(&after));
  // Active again before the next frame, so a routine that was merely paused would resume and raise
  // the count.
  r->gameObject().SetActive(true);
  engine.Frame(kFrameSeconds);
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  Recorder* r = MakeRecorder();
  r->StartCoroutine(r->EveryFrame());
  engine::Destroy(&r->gameObject());
  engine.Frame(kFrameSeconds);  // runs this frame, destroyed at its end
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(frames, (std::vector<long long>{0, 1}));
}

TEST_F(RoutineTest, InvokeCallsAfterDelayUnlessOwnerDeactivated) {
  Recorder* a = MakeRecorder();
  Recorder* b = MakeRecorder();
  int calledA = 0, calledB = 0;
  a->Invoke([&] { ++calledA; }, 0.15);
  b->Invoke([&] { ++calledB; }, 0.15);
  b->gameObject().SetActive(false);
  // Eight frames are 0.133 s, one frame short of the delay.
  for (int i = 0; i < 8; ++i) engine.Frame(kFrameSeconds);
  EXPECT_EQ(calledA, 0);
  engine.Frame(kFrameSeconds);  // 9 frames = 0.15 s
  EXPECT_EQ(calledA, 1);
  EXPECT_EQ(calledB, 0);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterDraw) {
  Recorder* r = MakeRecorder();
  std::vector<std::string> order;
  engine.SetDrawCallback([&] { order.push_back("draw"); });
  struct Local {
    // A static function with a pointer parameter, because a coroutine copies its parameters into
    // its own frame, while a lambda's captures would stay in the lambda object.
    static engine::Routine Run(std::vector<std::string>* o) {
      co_await engine::EndOfFrame();
      o->push_back("end");
    }
  };
  r->StartCoroutine(Local::Run(&order));
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(order, (std::vector<std::string>{"draw", "end"}));
}

}  // namespace
