/*
 * Shapes a note's level over time: Held gives the curve while the note sounds, and At follows it
 * until `hold`, then fades from the level reached there.
 */
#include "envelope.h"

#include <algorithm>

namespace soundgen {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 0.0)),
      decay_(std::max(decay, 0.0)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 0.0)) {}

// With a sustain of 0 the level at NaturalHold is already zero, so the 4 ms release adds only
// silence.
Envelope Envelope::Hit(double attack, double decay) { return Envelope(attack, decay, 0.0, 0.004); }

double Envelope::Held(double t) const {
  if (t < 0.0) return 0.0;
  if (t < attack_) return t / attack_;
  t -= attack_;
  if (t < decay_) {
    // Squared fall: fast at first, then easing out, close to a natural decay.
    const double x = 1.0 - t / decay_;
    return sustain_ + (1.0 - sustain_) * x * x;
  }
  return sustain_;
}

double Envelope::At(double t, double hold) const {
  if (t < hold) return Held(t);
  if (release_ <= 0.0) return 0.0;
  const double x = 1.0 - (t - hold) / release_;
  if (x <= 0.0) return 0.0;
  return Held(hold) * x * x;
}

}  // namespace soundgen
