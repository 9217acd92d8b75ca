#pragma once
// Plays one of the sound manager's clips, chosen by its getter (such as
// &SoundManager::MergeLetter), when the services and their sound manager are there.
#include <string>

#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"

namespace Brisvane {

using SoundClip = const std::string& (SoundManager::*)() const;

inline void PlayClip(SoundClip clip) {
  const ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) return;
  if (SoundManager* sound = services->SoundManager()) sound->PlaySound((sound->*clip)());
}

}  // namespace Brisvane
