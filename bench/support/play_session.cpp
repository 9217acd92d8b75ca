/*
 * Plays one level of the game headless, a frame at a time, on a data folder of its own. The
 * constructor installs the platform set, stores the settings the level needs, and only then makes
 * the engine and asks for the scene. After that the caller drives it: Frame gives the bot its turn
 * and steps the engine, while FrameOnly steps the engine alone. The queries read the game's global
 * managers and answer false or zero while these do not exist.
 */
#include "play_session.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/scene_registry.h"
#include "game/session/ingame_manager.h"
#include "platform/platform.h"

namespace bench {

namespace {

std::string MakeDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvella-bench-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in this buffer, so the string returned below is
  // the real folder.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a data folder for the benchmark");
  return pattern;
}

// A pool's list can hold empty references and pieces that are switched off; both are passed over,
// so the result may be smaller than the list.
template <class T>
int CountActive(const std::vector<engine::Ref<T>>& list) {
  int n = 0;
  for (const auto& ref : list)
    if (const T* piece = ref.Get(); piece && piece->gameObject().activeInHierarchy()) ++n;
  return n;
}

}  // namespace

// The path is still empty if making the folder threw. The error_code overload keeps a failed
// removal from throwing out of a destructor.
PlaySession::DataFolder::~DataFolder() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

// Throws std::runtime_error when the data folder or the headless platform set cannot be made, so a
// constructed session has both.
PlaySession::PlaySession(int level, std::uint32_t seed) {
  folder_.path = MakeDataFolder();
  app::CommandLine cl;
  cl.headless = true;
  cl.dataDir = folder_.path;
  if (std::string error = bundle_.CreateHeadless(cl); !error.empty())
    throw std::runtime_error(error);
  // Set before Install, so the platform set goes in with this session's own audio object. Only its
  // address is handed over, so audio_ has to outlive the use of the set.
  bundle_.services.audio = &audio_;
  bundle_.Install();
  // The cache is reached through a static call and does not belong to one session, so it is
  // cleared both here and in the destructor.
  Brisvane::Utilities::ClearAssetCache();

  platform::ISettingsStore& settings = platform::Settings();
  // Written before the engine and the scene exist, so the level already finds its settings in the
  // store when it starts.
  settings.SetInt(Brisvane::SettingsKeys::PPK_TUTORIAL, 1);
  settings.SetInt(Brisvane::SettingsKeys::PPK_SAVED_LEVEL, level);

  engine_ = std::make_unique<engine::Engine>(seed);
  engine::Screen::SetSize(540, 960);
  Brisvane::RegisterGameScenes();
  // Straight on the level, as the game's runs that play do (the app itself opens on Home).
  engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
}

PlaySession::~PlaySession() {
  engine_.reset();  // the scene's last hooks still reach the platform set
  Brisvane::Utilities::ClearAssetCache();
}

void PlaySession::BeforeFrame() {
  if (autoplay_) bot_.BeforeFrame();
}

// Each step advances the game by the fixed kFrameTime, however long it takes to compute, so the
// course of play does not depend on the machine's speed. The bot is left out even with autoplay
// on; a caller that wants it calls BeforeFrame first.
void PlaySession::FrameOnly() {
  engine_->Frame(kFrameTime);
  ++frames_;
}

void PlaySession::Frame() {
  BeforeFrame();
  FrameOnly();
}

void PlaySession::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// The limit is in game seconds, not wall time, and is cut down to whole frames. A session already
// in play returns true without running a frame; the last check also catches play starting on the
// final one.
bool PlaySession::WaitForPlay(float seconds) {
  const int limit = int(seconds / kFrameTime);
  for (int i = 0; i < limit && !IsPlaying(); ++i) Frame();
  return IsPlaying();
}

// One call per tile is enough to fill an empty board, so the free tiles need no counting
// beforehand.
void PlaySession::FillBoard(Brisvane::LetterType type) {
  Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  if (session == nullptr) return;
  // AddLetter takes the first free tile and does nothing once the board is full.
  for (std::size_t i = 0; i < session->tileControllers.size(); ++i) session->AddLetter(type);
}

bool PlaySession::IsPlaying() const {
  const Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  return session != nullptr && session->IngameState() == Brisvane::IngameState::Ingame_Playing;
}

bool PlaySession::IsCompleted() const {
  const Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  return session != nullptr &&
         session->IngameState() == Brisvane::IngameState::Ingame_CompleteLevel;
}

// Letter bullets and cannon bullets are pooled apart, so both lists are added up.
int PlaySession::ActiveBullets() const {
  const Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance();
  return pool ? CountActive(pool->listBulletController) +
                    CountActive(pool->listCanonBulletController)
              : 0;
}

// Coins and bosses count as targets here; bombs do not.
int PlaySession::ActiveTargets() const {
  const Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance();
  return pool ? CountActive(pool->listTargetController) + CountActive(pool->listCoinController) +
                    CountActive(pool->listBossController)
              : 0;
}

int PlaySession::ActiveLetters() const {
  const Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance();
  return pool ? CountActive(pool->listLetterController) : 0;
}

// Adds up list sizes, not active pieces, so switched-off ones count too. A rise between two
// readings means that the lists have grown, not merely that more pieces are in use.
long long PlaySession::PooledPieces() const {
  long long n = 0;
  if (const Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance()) {
    n += static_cast<long long>(
        pool->listBulletController.size() + pool->listCanonBulletController.size() +
        pool->listTargetController.size() + pool->listBombController.size() +
        pool->listDigitController.size() + pool->listCoinController.size() +
        pool->listLetterController.size() + pool->listBoosterController.size() +
        pool->listBossController.size() + pool->listCanonController.size());
  }
  // Checked apart from the pool manager, so either one can be absent and the other still counts.
  if (const Brisvane::EffectManager* effects = Brisvane::EffectManager::Instance()) {
    n += static_cast<long long>(
        effects->listCollectCoinItemEffect.size() + effects->listBulletExplodeEffect.size() +
        effects->listObjectExplodeEffect.size() + effects->listLetterExplodeEffect.size() +
        effects->listMergeLetterEffect.size() + effects->listLetterFaderEffect.size() +
        effects->listBoosterEffectController.size());
  }
  return n;
}

}  // namespace bench
