// The range of window coordinates. The window layer keeps every position, size and origin it
// holds within ±kCoordLimit: what a caller passes in (a window's place and size, a point to map
// from one window to another, the client area a frame computes) is clamped into that range as it
// enters, and sums of such values (a child's place in its parent's client area added to the
// parent's screen origin, an origin plus a width) are taken in 64 bits and clamped again, so that
// no value a caller passes, however damaged, makes the geometry overflow. 2^28 pixels lie far
// beyond any screen and leave room for the sums of a few such values in an int.
#pragma once

#include <limits>

constexpr int kCoordLimit = 1 << 28;

// A coordinate or a sum of coordinates brought into ±kCoordLimit.
constexpr int ClampCoord(long long v) {
  return v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : (int)v;
}

// A width or height brought into 0..kCoordLimit.
constexpr int ClampExtent(long long v) { return v < 0 ? 0 : v > kCoordLimit ? kCoordLimit : (int)v; }

// A sum held at the ends of the int range instead of wrapping (for the plain rectangle
// functions, which take any values); either operand may be the negation of an int, which an int
// cannot hold.
constexpr int SaturatingAdd(long long a, long long b) {
  const long long v = a + b;
  return v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
         : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                               : (int)v;
}
