#pragma once
// Plays the sound effects (one-shots on the sound source) and the background music (one
// looping clip on the music source, faded in and out), and keeps the player's choices of
// sound effects on/off and music on/off in the settings store.
//
// Clips are asset names. The service object sets them to:
//   button, collect_coin_item, object_take_damage, object_exploded, touch_object,
//   create_letter, merge_letter, letter_explode, collect_booster, create_bomb,
//   create_canon, canon_fire, level_completed, level_failed, rewarded, tick, unlock,
//   merge_pop (the feedback tone of a merge, heard over merge_letter)
//
// Fades run by game time, one step per frame, and are never cancelled: two fades started
// close together (a resume while a pause is still fading) both write the volume every
// frame until each ends.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/routine.h"
#include "game/services/music_source.h"
#include "game/services/sound_source.h"

namespace Brisvane {

class SoundManager : public engine::Component {
 public:
  // The clip of a merge's pop. It is feedback only, heard over the merge's own sound; the
  // automation trace lists it apart from the game's sounds.
  static constexpr const char* kMergePopClip = "merge_pop";
  static bool IsFeedbackClip(std::string_view clip) { return clip == kMergePopClip; }

  // Every fade-in ends at this volume (on the source's 0..1 scale).
  static constexpr float kMusicFullVolume = 0.3f;

  // --- scene data
  SoundSource soundSource;
  MusicSource musicSource;
  std::string button;
  std::string collectCoinItem;
  std::string objectTakeDamage;
  std::string objectExploded;
  std::string touchObject;
  std::string createLetter;
  std::string mergeLetter;
  std::string letterExplode;
  std::string collectBooster;
  std::string createBomb;
  std::string createCanon;
  std::string canonFire;
  std::string levelCompleted;
  std::string levelFailed;
  std::string rewarded;
  std::string tick;
  std::string unlock;
  std::string mergePop;

  // --- the clips
  const std::string& Button() const { return button; }
  const std::string& CollectCoinItem() const { return collectCoinItem; }
  const std::string& ObjectTakeDamage() const { return objectTakeDamage; }
  const std::string& ObjectExploded() const { return objectExploded; }
  const std::string& TouchObject() const { return touchObject; }
  const std::string& CreateLetter() const { return createLetter; }
  const std::string& MergeLetter() const { return mergeLetter; }
  const std::string& LetterExploded() const { return letterExplode; }
  const std::string& CollectBooster() const { return collectBooster; }
  const std::string& CreateBomb() const { return createBomb; }
  const std::string& CreateCanon() const { return createCanon; }
  const std::string& CanonFire() const { return canonFire; }
  const std::string& LevelCompleted() const { return levelCompleted; }
  const std::string& LevelFailed() const { return levelFailed; }
  const std::string& Rewarded() const { return rewarded; }
  const std::string& Tick() const { return tick; }
  const std::string& Unlock() const { return unlock; }
  const std::string& MergePop() const { return mergePop; }

  // The stored choices (read with default 1, so "off" means a stored 0).
  bool IsSoundOff() const;
  bool IsMusicOff() const;

  // Plays `clip` once on the sound source and returns at once. The setting is not read
  // here: a muted source makes the effect silent.
  void PlaySound(const std::string& clip);
  // Starts `clip` looping from its beginning and fades it in over `increaseVolumeTime`
  // seconds. Does nothing at all while music is switched off.
  void PlayMusic(const std::string& clip, float increaseVolumeTime);
  // Fade out, then stop (the position is lost).
  void StopMusic(float decreaseVolumeTime);
  // Fade out, then pause (the position is kept) and put the volume back.
  void PauseMusic(float decreaseVolumeTime);
  // Resume, then fade in from 0.
  void ResumeMusic(float increaseVolumeTime);
  // Flip the stored choice and the mute state of the matching source. The music is
  // neither started nor stopped: a muted music source keeps playing silently.
  void ToggleSound();
  void ToggleMusic();

  // Stores 1 for either choice that is missing, then mutes each source whose choice is off.
  void Start() override;
  // While the app is paused (a full-screen ad covers it, or it is in the background) the
  // music that was playing is paused, and it goes on from there when the app comes back.
  // Game time stands still meanwhile, so no fade can run: both happen at once. Music the
  // game had stopped or paused itself stays so, and the mute of the music choice is
  // left as it is.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine CRIncreaseVolume(float increaseVolumeTime);
  engine::Routine CRResumeMusic(float increaseVolumeTime);
  engine::Routine CRDecreaseVolume(float decreaseVolumeTime);
  engine::Routine CRPauseMusic(float decreaseVolumeTime);

  bool musicHeldByAppPause_ = false;
};

}  // namespace Brisvane
