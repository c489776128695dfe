// The dash pattern a geometric pen strokes with (see dc_internal.h).
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc_internal.h"

namespace gdi {

namespace {

// Lines run through pixel centres, so whole-pixel dashes would end exactly on them and a pixel
// could fall to the dash and the gap alike (one-pixel gaps vanish): the pattern starts a
// little way in, which gives every boundary pixel to one side.
constexpr double kTieBreak = 1.0 / 64;
constexpr double kMinDash = 1.0 / 64;

}  // namespace

GeometricDashes GeometricPenDashes(const PenObj* p, double width, double scale) {
  GeometricDashes d;
  // Standard styles in thirds of the pen width: the cosmetic pixel patterns, scaled.
  switch (p->DashStyle()) {
    case PS_DASH: d.lengths = {18, 6}; break;
    case PS_DOT: d.lengths = {3, 3}; break;
    case PS_DASHDOT: d.lengths = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: d.lengths = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: d.lengths = {1, 1}; break;
    case PS_USERSTYLE:
      for (DWORD v : p->userStyle) d.lengths.push_back(std::max(0.0, std::round(v * scale)));
      break;
    default: break;
  }
  if (d.lengths.empty()) return d;
  if (p->DashStyle() != PS_USERSTYLE)
    for (double& v : d.lengths) v *= width / 3.0;
  if (d.lengths.size() % 2) {  // an odd list repeats so that dashes and gaps alternate
    std::vector<double> twice = d.lengths;
    twice.insert(twice.end(), d.lengths.begin(), d.lengths.end());
    d.lengths = twice;
  }
  double period = 0;
  for (double v : d.lengths) period += v;
  if (!(period > 0)) {
    d.lengths.clear();
    return d;
  }
  const DWORD caps = p->extended ? (p->style & PS_ENDCAP_MASK) : (DWORD)PS_ENDCAP_ROUND;
  if (caps == PS_ENDCAP_FLAT || width < 2) {
    d.offset = kTieBreak;
    return d;
  }
  // The ends reach half a width beyond a dash's straight part: shorten every dash by the
  // width, lengthen every gap by as much and start half a width later.
  period = 0;
  for (size_t i = 0; i < d.lengths.size(); ++i) {
    // A dot keeps a sliver of length: a dash of none would be left out, ends and all.
    d.lengths[i] = std::max(kMinDash, d.lengths[i] + (i % 2 ? width : -width));
    period += d.lengths[i];
  }
  d.offset = period - width / 2 + kTieBreak;  // half a width before the pattern's start
  d.caps = caps;
  return d;
}

}  // namespace gdi
