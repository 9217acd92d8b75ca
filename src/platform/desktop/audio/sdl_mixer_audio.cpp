#include "platform/desktop/audio/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

int MixerVolume(float volume, bool muted) {
  return muted ? 0 : int(std::lround(volume * float(MIX_MAX_VOLUME)));
}

// Clip names are file names without extension; anything else (a path, a dot) is refused so
// a name can never reach outside the sound folder.
bool IsClipName(const std::string& clip) {
  if (clip.empty()) return false;
  return std::all_of(clip.begin(), clip.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(std::string soundDir) : soundDir_(std::move(soundDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
    return;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogWarning(std::string("no audio device (") + Mix_GetError() + "); playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = true;
  Mix_AllocateChannels(kEffectChannels);
  ApplySoundVolume();
  ApplyMusicVolume();
}

SdlMixerAudio::~SdlMixerAudio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [name, music] : music_)
    if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- effects

void SdlMixerAudio::PlayOneShot(const std::string& clip) {
  if (!device_) return;
  Mix_Chunk* chunk = Effect(clip);
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel is busy: the effect that has sounded longest gives way.
  const int oldest = Mix_GroupOldest(-1);
  if (oldest < 0) return;
  Mix_HaltChannel(oldest);
  Mix_PlayChannel(oldest, chunk, 0);
}

void SdlMixerAudio::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  ApplySoundVolume();
}

void SdlMixerAudio::SetSoundVolume(float volume) {
  soundVolume_ = ClampVolume(volume);
  ApplySoundVolume();
}

int SdlMixerAudio::PlayingEffects() const { return device_ ? Mix_Playing(-1) : 0; }

void SdlMixerAudio::ApplySoundVolume() const {
  // Effects already sounding follow at once, as on a muted source.
  if (device_) Mix_Volume(-1, MixerVolume(soundVolume_, soundMuted_));
}

// --- music

void SdlMixerAudio::PlayMusic(const std::string& clip, bool loop) {
  musicClip_ = clip;
  musicLoop_ = loop;
  musicState_ = MusicState::Playing;
  if (!device_) return;
  Mix_HaltMusic();
  current_ = Music(clip);
  if (current_ && Mix_PlayMusic(current_, loop ? -1 : 0) != 0) {
    WarnOnce(clip, "cannot play music '" + clip + "': " + Mix_GetError());
    current_ = nullptr;
  }
  ApplyMusicVolume();
}

void SdlMixerAudio::StopMusic() {
  musicState_ = MusicState::Stopped;
  if (device_) Mix_HaltMusic();
}

void SdlMixerAudio::PauseMusic() {
  if (GetMusicState() != MusicState::Playing) {
    musicState_ = GetMusicState();
    return;
  }
  musicState_ = MusicState::Paused;
  if (device_) Mix_PauseMusic();
}

void SdlMixerAudio::ResumeMusic() {
  if (musicState_ != MusicState::Paused) return;
  musicState_ = MusicState::Playing;
  if (device_) Mix_ResumeMusic();
}

void SdlMixerAudio::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  ApplyMusicVolume();
}

void SdlMixerAudio::SetMusicMuted(bool muted) {
  // Muting is a volume of 0 on a stream that plays on, so its position keeps moving.
  musicMuted_ = muted;
  ApplyMusicVolume();
}

MusicState SdlMixerAudio::GetMusicState() const {
  return EndedByItself() ? MusicState::Stopped : musicState_;
}

bool SdlMixerAudio::EndedByItself() const {
  return device_ && current_ && !musicLoop_ && musicState_ == MusicState::Playing &&
         Mix_PlayingMusic() == 0;
}

double SdlMixerAudio::MusicPosition() const {
  if (!device_ || !current_ || GetMusicState() == MusicState::Stopped) return 0.0;
  return std::max(0.0, Mix_GetMusicPosition(current_));
}

void SdlMixerAudio::ApplyMusicVolume() const {
  if (device_) Mix_VolumeMusic(MixerVolume(musicVolume_, musicMuted_));
}

// --- clips

std::string SdlMixerAudio::ClipPath(const std::string& clip) {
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
  if (auto it = effects_.find(clip); it != effects_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::string path = ClipPath(clip); !path.empty()) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
      WarnOnce(clip, "cannot load sound '" + clip + "' from " + path + ": " + Mix_GetError() +
                         "; it plays nothing");
  }
  effects_.emplace(clip, chunk);
  return chunk;
}

Mix_Music* SdlMixerAudio::Music(const std::string& clip) {
  if (auto it = music_.find(clip); it != music_.end()) return it->second;
  Mix_Music* music = nullptr;
  if (const std::string path = ClipPath(clip); !path.empty()) {
    music = Mix_LoadMUS(path.c_str());
    if (!music)
      WarnOnce(clip, "cannot load music '" + clip + "' from " + path + ": " + Mix_GetError() +
                         "; it plays nothing");
  }
  music_.emplace(clip, music);
  return music;
}

void SdlMixerAudio::WarnOnce(const std::string& clip, const std::string& message) {
  if (warned_.insert(clip).second) LogWarning(message);
}

}  // namespace platform
