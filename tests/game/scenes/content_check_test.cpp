/*
 * Runs the content check over the shipped assets and over small sets of files written to a
 * temporary directory. Content::Valid builds a passing set in memory, a case's function changes
 * it, and Check writes it out and returns the problem lines. Allowed variations must give no line,
 * while broken ones must give the expected lines in order and no others. Each case starts from a
 * fresh valid set, so no change carries over to the next.
 */
#include "game/scenes/content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/enums.h"
#include "platform/files/file_asset_store.h"
#include "support/temp_dir.h"

namespace Brisvane {
namespace {

using nlohmann::json;

TEST(ContentCheck, ShippedContentPasses) {
  const platform::FileAssetStore assets(ORVELLA_TEST_ASSETS);
  const std::vector<std::string> problems = CheckContent(assets);
  // Joined into one text so that a failure shows every problem in the shipped files at once.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

// A small content set that passes the check; each case below breaks one rule of it.
struct Content {
  // Kept as parsed JSON so that a case can change a single key. A null value here means that Check
  // writes no such file, which is not the same as writing an empty object.
  json levels;
  json ingame;
  std::map<std::string, std::string> files;  // other assets: path -> text, "" to leave out

  // The cases depend on the positions and numbers chosen here, for example that Level(1) starts at
  // 10 and that Stage(0) offers CANON_1. A change to them has to be carried into the expected
  // lines below.
  static Content Valid() {
    Content c;
    // The part both level entries share. extraLetterFrequency is left out on purpose of the cases:
    // without it the check takes 0.1, as the line expected for an emptied extra letter list shows.
    // In the nested braces a pair is a key with its value, a list of pairs makes an object and the
    // braces around that make an array.
    const json level = {{"minInitialLetterAmount", 2},
                        {"maxInitialLetterAmount", 4},
                        {"listPurchasableCanon", {"CANON_0"}},
                        {"listTargetConfiguration", {{{"frequency", 1}}}},
                        {"listExtraLetterConfiguration", {{{"letterType", "A"}}}},
                        {"listBoosterConfiguration", {json::object()}}};
    json first = level, second = level;
    first.update({{"minLevel", 1}, {"maxLevel", 10}, {"platformType", "GREEN_PLATFORM"}});
    // maxLevel is the first level no longer covered, so the first entry serves levels 1 to 9 and
    // this one takes over at 10 without a gap. The open end is needed too: a limit of 50 is
    // reported as leaving 50 and upward uncovered.
    second.update(
        {{"minLevel", 10}, {"maxLevel", kOpenEndedLevel}, {"platformType", "BLUE_PLATFORM"}});
    // The first stage names its own platform and shop, so RED_PLATFORM needs a look and CANON_1
    // needs an asset. The second leaves both out and still passes.
    c.levels = {{"listLevelConfiguration", {first, second}},
                {"listBossStateConfiguration",
                 {{{"initLevel", 10},
                   {"platformType", "RED_PLATFORM"},
                   {"listPurchasableCanon", {"CANON_1"}},
                   {"listBossConfiguration", {{{"bossType", "RED_CUBE"}}}}},
                  {{"initLevel", 20}, {"listBossConfiguration", {{{"bossType", "BLUE_TANK"}}}}}}}};
    json letters = json::array(), platforms = json::array();
    // Walks the whole enum, so a new letter gets its look and asset here by itself. The array
    // index equals the enumerator's value, which is why a case can drop the look of Q by erasing
    // entry 16.
    for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
      const std::string name = ToString(static_cast<LetterType>(i));
      letters.push_back({{"letterType", name},
                         {"letterMesh", "Letter_" + name},
                         {"letterMaterial", "Letter_" + name}});
      // Each letter needs this file even if no level lists it: the levels name only A, yet leaving
      // out K's file is reported.
      c.files["Letter_Configs/" + name] = "{}";
    }
    // Index and enumerator value agree here as well: erasing entry 1 removes the look of
    // BLUE_PLATFORM, which the second level uses.
    for (std::size_t i = 0; i < EnumCount<PlatformType>(); ++i) {
      const std::string name = ToString(static_cast<PlatformType>(i));
      platforms.push_back({{"platformType", name},
                           {"platformMesh", "Platform_" + name},
                           {"platformMaterial", "Platform_" + name}});
    }
    c.ingame = {{"testLevel", 0},
                {"letterObjectConfigurations", letters},
                {"platformTypeConfigurations", platforms}};
    // One file for each cannon on offer: CANON_0 in the levels' shops and CANON_1 in the first
    // boss stage's. The other cannons have none, and the set passes without them.
    c.files["Canon_Configs/CANON_0"] = "{}";
    c.files["Canon_Configs/CANON_1"] = R"({"damageAmount": 900})";
    return c;
  }

  // Writes the set to a directory of its own and runs the check on it, so files of one case can't
  // be seen by another. The directory stays in scope until the result has been built.
  std::vector<std::string> Check() const {
    platform_test::TempDir dir;
    // A null table leaves the file out, and the check then reports that it cannot open it. A case
    // can instead supply raw text through files under the name "Levels", but must null this member
    // first or both would write Levels.json.
    if (!levels.is_null()) dir.Write("Levels.json", levels.dump());
    if (!ingame.is_null()) dir.Write("Ingame.json", ingame.dump());
    for (const auto& [path, text] : files)
      if (!text.empty()) dir.Write(path + ".json", text);
    return CheckContent(platform::FileAssetStore(dir.path().string()));
  }

  // Returns a reference, so an assignment changes the set itself. Use it only for entries that
  // exist: indexing JSON that isn't const creates a missing table and fills up a short array with
  // nulls instead of failing.
  json& Level(int i) { return levels["listLevelConfiguration"][size_t(i)]; }
  json& Stage(int i) { return levels["listBossStateConfiguration"][size_t(i)]; }
};

// Indents each line so that the problems stand apart from the case name in a failure message.
std::string Lines(const std::vector<std::string>& v) {
  std::string all;
  for (const auto& s : v) all += "  " + s + "\n";
  return all;
}

// The baseline for the cases below: a problem in the unchanged set would add a line to the broken
// cases too and make their counts fail.
TEST(ContentCheck, ValidFixturePasses) {
  const auto problems = Content::Valid().Check();
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// What the rules allow: overlapping ranges (the first wins), ranges listed out of order,
// empty lists whose chance is 0, a missing look for a platform type no level uses, a
// missing asset for a cannon no shop offers, and a table without boss stages.
TEST(ContentCheck, AllowedVariationsPass) {
  // The last case is the upper edge of its rule. maxInitialLetterAmount is one above the highest
  // count drawn, so 6 starts at most 5 letters, one for each board tile, while 7 could start 6 and
  // is reported.
  const std::vector<std::pair<const char*, std::function<void(Content&)>>> cases = {
      {"overlap", [](Content& c) { c.Level(0)["maxLevel"] = 30; }},
      {"out of order",
       [](Content& c) {
         // The entry starting at level 10 now comes before the one starting at 1, so a check that
         // compared neighbours as listed would see a gap that isn't there.
         std::swap(c.levels["listLevelConfiguration"][0], c.levels["listLevelConfiguration"][1]);
       }},
      {"empty lists with chance 0",
       [](Content& c) {
         // The chance has to be set to 0 explicitly, because an absent extraLetterFrequency counts
         // as 0.1 and the empty list would then be reported.
         c.Level(0)["extraLetterFrequency"] = 0;
         c.Level(0)["listExtraLetterConfiguration"] = json::array();
         c.Level(0)["boosterFrequency"] = 0;
         c.Level(0)["listBoosterConfiguration"] = json::array();
       }},
      {"unused platform look",
       [](Content& c) { c.ingame["platformTypeConfigurations"].erase(6); }},  // PURPLE
      {"unoffered cannon", [](Content& c) { c.files["Canon_Configs/CANON_5"] = ""; }},
      {"no boss stages", [](Content& c) { c.levels.erase("listBossStateConfiguration"); }},
      {"initial letters on every tile",
       [](Content& c) { c.Level(0)["maxInitialLetterAmount"] = 6; }},
  };
  for (const auto& [name, change] : cases) {
    Content c = Content::Valid();
    change(c);
    const auto problems = c.Check();
    EXPECT_TRUE(problems.empty()) << name << ":\n" << Lines(problems);
  }
}

// One way to break the valid set and the lines it must produce. Since the number of lines is
// compared as well, a change that breaks two rules has to list both.
struct BrokenCase {
  const char* name;
  std::function<void(Content&)> change;
  std::vector<std::string> expected;  // each the start of one reported line, in order
};

TEST(ContentCheck, ReportsEachBrokenRuleWithFileAndEntry) {
  const std::vector<BrokenCase> cases = {
      {"gap between ranges",
       [](Content& c) { c.Level(1)["minLevel"] = 12; },
       {"Levels.json: listLevelConfiguration[1]: minLevel 12 leaves levels 10..11 uncovered"}},
      {"first level uncovered",
       [](Content& c) { c.Level(0)["minLevel"] = 2; },
       {"Levels.json: listLevelConfiguration[0]: minLevel 2 leaves level 1 uncovered"}},
      {"no open end",
       [](Content& c) { c.Level(1)["maxLevel"] = 50; },
       {"Levels.json: listLevelConfiguration[1]: maxLevel 50 leaves the levels from 50 upward "
        "uncovered"}},
      {"empty range",
       [](Content& c) {
         // A copy added as a third entry, so the first two still cover every level and no gap is
         // reported along with it. With 5 as both limits it would start at 5 and end before 5,
         // which is no level.
         json extra = c.Level(0);
         extra["minLevel"] = 5;
         extra["maxLevel"] = 5;
         c.levels["listLevelConfiguration"].push_back(extra);
       },
       {"Levels.json: listLevelConfiguration[2]: covers no level (minLevel 5, maxLevel 5)"}},
      {"no level table",
       [](Content& c) { c.levels.erase("listLevelConfiguration"); },
       {"Levels.json: listLevelConfiguration: is missing"}},
      {"empty level table",
       [](Content& c) { c.levels["listLevelConfiguration"] = json::array(); },
       {"Levels.json: listLevelConfiguration: is empty"}},
      {"no target kinds",
       [](Content& c) { c.Level(0)["listTargetConfiguration"] = json::array(); },
       {"Levels.json: listLevelConfiguration[0]: listTargetConfiguration is empty"}},
      {"extra letters with chance but no list",
       [](Content& c) { c.Level(1)["listExtraLetterConfiguration"] = json::array(); },
       {"Levels.json: listLevelConfiguration[1]: extraLetterFrequency is 0.1 but "
        "listExtraLetterConfiguration is empty"}},
      {"boosters with chance but no list",
       [](Content& c) {
         // Set so that the chance is above 0 without leaning on a default; the reported line
         // repeats this number.
         c.Level(0)["boosterFrequency"] = 0.25;
         c.Level(0)["listBoosterConfiguration"] = json::array();
       },
       {"Levels.json: listLevelConfiguration[0]: boosterFrequency is 0.25 but "
        "listBoosterConfiguration is empty"}},
      {"no initial letter",
       [](Content& c) { c.Level(0)["minInitialLetterAmount"] = 0; },
       {"Levels.json: listLevelConfiguration[0]: minInitialLetterAmount is 0"}},
      {"more initial letters than tiles",
       [](Content& c) { c.Stage(0)["maxInitialLetterAmount"] = 7; },
       {"Levels.json: listBossStateConfiguration[0]: maxInitialLetterAmount 7 can start 6 "
        "letters on the 5 board tiles"}},
      {"repeated initLevel",
       [](Content& c) { c.Stage(1)["initLevel"] = 10; },
       {"Levels.json: listBossStateConfiguration[1]: initLevel 10 repeats "
        "listBossStateConfiguration[0]"}},
      {"bomb that harms no boss",
       [](Content& c) { c.Stage(0)["bombDamageAmount"] = 0; },
       {"Levels.json: listBossStateConfiguration[0]: bombDamageAmount 0 must be a number above "
        "0: a bomb would not harm the stage's bosses"}},
      {"bomb that heals",
       [](Content& c) { c.Stage(1)["bombDamageAmount"] = -500; },
       {"Levels.json: listBossStateConfiguration[1]: bombDamageAmount -500 must be a number "
        "above 0: a bomb would not harm the stage's bosses"}},
      {"stage without boss",
       [](Content& c) { c.Stage(1)["listBossConfiguration"] = json::array(); },
       {"Levels.json: listBossStateConfiguration[1]: listBossConfiguration is empty"}},
      {"wrong type in an entry",
       [](Content& c) { c.Level(1)["maxLevel"] = "many"; },
       {"Levels.json: listLevelConfiguration[1].maxLevel: expected a whole number"}},
      {"unknown enumerator deep in an entry",
       [](Content& c) { c.Stage(0)["listBossConfiguration"][0]["bossType"] = "PURPLE_CUBE"; },
       {"Levels.json: listBossStateConfiguration[0].listBossConfiguration[0].bossType: unknown "
        "BossType name \"PURPLE_CUBE\""}},
      {"unknown table",
       [](Content& c) { c.levels["listLevels"] = json::array(); },
       {"Levels.json: listLevels: not a table"}},
      {"malformed level file",
       [](Content& c) {
         // Nulled so that Check doesn't write the good table over or under the broken text. The
         // text stops inside an open array, and the single expected line means that a file which
         // can't be parsed brings no further complaints about what it should have held.
         c.levels = nullptr;
         c.files["Levels"] = "{\"listLevelConfiguration\": [";
       },
       {"Levels.json: asset 'Levels': malformed JSON"}},
      {"missing level file",
       [](Content& c) { c.levels = nullptr; },
       {"Levels.json: asset 'Levels': cannot open"}},
      {"letter without look",
       [](Content& c) { c.ingame["letterObjectConfigurations"].erase(16); },
       {"Ingame.json: letterObjectConfigurations: no look for letter Q"}},
      {"letter look with unknown mesh",
       [](Content& c) { c.ingame["letterObjectConfigurations"][2]["letterMesh"] = "Letter_CC"; },
       {"Ingame.json: letterObjectConfigurations[2]: letterMesh \"Letter_CC\" is not a mesh of "
        "the game"}},
      {"letter look with unknown material",
       [](Content& c) { c.ingame["letterObjectConfigurations"][0]["letterMaterial"] = "Gold"; },
       {"Ingame.json: letterObjectConfigurations[0]: letterMaterial \"Gold\" is not a material "
        "of the game"}},
      {"used platform without look",
       [](Content& c) { c.ingame["platformTypeConfigurations"].erase(1); },
       {"Ingame.json: platformTypeConfigurations: no look for BLUE_PLATFORM, which Levels.json "
        "listLevelConfiguration[1] uses"}},
      {"platform look with unknown mesh",
       [](Content& c) { c.ingame["platformTypeConfigurations"][4]["platformMesh"] = "Lava"; },
       {"Ingame.json: platformTypeConfigurations[4]: platformMesh \"Lava\" is not a mesh of the "
        "game"}},
      {"unknown setting",
       [](Content& c) { c.ingame["reviveWait"] = 3; },
       {"Ingame.json: reviveWait: not a field"}},
      {"bad setting value",
       [](Content& c) { c.ingame["initialBombAmount"] = -1; },
       {"Ingame.json: initialBombAmount: must not be negative"}},
      {"missing settings file",
       [](Content& c) { c.ingame = nullptr; },
       {"Ingame.json: asset 'Ingame': cannot open"}},
      {"missing letter asset",
       [](Content& c) { c.files["Letter_Configs/K"] = ""; },
       {"Letter_Configs/K.json: asset 'Letter_Configs/K': cannot open"}},
      {"broken letter asset",
       [](Content& c) { c.files["Letter_Configs/K"] = R"({"damageAmount": "lots"})"; },
       {"Letter_Configs/K.json: damageAmount: expected a number"}},
      {"missing asset of an offered cannon",
       [](Content& c) { c.files["Canon_Configs/CANON_1"] = ""; },
       {"Canon_Configs/CANON_1.json: asset 'Canon_Configs/CANON_1': cannot open"}},
      {"first character not free",
       [](Content& c) {
         // The valid set has no Characters.json and passes, so this case adds the file. Only the
         // price of the first entry is at fault.
         c.files["Characters"] = R"([{"characterName": "Ann", "characterPrice": 5}])";
       },
       {"Characters.json: [0].characterPrice: the first character must be free"}},
      {"character with a mesh the game lacks",
       [](Content& c) {
         // With no characterPrice given, the mesh is still the only problem expected, so an absent
         // price counts as free.
         c.files["Characters"] = R"([{"characterName": "Ann", "mesh": "Teapot"}])";
       },
       {"Characters.json: [0].mesh: no mesh named Teapot"}},
      {"daily reward days out of order",
       [](Content& c) {
         // The line names the later entry, index 1, because DAY_1 is the one that fails to come
         // after its predecessor.
         c.files["DailyRewards"] =
             R"([{"dayType": "DAY_2", "coinAmount": 5}, {"dayType": "DAY_1", "coinAmount": 5}])";
       },
       {"DailyRewards.json: [1].dayType: must come after DAY_2"}},
      {"two problems at once",
       [](Content& c) {
         // Problems in different entries are all collected, the first entry's line before the
         // second's. A minLevel of 11 leaves only level 10 out, so the line names one level, where
         // 12 gives the range 10..11.
         c.Level(0)["listTargetConfiguration"] = json::array();
         c.Level(1)["minLevel"] = 11;
       },
       {"Levels.json: listLevelConfiguration[0]: listTargetConfiguration is empty",
        "Levels.json: listLevelConfiguration[1]: minLevel 11 leaves level 10 uncovered"}},
  };
  for (const BrokenCase& bc : cases) {
    Content c = Content::Valid();
    bc.change(c);
    const std::vector<std::string> problems = c.Check();
    // The sizes must match before the loop, which reads both lists by the same index. A mismatch
    // ends the whole test, so the cases after it don't run.
    ASSERT_EQ(problems.size(), bc.expected.size()) << bc.name << ":\n" << Lines(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      // rfind with position 0 can match only at the very start of the line, so this tests for a
      // prefix and leaves the rest of the message, such as a parser's own wording, free to change.
      EXPECT_EQ(problems[i].rfind(bc.expected[i], 0), 0u)
          << bc.name << ": expected a line starting\n  " << bc.expected[i] << "\ngot\n"
          << Lines(problems);
    }
  }
}

// The shop that offers a cannon is named with its missing asset, so the designer knows
// where the cannon comes from.
TEST(ContentCheck, NamesTheShopThatOffersAMissingCannon) {
  Content c = Content::Valid();
  c.files["Canon_Configs/CANON_1"] = "";
  const auto problems = c.Check();
  // Stops here unless there is exactly one line, since problems[0] is read next.
  ASSERT_EQ(problems.size(), 1u) << Lines(problems);
  // Searched for anywhere in the line, because the table above compares only the beginning, which
  // names the asset. Stage 0 is the one entry that offers CANON_1.
  EXPECT_NE(problems[0].find("Levels.json listBossStateConfiguration[0]"), std::string::npos)
      << problems[0];
}

}  // namespace
}  // namespace Brisvane
