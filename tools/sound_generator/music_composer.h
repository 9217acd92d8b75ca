#pragma once
// Writes a music loop for a theme: a melody over chords, bass and drums, rendered round a
// circle so the tails of the last bar ring on into the first and the loop has no seam.
#include "audio_buffer.h"
#include "music_theme.h"

namespace soundgen {

// A stereo loop of exactly `theme.Frames()` frames, peak-normalised.
AudioBuffer ComposeLoop(const MusicTheme& theme);

}  // namespace soundgen
