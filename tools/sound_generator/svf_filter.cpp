/*
 * Set turns cutoff and q into coefficients; Process runs one sample through two state values that
 * Set leaves alone, so a sweep carries on smoothly.
 */
#include "svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_buffer.h"

namespace soundgen {

void SvfFilter::Set(double cutoffHz, double q) {
  // Staying below half the sample rate keeps tan finite and positive.
  const double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  g_ = std::tan(std::numbers::pi * fc / kSampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

SvfFilter::Outputs SvfFilter::Process(double x) {
  const double v3 = x - s2_;
  const double v1 = a1_ * s1_ + a2_ * v3;
  const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace soundgen
