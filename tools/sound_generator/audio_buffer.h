#pragma once
// A block of float samples in -1..1, interleaved by channel, at the generator's one rate.
#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

class AudioBuffer {
 public:
  AudioBuffer(int channels, std::size_t frames);
  static AudioBuffer Seconds(int channels, double seconds);

  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  double seconds() const { return double(frames_) / kSampleRate; }
  float Sample(std::size_t frame, int channel) const {
    return samples_[frame * channels_ + channel];
  }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `mono` from frame `start` on, times `gain`, panned by `pan` (-1 left .. 1 right,
  // equal power; ignored in a mono buffer). Frames past the end are dropped, or wrap round
  // to the start when `wrap` is set: a loop's last notes ring on into its beginning.
  void Mix(const std::vector<float>& mono, std::ptrdiff_t start, float gain, float pan = 0.0f,
           bool wrap = false);
  // Adds `mono` to one channel only, wrapping round (the echoes of a ping-pong delay).
  void MixChannel(const std::vector<float>& mono, int channel, std::ptrdiff_t start, float gain);

  float Peak() const;
  void Scale(float gain);
  // Scales the whole buffer so its loudest sample is `peak`.
  void NormalizePeak(float peak);
  // Fades the last `seconds` out to silence, so a one-shot never ends on a click.
  void FadeOutTail(double seconds);

 private:
  int channels_;
  std::size_t frames_;
  std::vector<float> samples_;
};

}  // namespace soundgen
