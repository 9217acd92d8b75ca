/*
 * Makes the game's materials from a table of recipes, each a name, a function and a number that
 * tells the function which enum value to colour. The table is built once and shared by all
 * GameMaterials objects, while the finished materials are kept in each object's own map. A request
 * looks in that map first, and on a miss runs the matching recipe and stores the result. Names and
 * colours come from static functions, so content checks and other code can use them without making
 * a material.
 */
#include "game/scenes/game_materials.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/render/material.h"

namespace Brisvane {

namespace {

// Hue in turns (0..1), saturation and value in 0..1.
engine::Color FromHsv(float hue, float saturation, float value) {
  // Dropping the whole turns wraps the hue, so 1.25 and -0.25 become 0.25 and 0.75. The result is
  // scaled to six sectors of the wheel.
  const float h = (hue - std::floor(hue)) * 6.f;
  // The remainder matters when a tiny negative hue rounds up to a full turn: h is then 6 and must
  // count as sector 0, not fall to the default case.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  // p is the lowest channel; q falls and t rises across the sector as f goes from 0 to 1. For hue
  // 11/26, saturation 0.66 and value 0.92, h is about 2.54, so sector 2 and f 0.54, giving p 0.31
  // and t 0.64: the colour {0.31, 0.92, 0.64}.
  const float p = value * (1.f - saturation);
  const float q = value * (1.f - saturation * f);
  const float t = value * (1.f - saturation * (1.f - f));
  switch (sector) {
    case 0:
      return {value, t, p};
    case 1:
      return {q, value, p};
    case 2:
      return {p, value, t};
    case 3:
      return {p, q, value};
    case 4:
      return {t, p, value};
    default:
      return {value, p, q};
  }
}

constexpr engine::Color kOutline{0.12f, 0.08f, 0.18f, 1.f};

// The common base of the toon materials. `outlined` prepares the selection outline but does not
// show it: the dark colour is set and the width stays 0 until someone raises it.
std::shared_ptr<engine::Material> Toon(const std::string& name, engine::Color color,
                                       bool outlined) {
  auto m = std::make_shared<engine::Material>(GameMaterials::kToonShader, name);
  m->SetColor(color);
  m->SetFloat(GameMaterials::kRimStrength, 0.35f);
  if (outlined) {
    m->SetFloat(GameMaterials::kOutlineWidth, 0.f);
    m->SetColor(GameMaterials::kOutlineColor, kOutline);
  }
  return m;
}

}  // namespace

engine::Color GameMaterials::BoosterColor(BoosterType type) {
  switch (type) {
    case BoosterType::LETTER_DAMAGE_BOOSTER:
      return {1.f, 0.3f, 0.3f};
    case BoosterType::BULLET_DISTANCE_BOOSTER:
      return {0.3f, 0.6f, 1.f};
    case BoosterType::BULLET_SPEED_BOOSTER:
      return {1.f, 0.85f, 0.2f};
    case BoosterType::BULLET_AMOUNT_BOOSTER:
      return {0.35f, 0.9f, 0.4f};
  }
  // Reached just by a value without a case. Leaving out a default lets compilers warn when a new
  // enum value is not handled.
  return engine::Color::White();
}

namespace {

engine::Color CanonColor(CanonType type) {
  // Indexed by the enum's number, so the order must follow CanonType. With ten colours, 0..9 have
  // their own and 10 or more turn white; a new cannon's colour goes at the matching place.
  static constexpr engine::Color kColors[] = {
      {0.55f, 0.7f, 0.5f},   {0.78f, 0.55f, 0.32f}, {0.5f, 0.64f, 0.82f}, {0.62f, 0.64f, 0.38f},
      {0.85f, 0.32f, 0.34f}, {0.62f, 0.45f, 0.82f}, {0.3f, 0.72f, 0.7f},  {0.3f, 0.3f, 0.36f},
      {0.8f, 0.82f, 0.86f},  {0.98f, 0.78f, 0.28f},
  };
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kColors) ? kColors[i] : engine::Color::White();
}

// Every material by name, with the recipe that makes a fresh copy.
struct Recipe {
  std::string name;
  // A plain function pointer, so a recipe's lambda cannot capture anything. What it would capture,
  // the enum value, is handed over as `index` instead.
  std::shared_ptr<engine::Material> (*make)(const std::string& name, int index);
  // The enum value as a number for the typed materials; 0 for the single ones, whose functions
  // ignore it.
  int index;
};

// The order here is the order Names() reports. Names must be unique, since Get stops at the first
// match and a second recipe of that name would never run. The loops expect each enum to count up
// from 0 without holes.
std::vector<Recipe> BuildRecipes() {
  std::vector<Recipe> r;
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
    r.push_back({GameMaterials::LetterName(static_cast<LetterType>(i)),
                 [](const std::string& n, int index) {
                   return Toon(n, GameMaterials::LetterColor(static_cast<LetterType>(index)), true);
                 },
                 int(i)});
  }
  for (std::size_t i = 0; i < EnumCount<PlatformType>(); ++i) {
    r.push_back({GameMaterials::PlatformName(static_cast<PlatformType>(i)),
                 [](const std::string& n, int index) {
                   // No rim: at the far end the eye grazes the floor, and a rim would
                   // wash it out towards white behind the numerals.
                   auto m = Toon(n, GameMaterials::PlatformColor(static_cast<PlatformType>(index)),
                                 false);
                   m->SetFloat(GameMaterials::kRimStrength, 0.f);
                   return m;
                 },
                 int(i)});
  }
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) {
    r.push_back({GameMaterials::CanonName(static_cast<CanonType>(i)),
                 [](const std::string& n, int index) {
                   return Toon(n, CanonColor(static_cast<CanonType>(index)), true);
                 },
                 int(i)});
  }
  for (std::size_t i = 0; i < EnumCount<BossType>(); ++i) {
    r.push_back({GameMaterials::BossName(static_cast<BossType>(i)),
                 [](const std::string& n, int index) {
                   return Toon(n, GameMaterials::BossColor(static_cast<BossType>(index)), false);
                 },
                 int(i)});
  }
  for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i) {
    r.push_back({GameMaterials::BoosterName(static_cast<BoosterType>(i)),
                 [](const std::string& n, int index) {
                   return Toon(n, GameMaterials::BoosterColor(static_cast<BoosterType>(index)),
                               false);
                 },
                 int(i)});
  }
  // Adds a material that has no enum behind it. `make` arrives as a lambda and turns into the
  // function pointer when stored, which works as long as it captures nothing.
  const auto single = [&r](const char* name, auto make) { r.push_back({name, make, 0}); };
  single(GameMaterials::kDigit,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), false); });
  single(GameMaterials::kBomb,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), true); });
  single(GameMaterials::kCoin, [](const std::string& n, int) {
    return Toon(n, {1.f, 0.8f, 0.22f}, false);
  });
  single(GameMaterials::kBullet,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), false); });
  single(GameMaterials::kCanonBullet,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), false); });
  single(GameMaterials::kTile, [](const std::string& n, int) {
    return Toon(n, {0.98f, 0.96f, 0.92f}, false);
  });
  single(GameMaterials::kFinishLine,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), false); });
  single(GameMaterials::kLetterFader, [](const std::string& n, int) {
    return Toon(n, {1.f, 0.92f, 0.55f}, false);
  });
  single(GameMaterials::kTutorialHand, [](const std::string& n, int) {
    // Passing true sets the outline colour; the width set next replaces the 0 that Toon leaves
    // there.
    auto m = Toon(n, engine::Color::White(), true);
    m->SetFloat(GameMaterials::kOutlineWidth, 0.9f);  // a dark edge against any platform
    return m;
  });
  single(GameMaterials::kConfetti,
         [](const std::string& n, int) { return Toon(n, engine::Color::White(), false); });
  single(GameMaterials::kBackground, [](const std::string& n, int) {
    // Built without Toon, because this shader blends two colours of its own and has no use for the
    // rim or the single colour.
    auto m = std::make_shared<engine::Material>(GameMaterials::kGradientShader, n);
    m->SetColor(GameMaterials::kTopColor, {0.55f, 0.8f, 1.f, 1.f});
    m->SetColor(GameMaterials::kBottomColor, {0.9f, 0.96f, 1.f, 1.f});
    m->SetRenderQueue(1000);  // behind everything
    return m;
  });
  single(GameMaterials::kParticle, [](const std::string& n, int) {
    auto m = std::make_shared<engine::Material>(GameMaterials::kParticleShader, n);
    m->SetTransparent(true);
    return m;
  });
  return r;
}

const std::vector<Recipe>& Recipes() {
  // Built on the first call, which C++ makes safe across threads, and kept until the program ends.
  // Sharing it is harmless: recipes are constant and hold no material, so scenes cannot affect
  // each other through it.
  static const std::vector<Recipe> recipes = BuildRecipes();
  return recipes;
}

}  // namespace

std::string GameMaterials::LetterName(LetterType letterType) {
  return "Letter_" + ToString(letterType);
}
std::string GameMaterials::PlatformName(PlatformType platformType) {
  return "Platform_" + ToString(platformType);
}
// Uses the number where the other typed names use the enum's text, so renumbering CanonType
// changes these names.
std::string GameMaterials::CanonName(CanonType canonType) {
  return "Canon_" + std::to_string(static_cast<int>(canonType));
}
std::string GameMaterials::BossName(BossType bossType) { return "Boss_" + ToString(bossType); }
std::string GameMaterials::BoosterName(BoosterType boosterType) {
  return "Booster_" + ToString(boosterType);
}

// Compares names and makes nothing, so it can run before any scene exists; CheckContent relies on
// it for the names in the settings file.
bool GameMaterials::Has(std::string_view name) {
  for (const Recipe& recipe : Recipes())
    if (recipe.name == name) return true;
  return false;
}

const std::vector<std::string>& GameMaterials::Names() {
  // Copied once from the recipes, so the returned reference stays valid for callers to keep.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& recipe : Recipes()) out.push_back(recipe.name);
    return out;
  }();
  return names;
}

engine::Color GameMaterials::LetterColor(LetterType letterType) {
  // 11 is prime to 26, so i * 11 mod 26 visits every slot once and sends neighbouring
  // letters 11/26 of a turn apart; saturation and value alternate for a little more
  // separation between hues that end up close.
  const int i = static_cast<int>(letterType);
  // Letters 0, 1, 2 and 3 land on slots 0, 11, 22 and 7, the last being 33 mod 26. Changing the 11
  // to a number that shares a factor with 26 would give some letters the same hue.
  const float hue = float((i * 11) % 26) / 26.f;
  // Saturation changes with a period of two and value with a period of three, so the pair repeats
  // after six letters: 0 gets 0.78 and 0.98, 1 gets 0.66 and 0.92.
  return FromHsv(hue, i % 2 == 0 ? 0.78f : 0.66f, i % 3 == 0 ? 0.98f : 0.92f);
}

// Deep tones: the targets' numerals in the level table are bright, at least 3:1 against
// the platform in relative luminance (the content test checks every level look), and the
// white health labels and the board's pale tiles stand out the same way.
engine::Color GameMaterials::PlatformColor(PlatformType platformType) {
  switch (platformType) {
    case PlatformType::GREEN_PLATFORM:
      return {0.18f, 0.4f, 0.16f};
    case PlatformType::BLUE_PLATFORM:
      return {0.16f, 0.3f, 0.62f};
    case PlatformType::PINK_PLATFORM:
      return {0.55f, 0.22f, 0.42f};
    case PlatformType::ORANGE_PLATFORM:
      return {0.56f, 0.26f, 0.1f};
    case PlatformType::RED_PLATFORM:
      return {0.45f, 0.2f, 0.24f};
    case PlatformType::YELLOW_PLATFORM:
      return {0.42f, 0.33f, 0.06f};
    case PlatformType::PURPLE_PLATFORM:
      return {0.36f, 0.24f, 0.6f};
    case PlatformType::GRAY_PLATFORM:
      return {0.3f, 0.32f, 0.38f};
    case PlatformType::CYAN_PLATFORM:
      return {0.08f, 0.38f, 0.44f};
    case PlatformType::BROWN_PLATFORM:
      return {0.45f, 0.3f, 0.18f};
  }
  // White is too light a ground for bright numerals and white labels, so a new platform type needs
  // a case of its own.
  return engine::Color::White();
}

// Goes by the start of the enum's name, so bosses of one colour share it whatever their shape:
// RED_CUBE is matched by "RED". A new boss with a known colour word needs no change here, but
// renaming an enum value can change its colour.
engine::Color GameMaterials::BossColor(BossType bossType) {
  const std::string name = ToString(bossType);
  // rfind with position 0 can match only at the very start, which makes it a prefix test. No
  // prefix below begins another, so the order of the tests does not matter.
  const auto starts = [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
  if (starts("RED")) return {0.92f, 0.26f, 0.26f};
  if (starts("BLUE")) return {0.26f, 0.5f, 0.95f};
  if (starts("GREEN")) return {0.3f, 0.8f, 0.36f};
  if (starts("ORANGE")) return {1.f, 0.58f, 0.18f};
  if (starts("YELLOW")) return {1.f, 0.86f, 0.22f};
  if (starts("GRAY")) return {0.56f, 0.59f, 0.63f};
  if (starts("PINK")) return {1.f, 0.5f, 0.76f};
  if (starts("BLACK")) return {0.22f, 0.22f, 0.27f};
  return engine::Color::White();
}

// Repeated calls give the same object, so a change made through one renderer shows on the others
// that share it. A figure that needs its own tint must make its own material instead.
std::shared_ptr<engine::Material> GameMaterials::Get(std::string_view name) {
  // The map's transparent comparison lets it search by string_view without building a string.
  if (const auto it = made_.find(name); it != made_.end()) return it->second;
  for (const Recipe& recipe : Recipes()) {
    if (recipe.name != name) continue;
    auto material = recipe.make(recipe.name, recipe.index);
    // The map holds a share too, so the material lives at least as long as this set, even when no
    // renderer uses it.
    made_.emplace(recipe.name, material);
    return material;
  }
  // Unknown names are not remembered. Callers must be ready for null unless Has accepts the name.
  return nullptr;
}

}  // namespace Brisvane
