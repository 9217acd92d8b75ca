#pragma once
// Makes the desktop build's audio backend. The window host calls these; nothing else
// needs to see SDL.
#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

// SDL2_mixer audio reading `<soundDir>/<clip>.wav`. Without an audio device it logs one
// warning and plays silently, keeping its state.
std::unique_ptr<IAudio> CreateDesktopAudio(const std::string& soundDir);

// The sound folder for an assets folder: `<assetsDir>/Sounds` when it exists (an installed
// build, or sounds dropped into the source assets), otherwise the folder the build
// generates them into.
std::string DesktopSoundDir(const std::string& assetsDir);

}  // namespace platform
