// The session's state machine: the loss at the finish line, the revive offer and the
// return from it, game over, and the small operations the screens and ads call.
#include "game/session/ingame_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider_shape.h"
#include "game/support/session_fixture.h"

namespace {

using Brisvane::IngameState;
using Brisvane::ViewType;
using session_test::kFinishLineZ;
using session_test::SessionFixture;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// These helpers build a running session that each test then pushes to the finish line. The placing
// helpers need a session that already has levels, since they take their pieces from its pool.
class IngameManagerStateTest : public SessionFixture {
 protected:
  // Two letters on the board and play under way; the waves' targets are still far off.
  void StartPlaying() {
    // The tutorial has to count as seen before the levels start, or it would hold play back and
    // the state check below would fail. Minimum 2 with maximum 3 gives exactly two letters, so the
    // upper bound is not reached; later checks rely on that count.
    TutorialSeen();
    UseLevels("[" + SimpleLevelJson(R"(, "minInitialLetterAmount": 2,
        "maxInitialLetterAmount": 3)") +
              "]");
    Run(0.3f);
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  }

  // A numbered target set up as the waves do, then put at (x, 0, z).
  Brisvane::TargetController* TargetAt(float z, float x = 0.f) {
    // The target is switched on and set up far away at z = 80 and moved only at the end. No frame
    // runs in between, so the next frame is the first to see it at its final place.
    Brisvane::TargetController* t = pool->GetTargetController();
    t->transform().SetPosition({0.f, 0.f, 80.f});
    t->gameObject().SetActive(true);
    t->OnSetup(5, 5, 500.f, engine::Color(1, 0, 0, 1));
    t->transform().SetPosition({x, 0.f, z});
    return t;
  }
  Brisvane::CoinController* CoinAt(float z) {
    Brisvane::CoinController* c = pool->GetCoinController();
    c->transform().SetPosition({0.f, 0.f, 80.f});
    c->gameObject().SetActive(true);
    c->OnSetup(10);
    c->transform().SetPosition({0.f, 0.f, z});
    return c;
  }
  // An enemy reaches the line; the session sees it in the next frame.
  void EnemyReachesTheLine() {
    // The target lands on the centre of the line, x = 0, and a single frame is enough for the
    // session to react. Callers can therefore check the new state straight after this call.
    TargetAt(kFinishLineZ);
    Frame();
  }
  bool AllLettersActive() const {
    // A null entry or an inactive letter fails the check, and so does an empty list. Without that
    // last rule, a board with no letters would pass as fully active.
    for (const auto& l : session->ListActiveLetter())
      if (!l || !l->gameObject().activeSelf()) return false;
    return !session->ListActiveLetter().empty();
  }
  bool AnyLetterActive() const {
    // Null entries are skipped here, and an empty list gives false. A false result therefore does
    // not prove that letters are still listed, which is why the loss test checks the size of the
    // list separately.
    for (const auto& l : session->ListActiveLetter())
      if (l && l->gameObject().activeSelf()) return true;
    return false;
  }
};

TEST_F(IngameManagerStateTest, ALossWithNoRewardedVideoShowsTheEndScreenOneSecondLater) {
  StartPlaying();
  SetRewardedReady(false);
  // Captures may already have been asked for before the loss, so the count is taken here and the
  // check is for exactly one more.
  const size_t capturesBefore = capture.Requests().size();
  EnemyReachesTheLine();

  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  EXPECT_NE(session->DetectedTarget(), nullptr);
  EXPECT_FALSE(AnyLetterActive()) << "every letter blows up";
  EXPECT_EQ(session->ListActiveLetter().size(), 2u) << "and stays listed";
  EXPECT_EQ(capture.Requests().size(), capturesBefore + 1);
  EXPECT_TRUE(Contains(audio.PlayedClips(), "level_failed"));

  // The two runs bracket the one-second delay: at about 0.9 s the play view is still up, and at
  // about 1.05 s the end screen has replaced it.
  Run(0.9f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  Run(0.15f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::ENDGAME_VIEW);
  EXPECT_EQ(audio.GetMusicState(), platform::MusicState::Stopped);
}

TEST_F(IngameManagerStateTest, ALossWithARewardedVideoReadyOffersTheRevive) {
  StartPlaying();
  SetRewardedReady(true);
  EnemyReachesTheLine();

  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  EXPECT_FALSE(AnyLetterActive());
  Run(0.9f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  Run(0.15f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::REVIVE_VIEW);
  // The revive offer pauses the music, where the end screen stops it, because play may still
  // resume from here.
  EXPECT_EQ(audio.GetMusicState(), platform::MusicState::Paused);

  session->GameOver();  // the player lets the offer go
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  // Turning the offer down has a shorter delay than the loss itself: the revive view is still up
  // after 0.2 s and the end screen shows by 0.3 s.
  Run(0.2f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::REVIVE_VIEW);
  Run(0.1f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::ENDGAME_VIEW);
}

TEST_F(IngameManagerStateTest, ContinuingClearsWhatStandsWithinTwentyUnitsOfTheLine) {
  StartPlaying();
  SetRewardedReady(true);
  EnemyReachesTheLine();
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  // This runs past the one-second delay, so the revive view is already up when play is continued.
  Run(1.1f);

  struct Placed {
    float beyondLine;
    bool survives;
    engine::GameObject* object;
  };
  // The pieces are placed after the loss, while the state is Ingame_Revive, so none of them can
  // cause a loss of its own. Each keeps the result expected of it: 19.9 is cleared, while exactly
  // 20 survives, because the limit itself is outside the cleared stretch.
  std::vector<Placed> placed;
  for (float d : {19.9f, 20.f, 25.f})
    placed.push_back({d, d >= 20.f, &TargetAt(kFinishLineZ + d, 2.f)->gameObject()});
  for (float d : {10.f, 20.f})
    placed.push_back({d, d >= 20.f, &CoinAt(kFinishLineZ + d)->gameObject()});

  // The return happens in steps. The revive is recorded at once, the state changes about 0.05 s
  // later together with the clearing and the letters' new set-up, and the view is checked one
  // frame after that.
  session->SetContinueGame();
  EXPECT_TRUE(session->IsRevived());
  Frame();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive) << "play resumes 0.05 s later";
  Run(0.05f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  // DetectedTarget still points to the enemy that caused the loss after it is cleared, so it can
  // be read here; the object is switched off rather than gone.
  EXPECT_FALSE(session->DetectedTarget()->activeSelf()) << "the enemy at the line is cleared";
  for (const Placed& p : placed)
    EXPECT_EQ(p.object->activeSelf(), p.survives) << p.object->name() << " " << p.beyondLine;
  EXPECT_TRUE(AllLettersActive()) << "the letters are set up again";
  Frame();
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  EXPECT_EQ(audio.GetMusicState(), platform::MusicState::Playing);
}

TEST_F(IngameManagerStateTest, AnExtraLetterFromATargetClearedOnTheReturnIsSetUpOnce) {
  // This repeats StartPlaying with a level where the extra letter has frequency 1 and D is the one
  // type listed, so clearing a target gives a D and the outcome does not depend on chance.
  TutorialSeen();
  UseLevels("[" + SimpleLevelJson(R"(, "minInitialLetterAmount": 2,
      "maxInitialLetterAmount": 3, "extraLetterFrequency": 1,
      "listExtraLetterConfiguration": [{"letterType": "D", "frequency": 1}])") +
            "]");
  Run(0.3f);
  SetRewardedReady(true);
  EnemyReachesTheLine();
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  // Effects are pooled, so a finished one stays in the list switched off. Counting the active ones
  // gives the number showing now, and null entries count as zero.
  auto busyMergeEffects = [&] {
    int n = 0;
    for (const auto& e : effects->listMergeLetterEffect) n += e && e->gameObject().activeSelf();
    return n;
  };
  Run(2.1f);  // the merge effects of the first set-up are over
  // The count must start from zero here. Otherwise effects left from the first set-up would mix
  // with those of the return, and the total of three below would prove nothing.
  ASSERT_EQ(busyMergeEffects(), 0);

  session->SetContinueGame();
  Run(0.1f);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  // Two starting letters and the D make three. The D joins the list during the same return that
  // sets up the listed letters again, so it could be reached twice; that would show as a fourth
  // merge effect.
  ASSERT_EQ(session->ListActiveLetter().size(), 3u) << "the enemy at the line gave a letter";
  EXPECT_EQ(session->ListActiveLetter().back()->LetterType(), Brisvane::LetterType::D);
  // Every set-up shows one merge effect: a letter set up twice would fire twice as often.
  EXPECT_EQ(busyMergeEffects(), 3);
}

TEST_F(IngameManagerStateTest, ALossAfterAUsedReviveGoesStraightToTheEndScreen) {
  StartPlaying();
  SetRewardedReady(true);
  EnemyReachesTheLine();
  Run(1.1f);
  session->SetContinueGame();
  Run(0.2f);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);

  // The rewarded video is still ready, so the revive already used is the one thing that keeps a
  // second offer away.
  EnemyReachesTheLine();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  Run(1.05f);
  EXPECT_EQ(views->ActiveViewType(), ViewType::ENDGAME_VIEW);
}

// Where a target's collider stands against the loss box (half-extents 5, 2, 0.15 around
// the finish line), with the gap between their faces; a negative gap overlaps.
enum class Side { Centre, Front, Back, Right };
struct LineCase {
  const char* name;
  Side side;
  float gap;
  bool lost;
};
// GoogleTest finds this function through the parameter's namespace and uses it in messages, so a
// failing case shows its name instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class FinishLineBoxTest : public IngameManagerStateTest,
                          public ::testing::WithParamInterface<LineCase> {};

TEST_P(FinishLineBoxTest, AnEnemyLosesTheLevelOnlyInsideTheBox) {
  const LineCase& c = GetParam();
  StartPlaying();
  // The target is first put on the line just to read its collider. No frame runs before the final
  // move, so this temporary place cannot lose the level.
  Brisvane::TargetController* target = TargetAt(kFinishLineZ);
  const engine::ColliderShape& shape = target->boxCollider->worldShape();
  // The collider's centre need not be at the object's position. The difference is kept so that the
  // cases below can be worked out for the collider and turned back into an object position at the
  // end.
  const engine::Vec3 offset = shape.center - target->transform().position();
  const engine::Vec3 half = shape.halfExtents;
  engine::Vec3 centre{0.f, 0.f, kFinishLineZ};
  switch (c.side) {
    case Side::Centre:
      break;
    case Side::Front:
      // The collider's centre lies half its depth beyond its near face. A gap of 0.05 puts that
      // face 0.20 in front of the line, clear of the box face at 0.15; a gap of -0.05 puts it at
      // 0.10, inside the box.
      centre.z = kFinishLineZ + 0.15f + c.gap + half.z;
      break;
    case Side::Back:
      centre.z = kFinishLineZ - 0.15f - c.gap - half.z;
      break;
    case Side::Right:
      // Only x changes, so the collider stays level with the line in z and the side face of the
      // box alone decides the result.
      centre.x = 5.f + c.gap + half.x;
      break;
  }
  target->transform().SetPosition(centre - offset);
  Frame();
  EXPECT_EQ(session->IngameState() != IngameState::Ingame_Playing, c.lost);
}

// The cases off the centre keep 0.05 to one side or the other of contact, so none depends on how
// faces that exactly touch are treated.
INSTANTIATE_TEST_SUITE_P(Places, FinishLineBoxTest,
                         ::testing::Values(LineCase{"OnTheLine", Side::Centre, 0.f, true},
                                           LineCase{"InFront", Side::Front, 0.05f, false},
                                           LineCase{"ReachingIn", Side::Front, -0.05f, true},
                                           LineCase{"Behind", Side::Back, 0.05f, false},
                                           LineCase{"Beside", Side::Right, 0.05f, false},
                                           LineCase{"AtTheSide", Side::Right, -0.05f, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(IngameManagerStateTest, NothingIsTestedAtTheLineUnlessPlaying) {
  UseLevels("[" + SimpleLevelJson() + "]");
  Frame();  // the tutorial holds play back
  TargetAt(kFinishLineZ);
  Frames(3);
  // Before play starts the state already reads Ingame_GameOver, so the state alone cannot show
  // that no loss happened. The missing detected target is what proves that the line was not
  // tested.
  EXPECT_EQ(session->DetectedTarget(), nullptr);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
}

TEST_F(IngameManagerStateTest, PauseHoldsTouchAndBombsRefillFromARewardedVideo) {
  StartPlaying();
  session->SetPause(true);
  EXPECT_TRUE(session->IsPause());
  EXPECT_TRUE(session->IsTouchDisabled());
  session->SetPause(false);
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(session->IsTouchDisabled());

  // Each AddBomb spends one of the three starting bombs. The refill must restore the session's
  // count and also the numbers shown in the play view, which are checked apart from it.
  for (int i = 0; i < 3; ++i) session->AddBomb();  // every bomb spent
  ASSERT_EQ(session->CurrentBombAmount(), 0);
  EXPECT_TRUE(session->IsOutOfBomb());
  session->ResetBombAmount();
  EXPECT_EQ(session->CurrentBombAmount(), 3);
  EXPECT_FALSE(session->IsOutOfBomb());
  EXPECT_EQ(IngameView()->CurrentBombAmount(), 3);
  EXPECT_EQ(IngameView()->TotalBombAmount(), 3);
}

TEST_F(IngameManagerStateTest, LookupsReadTheLevelEntryAndTheLetterLooks) {
  UseLevels("[" + SimpleLevelJson(R"(, "extraLetterFrequency": 1,
      "listExtraLetterConfiguration": [{"letterType": "D", "frequency": 1}],
      "boosterFrequency": 1,
      "listBoosterConfiguration": [{"boosterType": "BULLET_SPEED_BOOSTER", "frequency": 1}])") +
            "]");
  // B is listed twice with different meshes to show that the first match wins, and Z is left out
  // to show that a type with no entry gives null.
  session->letterObjectConfigurations =
      session_test::ParseTable<Brisvane::LetterObjectConfiguration>(
          R"([{"letterType": "B", "letterMesh": "b1"}, {"letterType": "C"},
              {"letterType": "B", "letterMesh": "b2"}])");
  Frame();

  EXPECT_EQ(session->GetPurchasableCanonTypes(),
            (std::vector<Brisvane::CanonType>{Brisvane::CanonType::CANON_0,
                                              Brisvane::CanonType::CANON_1}));
  ASSERT_NE(session->GetLetterObjectConfiguration(Brisvane::LetterType::B), nullptr);
  EXPECT_EQ(session->GetLetterObjectConfiguration(Brisvane::LetterType::B)->LetterMesh(), "b1");
  EXPECT_EQ(session->GetLetterObjectConfiguration(Brisvane::LetterType::Z), nullptr);

  ASSERT_NE(session->GetTargetConfiguration(), nullptr);
  EXPECT_FLOAT_EQ(session->GetTargetConfiguration()->MinHealthAmount(), 500.f);
  // Each list holds a single entry and both frequencies are 1, so these picks have just one
  // possible result and can be compared exactly.
  ASSERT_NE(session->GetExtraLetterConfiguration(), nullptr);
  EXPECT_EQ(session->GetExtraLetterConfiguration()->LetterType(), Brisvane::LetterType::D);
  ASSERT_NE(session->GetBoosterConfiguration(), nullptr);
  EXPECT_EQ(session->GetBoosterConfiguration()->BoosterType(),
            Brisvane::BoosterType::BULLET_SPEED_BOOSTER);
}

}  // namespace
