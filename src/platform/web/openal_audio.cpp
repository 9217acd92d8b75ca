#include "platform/web/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/log.h"
#include "platform/web/wav_pcm.h"
#include "platform/web/web_http_client.h"

// clang-format off
EM_JS(void, orvella_audio_resume, (), {
  if (typeof AL == "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var ctx = AL.contexts[id];
    if (ctx&& ctx.audioCtx&& ctx.audioCtx.state != "running") ctx.audioCtx.resume();
  }
});
// clang-format on

namespace platform {

namespace {

// Long enough for the largest loop on a slow phone line; the fetch counts the bytes.
constexpr int kMusicTimeoutMs = 60000;
constexpr std::size_t kMaxMusicBytes = 16u * 1024u * 1024u;

float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Clip names are file names without extension; anything else (a path, a dot, a query) is
// refused, so a name never reaches outside the sound folder or the music address.
bool IsClipName(const std::string& clip) {
  if (clip.empty()) return false;
  return std::all_of(clip.begin(), clip.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// An AL buffer with the file's samples; 0 with `error` set when they cannot be read.
unsigned MakeBuffer(const std::vector<unsigned char>& bytes, std::string& error) {
  WavPcm pcm;
  if (!ReadWavPcm(bytes, pcm, error)) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(std::int16_t)),
               pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    error = "the audio device refused its samples";
    return 0;
  }
  return buffer;
}

}  // namespace

OpenAlAudio::OpenAlAudio(std::string soundDir, std::string musicUrl)
    : soundDir_(std::move(soundDir)),
      musicUrl_(std::move(musicUrl)),
      http_(std::make_unique<WebHttpClient>(kMusicTimeoutMs, kMaxMusicBytes)) {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    LogWarning("the browser gives this page no audio; playing without sound");
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  sources_.resize(kEffectSources);
  started_.assign(kEffectSources, 0);
  alGenSources(ALsizei(sources_.size()), sources_.data());
  alGenSources(1, &musicSource_);
  ApplySoundVolume();
  ApplyMusicVolume();
}

OpenAlAudio::~OpenAlAudio() {
  if (!device_) return;
  alSourceStopv(ALsizei(sources_.size()), sources_.data());
  alSourceStop(musicSource_);
  alDeleteSources(ALsizei(sources_.size()), sources_.data());
  alDeleteSources(1, &musicSource_);
  for (auto& [name, buffer] : effects_)
    if (buffer) alDeleteBuffers(1, &buffer);
  for (auto& [name, buffer] : music_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::Unlock() { orvella_audio_resume(); }

void OpenAlAudio::WarnOnce(const std::string& clip, const std::string& message) {
  if (warned_.insert(clip).second) LogWarning(message);
}

// --- effects

unsigned OpenAlAudio::Effect(const std::string& clip) {
  const auto found = effects_.find(clip);
  if (found != effects_.end()) return found->second;
  unsigned buffer = 0;
  if (!IsClipName(clip)) {
    WarnOnce(clip, "the sound clip name '" + clip + "' cannot be a file name; it plays nothing");
  } else {
    const std::string path = soundDir_ + "/" + clip + ".wav";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      WarnOnce(clip, "sound clip '" + clip + "' is missing (" + path + "); it plays nothing");
    } else {
      const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
      std::string error;
      buffer = MakeBuffer(bytes, error);
      if (!buffer) WarnOnce(clip, "sound clip '" + path + "' cannot be played: " + error);
    }
  }
  effects_.emplace(clip, buffer);
  return buffer;
}

void OpenAlAudio::PlayOneShot(const std::string& clip) {
  if (!device_ || soundMuted_) return;
  const unsigned buffer = Effect(clip);
  if (!buffer) return;
  // A free source, else the one that started first.
  std::size_t pick = 0;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = i;
      break;
    }
    if (started_[i] < started_[pick]) pick = i;
  }
  const ALuint source = sources_[pick];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcePlay(source);
  started_[pick] = ++plays_;
}

void OpenAlAudio::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  ApplySoundVolume();
}

void OpenAlAudio::SetSoundVolume(float volume) {
  soundVolume_ = ClampVolume(volume);
  ApplySoundVolume();
}

void OpenAlAudio::ApplySoundVolume() const {
  if (!device_) return;
  const float gain = soundMuted_ ? 0.0f : soundVolume_;
  for (const unsigned source : sources_) alSourcef(source, AL_GAIN, gain);
}

// --- music

void OpenAlAudio::Fetch(const std::string& clip) {
  if (!fetching_.insert(clip).second) return;
  http_->Get(musicUrl_ + "/" + clip + ".wav", [this, clip](bool ok, std::string body) {
    fetching_.erase(clip);
    unsigned buffer = 0;
    if (!ok) {
      WarnOnce(clip, "music clip '" + clip + "' could not be fetched; it plays nothing");
    } else {
      std::string error;
      buffer = MakeBuffer(std::vector<unsigned char>(body.begin(), body.end()), error);
      if (!buffer) WarnOnce(clip, "music clip '" + clip + "' cannot be played: " + error);
    }
    music_[clip] = buffer;
    if (clip == musicClip_) StartMusicIfReady();
  });
}

void OpenAlAudio::StartMusicIfReady() {
  if (!device_ || musicOnSource_ || musicState_ != MusicState::Playing) return;
  const auto found = music_.find(musicClip_);
  if (found == music_.end() || !found->second) return;
  alSourceStop(musicSource_);
  alSourcei(musicSource_, AL_BUFFER, ALint(found->second));
  alSourcei(musicSource_, AL_LOOPING, musicLoop_ ? AL_TRUE : AL_FALSE);
  ApplyMusicVolume();
  alSourcePlay(musicSource_);
  musicOnSource_ = true;
}

void OpenAlAudio::PlayMusic(const std::string& clip, bool loop) {
  if (musicOnSource_) alSourceStop(musicSource_);
  musicOnSource_ = false;
  musicClip_ = clip;
  musicLoop_ = loop;
  musicState_ = MusicState::Playing;
  if (!device_) return;
  if (!IsClipName(clip)) {
    WarnOnce(clip, "the music clip name '" + clip + "' cannot be a file name; it plays nothing");
    return;
  }
  if (music_.count(clip))
    StartMusicIfReady();
  else
    Fetch(clip);
}

void OpenAlAudio::StopMusic() {
  if (musicOnSource_) {
    alSourceStop(musicSource_);
    alSourceRewind(musicSource_);
  }
  musicOnSource_ = false;
  musicState_ = MusicState::Stopped;
}

void OpenAlAudio::PauseMusic() {
  if (GetMusicState() != MusicState::Playing) return;
  if (musicOnSource_) alSourcePause(musicSource_);
  musicState_ = MusicState::Paused;
}

void OpenAlAudio::ResumeMusic() {
  if (musicState_ != MusicState::Paused) return;
  musicState_ = MusicState::Playing;
  if (musicOnSource_)
    alSourcePlay(musicSource_);
  else
    StartMusicIfReady();
}

void OpenAlAudio::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  ApplyMusicVolume();
}

void OpenAlAudio::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  ApplyMusicVolume();
}

void OpenAlAudio::ApplyMusicVolume() const {
  if (!device_) return;
  alSourcef(musicSource_, AL_GAIN, musicMuted_ ? 0.0f : musicVolume_);
}

bool OpenAlAudio::EndedByItself() const {
  if (!device_ || !musicOnSource_ || musicLoop_ || musicState_ != MusicState::Playing) return false;
  ALint state = AL_PLAYING;
  alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

MusicState OpenAlAudio::GetMusicState() const {
  return EndedByItself() ? MusicState::Stopped : musicState_;
}

void OpenAlAudio::Poll() { http_->Poll(); }

}  // namespace platform
