/*
 * Chooses SDL2_mixer as the desktop audio backend and finds the folder its clips come from.
 */
#include "platform/desktop/audio/desktop_audio.h"

#include <filesystem>

#include "platform/desktop/audio/sdl_mixer_audio.h"

namespace platform {

std::unique_ptr<IAudio> CreateDesktopAudio(const std::string& soundDir) {
  return std::make_unique<SdlMixerAudio>(soundDir);
}

std::string DesktopSoundDir(const std::string& assetsDir) {
  const std::filesystem::path packaged = std::filesystem::path(assetsDir) / "Sounds";
  // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory(packaged, ec)) return packaged.string();
#ifdef ORVELLA_GENERATED_SOUNDS
  return ORVELLA_GENERATED_SOUNDS;
#else
  return packaged.string();
#endif
}

}  // namespace platform
