#pragma once
// Sound effects and background music. Clips are named by their asset names ("button",
// "background_music"); the backend finds and decodes them.
#include <string>

namespace platform {

enum class MusicState { Stopped, Playing, Paused };

class IAudio {
 public:
  virtual ~IAudio() = default;

  // --- The sound-effect source ---
  // Plays `clip` once at the source's volume and returns at once; several effects may
  // sound at the same time. While the source is muted the effect is silent (the game
  // still calls this; it does not consult the player's setting itself). An unknown clip
  // plays nothing.
  virtual void PlayOneShot(const std::string& clip) = 0;
  virtual void SetSoundMuted(bool muted) = 0;
  virtual bool IsSoundMuted() const = 0;
  virtual void SetSoundVolume(float volume) = 0;  // clamped to 0..1
  virtual float SoundVolume() const = 0;

  // --- The music source: one clip at a time ---
  // Puts `clip` on the source and plays it from its beginning, looping when `loop`.
  virtual void PlayMusic(const std::string& clip, bool loop) = 0;
  // Stops; the position is lost. The clip stays assigned.
  virtual void StopMusic() = 0;
  // Pauses a playing source, keeping its position; does nothing otherwise.
  virtual void PauseMusic() = 0;
  // Continues a paused source from its position; does nothing to a stopped one.
  virtual void ResumeMusic() = 0;
  // The fades write this every frame; clamped to 0..1.
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  // A muted source keeps playing (and its position moves on), silently.
  virtual void SetMusicMuted(bool muted) = 0;
  virtual bool IsMusicMuted() const = 0;
  virtual MusicState GetMusicState() const = 0;
  bool IsMusicPlaying() const { return GetMusicState() == MusicState::Playing; }
  // The clip last given to PlayMusic, empty before the first.
  virtual std::string MusicClip() const = 0;
};

}  // namespace platform
