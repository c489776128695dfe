// What the solids' tests share: the pens told apart by colour on the recording graphics, the
// strokes and fills a drawing made, and a scope that sets the drag state and the keyboard
// and gives them back.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/drawcontext.h"
#include "model/geometry.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace solidtest {

constexpr DWORD kLineColor = 0xFFC00000;    // the line pen
constexpr DWORD kHiddenColor = 0xFF0000C0;  // the hidden-line pen

// The solid's line and hidden-line styles set to the two colours, solid, width 25.
template <class T>
void SetPens(T& solid) {
  solid.m_LineStyle.m_crColor = kLineColor;
  solid.m_LineStyle.m_nDash = LINE_DASH_SOLID;
  solid.m_HiddenLine.m_crColor = kHiddenColor;
  solid.m_HiddenLine.m_nDash = LINE_DASH_SOLID;
}

// A solid fill of the colour.
inline tagFillStyle SolidFill(DWORD crColor) {
  tagFillStyle f;
  f.m_nKind = FILL_KIND_SOLID;
  f.m_crColor = crColor;
  return f;
}

// The single-segment strokes of the pen's colour, as their two end points.
inline std::vector<std::pair<POINT, POINT>> Segments(const gditest::RecordingGraphics& g, DWORD crColor) {
  std::vector<std::pair<POINT, POINT>> out;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == crColor && p.points.size() == 2) out.emplace_back(p.points[0], p.points[1]);
  return out;
}

inline bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// How many strokes of the colour run between a and b (either way).
inline int CountSegment(const gditest::RecordingGraphics& g, DWORD crColor, POINT a, POINT b) {
  int n = 0;
  for (const auto& s : Segments(g, crColor))
    n += (Same(s.first, a) && Same(s.second, b)) || (Same(s.first, b) && Same(s.second, a));
  return n;
}

// The colours of the fills, in drawing order.
inline std::vector<DWORD> FillColors(const gditest::RecordingGraphics& g) {
  std::vector<DWORD> out;
  for (const gditest::DrawnPath& p : g.Paths())
    if (!p.bStroke) out.push_back(p.color);
  return out;
}

// Sets the drag handle, the feedback switch, Shift and the angle step for its life: the handle
// of a drag of its own, or of the drag it is given (an engine's).
class DragState {
 public:
  explicit DragState(int nHandle, bool bFeedback = false, bool bShift = false, BYTE nStep = 15)
      : DragState(m_own, nHandle, bFeedback, bShift, nStep) {}
  DragState(CDragState& drag, int nHandle, bool bFeedback = false, bool bShift = false, BYTE nStep = 15)
      : m_drag(drag),
        m_nHandle(drag.m_nHandle),
        m_bFeedback(g_bDragFeedback),
        m_nStep(g_nShiftAngleStep),
        m_ptMouse(drag.m_ptLast) {
    GetKeyboardState(m_keys.data());
    std::array<BYTE, 256> keys = m_keys;
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    SetKeyboardState(keys.data());
    m_drag.m_nHandle = nHandle;
    g_bDragFeedback = bFeedback ? 1 : 0;
    g_nShiftAngleStep = nStep;
  }
  ~DragState() {
    SetKeyboardState(m_keys.data());
    m_drag.m_nHandle = m_nHandle;
    g_bDragFeedback = m_bFeedback;
    g_nShiftAngleStep = m_nStep;
    m_drag.m_ptLast = m_ptMouse;
  }
  DragState(const DragState&) = delete;
  DragState& operator=(const DragState&) = delete;
  // The drag set, as the objects' drag operations take it.
  CDragState& Get() { return m_drag; }
  operator CDragState&() { return m_drag; }

 private:
  CDragState m_own;  // first: the drag of its own is made before it is read
  CDragState& m_drag;
  std::array<BYTE, 256> m_keys{};
  int m_nHandle;
  BYTE m_bFeedback;
  BYTE m_nStep;
  POINT m_ptMouse;
};

// The working points set to the stored ones (an object without an engine: no offset).
inline void ResetWorkPoints(CGeometryObject& o) {
  for (int i = 0; i < o.m_nPointCount; ++i) o.m_pWorkPoints[i] = o.m_pPoints[i];
}

}  // namespace solidtest
