#pragma once
// Whether a window without the focus counts as an app in the background: once it has been
// without the focus for kGraceSeconds (the player went to another window, not a passing
// click elsewhere), until it gets the focus back.
namespace platform {

class FocusAway {
 public:
  static constexpr double kGraceSeconds = 3.0;

  // `now` in seconds of the host's clock.
  void Lost(double now) {
    if (!lost_) lostAt_ = now;
    lost_ = true;
  }
  void Gained() { lost_ = false; }
  bool Away(double now) const { return lost_ && now - lostAt_ >= kGraceSeconds; }

 private:
  bool lost_ = false;
  double lostAt_ = 0.0;
};

}  // namespace platform
