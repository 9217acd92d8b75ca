/*
 * Runs the start-up check over the content: one Checker reads the JSON assets through the store,
 * tests them against the game's rules and gathers a line of text for each problem instead of
 * stopping at the first. The level file comes first, because reading it records which platform
 * types and cannons its entries use. The settings check then looks up a look for each recorded
 * platform, and the cannon check opens the data asset of each recorded cannon. Reader exceptions
 * are turned into report lines, so a broken file ends its own check and the others still run.
 */
#include "game/scenes/content_check.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/canon_configuration_object.h"
#include "game/data/config_error.h"
#include "game/data/configuration_lookup.h"
#include "game/data/enums.h"
#include "game/data/json_object_reader.h"
#include "game/data/letter_configuration_object.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"
#include "game/scenes/ingame_content.h"
#include "game/scenes/ingame_layout.h"
#include "game/services/character_container.h"
#include "game/services/daily_reward_manager.h"
#include "platform/asset_store.h"

namespace Brisvane {

namespace {

constexpr const char* kLevelsFile = "Levels.json";
constexpr const char* kSettingsFile = "Ingame.json";
// The keys of the two tables in the level file. The same strings start the entry positions in
// reports, such as listLevelConfiguration[3].
constexpr const char* kLevelList = "listLevelConfiguration";
constexpr const char* kBossList = "listBossStateConfiguration";

std::string Indexed(const std::string& list, std::size_t i) {
  return list + "[" + std::to_string(i) + "]";
}

// A frequency as a designer wrote it: 0.1, not the float's full expansion.
std::string Number(float v) {
  std::ostringstream out;
  out << std::setprecision(6) << v;
  return out.str();
}

// "level 10" or "levels 10..11".
std::string LevelSpan(int first, int last) {
  if (first == last) return "level " + std::to_string(first);
  return "levels " + std::to_string(first) + ".." + std::to_string(last);
}

// An entry together with its position in the file's list. The position must travel with the entry,
// since ReadTable leaves out entries it cannot read and CheckCoverage sorts them; a vector
// position would then name the wrong entry.
template <class Entry>
struct Indexed_ {
  std::size_t index;
  Entry entry;
};

// Holds the state of one check. The store is kept by reference and must outlive the checker.
class Checker {
 public:
  explicit Checker(const platform::IAssetStore& assets) : assets_(assets) {}

  // The order matters: CheckLevelsFile fills platformUsers_, canonUsers_ and levelsRead_, which
  // CheckSettingsFile and CheckCanonAssets read. Run earlier, those two would find nothing in use
  // and miss problems.
  std::vector<std::string> Run() {
    CheckLevelsFile();
    CheckSettingsFile();
    CheckLetterAssets();
    CheckCanonAssets();
    CheckCharacters();
    CheckDailyRewards();
    // Moves the list out of the member, which a plain return would copy. A checker is therefore
    // good for one run.
    return std::move(problems_);
  }

 private:
  // Joins the parts as "file: where: what". With an empty `where` the middle part and its colon
  // drop out, for problems of the whole file or messages that already carry their key path.
  void Report(const std::string& file, const std::string& where, const std::string& what) {
    problems_.push_back(file + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // The two service lists are optional (the game runs without them, with no characters
  // or no daily reward); when present they must read and, for characters, name meshes the
  // game has.
  void CheckCharacters() {
    if (!assets_.Exists("Characters.json")) return;
    const std::optional<nlohmann::json> json = Load("Characters", "Characters.json");
    if (!json) return;
    try {
      // The whole list is read in one call, so the first entry that fails to read ends this check
      // with a single report.
      const auto list = ReadCharacterInfos(*json);
      if (list.empty()) Report("Characters.json", "", "lists no character");
      for (std::size_t i = 0; i < list.size(); ++i) {
        // An empty mesh name is allowed, as the figure then takes its letter's mesh. The file's
        // root is the list itself, so the position has no list name: the third entry shows as
        // "[2].mesh".
        if (!list[i].mesh.empty() && !GameMeshes::Has(list[i].mesh))
          Report("Characters.json", Indexed("", i) + ".mesh", "no mesh named " + list[i].mesh);
      }
    } catch (const ConfigError& e) {
      Report("Characters.json", "", e.what());
    }
  }

  void CheckDailyRewards() {
    if (!assets_.Exists("DailyRewards.json")) return;
    const std::optional<nlohmann::json> json = Load("DailyRewards", "DailyRewards.json");
    if (!json) return;
    try {
      // The result is dropped: reading without a ConfigError is the whole test.
      ReadDailyRewardConfigurations(*json);
    } catch (const ConfigError& e) {
      Report("DailyRewards.json", "", e.what());
    }
  }

  // Loads `asset` and names `file` in the report if that fails. An empty result has already been
  // reported, so callers just return. Catching std::exception covers parse failures as well as
  // errors of the store.
  std::optional<nlohmann::json> Load(const char* asset, const char* file) {
    try {
      return assets_.LoadJson(asset);
    } catch (const std::exception& e) {
      Report(file, "", e.what());
      return std::nullopt;
    }
  }

  // Reads every entry of one table on its own, so that one broken entry does not hide
  // the problems of the others. False when the table or an entry could not be read.
  template <class Entry>
  bool ReadTable(const nlohmann::json& json, const char* key, std::vector<Indexed_<Entry>>& out) {
    const auto it = json.find(key);
    // An absent table counts as read and empty. That suits the boss list, which may be left out;
    // the caller tests for the level list beforehand because that one is required.
    if (it == json.end()) return true;
    if (!it->is_array()) {
      Report(kLevelsFile, key, "expected a list, got " + json_values::Show(*it));
      return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < it->size(); ++i) {
      // A fresh entry for each element, so no value of the previous one can linger in a field the
      // reader leaves alone.
      Entry entry;
      try {
        from_json((*it)[i], entry);
        out.push_back({i, std::move(entry)});
      } catch (const ConfigError& e) {
        // The position goes into the error's own key path, hence the empty `where`.
        Report(kLevelsFile, "", e.Within(Indexed(key, i)).what());
        ok = false;
      }
    }
    return ok;
  }

  void CheckLevelsFile() {
    const std::optional<nlohmann::json> json = Load(IngameContent::kLevelsAsset, kLevelsFile);
    if (!json) return;
    if (!json->is_object()) {
      Report(kLevelsFile, "",
             "expected an object with " + std::string(kLevelList) + " and " + kBossList + ", got " +
                 json_values::Show(*json));
      return;
    }
    // Unknown keys are reported so that a misspelt table name shows up here; for the optional boss
    // list nothing else would reveal it.
    for (const auto& item : json->items()) {
      if (item.key() != kLevelList && item.key() != kBossList)
        Report(kLevelsFile, item.key(), "not a table of the level file");
    }
    if (!json->contains(kLevelList)) {
      Report(kLevelsFile, kLevelList, "is missing: no level is covered");
    } else {
      std::vector<Indexed_<LevelConfiguration>> levels;
      const bool complete = ReadTable(*json, kLevelList, levels);
      for (const auto& [i, level] : levels) CheckLevel(i, level);
      // Coverage is judged only when all entries were read. A skipped entry's range would
      // otherwise look like a gap and add a misleading second report to the real one.
      if (complete) CheckCoverage(levels);
    }
    std::vector<Indexed_<BossStateConfiguration>> stages;
    ReadTable(*json, kBossList, stages);
    CheckStages(stages);
    // Set even when single entries failed: the uses noted from the readable ones are still worth
    // checking. It stays false when the file did not load or is not an object.
    levelsRead_ = true;
  }

  // Letters at the start: at least one, and no more than the board has tiles.
  void CheckInitialLetters(const std::string& where, int minAmount, int maxAmount) {
    if (minAmount < 1) {
      Report(kLevelsFile, where,
             "minInitialLetterAmount is " + std::to_string(minAmount) +
                 ": at least one letter must start on the board");
    }
    // The maximum is exclusive, so the largest start is maxAmount - 1. A maximum of kTileCount + 1
    // fills the board exactly and passes; kTileCount + 2 is reported.
    if (maxAmount - 1 > IngameLayout::kTileCount) {
      Report(kLevelsFile, where,
             "maxInitialLetterAmount " + std::to_string(maxAmount) + " can start " +
                 std::to_string(maxAmount - 1) + " letters on the " +
                 std::to_string(IngameLayout::kTileCount) + " board tiles");
    }
  }

  // Remembers who uses a platform type or cannon, so that a later report about a missing look or
  // asset can name an entry. emplace keeps an existing key, so the first user stays, and level
  // entries come before boss stages.
  void NoteUses(const std::string& where, PlatformType platform,
                const std::vector<CanonType>& canons) {
    const std::string user = std::string(kLevelsFile) + " " + where;
    platformUsers_.emplace(platform, user);
    for (CanonType canon : canons) canonUsers_.emplace(canon, user);
  }

  void CheckLevel(std::size_t i, const LevelConfiguration& level) {
    const std::string where = Indexed(kLevelList, i);
    if (level.ListTargetConfiguration().empty()) {
      Report(kLevelsFile, where,
             "listTargetConfiguration is empty: the waves have no target to release");
    }
    // An empty list is fine while the frequency is 0, since nothing is then drawn from it. The
    // booster rule below works alike.
    if (level.ExtraLetterFrequency() > 0.f && level.ListExtraLetterConfiguration().empty()) {
      Report(kLevelsFile, where,
             "extraLetterFrequency is " + Number(level.ExtraLetterFrequency()) +
                 " but listExtraLetterConfiguration is empty");
    }
    if (level.BoosterFrequency() > 0.f && level.ListBoosterConfiguration().empty()) {
      Report(kLevelsFile, where,
             "boosterFrequency is " + Number(level.BoosterFrequency()) +
                 " but listBoosterConfiguration is empty");
    }
    CheckInitialLetters(where, level.MinInitialLetterAmount(), level.MaxInitialLetterAmount());
    NoteUses(where, level.PlatformType(), level.ListPurchasableCanon());
  }

  // Every level from 1 upward lies in some range. The ranges are walked by their lower
  // bounds; a lower bound above the first level not yet covered leaves a gap before it.
  void CheckCoverage(std::vector<Indexed_<LevelConfiguration>> levels) {
    if (levels.empty()) {
      Report(kLevelsFile, kLevelList, "is empty: no level is covered");
      return;
    }
    // Sorts this method's own copy, as the file need not list its ranges in order. Entries with
    // the same lower bound keep their file order, which keeps the reports steady.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
      return a.entry.MinLevel() < b.entry.MinLevel();
    });
    // The first level that no range seen so far covers. maxLevel is exclusive, so it is also the
    // next level needed. Ranges 1 to 5 and 7 to 1000000 cover 1..4, then 7 leaves "levels 5..6"
    // uncovered, and the walk ends at 1000000, which is enough.
    long long nextUncovered = 1;
    std::size_t reachesFarthest = levels.front().index;
    for (const auto& [i, level] : levels) {
      const std::string where = Indexed(kLevelList, i);
      if (level.MaxLevel() <= level.MinLevel()) {
        Report(kLevelsFile, where,
               "covers no level (minLevel " + std::to_string(level.MinLevel()) + ", maxLevel " +
                   std::to_string(level.MaxLevel()) + ")");
        // An empty range must not move the walk forward; it has its own report.
        continue;
      }
      if (level.MinLevel() > nextUncovered) {
        Report(kLevelsFile, where,
               "minLevel " + std::to_string(level.MinLevel()) + " leaves " +
                   LevelSpan(int(nextUncovered), level.MinLevel() - 1) + " uncovered");
      }
      // Moves forward only. A range lying inside an earlier one, such as 3 to 5 after 1 to 10,
      // must not pull the mark back, or the next range would seem to leave a gap. Overlaps are
      // accepted.
      if (level.MaxLevel() > nextUncovered) {
        nextUncovered = level.MaxLevel();
        reachesFarthest = i;
      }
    }
    if (nextUncovered < kOpenEndedLevel) {
      Report(kLevelsFile, Indexed(kLevelList, reachesFarthest),
             "maxLevel " + std::to_string(nextUncovered) + " leaves the levels from " +
                 std::to_string(nextUncovered) + " upward uncovered (the last range must reach " +
                 std::to_string(kOpenEndedLevel) + ")");
    }
  }

  void CheckStages(const std::vector<Indexed_<BossStateConfiguration>>& stages) {
    std::map<int, std::size_t> firstWithInitLevel;
    for (const auto& [j, stage] : stages) {
      const std::string where = Indexed(kBossList, j);
      if (stage.ListBossConfiguration().empty()) {
        Report(kLevelsFile, where, "listBossConfiguration is empty: the stage has no boss");
      }
      // emplace leaves an existing key untouched and returns it, so `it` points to the first stage
      // with this initLevel. If stages 0 and 2 both have 10, the report on [2] names [0].
      const auto [it, fresh] = firstWithInitLevel.emplace(stage.InitLevel(), j);
      if (!fresh) {
        Report(kLevelsFile, where,
               "initLevel " + std::to_string(stage.InitLevel()) + " repeats " +
                   Indexed(kBossList, it->second));
      }
      // isfinite turns away infinity and NaN, which a plain test for "0 or less" would let
      // through.
      if (!(std::isfinite(stage.BombDamageAmount()) && stage.BombDamageAmount() > 0.f)) {
        Report(kLevelsFile, where,
               "bombDamageAmount " + Number(stage.BombDamageAmount()) +
                   " must be a number above 0: a bomb would not harm the stage's bosses");
      }
      CheckInitialLetters(where, stage.MinInitialLetterAmount(), stage.MaxInitialLetterAmount());
      NoteUses(where, stage.PlatformType(), stage.ListPurchasableCanon());
    }
  }

  // Tests both names independently, so a look with two wrong names gives two reports.
  void CheckLook(const std::string& where, const char* meshKey, const std::string& mesh,
                 const char* materialKey, const std::string& material) {
    if (!GameMeshes::Has(mesh))
      Report(kSettingsFile, where,
             std::string(meshKey) + " \"" + mesh + "\" is not a mesh of the game");
    if (!GameMaterials::Has(material))
      Report(kSettingsFile, where,
             std::string(materialKey) + " \"" + material + "\" is not a material of the game");
  }

  void CheckSettingsFile() {
    const std::optional<nlohmann::json> json = Load(IngameContent::kSettingsAsset, kSettingsFile);
    if (!json) return;
    IngameContent content;
    try {
      // Reading stops at the first error. The looks are then incomplete, and checking them would
      // report letters that may well be present further on.
      content.ReadSettings(*json);
    } catch (const ConfigError& e) {
      Report(kSettingsFile, "", e.what());
      return;
    }
    const auto& letters = content.letterObjectConfigurations;
    for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
      const auto type = static_cast<LetterType>(i);
      // Looks may stand in any order in the file, so they are searched by type; the distance from
      // begin() gives the entry's position for the report.
      const auto it = std::find_if(letters.begin(), letters.end(),
                                   [type](const auto& look) { return look.LetterType() == type; });
      if (it == letters.end()) {
        Report(kSettingsFile, "letterObjectConfigurations", "no look for letter " + ToString(type));
        continue;
      }
      CheckLook(Indexed("letterObjectConfigurations", std::size_t(it - letters.begin())),
                "letterMesh", it->LetterMesh(), "letterMaterial", it->LetterMaterial());
    }
    if (!levelsRead_) return;
    const auto& platforms = content.platformTypeConfigurations;
    // Only platform types that a level or boss stage uses need a look, while above all letters do.
    for (const auto& [type, user] : platformUsers_) {
      // A named copy: a lambda may not capture a structured binding before clang 16.
      const auto wanted = type;
      const auto it = std::find_if(platforms.begin(), platforms.end(), [wanted](const auto& look) {
        return look.PlatformType() == wanted;
      });
      if (it == platforms.end()) {
        Report(kSettingsFile, "platformTypeConfigurations",
               "no look for " + ToString(type) + ", which " + user + " uses");
        continue;
      }
      CheckLook(Indexed("platformTypeConfigurations", std::size_t(it - platforms.begin())),
                "platformMesh", it->PlatformMesh(), "platformMaterial", it->PlatformMaterial());
    }
  }

  // A data asset that is there and reads as its record; problems name the asset file.
  template <class Record>
  void CheckAsset(const std::string& path, const std::string& why) {
    const std::string file = path + ".json";
    try {
      Record record;
      // The record is thrown away. One catch handles both a failed load and a value the record's
      // reader rejects, and `why` is appended to say who needs the asset.
      from_json(assets_.LoadJson(path), record);
    } catch (const std::exception& e) {
      Report(file, "", e.what() + why);
    }
  }

  void CheckLetterAssets() {
    for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
      CheckAsset<LetterConfigurationObject>(
          "Letter_Configs/" + ToString(static_cast<LetterType>(i)), "");
    }
  }

  void CheckCanonAssets() {
    // Cannons no shop offers are not looked for, so their data may be absent.
    for (const auto& [type, user] : canonUsers_) {
      CheckAsset<CanonConfigurationObject>("Canon_Configs/" + ToString(type),
                                           " (the shop of " + user + " offers it)");
    }
  }

  const platform::IAssetStore& assets_;
  std::vector<std::string> problems_;
  bool levelsRead_ = false;
  // The first entry that uses each platform type and offers each cannon.
  std::map<PlatformType, std::string> platformUsers_;
  std::map<CanonType, std::string> canonUsers_;
};

}  // namespace

std::vector<std::string> CheckContent(const platform::IAssetStore& assets) {
  return Checker(assets).Run();
}

}  // namespace Brisvane
