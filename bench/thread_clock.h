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

} // namespace benchclock
