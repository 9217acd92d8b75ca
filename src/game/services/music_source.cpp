/*
 * Turns each call on a music source into one call on the audio backend. The methods are const
 * because they change the backend and not the object, so separate MusicSource objects have no
 * volume, mute state or clip of their own.
 */
#include "game/services/music_source.h"

#include "platform/platform.h"

namespace Brisvane {

void MusicSource::Play(const std::string& clip, bool loop) const {
  platform::Audio().PlayMusic(clip, loop);
}

void MusicSource::Stop() const { platform::Audio().StopMusic(); }

void MusicSource::Pause() const { platform::Audio().PauseMusic(); }

void MusicSource::Resume() const { platform::Audio().ResumeMusic(); }

void MusicSource::SetVolume(float volume) const { platform::Audio().SetMusicVolume(volume); }

float MusicSource::Volume() const { return platform::Audio().MusicVolume(); }

void MusicSource::SetMute(bool muted) const { platform::Audio().SetMusicMuted(muted); }

bool MusicSource::IsMuted() const { return platform::Audio().IsMusicMuted(); }

platform::MusicState MusicSource::State() const { return platform::Audio().GetMusicState(); }

}  // namespace Brisvane
