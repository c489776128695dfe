/*
 * Limits stored coordinates and lengths to a range taken from the virtual screen's metrics, which
 * are queried again on each call.
 */
#include "platform/gdi/storedgeometry.h"

#include <algorithm>

#include "platform/gdi/sysmetrics.h"

namespace {

// The virtual screen's extent along one axis, widened by that extent on both sides.
long long ClampStoredAxis(long long v, int nOriginMetric, int nExtentMetric) {
  const long long origin = ::GetSystemMetrics(nOriginMetric);
  // A negative extent would put the lower bound above the upper, which std::clamp does not allow.
  const long long extent = std::max(1, ::GetSystemMetrics(nExtentMetric));
  // With origin 0 and extent 1920 the range is -1920 to 3840, so 5000 becomes 3840.
  return std::clamp(v, origin - extent, origin + 2 * extent);
}

}  // namespace

int ClampStoredX(long long x) { return (int)ClampStoredAxis(x, SM_XVIRTUALSCREEN, SM_CXVIRTUALSCREEN); }

int ClampStoredY(long long y) { return (int)ClampStoredAxis(y, SM_YVIRTUALSCREEN, SM_CYVIRTUALSCREEN); }

RECT ClampStoredRect(const RECT& rect) {
  // Two edges beyond the same bound become equal.
  return {ClampStoredX(rect.left), ClampStoredY(rect.top), ClampStoredX(rect.right), ClampStoredY(rect.bottom)};
}

POINT ClampStoredPoint(const POINT& point) { return {ClampStoredX(point.x), ClampStoredY(point.y)}; }

int ClampStoredLength(long long length) {
  const long long extent =
      std::max({1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)});
  // Negative lengths become 0; a 1920 x 1080 screen caps widths and heights alike at 5760.
  return (int)std::clamp(length, 0LL, 3 * extent);
}
