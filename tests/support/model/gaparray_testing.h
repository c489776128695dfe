// Helpers of the gap arrays' tests: the contents read by index, the check that a call throws
// for an invalid argument, and the edit positions a run of edits steps through.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/exceptions.h"

namespace gaptest {

// The array's entries read one by one through its index (which never closes the gap).
template <class T, class Array>
std::vector<T> Contents(const Array& a) {
  std::vector<T> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

template <class F>
void ExpectInvalid(F fn, const char* what) {
  try {
    fn();
    ADD_FAILURE() << what;
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

// Where the next edit goes, for an array of nSize entries whose last edit was at nLast: at the
// gap (typing), just before or behind it, at either end, or anywhere.
inline int NextEditPosition(std::mt19937& rng, int nLast, int nSize) {
  switch (rng() % 6) {
    case 0: return std::min(nLast, nSize);
    case 1: return std::max(0, std::min(nSize, nLast - 1 - int(rng() % 3)));
    case 2: return std::min(nSize, nLast + 1 + int(rng() % 3));
    case 3: return 0;
    case 4: return nSize;
    default: return nSize > 0 ? int(rng() % (nSize + 1)) : 0;
  }
}

}  // namespace gaptest
