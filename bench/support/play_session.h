#pragma once
// The game's in-game scene as the headless host runs it: the headless platform set (SQLite
// settings in a fresh data folder, the shipped assets, the recording doubles) with silent
// audio, one engine, the game's scenes registered and its first scene loaded at a stored
// level with the tutorial marked as seen, so that play starts by itself.
#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "app/platform_bundle.h"
#include "game/data/enums.h"
#include "silent_audio.h"

namespace engine {
class Engine;
}

namespace bench {

class PlaySession {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // Builds the session for `level`; the scene loads in the first frames.
  PlaySession(int level, std::uint32_t seed);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Steps frames until the session is playing; false when it is not after `seconds`.
  bool WaitForPlay(float seconds = 5.f);
  // Extra letters of `type` on every free tile, as targets give them.
  void FillBoard(Brisvane::LetterType type);

  // With a player: the game's autoplay bot feeds its touches before each frame (what the
  // bot does is not part of the frame: FrameOnly() leaves it out).
  void SetAutoplay(bool on) { autoplay_ = on; }
  const app::AutoplayBot::Stats& autoplayStats() const { return bot_.stats(); }

  // The bot's touches (when on), then one engine frame.
  void Frame();
  // The bot's touches (when on), without the frame that reads them.
  void BeforeFrame();
  // One engine frame alone.
  void FrameOnly();
  void Frames(int count);
  long long framesRun() const { return frames_; }
  engine::Engine& engine() { return *engine_; }

  // The session is playing: not lost, not completed, not waiting for a revive.
  bool IsPlaying() const;
  // The level or boss stage was completed.
  bool IsCompleted() const;
  // Active pieces in the pools right now.
  int ActiveBullets() const;  // letter and cannon bullets
  int ActiveTargets() const;  // numbered targets, coin items and bosses
  int ActiveLetters() const;
  // Every piece and effect the pools hold, in use or not: it grows while the pools warm.
  long long PooledPieces() const;

 private:
  // Removes the data folder once everything that used it is gone (declared first).
  struct DataFolder {
    std::string path;
    ~DataFolder();
  };
  DataFolder folder_;
  SilentAudio audio_;
  app::PlatformBundle bundle_;
  std::unique_ptr<engine::Engine> engine_;
  app::AutoplayBot bot_;
  bool autoplay_ = false;
  long long frames_ = 0;
};

}  // namespace bench
