/*
 * Passes calls on to the platform's audio backend, which holds the mute state, so separate
 * SoundSource objects share it.
 */
#include "game/services/sound_source.h"

#include "platform/platform.h"

namespace Brisvane {

void SoundSource::PlayOneShot(const std::string& clip) const {
  platform::Audio().PlayOneShot(clip);
}

void SoundSource::SetMute(bool muted) const { platform::Audio().SetSoundMuted(muted); }

bool SoundSource::IsMuted() const { return platform::Audio().IsSoundMuted(); }

}  // namespace Brisvane
