#pragma once
// This thread's processor time in seconds: step timings that stay true on a loaded machine
// (wall time counts whatever else the machine runs meanwhile).
#include <ctime>

namespace benchclock {

inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What one read of this clock costs, in seconds, averaged over many reads: a system call, about
// a microsecond on some machines, which is not small against a floor step of 50 us.
inline double readCost() {
  constexpr int kReads = 20000;
  const double t0 = threadSeconds();
  for (int i = 0; i < kReads; ++i) (void)threadSeconds();
  return (threadSeconds() - t0) / kReads;
}

// The whole step over Box2D's own world step in it, with the timing's own clock reads taken
// out: a step timed around the outside with the solver timed inside holds three reads' worth
// (half of each outer read and both inner ones), the solver's window one (half of each inner).
inline double netStepOverSolver(double stepS, double solverS, long long steps, double read) {
  const double step = stepS - 3 * double(steps) * read;
  const double solver = solverS - double(steps) * read;
  return solver > 0 ? step / solver : 0;
}

} // namespace benchclock
