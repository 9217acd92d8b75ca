// The play-piece pools: which instance a request hands out, where clones appear, the
// lookups by transform, the aiming rules and the completion tests.
#include "game/pools/pool_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/support/pools_fixture.h"
#include "support/log_capture.h"

namespace {

using Brisvane::BossController;
using Brisvane::BossType;
using Brisvane::LetterController;
using Brisvane::LetterType;
using Brisvane::PoolManager;
using Brisvane::TargetController;
using engine::Vec3;

// Checks which instance the piece pools hand out, how pieces are found by transform, how targets
// are chosen and when a kind counts as destroyed. A case registers templates, asks the pool for
// pieces and then marks them with Use or Free, since a request by itself activates nothing. Active
// means in play, and the pool's answers depend on that state and on the order of its lists. Bosses
// follow a rule of their own: the active one is handed back, while an inactive one is not reused.
class PoolManagerTest : public pools_test::PoolsFixture {
 protected:
  // The pointer to the type field lets one helper serve controllers that keep their type under
  // different names.
  LetterController& AddLetterTemplate(LetterType type) {
    return AddTypedTemplate(pool->letterControllerPrefabs, &LetterController::letterType, type);
  }
  BossController& AddBossTemplate(BossType type) {
    return AddTypedTemplate(pool->bossControllerPrefabs, &BossController::bossType, type);
  }
  // Needed before TargetAt, which asks the pool for a target and has nothing to clone without it.
  void SetTargetTemplate() {
    pool->targetControllerPrefab = &MakeTemplate<TargetController>("Target");
  }
  // Fetches a target and puts it into play at the position. As it is then active, the next call
  // yields a different one.
  TargetController* TargetAt(Vec3 pos) { return Use(pool->GetTargetController(), pos); }
};

// --- Getting a piece ---

TEST_F(PoolManagerTest, FreeLettersOfTheTypeAreHandedOutInCreationOrder) {
  AddLetterTemplate(LetterType::A);
  // The piece must be put into use before the next request, or the same free instance would come
  // back.
  LetterController* first = Use(pool->GetLetterController(LetterType::A));
  LetterController* second = Use(pool->GetLetterController(LetterType::A));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second) << "an instance in use is never handed out";

  // Freed in reverse order of creation. A pool that handed out the piece that has been free the
  // longest would now give the second, so the check below tells list order from order of release.
  Free(second);
  Free(first);
  EXPECT_EQ(pool->GetLetterController(LetterType::A), first) << "both free: the older one";
  // With the first one active again, the search has to pass over it and reach the second.
  Use(first);
  EXPECT_EQ(pool->GetLetterController(LetterType::A), second);
  EXPECT_EQ(pool->listLetterController.size(), 2u) << "reuse creates nothing";
}

TEST_F(PoolManagerTest, ARequestOfAnotherTypeClonesItsOwnTemplateAndLeavesFreeOnesAlone) {
  AddLetterTemplate(LetterType::A);
  LetterController& bTemplate = AddLetterTemplate(LetterType::B);
  LetterController* a = pool->GetLetterController(LetterType::A);
  ASSERT_NE(a, nullptr);
  // Moves the free A piece away from the origin, so that any reset by the request for B would
  // show.
  a->transform().SetPosition({3.f, 0.f, 4.f});

  LetterController* b = pool->GetLetterController(LetterType::B);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->LetterType(), LetterType::B);
  EXPECT_NE(b, &bTemplate) << "the template itself is never handed out";
  ASSERT_EQ(pool->listLetterController.size(), 2u);
  EXPECT_EQ(pool->listLetterController[1].Get(), b) << "appended at the end";
  // The A piece was never put into use, so it was free the whole time. Its type alone kept it from
  // being handed out, and it must be neither activated nor moved.
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().position(), Vec3(3.f, 0.f, 4.f));
}

TEST_F(PoolManagerTest, AFreedBulletComesBackAsItWasLeft) {
  pool->bulletControllerPrefab = &MakeTemplate<Brisvane::BulletController>("Bullet");
  // Position and turn are set to values a fresh clone would not have, so what comes back below can
  // be told from a reset instance.
  Brisvane::BulletController* bullet = Use(pool->GetBulletController(), {1.f, 0.5f, 37.f});
  ASSERT_NE(bullet, nullptr);
  const engine::Quat turned = engine::QuatFromEuler({0.f, 30.f, 0.f});
  bullet->transform().SetRotation(turned);
  Free(bullet);

  Brisvane::BulletController* again = pool->GetBulletController();
  EXPECT_EQ(again, bullet);
  EXPECT_FALSE(again->gameObject().activeSelf()) << "the pool never activates";
  // A reused piece keeps its last place and turn, unlike a clone, which starts at the origin. The
  // caller has to place it before activating it.
  EXPECT_EQ(again->transform().position(), Vec3(1.f, 0.5f, 37.f));
  // The absolute value accepts a quaternion of either sign, as both stand for the same turn.
  EXPECT_NEAR(std::abs(glm::dot(again->transform().rotation(), turned)), 1.f, 1e-6f);
  EXPECT_EQ(pool->listBulletController.size(), 1u);
}

TEST_F(PoolManagerTest, ClonesStandInactiveAtTheOriginUnrotatedAndWithoutParent) {
  LetterController& tmpl = AddLetterTemplate(LetterType::C);
  // A scale other than 1 on the template shows that cloning carries the scale over while position
  // and rotation are cleared.
  tmpl.transform().SetLocalScale({2.f, 2.f, 2.f});
  LetterController* clone = pool->GetLetterController(LetterType::C);
  ASSERT_NE(clone, nullptr);
  const engine::Transform& t = clone->transform();
  EXPECT_EQ(t.position(), engine::vec3::Zero());
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), engine::QuatIdentity())), 1.f, 1e-6f);
  EXPECT_EQ(t.parent(), nullptr);
  EXPECT_EQ(t.localScale(), Vec3(2.f)) << "only the place and turn are reset";
  EXPECT_FALSE(clone->gameObject().activeSelf());
  EXPECT_NE(clone->gameObject().scene(), tmpl.gameObject().scene())
      << "the clone joins the play scene, not the template store";
  EXPECT_EQ(tmpl.transform().position(), kTemplatePos) << "the template is untouched";
}

TEST_F(PoolManagerTest, EveryKindHandsOutItsOwnFreeInstance) {
  // Each kind has its own template slot and list. The typed ones get a single template here, as
  // choosing by type is checked with letters and bosses.
  pool->canonBulletControllerPrefab = &MakeTemplate<Brisvane::CanonBulletController>("CB");
  SetTargetTemplate();
  AddTypedTemplate(pool->digitControllerPrefabs, &Brisvane::DigitController::digitType,
                   Brisvane::DigitType::DIGIT_7);
  AddTypedTemplate(pool->boosterControllerPrefabs, &Brisvane::BoosterController::boosterType,
                   Brisvane::BoosterType::BULLET_SPEED_BOOSTER);
  AddTypedTemplate(pool->canonControllerPrefabs, &Brisvane::CanonController::canonType,
                   Brisvane::CanonType::CANON_3);

  // The common base pointer lets pieces of different classes pass through the same loop.
  struct Kind {
    std::string name;
    std::function<engine::Component*()> get;
    std::function<size_t()> size;
  };
  const std::vector<Kind> kinds = {
      {"cannon bullet", [&] { return pool->GetCanonBulletController(); },
       [&] { return pool->listCanonBulletController.size(); }},
      {"target", [&] { return pool->GetTargetController(); },
       [&] { return pool->listTargetController.size(); }},
      {"digit", [&] { return pool->GetDigitController(Brisvane::DigitType::DIGIT_7); },
       [&] { return pool->listDigitController.size(); }},
      {"booster",
       [&] { return pool->GetBoosterController(Brisvane::BoosterType::BULLET_SPEED_BOOSTER); },
       [&] { return pool->listBoosterController.size(); }},
      {"cannon", [&] { return pool->GetCanonController(Brisvane::CanonType::CANON_3); },
       [&] { return pool->listCanonController.size(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Each kind goes through the same steps: a first request clones, a second one returns the same
    // free piece, and once that is in use a third clones again, which leaves two in the list.
    engine::Component* first = kind.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kind.get(), first) << "still free: handed out again";
    Use(first);
    engine::Component* second = kind.get();
    EXPECT_NE(second, first);
    EXPECT_EQ(kind.size(), 2u);
  }
  // The first digit is in use and the second is free, so this returns the second and creates
  // nothing.
  auto* digit = pool->GetDigitController(Brisvane::DigitType::DIGIT_7);
  EXPECT_EQ(digit->DigitType(), Brisvane::DigitType::DIGIT_7) << "a clone keeps its type";
}

TEST_F(PoolManagerTest, ARequestWithoutTemplateLogsAnErrorAndChangesNothing) {
  AddLetterTemplate(LetterType::A);
  // A letter that already exists gives the failed request for Q something it could wrongly return
  // or change.
  LetterController* a = pool->GetLetterController(LetterType::A);
  ASSERT_NE(a, nullptr);

  struct Case {
    std::string name;
    std::function<bool()> returnsNull;
    std::string mentions;
  };
  // Covers a typed pool that has templates but not the wanted one, typed pools with no templates
  // at all, and a single template slot left unset. In each the log must name what was asked for.
  const std::vector<Case> cases = {
      {"letter type without template",
       [&] { return pool->GetLetterController(LetterType::Q) == nullptr; }, "Q"},
      {"digit with an empty array",
       [&] { return pool->GetDigitController(Brisvane::DigitType::DIGIT_0) == nullptr; },
       "DIGIT_0"},
      {"boss type without template",
       [&] { return pool->GetBossController(BossType::RED_SNAKE) == nullptr; }, "RED_SNAKE"},
      {"cannon type without template",
       [&] { return pool->GetCanonController(Brisvane::CanonType::CANON_9) == nullptr; },
       "CANON_9"},
      {"unset bomb template", [&] { return pool->GetBombController() == nullptr; }, "bomb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened per case so that exactly one error line can be required of each request.
    platform_test::LogCapture log;
    EXPECT_TRUE(c.returnsNull());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.lines()[0].message.find(c.mentions), std::string::npos) << log.lines()[0].message;
  }
  // A failed request must not leave a null entry behind, as the pool's searches go through these
  // lists.
  ASSERT_EQ(pool->listLetterController.size(), 1u);
  EXPECT_EQ(pool->listLetterController[0].Get(), a);
  EXPECT_TRUE(pool->listDigitController.empty());
  EXPECT_TRUE(pool->listBossController.empty());
  EXPECT_TRUE(pool->listCanonController.empty());
  EXPECT_TRUE(pool->listBombController.empty());
}

TEST_F(PoolManagerTest, ABossInPlayIsHandedBackAndADestroyedOneNever) {
  AddBossTemplate(BossType::RED_CUBE);
  AddBossTemplate(BossType::BLUE_TANK);
  // Entry 0 of the list. It stays inactive throughout, and the pool must not hand it out again at
  // any point below.
  BossController* cube = pool->GetBossController(BossType::RED_CUBE);
  ASSERT_NE(cube, nullptr);
  EXPECT_FALSE(cube->gameObject().activeSelf());
  EXPECT_NE(pool->GetBossController(BossType::RED_CUBE), cube)
      << "a boss not yet in play is not handed out again";
  ASSERT_EQ(pool->listBossController.size(), 2u);

  // Entry 1 is the red cube that the request above cloned. Being active, it becomes the one that
  // further requests for its type return.
  BossController* inPlay = Use(pool->listBossController[1].Get(), {0.f, 0.f, 60.f});
  EXPECT_EQ(pool->GetBossController(BossType::RED_CUBE), inPlay);
  // An active boss of another type does not satisfy the request, so the tank is cloned as entry 2.
  BossController* tank = pool->GetBossController(BossType::BLUE_TANK);
  EXPECT_NE(tank, inPlay) << "the type decides";
  EXPECT_EQ(tank->BossType(), BossType::BLUE_TANK);

  Free(inPlay);  // exploded
  // Three bosses are listed by now: two red cubes and the tank. No red cube is active, so the next
  // request must append a fourth instead of reviving either of them.
  const size_t before = pool->listBossController.size();
  BossController* fresh = pool->GetBossController(BossType::RED_CUBE);
  EXPECT_NE(fresh, inPlay);
  EXPECT_NE(fresh, cube);
  EXPECT_EQ(pool->listBossController.size(), before + 1);
  EXPECT_EQ(pool->listBossController.back().Get(), fresh);
}

// --- Finding by transform ---

TEST_F(PoolManagerTest, TouchLookupsSeeOnlyActivePiecesHitLookupsSeeAll) {
  AddLetterTemplate(LetterType::A);
  SetTargetTemplate();
  pool->coinControllerPrefab = &MakeTemplate<Brisvane::CoinController>("Coin");
  LetterController* letter = Use(pool->GetLetterController(LetterType::A));
  TargetController* target = Use(pool->GetTargetController());
  // Left inactive on purpose, to show that the coin lookup does not depend on the active state.
  Brisvane::CoinController* coin = pool->GetCoinController();
  ASSERT_TRUE(letter && target && coin);

  EXPECT_EQ(pool->FindLetterController(&letter->transform()), letter);
  EXPECT_EQ(pool->FindTargetController(&target->transform()), target);
  EXPECT_EQ(pool->FindCoinController(&coin->transform()), coin) << "inactive, still found";
  // Once freed, the letter can no longer be found, while the target still can. Code that looks up
  // a letter must therefore expect null for one that has just left play.
  Free(letter);
  Free(target);
  EXPECT_EQ(pool->FindLetterController(&letter->transform()), nullptr);
  EXPECT_EQ(pool->FindTargetController(&target->transform()), target);

  // The lookup compares transforms within its own list, so a piece of another kind gives null.
  EXPECT_EQ(pool->FindTargetController(&letter->transform()), nullptr) << "another kind";
  EXPECT_EQ(pool->FindLetterController(nullptr), nullptr);
  // A child of a piece is not the piece.
  engine::GameObject* child = engine::CreateGameObject("part", &target->transform());
  // The transform has to be the piece's own; the lookup does not climb from a child to its parent.
  EXPECT_EQ(pool->FindTargetController(&child->transform()), nullptr);
}

TEST_F(PoolManagerTest, BossesAreFoundByTheirOwnTransformActiveOrNot) {
  AddBossTemplate(BossType::GREEN_SNAKE);
  BossController* boss = pool->GetBossController(BossType::GREEN_SNAKE);
  ASSERT_NE(boss, nullptr);
  // Looked up before and after activation, since a boss is inactive when the pool first returns
  // it.
  EXPECT_EQ(pool->FindBossController(&boss->transform()), boss);
  Use(boss);
  EXPECT_EQ(pool->FindBossController(&boss->transform()), boss);
}

// --- Aiming ---

TEST_F(PoolManagerTest, ClosestTargetStaysInTheTwoUnitLane) {
  SetTargetTemplate();
  struct Case {
    float targetX;
    bool taken;
  };
  // The lane reaches 2 units to each side of the asking position and includes its edges: 2 and -2
  // are taken, -2.01 is not. The sign does not matter, so the sideways distance is what counts.
  const Case cases[] = {{2.5f, false}, {2.f, true}, {-2.f, true}, {-2.01f, false}, {0.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("target x = " + std::to_string(c.targetX));
    TargetController* t = TargetAt({c.targetX, 0.f, 20.f});
    engine::Transform* aim = pool->FindClosestTarget({0.f, 0.f, 0.f});
    EXPECT_EQ(aim, c.taken ? &t->transform() : nullptr);
    // Freed at the end of each round, so that one target at a time is active and a miss cannot be
    // covered by an earlier hit.
    Free(t);
  }
}

TEST_F(PoolManagerTest, AnOutOfLaneTargetDoesNotHideAFartherOneInTheLane) {
  SetTargetTemplate();
  TargetAt({3.f, 0.f, 5.f});  // nearest, but out of the lane
  // The lane has to be checked per target before comparing distances. If the nearest were picked
  // first and then rejected for its x of 3, the result would be null although two others qualify.
  TargetController* inLane = TargetAt({1.f, 0.f, 40.f});
  TargetController* nearer = TargetAt({-1.5f, 0.f, 30.f});
  Free(TargetAt({0.f, 0.f, 2.f}));  // nearest of all, but no longer in use
  EXPECT_EQ(pool->FindClosestTarget({0.f, 0.f, 0.f}), &nearer->transform());
  // With the target at z 30 out of play, the one at z 40 is the closest that is left in the lane.
  Free(nearer);
  EXPECT_EQ(pool->FindClosestTarget({0.f, 0.f, 0.f}), &inLane->transform());
}

TEST_F(PoolManagerTest, EquidistantTargetsGoToTheEarlierCreated) {
  SetTargetTemplate();
  // Both stand at the same distance, the root of 101, on either side. The earlier one wins, so a
  // later target must be strictly closer to replace it.
  TargetController* first = TargetAt({1.f, 0.f, 10.f});
  TargetAt({-1.f, 0.f, 10.f});
  EXPECT_EQ(pool->FindClosestTarget({0.f, 0.f, 0.f}), &first->transform());
  // Asked twice, as the choice must stay the same while nothing has moved.
  EXPECT_EQ(pool->FindClosestTarget({0.f, 0.f, 0.f}), &first->transform());
}

TEST_F(PoolManagerTest, ClosestBossHasNoLaneAndTiesGoToTheEarlier) {
  AddBossTemplate(BossType::RED_CUBE);
  AddBossTemplate(BossType::BLUE_CUBE);
  AddBossTemplate(BossType::GREEN_CUBE);
  // Templates alone do not count: with no boss in play there is nothing to aim at.
  EXPECT_EQ(pool->FindClosestBoss({0.f, 0.f, 0.f}), nullptr);
  // At x 10 this boss would be far outside the lane that limits targets, yet it is still chosen.
  BossController* wide = Use(pool->GetBossController(BossType::RED_CUBE), {10.f, 0.f, 30.f});
  EXPECT_EQ(pool->FindClosestBoss({0.f, 0.f, 0.f}), &wide->transform());
  // Mirrors the first boss at the same distance from the origin, so the earlier one keeps the aim.
  BossController* twin = Use(pool->GetBossController(BossType::BLUE_CUBE), {-10.f, 0.f, 30.f});
  EXPECT_EQ(pool->FindClosestBoss({0.f, 0.f, 0.f}), &wide->transform());
  // Placed nearest and then freed, which shows that inactive bosses are skipped.
  Free(Use(pool->GetBossController(BossType::GREEN_CUBE), {0.f, 0.f, 1.f}));
  // Seen from x -1 the tie is broken: the squared distance is 81 + 900 = 981 to the twin and 121 +
  // 900 = 1021 to the other.
  EXPECT_EQ(pool->FindClosestBoss({-1.f, 0.f, 0.f}), &twin->transform());
}

// --- Completion ---

TEST_F(PoolManagerTest, CompletionTestsAreTrueWhenNothingOfTheKindIsActive) {
  SetTargetTemplate();
  pool->coinControllerPrefab = &MakeTemplate<Brisvane::CoinController>("Coin");
  AddBossTemplate(BossType::GRAY_TANK);
  AddBossTemplate(BossType::PINK_TANK);
  // The getter takes a number because two pieces in play at once need different boss types, while
  // targets and coins ignore it.
  struct Kind {
    std::string name;
    std::function<engine::Component*(int)> get;  // the n-th piece asked for
    std::function<bool()> allDestroyed;
  };
  const std::vector<Kind> kinds = {
      {"targets", [&](int) { return pool->GetTargetController(); },
       [&] { return pool->AreAllTargetsDestroyed(); }},
      {"coins", [&](int) { return pool->GetCoinController(); },
       [&] { return pool->AreAllCoinsDestroyed(); }},
      // A boss in play is handed back for its type: the second is of another type.
      {"bosses",
       [&](int n) {
         return pool->GetBossController(n == 0 ? BossType::GRAY_TANK : BossType::PINK_TANK);
       },
       [&] { return pool->AreAllBossesDestroyed(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(kind.allDestroyed()) << "an empty list counts as all destroyed";
    // The piece exists but is not active yet, so a completion check that merely counted list
    // entries would fail on the next line.
    engine::Component* first = kind.get(0);
    EXPECT_TRUE(kind.allDestroyed()) << "a free instance is not in play";
    Use(first);
    engine::Component* second = Use(kind.get(1));
    ASSERT_NE(second, first);
    EXPECT_FALSE(kind.allDestroyed());
    // Frees the earlier entry first. A check that stopped at the first entry of the list would now
    // report completion too soon.
    Free(first);
    EXPECT_FALSE(kind.allDestroyed()) << "the later one is still in play";
    Free(second);
    EXPECT_TRUE(kind.allDestroyed());
  }
}

// --- Instance ---

TEST_F(PoolManagerTest, ANewerPoolReplacesTheOlderAtOnce) {
  EXPECT_EQ(PoolManager::Instance(), pool);
  // Tracks the object itself, because the fixture's pointer to the pool is no longer valid once
  // the newer pool exists.
  engine::Ref<engine::GameObject> olderObject = &pool->gameObject();
  PoolManager& newer = engine::CreateGameObject("PoolManager 2")->AddComponent<PoolManager>();
  EXPECT_FALSE(olderObject) << "destroyed at once, not at the end of the frame";
  EXPECT_EQ(PoolManager::Instance(), &newer);

  engine::Ref<engine::GameObject> newerObject = &newer.gameObject();
  // With the current pool gone, the instance must be null and not fall back to the older pool,
  // which is already destroyed.
  engine::DestroyImmediate(newerObject.Get());
  EXPECT_EQ(PoolManager::Instance(), nullptr);
}

}  // namespace
