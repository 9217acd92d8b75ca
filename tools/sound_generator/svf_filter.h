#pragma once
// A state-variable filter (trapezoidal form): low-, band- and high-pass outputs at once,
// stable at any cutoff, so cutoffs can sweep sample by sample.
namespace soundgen {

class SvfFilter {
 public:
  struct Outputs {
    double low;
    double band;
    double high;
  };

  // `q` about 0.7 is flat; higher values ring at the cutoff.
  void Set(double cutoffHz, double q);
  Outputs Process(double x);

 private:
  double g_ = 0.0, k_ = 1.4, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double s1_ = 0.0, s2_ = 0.0;
};

}  // namespace soundgen
