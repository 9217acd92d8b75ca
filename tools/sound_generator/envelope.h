#pragma once
// Attack-decay-sustain-release envelope: how a note's loudness moves over time.
namespace soundgen {

class Envelope {
 public:
  // Times in seconds; `sustain` is the level (0..1) held after the decay.
  Envelope(double attack, double decay, double sustain, double release);
  // A struck sound: rises over `attack`, then dies away to silence over `decay`.
  static Envelope Hit(double attack, double decay);

  // The level at time `t` of a note held for `hold` seconds; the release starts at `hold`
  // and ends in silence `release` seconds later.
  double At(double t, double hold) const;
  double Length(double hold) const { return hold + release_; }
  // The hold that lets a struck sound finish its decay.
  double NaturalHold() const { return attack_ + decay_; }

 private:
  double Held(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

}  // namespace soundgen
