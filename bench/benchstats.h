#pragma once

// The figures the benchmarks print from a run's timings.

#include <algorithm>
#include <utility>
#include <vector>

// The value that `percent` per cent of the values do not exceed (the lower
// one of two, as the values are few).
inline double percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values[values.size() * size_t(percent) / 100];
}

inline double median(std::vector<double> values)
{
    return percentile(std::move(values), 50);
}
