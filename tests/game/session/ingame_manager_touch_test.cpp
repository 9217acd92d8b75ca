// Touch on the board: picking up, dragging and dropping letters and cannons, merging,
// collecting boosters, bombs, and the pieces the session adds (extra letters, bought
// cannons, bombs).
#include "game/session/ingame_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/support/session_fixture.h"

namespace {

using Brisvane::LetterType;
using session_test::SessionFixture;

// Counts how often a clip was played, so a test can catch a sound played twice as well as one that
// is missing.
int CountClip(const std::vector<std::string>& clips, const std::string& clip) {
  return int(std::count(clips.begin(), clips.end(), clip));
}

// The tests act through the pointer helpers and then let time run, because most results of a drop
// come after a delay. Times are checked a little before and a little after the expected moment, as
// play advances in whole frames.
class IngameManagerTouchTest : public SessionFixture {
 protected:
  // Play under way with `letters` letters of the first character (A) on the board, every
  // one scaled up and touchable. One slow target walks far down the platform.
  void PlayWithLetters(int letters) {
    // Equal minimum and maximum give exactly the number asked for, and zero gives an empty board
    // for tests that add their own letters. The 60-second wave delay is far longer than these
    // tests run, so no later wave disturbs them.
    TutorialSeen();
    UseLevels("[" +
              SimpleLevelJson(R"(, "minInitialLetterAmount": )" + std::to_string(letters) +
                              R"(, "maxInitialLetterAmount": )" + std::to_string(letters) +
                              R"(, "minBigWaveAmount": 1, "maxBigWaveAmount": 2,
          "minTargetAmountPerBigWave": 5, "maxTargetAmountPerBigWave": 6,
          "minBigWaveDelayTime": 60, "maxBigWaveDelayTime": 60,
          "minTargetMovementSpeed": 1, "maxTargetMovementSpeed": 1)") +
              "]");
    Run(0.9f);
    ASSERT_EQ(session->IngameState(), Brisvane::IngameState::Ingame_Playing);
  }
  // An extra letter, given time to scale up (a letter counts on its tile from then on).
  Brisvane::LetterController* Add(LetterType type) {
    // The size is compared before and after because a full board refuses the letter. Without this
    // check the last letter already there would be returned as if it were new. New letters go to
    // the end of the list, so back() is the added one.
    const size_t before = session->ListActiveLetter().size();
    session->AddLetter(type);
    Run(0.6f);
    return session->ListActiveLetter().size() > before ? session->ListActiveLetter().back().Get()
                                                       : nullptr;
  }
  Brisvane::BoosterController* BoosterAt(
      engine::Vec3 pos, int amount,
      Brisvane::BoosterType type = Brisvane::BoosterType::LETTER_DAMAGE_BOOSTER) {
    // The booster is put on the field directly, without a target having to drop it. The amount is
    // what a tap adds to each letter's damage.
    Brisvane::BoosterController* booster = pool->GetBoosterController(type);
    booster->transform().SetPosition(pos);
    booster->gameObject().SetActive(true);
    booster->OnSetup(amount);
    return booster;
  }
  // Where a press takes the letter on tile i.
  engine::Vec3 LetterCentre(int tile) const {
    if (const Brisvane::LetterController* letter = LetterOnTile(tile)) return CentreOf(*letter);
    // A missing letter is recorded as a failure, but the tile's own position is still returned, so
    // the test goes on without following a null pointer.
    ADD_FAILURE() << "no letter on tile " << tile;
    return TilePos(tile);
  }
  int ActiveLettersOfType(LetterType type) const {
    // This looks through the pool and not the session's list, so it also finds a letter that has
    // left the list but is still active on the board.
    int n = 0;
    for (const auto& l : pool->listLetterController)
      n += l && l->gameObject().activeSelf() && l->LetterType() == type;
    return n;
  }
};

struct MergeCase {
  const char* name;
  LetterType dragged, target, result;
};
// GoogleTest prints a parameter through this overload, which it finds because it shares the
// namespace of the type.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class LetterMergeTest : public IngameManagerTouchTest,
                        public ::testing::WithParamInterface<MergeCase> {};

TEST_P(LetterMergeTest, DroppingOnAnEqualLetterGivesTheNextOneAtItsPlace) {
  const MergeCase& c = GetParam();
  // The board starts empty, and added letters take the first free tile. The dragged letter
  // therefore stands on tile 0 and the target on tile 1.
  PlayWithLetters(0);
  Add(c.dragged);
  Brisvane::LetterController* target = Add(c.target);
  ASSERT_NE(target, nullptr);
  const engine::Vec3 targetPos = target->transform().position();
  EXPECT_EQ(targetPos, TilePos(1));

  DragAndDrop(LetterCentre(0), TilePos(1));
  // The times run on from the drop: nothing is listed at 0.1 s, the merged letter is there by 0.2
  // s, and touch is back by 0.35 s, which covers two delays of 0.15 s.
  EXPECT_TRUE(session->ListActiveLetter().empty()) << "both leave the board at the drop";
  EXPECT_TRUE(session->IsTouchDisabled());
  Run(0.1f);
  EXPECT_TRUE(session->ListActiveLetter().empty()) << "the merged letter comes 0.15 s after";
  Run(0.1f);
  ASSERT_EQ(session->ListActiveLetter().size(), 1u);
  Brisvane::LetterController* merged = session->ListActiveLetter()[0].Get();
  EXPECT_EQ(merged->LetterType(), c.result);
  EXPECT_EQ(merged->transform().position(), targetPos);
  // This matters most for Z, where the result has the same type as its sources: an old letter left
  // active would raise the count to two or three.
  EXPECT_EQ(ActiveLettersOfType(c.result), 1);
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "merge_letter"), 1);
  Run(0.15f);
  EXPECT_FALSE(session->IsTouchDisabled()) << "touch returns 0.15 s after the merged letter";
}

// B and B show the ordinary step to the next letter. Z has no next letter, so two of them still
// merge into one but the type stays Z.
INSTANTIATE_TEST_SUITE_P(
    Letters, LetterMergeTest,
    ::testing::Values(MergeCase{"BAndB", LetterType::B, LetterType::B, LetterType::C},
                      MergeCase{"ZAndZ", LetterType::Z, LetterType::Z, LetterType::Z}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The distance runs along z from tile 1, so one number sets how far the dropped letter is from its
// equal.
struct ReachCase {
  const char* name;
  float fromTarget;  // distance of the drop point from the equal letter on tile 1
  bool merges;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class LetterReachTest : public IngameManagerTouchTest,
                        public ::testing::WithParamInterface<ReachCase> {};

TEST_P(LetterReachTest, AnEqualLetterIsReachedOnlyCloserThanOnePointThree) {
  const ReachCase& c = GetParam();
  PlayWithLetters(0);
  Brisvane::LetterController* dragged = Add(LetterType::B);
  Add(LetterType::B);
  // Off the board's row, so that only the letter on tile 1 is near.
  DragAndDrop(LetterCentre(0), TilePos(1) + engine::Vec3(0, 0, c.fromTarget));
  // This is long enough for either outcome: the merged letter needs 0.15 s, and the way home takes
  // about half a second.
  Run(0.6f);
  if (c.merges) {
    ASSERT_EQ(session->ListActiveLetter().size(), 1u);
    EXPECT_EQ(session->ListActiveLetter()[0]->LetterType(), LetterType::C);
  } else {
    EXPECT_EQ(session->ListActiveLetter().size(), 2u);
    // At 1.35 the drop is too far to merge but still near tile 1. That tile is held by the other
    // B, so the letter cannot settle there either.
    EXPECT_EQ(dragged->transform().position(), TilePos(0)) << "tile 1 is taken: home";
  }
}

// The two distances lie 0.05 on either side of the limit of 1.3, so a small change to the reach
// makes one of them fail.
INSTANTIATE_TEST_SUITE_P(Reach, LetterReachTest,
                         ::testing::Values(ReachCase{"Within", 1.25f, true},
                                           ReachCase{"Beyond", 1.35f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// On a slow device the finger's last moves and its lift come between the same two frames:
// the drop is where the finger left, not where the last frame saw it.
TEST_F(IngameManagerTouchTest, TheLastMoveAndTheLiftInOneFrameDropWhereTheFingerLeft) {
  PlayWithLetters(0);
  Add(LetterType::B);
  Add(LetterType::B);
  const engine::Vec3 from = LetterCentre(0);
  PressAt(from);
  DragTo(from + (TilePos(1) - from) * 0.25f);  // still far from the equal letter
  // The move and the lift are fed straight to the input with no frame between them, so the next
  // frame finds both at once. Had the drop used the place seen in the last frame, a quarter of the
  // way along, the letters would not have merged.
  engine::Input::FeedPointerMove(ScreenOf(TilePos(1) - engine::Vec3(0.2f, 0, 0)));
  engine::Input::FeedPointerUp(ScreenOf(TilePos(1)));
  Frame();
  EXPECT_TRUE(session->ListActiveLetter().empty()) << "the two merge";
  Run(0.3f);
  ASSERT_EQ(session->ListActiveLetter().size(), 1u);
  EXPECT_EQ(session->ListActiveLetter()[0]->LetterType(), LetterType::C);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "merge_letter"), 1);
}

// The finger lets go while the game is in the background (the page hidden, an ad over
// it): no frame of play sees the release, so the held letter goes home at the pause
// rather than hang where it was dragged.
TEST_F(IngameManagerTouchTest, ALetterHeldWhenTheGameIsSentToTheBackgroundGoesHome) {
  PlayWithLetters(1);
  Brisvane::LetterController* letter = session->ListActiveLetter()[0].Get();
  const engine::Vec3 from = LetterCentre(0);
  PressAt(from);
  DragTo(from + engine::Vec3(0, 0, 1.5f));
  ASSERT_EQ(session->SelectedLetter(), letter);
  // The pause comes while the finger is still down, and the release is fed during it. Play
  // therefore resumes with the finger already up and has no release left to react to.
  SetAppPaused(true);
  engine::Input::FeedPointerUp(ScreenOf(from + engine::Vec3(0, 0, 1.5f)));
  Frame();
  SetAppPaused(false);
  // The way home takes about half a second, so by now the letter must be back and touch given free
  // again. The drag that follows shows that no hold is left over from the broken one.
  Run(0.6f);
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  EXPECT_EQ(letter->transform().position(), TilePos(0));
  EXPECT_FALSE(session->IsTouchDisabled());
  DragAndDrop(LetterCentre(0), TilePos(4));
  Run(0.2f);
  EXPECT_EQ(letter->transform().position(), TilePos(4)) << "and takes touches again";
}

TEST_F(IngameManagerTouchTest, ADifferentLetterSendsTheDroppedOneHomeAndTouchBackAfterIt) {
  PlayWithLetters(0);
  Brisvane::LetterController* b = Add(LetterType::B);
  Add(LetterType::C);
  DragAndDrop(LetterCentre(0), TilePos(1));
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  EXPECT_EQ(session->ListActiveLetter().size(), 2u);
  // The checks at 0.45 s and 0.55 s bracket the half-second way home. Touch stays off until it
  // ends, so the letter cannot be picked up again while it is moving.
  Run(0.45f);
  EXPECT_TRUE(session->IsTouchDisabled());
  Run(0.1f);
  EXPECT_FALSE(session->IsTouchDisabled());
  EXPECT_EQ(b->transform().position(), TilePos(0));
}

struct DropCase {
  const char* name;
  // A distance below 2 takes the tile; anything else sends the letter back to tile 0, where it
  // started.
  float fromFreeTile;  // distance of the drop point from the free tile 4
  bool movesThere;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class TileDropTest : public IngameManagerTouchTest,
                     public ::testing::WithParamInterface<DropCase> {};

TEST_P(TileDropTest, ALetterDroppedNearAFreeTileTakesItElseGoesHome) {
  const DropCase& c = GetParam();
  PlayWithLetters(1);
  Brisvane::LetterController* letter = session->ListActiveLetter()[0].Get();
  const engine::Vec3 drop = TilePos(4) + engine::Vec3(0, 0, c.fromFreeTile);
  DragAndDrop(LetterCentre(0), drop);

  // A letter that takes the tile settles in about 0.1 s, and one sent home in about 0.5 s. Touch
  // is checked 0.06 s before the chosen time and 0.04 s after it: at 0.05 s and 0.15 s for the
  // tile, at 0.45 s and 0.55 s for the way home.
  const float settle = c.movesThere ? 0.11f : 0.51f;
  Run(settle - 0.06f);
  EXPECT_TRUE(session->IsTouchDisabled());
  Run(0.1f);
  EXPECT_FALSE(session->IsTouchDisabled());
  const engine::Vec3 home = c.movesThere ? TilePos(4) : TilePos(0);
  EXPECT_EQ(letter->transform().position(), home);
  // The stored place is checked along with the visible one. Both must name the same tile after a
  // move as well as after a return.
  EXPECT_EQ(letter->originalPos, home);
}

INSTANTIATE_TEST_SUITE_P(Distances, TileDropTest,
                         ::testing::Values(DropCase{"OneAndAHalf", 1.5f, true},
                                           // The drag's ray lands within 1e-5 of the
                                           // point, so "2 or more" is tested just past 2.
                                           DropCase{"JustOverTwo", 2.01f, false},
                                           DropCase{"OnTheTile", 0.f, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(IngameManagerTouchTest, ALetterDroppedOnAnOccupiedTileWithoutALetterNearGoesHome) {
  PlayWithLetters(1);
  session->AddCanon(Brisvane::CanonType::CANON_0);  // stands on tile 1
  Run(1.f);
  Brisvane::LetterController* letter = session->ListActiveLetter()[0].Get();
  // The drop is only 0.5 from tile 1, well within the distance that takes a free tile, so it is
  // the cannon standing there that sends the letter home.
  DragAndDrop(LetterCentre(0), TilePos(1) + engine::Vec3(0, 0, 0.5f));
  Run(0.55f);
  EXPECT_EQ(letter->transform().position(), TilePos(0));
}

TEST_F(IngameManagerTouchTest, ACannonDroppedOnALetterGoesHomeAndOneDroppedOnAFreeTileMoves) {
  PlayWithLetters(2);
  session->AddCanon(Brisvane::CanonType::CANON_0);
  Run(1.f);
  Brisvane::CanonController* canon = pool->listCanonController[0].Get();
  ASSERT_NE(canon, nullptr);
  EXPECT_EQ(canon->transform().position(), TilePos(2));

  // The two letters hold tiles 0 and 1, so the cannon came to stand on tile 2. Dropping it on a
  // letter neither merges nor swaps them, and it returns with the same half-second block on touch
  // as a letter.
  DragAndDrop(CentreOf(*canon), TilePos(1));
  EXPECT_EQ(session->SelectedCanon(), nullptr);
  Run(0.45f);
  EXPECT_TRUE(session->IsTouchDisabled());
  Run(0.1f);
  EXPECT_FALSE(session->IsTouchDisabled());
  EXPECT_EQ(canon->transform().position(), TilePos(2)) << "sent home";

  DragAndDrop(CentreOf(*canon), TilePos(4));
  Run(0.15f);
  EXPECT_FALSE(session->IsTouchDisabled());
  EXPECT_EQ(canon->transform().position(), TilePos(4));
}

TEST_F(IngameManagerTouchTest, ABoughtCannonTakesTheFirstFreeTileAndAlwaysEndsThePause) {
  // Four letters leave tile 4 as the last free one, so the first purchase fills the board and the
  // second finds no room.
  PlayWithLetters(4);
  session->SetPause(true);
  session->AddCanon(Brisvane::CanonType::CANON_1);
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(session->IsTouchDisabled());
  ASSERT_EQ(pool->listCanonController.size(), 1u);
  EXPECT_EQ(pool->listCanonController[0]->transform().position(), TilePos(4));
  EXPECT_EQ(pool->listCanonController[0]->CanonType(), Brisvane::CanonType::CANON_1);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "create_canon"), 1);
  Run(1.f);

  session->SetPause(true);
  session->AddCanon(Brisvane::CanonType::CANON_0);  // the board is full
  // The pause must end even when no cannon can be placed, or the player would be left in a stopped
  // game. The unchanged pool and clip count show that the refused cannon was neither made nor
  // announced.
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(session->IsTouchDisabled());
  EXPECT_EQ(pool->listCanonController.size(), 1u);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "create_canon"), 1);
}

TEST_F(IngameManagerTouchTest, ExtraLettersTakeTheFirstFreeTileAndAreLostOnAFullBoard) {
  PlayWithLetters(2);
  Brisvane::LetterController* d = Add(LetterType::D);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->transform().position(), TilePos(2));
  EXPECT_EQ(d->LetterType(), LetterType::D);
  // With these two the board is full: two starting letters and three Ds on five tiles. Equal
  // letters standing side by side stay apart, since merging needs a drop.
  Add(LetterType::D);
  Add(LetterType::D);
  ASSERT_EQ(session->ListActiveLetter().size(), 5u);

  EXPECT_EQ(Add(LetterType::E), nullptr);
  EXPECT_EQ(session->ListActiveLetter().size(), 5u);
  // The refused letter must not be left active in the pool either. The clip count of three covers
  // the three Ds; neither the starting letters nor the lost E adds to it.
  EXPECT_EQ(ActiveLettersOfType(LetterType::E), 0);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "create_letter"), 3);
}

TEST_F(IngameManagerTouchTest, TappingABoosterRaisesEveryLetterOnTheBoard) {
  PlayWithLetters(4);
  std::vector<float> before;
  // The damage is noted in list order and compared by index below, which works because collecting
  // a booster neither adds, removes nor reorders letters.
  for (const auto& l : session->ListActiveLetter()) before.push_back(l->currentDamage);
  Brisvane::BoosterController* booster = BoosterAt({0.f, 0.f, 6.f}, 3);

  PressAt(CentreOf(*booster));
  ReleaseAt(CentreOf(*booster));
  EXPECT_FALSE(booster->gameObject().activeSelf());
  EXPECT_EQ(CountClip(audio.PlayedClips(), "collect_booster"), 1);
  ASSERT_EQ(session->ListActiveLetter().size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(session->ListActiveLetter()[i]->currentDamage, before[i] + 3.f) << i;
}

TEST_F(IngameManagerTouchTest, TapsAreIgnoredWhilePausedAndBeforePlayStarts) {
  PlayWithLetters(2);
  Brisvane::BoosterController* booster = BoosterAt({0.f, 0.f, 6.f}, 3);
  session->SetPause(true);
  // Both kinds of touch are tried during the pause: a tap that would collect the booster, and a
  // full press, drag and release on a letter.
  PressAt(CentreOf(*booster));
  ReleaseAt(CentreOf(*booster));
  PressAt(LetterCentre(0));
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  DragTo(TilePos(3));
  ReleaseAt(TilePos(3));
  EXPECT_TRUE(booster->gameObject().activeSelf());
  EXPECT_EQ(session->ListActiveLetter()[0]->transform().position(), TilePos(0));

  session->SetPause(false);
  // The same press now selects the letter, which shows that the pause was what blocked it and not
  // a press that missed.
  PressAt(LetterCentre(0));
  EXPECT_EQ(session->SelectedLetter(), session->ListActiveLetter()[0].Get());
  ReleaseAt(TilePos(0));
}

TEST_F(IngameManagerTouchTest, NoTouchIsReadBeforePlayStarts) {
  // TutorialSeen is not called here, so the letters appear on the board while play itself has not
  // begun. That makes the refused press meaningful, because there is a letter under it.
  UseLevels("[" + SimpleLevelJson() + "]");  // the tutorial holds play back
  Run(0.9f);
  ASSERT_FALSE(session->ListActiveLetter().empty());
  PressAt(LetterCentre(0));
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  ReleaseAt(TilePos(0));
}

TEST_F(IngameManagerTouchTest, ATapOnABombNeverCollectsTheBoosterBehindIt) {
  PlayWithLetters(1);
  Brisvane::BoosterController* booster = BoosterAt({0.f, 0.f, 8.f}, 2);
  Brisvane::BombController* bomb = pool->GetBombController();
  // The bomb stands at the same place as the booster, so one press can reach both and the session
  // has to choose between them.
  bomb->transform().SetPosition({0.f, 0.f, 8.f});
  bomb->gameObject().SetActive(true);

  // The press's ray meets the bomb and the booster item behind it.
  const engine::Vec3 press = CentreOf(*booster);
  const engine::Ray ray = camera->ScreenPointToRay(ScreenOf(press));
  engine::RaycastHit hit;
  // Both casts must hit before the press is worth testing. If the ray missed the booster, the test
  // would pass without showing that the bomb takes the touch first.
  ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 1000.f, session->bombLayerMask));
  ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 1000.f, session->boosterLayerMask));

  PressAt(press);
  EXPECT_EQ(session->SelectedBomb(), bomb);
  EXPECT_TRUE(booster->gameObject().activeSelf());
  EXPECT_EQ(CountClip(audio.PlayedClips(), "collect_booster"), 0);
  DragTo({1.f, 0.f, 12.f});
  // Near is used because the position comes from a ray through the screen point, which brings
  // small rounding errors. Unlike letters, the bomb stays where it is let go and does not snap to
  // a tile.
  EXPECT_TRUE(Near(bomb->transform().position(), {1.f, 0.f, 12.f}));
  ReleaseAt({1.f, 0.f, 12.f});
  EXPECT_EQ(session->SelectedBomb(), nullptr);
  EXPECT_TRUE(Near(bomb->transform().position(), {1.f, 0.f, 12.f})) << "stays where dropped";
}

TEST_F(IngameManagerTouchTest, AHeldBombThatBlewUpIsLetGo) {
  PlayWithLetters(1);
  session->AddBomb();
  Brisvane::BombController* bomb = pool->listBombController[0].Get();
  PressAt(CentreOf(*bomb));
  ASSERT_EQ(session->SelectedBomb(), bomb);
  // Switching the bomb off by hand while it is held has the effect of an explosion in mid-drag.
  // The next drag must clear the selection, and the release after it then has nothing to drop.
  bomb->gameObject().SetActive(false);  // it touched an enemy
  DragTo({0.f, 0.f, 12.f});
  EXPECT_EQ(session->SelectedBomb(), nullptr);
  ReleaseAt({0.f, 0.f, 12.f});
}

TEST_F(IngameManagerTouchTest, BombsFillTheFivePlacesThenNothingIsSpent) {
  // The amount is set before play starts so that the session begins with it. Ten bombs are more
  // than the five places can hold, so a refusal below comes from the lack of room and not from
  // running out.
  session->initialBombAmount = 10;
  PlayWithLetters(1);
  for (int i = 0; i < 5; ++i) session->AddBomb();
  ASSERT_EQ(pool->listBombController.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const Brisvane::BombController* bomb = pool->listBombController[size_t(i)].Get();
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    // Each place lies 4 units beyond its tile along z, and the places fill in tile order.
    EXPECT_EQ(bomb->transform().position(), TilePos(i) + engine::Vec3(0, 0, 4)) << i;
  }
  EXPECT_EQ(session->CurrentBombAmount(), 5);
  EXPECT_EQ(IngameView()->CurrentBombAmount(), 5);
  EXPECT_EQ(IngameView()->TotalBombAmount(), 10);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "create_bomb"), 5);

  // With every place taken, the sixth call must change nothing: no bomb is spent, none is created
  // and no sound is played.
  session->AddBomb();
  EXPECT_EQ(session->CurrentBombAmount(), 5);
  EXPECT_EQ(pool->listBombController.size(), 5u);
  EXPECT_EQ(CountClip(audio.PlayedClips(), "create_bomb"), 5);

  // A bomb nudged aside still holds its place while its collider is within 0.5 of it;
  // one dragged onto the path frees it for the next bomb.
  Brisvane::BombController* first = pool->listBombController[0].Get();
  // At 0.8 the bomb's centre is farther than 0.5 from its place, but its collider still reaches
  // within that distance. The place counts as taken, so the next call adds nothing.
  first->transform().SetPosition(session->ListBombPosition()[0] + engine::Vec3(0.8f, 0, 0));
  session->AddBomb();
  EXPECT_EQ(pool->listBombController.size(), 5u);
  first->transform().SetPosition({0.f, 0.f, 20.f});
  // Now the first place is free, so one more bomb is spent, 5 down to 4. The moved bomb is still
  // active and cannot be reused, so the pool grows to six.
  session->AddBomb();
  ASSERT_EQ(pool->listBombController.size(), 6u);
  EXPECT_EQ(pool->listBombController[5]->transform().position(), session->ListBombPosition()[0]);
  EXPECT_EQ(session->CurrentBombAmount(), 4);
}

TEST_F(IngameManagerTouchTest, APressOnAScreenControlNeverReachesTheBoard) {
  PlayWithLetters(1);
  engine::GameObject* canvasObject = engine::CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::UICanvas>();
  engine::GameObject* panel = engine::CreateGameObject("Panel", &canvasObject->transform());
  // The panel stretches over the whole canvas and its image catches the press, so it covers the
  // letter wherever that appears on the screen.
  panel->AddComponent<engine::UIRect>().SetStretch();
  panel->AddComponent<engine::UIImage>();

  PressAt(LetterCentre(0));
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  ReleaseAt(TilePos(0));

  // With the canvas switched off the same press selects the letter, which shows that the panel
  // alone had blocked it.
  canvasObject->SetActive(false);
  PressAt(LetterCentre(0));
  EXPECT_NE(session->SelectedLetter(), nullptr);
  ReleaseAt(TilePos(0));
}

}  // namespace
