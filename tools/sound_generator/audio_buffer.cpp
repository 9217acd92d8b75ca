/*
 * Sums mono float signals into an interleaved buffer and then shapes the result in place. Mixing
 * adds to what is there, so overlapping sounds can pass 1 until Scale or NormalizePeak brings them
 * down. Channel c of frame f sits at f * channels_ + c.
 */
#include "audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : channels_(channels), frames_(frames), samples_(std::size_t(channels) * frames, 0.0f) {}

AudioBuffer AudioBuffer::Seconds(int channels, double seconds) {
  return AudioBuffer(channels, std::size_t(std::lround(seconds * kSampleRate)));
}

void AudioBuffer::Mix(const std::vector<float>& mono, std::ptrdiff_t start, float gain, float pan,
                      bool wrap) {
  if (frames_ == 0) return;
  float gains[2] = {gain, gain};
  if (channels_ == 2) {
    // Pan -1..1 becomes an angle of 0..pi/2, and the factor sqrt(2) keeps the centre neutral: pan
    // 0 gives both sides 0.707 * 1.414 = 1 times gain, pan 1 gives left 0 and right 1.414.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    gains[0] = gain * float(std::cos(angle)) * std::numbers::sqrt2_v<float>;
    gains[1] = gain * float(std::sin(angle)) * std::numbers::sqrt2_v<float>;
  }
  const auto n = std::ptrdiff_t(frames_);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    std::ptrdiff_t frame = start + std::ptrdiff_t(i);
    if (wrap) {
      frame %= n;
      // The remainder keeps a negative sign: with 10 frames, frame -3 stays -3 and is moved to 7.
      if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
      continue;
    }
    for (int c = 0; c < channels_; ++c)
      samples_[std::size_t(frame) * channels_ + c] += mono[i] * gains[c];
  }
}

void AudioBuffer::MixChannel(const std::vector<float>& mono, int channel, std::ptrdiff_t start,
                             float gain) {
  if (frames_ == 0 || channel < 0 || channel >= channels_) return;
  const auto n = std::ptrdiff_t(frames_);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    std::ptrdiff_t frame = (start + std::ptrdiff_t(i)) % n;
    if (frame < 0) frame += n;
    samples_[std::size_t(frame) * channels_ + channel] += mono[i] * gain;
  }
}

float AudioBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

void AudioBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void AudioBuffer::NormalizePeak(float peak) {
  const float now = Peak();
  // A silent buffer stays as it is, which avoids dividing by zero.
  if (now > 0.0f) Scale(peak / now);
}

void AudioBuffer::FadeOutTail(double seconds) {
  const std::size_t fade = std::min(frames_, std::size_t(std::lround(seconds * kSampleRate)));
  if (fade == 0) return;
  for (std::size_t i = 0; i < fade; ++i) {
    const std::size_t frame = frames_ - fade + i;
    // Reaches exactly 0 on the last frame, whatever the fade's length.
    const float x = 1.0f - float(i + 1) / float(fade);
    for (int c = 0; c < channels_; ++c) samples_[frame * channels_ + c] *= x * x;
  }
}

}  // namespace soundgen
