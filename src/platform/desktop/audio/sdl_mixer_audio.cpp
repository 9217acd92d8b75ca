/*
 * Plays effects on the mixer's channels and music on its separate stream. The constructor either
 * opens the device or leaves device_ false, and without a device the playback calls do nothing. A
 * clip name becomes a checked path and then a loaded sample inside Effect() and Music(), which
 * pass their loader to a ClipTable. Volumes and mutes are read from the base class and pushed to
 * the mixer by the two Apply methods.
 */
#include "platform/desktop/audio/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

// Scales so that 1 becomes MIX_MAX_VOLUME: where that is 128, a volume of 0.5 gives 64.
int MixerVolume(float volume, bool muted) {
  return muted ? 0 : int(std::lround(volume * float(MIX_MAX_VOLUME)));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(std::string soundDir) : soundDir_(std::move(soundDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
    return;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogWarning(std::string("no audio device (") + Mix_GetError() + "); playing without sound");
    // Undone here because the destructor returns early while device_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = true;
  Mix_AllocateChannels(kEffectChannels);
  // Needs device_ set, or it would do nothing, and the channels allocated, so that each of them
  // gets the volume.
  ApplySoundVolume();
  ApplyMusicVolume();
}

SdlMixerAudio::~SdlMixerAudio() {
  if (!device_) return;
  // Playback stops before the clips are freed, and the clips are freed before the mixer that
  // loaded them closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  effects_.ForEachLoaded(Mix_FreeChunk);
  music_.ForEachLoaded(Mix_FreeMusic);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- effects

void SdlMixerAudio::PlayOneShot(const std::string& clip) {
  if (!device_) return;
  Mix_Chunk* chunk = Effect(clip);
  if (!chunk) return;
  // -1 asks for any free channel and 0 for no repeats; a negative result means the effect did not
  // start.
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel is busy: the effect that has sounded longest gives way.
  const int oldest = Mix_GroupOldest(-1);
  // No channel is playing, so there is nothing to replace.
  if (oldest < 0) return;
  Mix_HaltChannel(oldest);
  Mix_PlayChannel(oldest, chunk, 0);
}

int SdlMixerAudio::PlayingEffects() const { return device_ ? Mix_Playing(-1) : 0; }

void SdlMixerAudio::ApplySoundVolume() const {
  // Effects already sounding follow at once, as on a muted source.
  if (device_) Mix_Volume(-1, MixerVolume(SoundVolume(), IsSoundMuted()));
}

// --- music

void SdlMixerAudio::PlayMusicSource(const std::string& clip, bool loop) {
  if (!device_) return;
  Mix_HaltMusic();
  // Null when the clip cannot be loaded: the old music has stopped, nothing new starts and
  // MusicPosition() gives 0.
  current_ = Music(clip);
  if (current_ && Mix_PlayMusic(current_, loop ? -1 : 0) != 0) {
    WarnOnce(clip, "cannot play music '" + clip + "': " + Mix_GetError());
    current_ = nullptr;
  }
  ApplyMusicVolume();
}

void SdlMixerAudio::StopMusicSource() {
  if (device_) Mix_HaltMusic();
}

void SdlMixerAudio::PauseMusicSource() {
  if (device_) Mix_PauseMusic();
}

void SdlMixerAudio::ResumeMusicSource() {
  if (device_) Mix_ResumeMusic();
}

bool SdlMixerAudio::MusicSourceEnded() const {
  // Paused music still counts as playing for the mixer, so a pause is not an end. Without a device
  // or a loaded clip this stays false.
  return device_ && current_ && Mix_PlayingMusic() == 0;
}

double SdlMixerAudio::MusicPosition() const {
  // StopMusicSource() leaves current_ set, hence the check of the state as well.
  if (!device_ || !current_ || GetMusicState() == MusicState::Stopped) return 0.0;
  // The mixer answers -1 when it cannot tell the position; that becomes 0.
  return std::max(0.0, Mix_GetMusicPosition(current_));
}

void SdlMixerAudio::ApplyMusicVolume() const {
  if (device_) Mix_VolumeMusic(MixerVolume(MusicVolume(), IsMusicMuted()));
}

// --- clips

std::string SdlMixerAudio::ClipPath(const std::string& clip) {
  // Checked before a path is built, so a rejected name never reaches the file system.
  if (!IsClipName(clip)) {
    WarnOnce(clip, "'" + clip +
                       "' is not a sound clip name (letters, digits, '_', '-'); it plays nothing");
    return {};
  }
  const std::string path = (std::filesystem::path(soundDir_) / (clip + ".wav")).string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    WarnOnce(clip, "no sound file " + path + " for clip '" + clip + "'; it plays nothing");
    return {};
  }
  return path;
}

Mix_Chunk* SdlMixerAudio::Effect(const std::string& clip) {
  return effects_.Get(clip, [&]() -> Mix_Chunk* {
    const std::string path = ClipPath(clip);
    // ClipPath() has already reported the reason.
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
      WarnOnce(clip, "cannot load sound '" + clip + "' from " + path + ": " + Mix_GetError() +
                         "; it plays nothing");
    return chunk;
  });
}

Mix_Music* SdlMixerAudio::Music(const std::string& clip) {
  return music_.Get(clip, [&]() -> Mix_Music* {
    const std::string path = ClipPath(clip);
    if (path.empty()) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music)
      WarnOnce(clip, "cannot load music '" + clip + "' from " + path + ": " + Mix_GetError() +
                         "; it plays nothing");
    return music;
  });
}

}  // namespace platform
