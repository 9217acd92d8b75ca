/*
 * Puts letters, cannons and bombs from the pool onto the board and keeps the list of letters in
 * play. Letters added during play and cannons take the first free tile in list order. Bombs take
 * places that MarkBombPlaces derives from the first tiles, so it has to run before AddBomb can
 * place one. The letter list also feeds the calls that go out to the letters and the search for
 * the closest one; its entries are handles that may read empty, so they are checked before use.
 */
#include "game/session/board.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "game/effects/effect_manager.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/play_clip.h"
#include "game/session/tile_controller.h"

namespace Brisvane {

namespace {

constexpr float kLetterReach = 1.3f;
constexpr float kTileReach = 2.f;
constexpr float kBombPlaceRadius = 0.5f;
constexpr int kBombPlaceCount = 5;
constexpr float kBombPlaceAhead = 4.f;
// A letter still scaling up within this of a tile's standing point is arriving there.
constexpr float kArrivingRadius = 0.6f;

// A piece stands on a tile at the tile's x and z, on the ground.
engine::Vec3 OnTile(const TileController& tile) {
  const engine::Vec3 tilePos = tile.transform().position();
  return {tilePos.x, 0.f, tilePos.z};
}

}  // namespace

// Moves the piece before switching it on, so it never becomes active at the place where it was
// last used.
void PlaceAndActivate(engine::Component& piece, const engine::Vec3& position) {
  piece.transform().SetPositionAndRotation(position, engine::QuatIdentity());
  piece.gameObject().SetActive(true);
}

// Sets only the count. The letters and bomb places stay, and the screen shows the new number at
// the next UpdateBombCounter.
void Board::Reset(int bombs) { bombsLeft_ = bombs; }

// Compares addresses, so an entry whose letter is gone matches nothing.
bool Board::Lists(const LetterController& letter) const {
  return std::any_of(letters_.begin(), letters_.end(),
                     [&](const engine::Ref<LetterController>& l) { return l.Get() == &letter; });
}

// Does not ask whether a tile is free. An empty tile entry still uses up its turn: with a count of
// 3 and entry 1 empty, letters go to tiles 0 and 2 only. The first letter the pool cannot supply
// ends the filling.
void Board::PlaceInitialLetters(int count, Brisvane::LetterType letterType) {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  const auto& tiles = settings_.tileControllers;
  for (int d = 0; d < count && d < static_cast<int>(tiles.size()); ++d) {
    const TileController* tile = tiles[static_cast<std::size_t>(d)].Get();
    if (tile == nullptr) continue;
    LetterController* letter = pool->GetLetterController(letterType);
    if (letter == nullptr) return;
    PlaceAndActivate(*letter, OnTile(*tile));
    letter->OnSetup();
    letters_.emplace_back(letter);
  }
}

// Clears first, so a second call replaces the places instead of adding to them. The tile's own
// height is kept here, unlike in OnTile, which sets y to 0.
void Board::MarkBombPlaces() {
  bombPlaces_.clear();
  const auto& tiles = settings_.tileControllers;
  for (int i = 0; i < kBombPlaceCount && i < static_cast<int>(tiles.size()); ++i) {
    if (const TileController* tile = tiles[static_cast<std::size_t>(i)].Get()) {
      bombPlaces_.push_back(tile->transform().position() +
                            engine::vec3::Forward() * kBombPlaceAhead);
    }
  }
}

void Board::AddLetter(Brisvane::LetterType letterType) {
  TileController* tile = FirstFreeTile();
  if (tile == nullptr) return;
  PlayClip(&SoundManager::CreateLetter);
  PoolManager* pool = PoolManager::Instance();
  LetterController* letter = pool ? pool->GetLetterController(letterType) : nullptr;
  if (letter == nullptr) return;
  PlaceAndActivate(*letter, OnTile(*tile));
  letter->OnSetup();
  // Listing the letter also reserves its tile: IsArrivingOn finds it here while it scales up, so
  // the next FirstFreeTile passes that tile over.
  letters_.emplace_back(letter);
}

// Returns true only if an active cannon has been placed; a full board, a missing pool or a pool
// without a cannon gives false. The board keeps no list of cannons.
bool Board::AddCanon(CanonType canonType) {
  TileController* tile = FirstFreeTile();
  if (tile == nullptr) return false;
  PlayClip(&SoundManager::CreateCanon);
  PoolManager* pool = PoolManager::Instance();
  CanonController* canon = pool ? pool->GetCanonController(canonType) : nullptr;
  if (canon == nullptr) return false;
  PlaceAndActivate(*canon, OnTile(*tile));
  canon->OnSetup();
  // A cannon without its parameters switches itself off in its set-up.
  return canon->gameObject().activeSelf();
}

// Places at most one bomb per call, at the first marked place with nothing from the bomb layer
// within 0.5 units. The count drops only after a bomb was obtained, so full places or an empty
// pool cost nothing.
void Board::AddBomb(float bossDamage) {
  for (const engine::Vec3& place : bombPlaces_) {
    if (engine::Physics::CheckSphere(place, kBombPlaceRadius, settings_.bombLayerMask)) continue;
    PlayClip(&SoundManager::CreateBomb);
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateMergeLetterEffect(place);
    PoolManager* pool = PoolManager::Instance();
    BombController* bomb = pool ? pool->GetBombController() : nullptr;
    if (bomb == nullptr) return;
    PlaceAndActivate(*bomb, place);
    bomb->bossDamageAmount = bossDamage;
    bomb->SetSelected(false);
    --bombsLeft_;
    UpdateBombCounter();
    return;
  }
}

void Board::AddBombsLeft(int amount) {
  bombsLeft_ += amount;
  UpdateBombCounter();
}

void Board::UpdateBombCounter() const {
  if (SessionScreens* screens = settings_.screens.Get()) {
    screens->UpdateBombAmount(bombsLeft_, settings_.initialBombAmount);
  }
}

void Board::RemoveLetters(const engine::Ref<LetterController>& a,
                          const engine::Ref<LetterController>& b) {
  // The handles a and b have to live outside letters_, because erase_if moves entries within the
  // list while they are still being compared.
  std::erase_if(letters_, [&](const engine::Ref<LetterController>& l) { return l == a || l == b; });
}

void Board::AppendLetter(LetterController& letter) { letters_.emplace_back(&letter); }

void Board::SetUpLettersAgain() {
  // Indexes, not iterators: the list may grow while its letters are handled.
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    if (LetterController* letter = letters_[i].Get()) {
      letter->gameObject().SetActive(true);
      letter->OnSetup();
    }
  }
}

void Board::ExplodeLetters() {
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    if (LetterController* letter = letters_[i].Get()) letter->OnExplode();
  }
}

void Board::CollectBooster(BoosterType type, float amount) {
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    if (LetterController* letter = letters_[i].Get()) letter->HandleCollectBooster(type, amount);
  }
}

void Board::OutlineAround(const LetterController& held) {
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    LetterController* other = letters_[i].Get();
    if (other != nullptr && other != &held) other->HandleOutline(held);
  }
}

// Free tiles fill in the order of tileControllers. The arrival check covers a letter already sent
// to a tile that does not report itself as occupied yet.
TileController* Board::FirstFreeTile() const {
  for (const auto& ref : settings_.tileControllers) {
    TileController* tile = ref.Get();
    if (tile != nullptr && !tile->IsOcupied() && !IsArrivingOn(*tile)) return tile;
  }
  return nullptr;
}

// Measures from the letter's originalPos, not its current position. A distance of 0.5 reserves the
// tile, while exactly 0.6 does not. Inactive letters and those that have finished scaling up are
// ignored.
bool Board::IsArrivingOn(const TileController& tile) const {
  const engine::Vec3 home = OnTile(tile);
  for (const auto& ref : letters_) {
    const LetterController* letter = ref.Get();
    if (letter == nullptr || !letter->gameObject().activeSelf() || !letter->IsScalingUp()) continue;
    if (engine::Distance(letter->originalPos, home) < kArrivingRadius) return true;
  }
  return false;
}

LetterController* Board::ClosestLetter(const LetterController* held) const {
  if (held == nullptr) return nullptr;
  const engine::Vec3 heldPos = held->transform().position();
  LetterController* best = nullptr;
  float bestDistance = kLetterReach;
  for (const auto& ref : letters_) {
    LetterController* letter = ref.Get();
    if (letter == nullptr || letter == held) continue;
    const float d = engine::Distance(letter->transform().position(), heldPos);
    if (d < bestDistance) {
      best = letter;
      bestDistance = d;
    }
  }
  return best;
}

// Uses the same narrowing search as ClosestLetter with a reach of 2. It measures to the tile's own
// position, not to the ground point that OnTile gives, and does not ask whether the tile is free.
// Null means that no tile is near enough.
TileController* Board::ClosestTile(const engine::Transform& given) const {
  const engine::Vec3 pos = given.position();
  TileController* best = nullptr;
  float bestDistance = kTileReach;
  for (const auto& ref : settings_.tileControllers) {
    TileController* tile = ref.Get();
    if (tile == nullptr) continue;
    const float d = engine::Distance(tile->transform().position(), pos);
    if (d < bestDistance) {
      best = tile;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace Brisvane
