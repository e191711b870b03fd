// saturating_cast.h: a floating-point figure as a whole number that always fits.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// `value` truncated toward zero as the integer type T. A value beyond T's range gives T's
// nearest end and NaN gives 0, where a plain cast would be undefined: clocks and distances
// after a frame of hours, or a field set by hand, can lie far outside an int.
template <std::integral T>
T saturatingCast(double value) {
    if (std::isnan(value)) return 0;
    // Both ends as doubles: the lowest is a power of two and exact; the highest may round up
    // to the next power of two, which is already out of range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= lowest) return std::numeric_limits<T>::min();
    if (value >= highest) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace engine
