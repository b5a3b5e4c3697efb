// Timing for the benchmarks under Wine.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median seconds of `runs` calls of f(run), run counting from 0.
template <class F>
double Median(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = Now();
    f(i);
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The same, with between() after each call, outside the time.
template <class F, class Between>
double Median(int runs, F&& f, Between&& between) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = Now();
    f(i);
    times.push_back(Now() - start);
    between();
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench

