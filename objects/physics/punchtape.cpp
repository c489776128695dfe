/*
 * Keeps the tape as one point array: the four corners (top left, top right, bottom right, bottom
 * left), then the holes from left to right, starting at index 4. Insertion grows the array by the
 * number asked for and spaces the holes, and drawing reads the device points it is handed.
 * Dragging edits the working points, moving either one hole between its neighbours or the frame
 * with all its holes rescaled.
 */
#include "objects/physics/punchtape.h"

#include <algorithm>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_PunchTape, CDrawObject_Basic_RectShapeObject)

namespace {

// Gaps a dragged hole keeps: 1 mm from its neighbours, 1.5 mm from the tape's right end.
constexpr long long kHoleGap = 100, kHoleEndGap = 150;

// x scaled from the span a0..a1 to b0..b1, the product formed before the division; a span of
// no extent keeps x.
LONG Rescale(LONG x, LONG a0, LONG a1, LONG b0, LONG b1) {
  if (a0 == a1) return x;
  // Widening to long long keeps the differences and their product from overflowing LONG. A hole at
  // 4000 in a span 0..8000 that becomes 0..10000 goes to 4000 * 10000 / 8000 = 5000.
  return ClampGeometryCoord(((long long)x - a0) * ((long long)b1 - b0) / ((long long)a1 - a0) + b0);
}

}  // namespace

CDrawObject_Physics_Mechanics_PunchTape::CDrawObject_Physics_Mechanics_PunchTape()
    : CDrawObject_Basic_RectShapeObject(4, 8000, 1000), m_nHoleRadius(50) {
  m_HoleFill.m_nKind = FILL_KIND_SOLID;
  m_HoleFill.m_crColor = 0xFF000000;
}

int CDrawObject_Physics_Mechanics_PunchTape::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_PunchTape; }

BOOL CDrawObject_Physics_Mechanics_PunchTape::InitAfterInsert(const int* /*pFontSize*/) {
  CDrawEngineServices* pServices = GetEngineServices();
  CWnd* pParent = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
  const int n = GetShapeDialogs()->AskCountByStringId(pParent, IDS_PUNCHTAPE_TITLE, IDS_PUNCHTAPE_PROMPT, 0, 20, 5);
  if (n < 0 || n > 20 || m_pPoints == nullptr || m_nPointCount < 4) return FALSE;
  // The corners cross SetPointCount in a local copy, so nothing here relies on that call keeping
  // the old points; m_pPoints is read afresh afterwards.
  POINT corners[4];
  std::copy(m_pPoints, m_pPoints + 4, corners);
  SetPointCount(n + 4);
  std::copy(corners, corners + 4, m_pPoints);
  // Dividing by n + 1 leaves the same gap at both ends as between holes: width 8000 with 3 holes
  // gives x = 2000, 4000, 6000. A count of 0 skips the loop and leaves a plain tape.
  for (int i = 0; i < n; ++i) m_pPoints[4 + i] = POINT{(LONG)((double)m_nWidth / (n + 1) * (i + 1)), m_nHeight / 2};
  MakeAbsolutePoints();
  return TRUE;
}

void CDrawObject_Physics_Mechanics_PunchTape::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // The outline and every handle rule read the four corners.
  if (m_nPointCount < 4) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Mechanics_PunchTape::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  const int L = d[0].x, T = d[0].y, R = d[1].x, B = d[3].y, H = B - T, e = H / 10;
  // The strip with torn ends.
  const Gdiplus::Point outline[12] = {Gdiplus::Point(L + e, T),
                                      Gdiplus::Point(R - e, T),
                                      Gdiplus::Point(R - e, T + H / 3),
                                      Gdiplus::Point(R, T + H / 2),
                                      Gdiplus::Point(R - e, T + 2 * H / 3),
                                      Gdiplus::Point(d[2].x, d[2].y - H / 6),
                                      Gdiplus::Point(d[2].x - e, d[2].y),
                                      Gdiplus::Point(d[3].x + e, d[3].y),
                                      Gdiplus::Point(L, B - H / 4),
                                      Gdiplus::Point(L + e / 2, B - H / 3),
                                      Gdiplus::Point(L, B - H / 2),
                                      Gdiplus::Point(L + e, T)};
  // The last outline point repeats the first, so the stroke closes without CloseFigure.
  Gdiplus::GraphicsPath path;
  path.AddLines(outline, 12);
  {
    CStyleBrush brush(m_FillStyle);
    if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
    CStylePen pen(m_LineStyle, FindHostEngine());
    if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &path);
  }
  CStyleBrush holes(m_HoleFill);
  if (holes.Get() == nullptr) return;
  // At every zoom a hole keeps at least a pixel's radius.
  const float rh = (float)std::max(1.0, ToPixelsF(std::min<DWORD>(m_nHoleRadius, OBJECT_COORD_LIMIT)));
  for (int i = 4; i < m_nPointCount; ++i) g->FillEllipse(holes.Get(), d[i].x - rh, d[i].y - rh, 2 * rh, 2 * rh);
}

void CDrawObject_Physics_Mechanics_PunchTape::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (h >= 4 && h < m_nPointCount) {
    // A hole slides along the tape between its neighbours.
    long long x = (long long)p[h].x + dx;
    // For the first hole p[h - 1] is corner 3, so the left end of the tape acts as its neighbour.
    // The right limit is applied last and wins when there is too little room: between neighbours
    // at 1000 and 1150 the hole ends at 1050. dy is ignored.
    x = std::max(x, (long long)p[h - 1].x + kHoleGap);
    x = std::min(x, h + 1 < m_nPointCount ? (long long)p[h + 1].x - kHoleGap : (long long)p[2].x - kHoleEndGap);
    p[h].x = ClampGeometryCoord(x);
    return;
  }
  // The old extents must be read before the base call, which moves the corners in this same array.
  const LONG ox0 = p[0].x, ox1 = p[1].x, oy0 = p[0].y, oy3 = p[3].y;
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  for (int i = 4; i < m_nPointCount; ++i)
    p[i] = POINT{Rescale(p[i].x, ox0, ox1, p[0].x, p[1].x), Rescale(p[i].y, oy0, oy3, p[0].y, p[3].y)};
}
