/*
 * Plays sound effects and one music track through OpenAL in a web page. Effects are read from
 * files on demand and share a fixed set of sources; music is fetched over HTTP and has a source of
 * its own. A clip still on its way starts from the fetch's callback, provided it is still the
 * current one and music should be playing. Without an audio device device_ stays unset, and the
 * playing and volume methods do nothing.
 */
#include "platform/web/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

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
    // Browsers keep an audio context suspended until the user acts on the page, so this belongs in
    // the handling of an input.
    if (ctx&& ctx.audioCtx&& ctx.audioCtx.state != "running") ctx.audioCtx.resume();
  }
});
// clang-format on

namespace platform {

namespace {

// Long enough for the largest loop on a slow phone line; the fetch counts the bytes.
constexpr int kMusicTimeoutMs = 60000;
// 16777216 bytes, about 95 seconds of 16-bit stereo at 44100 Hz (176400 bytes a second).
constexpr std::size_t kMaxMusicBytes = 16u * 1024u * 1024u;

// An AL buffer with the file's samples; 0 with `error` set when they cannot be read.
unsigned MakeBuffer(const std::vector<unsigned char>& bytes, std::string& error) {
  WavPcm pcm;
  if (!ReadWavPcm(bytes, pcm, error)) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // AL takes the size in bytes, so 1000 samples are passed as 2000. It copies them, which lets pcm
  // go at the end of this function.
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
    // Either step may have failed, so only what was made is released, the context before its
    // device.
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
  // Both volume calls return early without device_ and act on the sources, so they come after both
  // are set up.
  ApplySoundVolume();
  ApplyMusicVolume();
}

OpenAlAudio::~OpenAlAudio() {
  if (!device_) return;
  // The order matters: AL will not delete a buffer that a source still uses, and the context must
  // live until the last AL call.
  alSourceStopv(ALsizei(sources_.size()), sources_.data());
  alSourceStop(musicSource_);
  alDeleteSources(ALsizei(sources_.size()), sources_.data());
  alDeleteSources(1, &musicSource_);
  const auto deleteBuffer = [](ALuint buffer) { alDeleteBuffers(1, &buffer); };
  effects_.ForEachLoaded(deleteBuffer);
  music_.ForEachLoaded(deleteBuffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::Unlock() { orvella_audio_resume(); }

// --- effects

unsigned OpenAlAudio::Effect(const std::string& clip) {
  return effects_.Get(clip, [&]() -> unsigned {
    // Checked first, because the name becomes part of a path.
    if (!IsClipName(clip)) {
      WarnOnce(clip, "the sound clip name '" + clip + "' cannot be a file name; it plays nothing");
      return 0;
    }
    const std::string path = soundDir_ + "/" + clip + ".wav";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      WarnOnce(clip, "sound clip '" + clip + "' is missing (" + path + "); it plays nothing");
      return 0;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::string error;
    const unsigned buffer = MakeBuffer(bytes, error);
    if (!buffer) WarnOnce(clip, "sound clip '" + path + "' cannot be played: " + error);
    return buffer;
  });
}

void OpenAlAudio::PlayOneShot(const std::string& clip) {
  // A muted effect is dropped, not started silently, so unmuting does not reveal its tail.
  if (!device_ || IsSoundMuted()) return;
  const unsigned buffer = Effect(clip);
  if (!buffer) return;
  // A free source, else the one that started first.
  std::size_t pick = 0;
  // With three busy sources started as 7, 5 and 6, pick moves from 0 to 1 and stays there, so the
  // sound numbered 5 is cut off.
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
  // A playing source refuses a new buffer, so it is stopped first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, ALint(buffer));
  alSourcePlay(source);
  started_[pick] = ++plays_;
}

void OpenAlAudio::ApplySoundVolume() const {
  if (!device_) return;
  const float gain = IsSoundMuted() ? 0.0f : SoundVolume();
  for (const unsigned source : sources_) alSourcef(source, AL_GAIN, gain);
}

// --- music

void OpenAlAudio::Fetch(const std::string& clip) {
  // A clip already being fetched is not requested twice; the pending answer serves the later call
  // too.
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
    // Kept even when the music has moved on. If A is requested and then B, A's arrival only stores
    // its buffer, and B's arrival starts the music.
    music_.Keep(clip, buffer);
    if (clip == CurrentMusicClip()) StartMusicIfReady();
  });
}

void OpenAlAudio::StartMusicIfReady() {
  // A clip that arrives during a pause is held back here; ResumeMusicSource calls this again.
  if (!device_ || musicOnSource_ || MusicStateAsCalled() != MusicState::Playing) return;
  const unsigned buffer = music_.Find(CurrentMusicClip());
  if (!buffer) return;
  alSourceStop(musicSource_);
  alSourcei(musicSource_, AL_BUFFER, ALint(buffer));
  alSourcei(musicSource_, AL_LOOPING, MusicLoops() ? AL_TRUE : AL_FALSE);
  ApplyMusicVolume();
  alSourcePlay(musicSource_);
  // Stays true through a pause and after the clip has run out, until a stop or the next clip.
  musicOnSource_ = true;
}

// The loop flag goes on the source when the clip starts, which may be once it has arrived.
void OpenAlAudio::PlayMusicSource(const std::string& clip, bool /*loop*/) {
  // The old clip stops at once, so there is silence while the new one is being fetched.
  if (musicOnSource_) alSourceStop(musicSource_);
  musicOnSource_ = false;
  // Returning before Fetch means no music is downloaded that could not be played.
  if (!device_) return;
  if (!IsClipName(clip)) {
    WarnOnce(clip, "the music clip name '" + clip + "' cannot be a file name; it plays nothing");
    return;
  }
  if (music_.Contains(clip))
    StartMusicIfReady();
  else
    Fetch(clip);
}

void OpenAlAudio::StopMusicSource() {
  if (musicOnSource_) {
    alSourceStop(musicSource_);
    alSourceRewind(musicSource_);
  }
  musicOnSource_ = false;
}

void OpenAlAudio::PauseMusicSource() {
  if (musicOnSource_) alSourcePause(musicSource_);
}

void OpenAlAudio::ResumeMusicSource() {
  // A paused source carries on from where it was; otherwise the clip may have arrived during the
  // pause and starts now.
  if (musicOnSource_)
    alSourcePlay(musicSource_);
  else
    StartMusicIfReady();
}

void OpenAlAudio::ApplyMusicVolume() const {
  if (!device_) return;
  alSourcef(musicSource_, AL_GAIN, IsMusicMuted() ? 0.0f : MusicVolume());
}

bool OpenAlAudio::MusicSourceEnded() const {
  // A clip still being fetched has not ended, so waiting for it is not reported as the end.
  if (!device_ || !musicOnSource_) return false;
  ALint state = AL_PLAYING;
  alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
  // A paused source is in another state, and a looping one does not reach this state by itself.
  return state == AL_STOPPED;
}

void OpenAlAudio::Poll() { http_->Poll(); }

}  // namespace platform
