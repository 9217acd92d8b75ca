// The trace line: the contract's fields in order, null and empty without a session, and
// the pieces in play with their figures as the game holds them.
#include "app/automation/trace_snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation_fixture.h"
#include "engine/engine.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/snake_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "platform/recording/memory_settings_store.h"
#include "support/test_world.h"

namespace automation_test {
namespace {

// Parsed keeping the order of the fields as written.
using OrderedJson = nlohmann::ordered_json;

// Builds a trace line and parses it back, so the tests compare JSON values and not text. The
// newline check has to look at the raw string: a JSON parser skips line breaks between tokens, so
// a snapshot spread over two lines would still parse and the break would go unnoticed.
OrderedJson Snapshot(const app::TraceSnapshot::Input& in = {}) {
  const std::string line = app::TraceSnapshot::Build(in);
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line per snapshot";
  return OrderedJson::parse(line);
}

// The order of the result means something only because OrderedJson iterates in insertion order;
// plain nlohmann::json would hand the keys back sorted. A null value has nothing to iterate and
// gives an empty list.
std::vector<std::string> Keys(const OrderedJson& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Compared as a whole list, so adding, dropping or moving a field in the trace fails the test
// until this list changes too.
const std::vector<std::string> kFields = {
    "label",   "t",       "frame",         "scene",    "view",         "session",       "letters",
    "targets", "bosses",  "coinItems",     "boosters", "coins",        "settings",      "events",
    "sounds",  "cannons", "bombsOnGround", "bullets",  "pooled",       "notifications", "share",
    "texts",   "buttons", "layout",        "ads",      "tutorialHand", "music",         "feedback"};
// These keys are expected even when no session runs; their values are null then, and the object
// itself is not.
const std::vector<std::string> kSessionFields = {"state",     "level",   "isBossState",
                                                 "isRevived", "isPause", "waveIndex",
                                                 "waveCount", "bombs",   "destroyedBoss"};

// Starts no scene, so what the snapshot shows comes from the input, the two settings or the
// defaults. Null marks a figure that is not available, while empty lists, empty objects and zeros
// mark things that can be counted and are none.
TEST(TraceSnapshotTest, WithoutASceneEveryFieldIsThereNullOrEmpty) {
  test_support::TestWorld world({.seed = 1});
  world.settings.SetInt("ORVELLA_SAVED_LEVEL", 4);
  // The quotes must be escaped in the line and come back unchanged, or the parse in Snapshot or
  // the settings comparison below fails.
  world.settings.SetString("ORVELLA_SAVED_USERNAME", "Ann \"A\"");
  {
    app::TraceSnapshot::Input in;
    in.label = "start";
    // 0.5 is exact in binary, so it can be compared with EXPECT_EQ after the trip through text.
    in.t = 0.5;
    in.frame = 30;
    in.events = {Brisvane::IngameState::Ingame_Playing, Brisvane::IngameState::Ingame_Revive};
    in.sounds = {"button"};
    in.feedbackSounds = {"merge_pop"};
    const OrderedJson j = Snapshot(in);

    EXPECT_EQ(Keys(j), kFields);
    EXPECT_EQ(j["label"], "start");
    EXPECT_EQ(j["t"], 0.5);
    EXPECT_EQ(j["frame"], 30);
    EXPECT_TRUE(j["view"].is_null());
    EXPECT_EQ(Keys(j["session"]), kSessionFields);
    for (const auto& [key, value] : j["session"].items()) EXPECT_TRUE(value.is_null()) << key;
    for (const char* list :
         {"letters", "targets", "bosses", "coinItems", "boosters", "cannons", "bombsOnGround"})
      EXPECT_EQ(j[list], OrderedJson::array()) << list;
    EXPECT_EQ(j["bullets"], 0);
    EXPECT_EQ(j["pooled"], 0);
    EXPECT_EQ(j["notifications"], OrderedJson::array());
    EXPECT_TRUE(j["share"].is_null());
    EXPECT_EQ(j["tutorialHand"], false);
    EXPECT_EQ(j["texts"], OrderedJson::object());
    EXPECT_EQ(j["buttons"], OrderedJson::object());
    // OrderedJson objects compare entry by entry in order, so this fixes the order of the nested
    // keys as well as their values.
    EXPECT_EQ(j["layout"], OrderedJson::parse(R"({"screen": [540, 960],
        "safeArea": {"top": 0, "bottom": 0, "left": 0, "right": 0},
        "covered": {"top": 0, "bottom": 0, "left": 0, "right": 0},
        "banner": null, "view3d": null, "buttons": {}})"));
    // Null and not 0, so a reader of the trace can tell a missing count from a player without
    // coins.
    EXPECT_TRUE(j["coins"]["total"].is_null());
    EXPECT_TRUE(j["coins"]["collected"].is_null());
    // Each inner pair starts with a string, so the initializer list becomes an object and not an
    // array of arrays. The level must stay a number and the name a string.
    EXPECT_EQ(j["settings"],
              OrderedJson({{"ORVELLA_SAVED_LEVEL", 4}, {"ORVELLA_SAVED_USERNAME", "Ann \"A\""}}));
    EXPECT_EQ(j["events"], OrderedJson({"Ingame_Playing", "Ingame_Revive"}));
    EXPECT_EQ(j["sounds"], OrderedJson({"button"}));
    EXPECT_EQ(j["ads"], OrderedJson::parse(R"({"rewardedReady": false, "interstitialsShown": null,
                                       "bannerShown": false, "showing": null})"));
    EXPECT_EQ(j["music"],
              OrderedJson::parse(R"({"state": "stopped", "clip": "", "muted": false})"));
    // The feedback sounds stay apart from the plain ones: merge_pop appears here and not in the
    // "sounds" list above.
    EXPECT_EQ(j["feedback"], OrderedJson::parse(R"({"sounds": ["merge_pop"], "coinsInFlight": 0,
                                            "banner": null, "cameraShaking": false})"));
  }
}

class TraceSnapshotInPlayTest : public AutomationFixture {};

// Puts known pieces into play by hand, lets the game run, then compares the trace with the live
// objects. Figures that change while it runs are read from the objects; fixed ones, such as the
// booster's amount of 7, are written out.
TEST_F(TraceSnapshotInPlayTest, ListsThePiecesInPlayWithTheirFigures) {
  // Without waves the target sent below is the only one, which the size check on "targets" and the
  // wave count of 0 depend on.
  PlayWithoutWaves();
  Brisvane::TargetController& target = SendTarget(308, 250.5f, 3, -1.5f, 25.f);
  Brisvane::CanonController* canon = Pool().GetCanonController(Brisvane::CanonType::CANON_2);
  ASSERT_NE(canon, nullptr);
  canon->transform().SetPosition({4.f, 0.f, 0.f});
  canon->gameObject().SetActive(true);
  canon->OnSetup();
  // Takes one bomb from the stock and puts it on the ground, so both "bombs" and "bombsOnGround"
  // have to show it.
  Session().AddBomb();
  Brisvane::BoosterController* booster =
      Pool().GetBoosterController(Brisvane::BoosterType::BULLET_SPEED_BOOSTER);
  ASSERT_NE(booster, nullptr);
  booster->transform().SetPosition({1.f, 0.01f, 30.f});
  booster->gameObject().SetActive(true);
  booster->OnSetup(7);
  Brisvane::ServicesManager::Instance()->CoinManager()->SetCollectedCoins(3);
  Run(2.f);  // the letters arm and fire at the target

  const OrderedJson j = Snapshot();
  EXPECT_EQ(j["scene"], "Ingame");
  EXPECT_EQ(j["view"], "INGAME_VIEW");
  const OrderedJson& s = j["session"];
  EXPECT_EQ(s["state"], "Ingame_Playing");
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["isBossState"], false);
  EXPECT_EQ(s["waveCount"], 0);
  EXPECT_EQ(s["bombs"], Session().initialBombAmount - 1);

  const auto& board = Session().ListActiveLetter();
  // The sizes are asserted before any indexing because j is const, and reading past the end of a
  // const JSON array is undefined.
  ASSERT_EQ(j["letters"].size(), board.size());
  for (std::size_t i = 0; i < board.size(); ++i) {
    // Entries are matched by index, so the trace must list the letters in the order of the board.
    EXPECT_EQ(j["letters"][i]["type"], "A");
    EXPECT_NEAR(j["letters"][i]["x"].get<double>(), board[i]->transform().position().x, 1e-4);
    EXPECT_EQ(j["letters"][i]["active"], true);
  }

  ASSERT_EQ(j["targets"].size(), 1u);
  EXPECT_EQ(j["targets"][0]["number"], 308);
  EXPECT_NEAR(j["targets"][0]["health"].get<double>(), target.currentHealth, 1e-4);
  // Shows that the snapshot holds the current health: with no hit, a trace that wrote the starting
  // 250.5 would pass the check above.
  EXPECT_LT(target.currentHealth, 250.5f) << "the letters should have hit it by now";
  EXPECT_NEAR(j["targets"][0]["z"].get<double>(), target.transform().position().z, 1e-4);

  // The bullet count is taken from the cannon because it may have fired during the run.
  EXPECT_EQ(j["cannons"], OrderedJson::parse(R"([{"type":"CANON_2","bullets":)" +
                                             std::to_string(canon->currentBulletAmount) +
                                             R"(,"x":4.0,"z":0.0}])"));
  ASSERT_EQ(j["bombsOnGround"].size(), 1u);
  EXPECT_EQ(j["bombsOnGround"][0]["z"], 4.0);
  EXPECT_EQ(j["boosters"],
            OrderedJson::parse(R"([{"type":"BULLET_SPEED_BOOSTER","amount":7,"x":1.0,"z":30.0}])"));
  EXPECT_EQ(j["coins"]["collected"], 3);
  EXPECT_EQ(j["coins"]["total"],
            Brisvane::ServicesManager::Instance()->CoinManager()->TotalCoins());
  EXPECT_EQ(j["settings"]["ORVELLA_TUTORIAL"], 1);

  // Bullets of letters and cannons are added up, and inactive ones, which wait in the pools for
  // reuse, are left out.
  int bullets = 0;
  for (const auto& b : Pool().listBulletController) bullets += b->gameObject().activeSelf() ? 1 : 0;
  for (const auto& b : Pool().listCanonBulletController)
    bullets += b->gameObject().activeSelf() ? 1 : 0;
  // Without a bullet in flight the comparison below could pass as 0 == 0.
  EXPECT_GT(bullets, 0);
  EXPECT_EQ(j["bullets"], bullets);
}

TEST_F(TraceSnapshotInPlayTest, BossesShowTheirTypeAndSnakesTheirBodies) {
  PlayWithoutWaves();
  // EXPECT_NE is used because ASSERT_NE returns without a value, which a lambda that returns a
  // pointer does not allow.
  auto setUp = [&](Brisvane::BossType type, float x) {
    Brisvane::BossController* boss = Pool().GetBossController(type);
    EXPECT_NE(boss, nullptr);
    boss->transform().SetPosition({x, 0.f, 80.f});
    boss->gameObject().SetActive(true);
    boss->OnSetup(1800.f, 2);
    return boss;
  };
  // The cast is not checked at run time; it relies on the pool giving a SnakeController for
  // RED_SNAKE.
  auto* snake = static_cast<Brisvane::SnakeController*>(setUp(Brisvane::BossType::RED_SNAKE, 0.f));
  setUp(Brisvane::BossType::GRAY_TANK, 3.f);
  Frame();

  const OrderedJson bosses = Snapshot()["bosses"];
  ASSERT_EQ(bosses.size(), 2u);
  EXPECT_EQ(bosses[0]["type"], "RED_SNAKE");
  EXPECT_EQ(bosses[0]["health"], 1800.0);
  EXPECT_GT(snake->listActiveBodies.size(), 0u);
  EXPECT_EQ(bosses[0]["bodies"], snake->listActiveBodies.size());
  EXPECT_EQ(bosses[1]["type"], "GRAY_TANK");
  // For a boss that is no snake the key is left out altogether, unlike the session fields, which
  // stay as null.
  EXPECT_FALSE(bosses[1].contains("bodies"));
}

}  // namespace
}  // namespace automation_test
