#pragma once
// Counts heap allocations while counting is switched on. The benchmark binary replaces
// the global operator new and delete (allocation_counter.cpp), so every allocation of the
// process passes here; outside a counting stretch the replacement only forwards to malloc.
#include <cstddef>

namespace bench {

class AllocationCounter {
 public:
  struct Counts {
    long long allocations = 0;  // calls of any operator new
    long long bytes = 0;        // bytes asked for by them
  };

  // Starts a counting stretch from zero.
  static void Start();
  // Ends the stretch; Read() keeps its result.
  static void Stop();
  static Counts Read();

  // Called for each allocation counted, with its size. It does nothing: it is there to
  // stop at, e.g. `gdb -ex 'break bench::AllocationCounter::Counted'` to see a backtrace of
  // every allocation in a steady frame.
  static void Counted(std::size_t size);
};

}  // namespace bench
