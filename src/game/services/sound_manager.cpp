/*
 * Drives the two audio sources from the stored choices and runs the music fades as coroutines.
 * Start copies the choices to the mute states, and the toggles later change store and mute
 * together so that they agree. Effects go straight to the sound source, while a fade writes the
 * music volume frame by frame and, when fading out, ends by stopping or pausing the source.
 */
#include "game/services/sound_manager.h"

#include <algorithm>

#include "engine/time.h"
#include "game/data/settings_keys.h"
#include "platform/platform.h"

namespace Brisvane {

bool SoundManager::IsSoundOff() const {
  return platform::Settings().GetInt(SettingsKeys::PPK_SOUND, 1) == 0;
}

bool SoundManager::IsMusicOff() const {
  return platform::Settings().GetInt(SettingsKeys::PPK_MUSIC, 1) == 0;
}

void SoundManager::Start() {
  platform::ISettingsStore& settings = platform::Settings();
  if (!settings.HasKey(SettingsKeys::PPK_SOUND)) settings.SetInt(SettingsKeys::PPK_SOUND, 1);
  if (!settings.HasKey(SettingsKeys::PPK_MUSIC)) settings.SetInt(SettingsKeys::PPK_MUSIC, 1);
  soundSource.SetMute(IsSoundOff());
  musicSource.SetMute(IsMusicOff());
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Music that is not playing is not marked as held, so the app's return leaves it alone.
    if (musicSource.State() != platform::MusicState::Playing) return;
    musicSource.Pause();
    musicHeldByAppPause_ = true;
    return;
  }
  if (!musicHeldByAppPause_) return;
  musicHeldByAppPause_ = false;
  // The game may have stopped the music in the meantime (a scene change): only a paused
  // source goes on.
  if (musicSource.State() == platform::MusicState::Paused) musicSource.Resume();
}

void SoundManager::PlaySound(const std::string& clip) { soundSource.PlayOneShot(clip); }

void SoundManager::PlayMusic(const std::string& clip, float increaseVolumeTime) {
  if (IsMusicOff()) return;
  musicSource.Play(clip, /*loop=*/true);
  StartCoroutine(CRIncreaseVolume(increaseVolumeTime));
}

void SoundManager::StopMusic(float decreaseVolumeTime) {
  StartCoroutine(CRDecreaseVolume(decreaseVolumeTime));
}

void SoundManager::PauseMusic(float decreaseVolumeTime) {
  StartCoroutine(CRPauseMusic(decreaseVolumeTime));
}

void SoundManager::ResumeMusic(float increaseVolumeTime) {
  StartCoroutine(CRResumeMusic(increaseVolumeTime));
}

void SoundManager::ToggleSound() {
  // The stored choice decides, not the mute state: a stored 1 makes turnOn false, so 0 is stored
  // and the source is muted.
  const bool turnOn = IsSoundOff();
  platform::Settings().SetInt(SettingsKeys::PPK_SOUND, turnOn ? 1 : 0);
  soundSource.SetMute(!turnOn);
}

void SoundManager::ToggleMusic() {
  const bool turnOn = IsMusicOff();
  platform::Settings().SetInt(SettingsKeys::PPK_MUSIC, turnOn ? 1 : 0);
  musicSource.SetMute(!turnOn);
}

engine::Routine SoundManager::CRIncreaseVolume(float increaseVolumeTime) {
  // A fade of no length starts at full volume rather than leaving the music silent.
  musicSource.SetVolume(increaseVolumeTime > 0.f ? 0.f : kMusicFullVolume);
  float t = 0.f;
  // A length of 0 never enters the loop, so the division is never by zero. In a 2 s fade, t = 0.5
  // sets 0.3 * 0.25 = 0.075, and the clamp holds the last step at 0.3 when t overshoots.
  while (t < increaseVolumeTime) {
    t += engine::Time::Delta();
    musicSource.SetVolume(kMusicFullVolume * std::clamp(t / increaseVolumeTime, 0.f, 1.f));
    co_await engine::NextFrame();
  }
}

engine::Routine SoundManager::CRResumeMusic(float increaseVolumeTime) {
  musicSource.Resume();
  co_await CRIncreaseVolume(increaseVolumeTime);
}

engine::Routine SoundManager::CRDecreaseVolume(float decreaseVolumeTime) {
  // Fades from the volume found at the start, not from kMusicFullVolume, so cutting into a fade-in
  // causes no jump upwards. From 0.2 over 1 s, t = 0.25 sets 0.15.
  const float volume = musicSource.Volume();
  float t = 0.f;
  while (t < decreaseVolumeTime) {
    t += engine::Time::Delta();
    musicSource.SetVolume(volume * (1.f - std::clamp(t / decreaseVolumeTime, 0.f, 1.f)));
    co_await engine::NextFrame();
  }
  // A completed fade leaves the volume at 0; the next PlayMusic sets it again through
  // CRIncreaseVolume.
  musicSource.Stop();
}

engine::Routine SoundManager::CRPauseMusic(float decreaseVolumeTime) {
  const float volume = musicSource.Volume();
  float t = 0.f;
  while (t < decreaseVolumeTime) {
    t += engine::Time::Delta();
    musicSource.SetVolume(volume * (1.f - std::clamp(t / decreaseVolumeTime, 0.f, 1.f)));
    co_await engine::NextFrame();
  }
  // Pauses before the volume goes back up; the other order would put the old volume on music that
  // is still playing.
  musicSource.Pause();
  musicSource.SetVolume(volume);
}

}  // namespace Brisvane
