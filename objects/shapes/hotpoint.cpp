/*
 * Implements a point that rides on another object, its first parent. MoveHandle has two cases: a
 * selected or parentless point is dragged as an ordinary point, otherwise the shift of the
 * parent's frame centre is added to the point's own frame to fill m_pWorkPoints. Draw marks the
 * place with two crossing strokes.
 */
#include "objects/shapes/hotpoint.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Hot_Point, CDrawObject_Basic_Point)

CDrawObject_Geometry_Hot_Point::CDrawObject_Geometry_Hot_Point() : CDrawObject_Basic_Point(2, 50) {}

int CDrawObject_Geometry_Hot_Point::GetObjectType() const { return ObjectTypeId::Geometry_Hot_Point; }

int CDrawObject_Geometry_Hot_Point::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

void CDrawObject_Geometry_Hot_Point::MoveHandle(CDragState& drag, int dx, int dy) {
  CGeometryObject* pParent = GetParentCount() > 0 ? GetParent(0) : nullptr;
  if (IsSelectedObject() || pParent == nullptr) {
    CDrawObject_Basic_Point::MoveHandle(drag, dx, dy);
    return;
  }
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || !pParent->HasDefinedPoints()) return;
  CRect rcOld, rcNew, rcOwn;
  pParent->GetRect(rcOld);
  // The parent's new frame is the bounds of its working points.
  const BYTE bSaved = g_bDragFeedback;
  // The flag is global and a running drag may already have set it, so the value found is put back
  // right after the call.
  g_bDragFeedback = 1;
  pParent->GetOutlineBounds(rcNew);
  g_bDragFeedback = bSaved;
  GetRect(rcOwn);
  // A parent frame widened from 0..1000 to 0..2000 moves its centre from 500 to 1000, so dcx is
  // 500.
  const long long dcx = ((long long)rcNew.left + rcNew.right) / 2 - ((long long)rcOld.left + rcOld.right) / 2;
  const long long dcy = ((long long)rcNew.top + rcNew.bottom) / 2 - ((long long)rcOld.top + rcOld.bottom) / 2;
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x = ClampGeometryCoord(rcOwn.left + dcx + m_pPoints[i].x);
    m_pWorkPoints[i].y = ClampGeometryCoord(rcOwn.top + dcy + m_pPoints[i].y);
  }
}

void CDrawObject_Geometry_Hot_Point::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  if (IsPageLocalDrawing()) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // Only the centre comes from pPoints; the arm length is the spacing of the stored points in
  // pixels, raised to 4 when smaller.
  const int a = std::max(4, ToPixels(m_pPoints[1].x - m_pPoints[0].x));
  const int x = pPoints[0].x, y = pPoints[0].y;
  pGraphics->DrawLine(pen.Get(), x - a, y - a, x + a + 1, y + a + 1);
  pGraphics->DrawLine(pen.Get(), x + a + 1, y - a, x - a, y + a + 1);
}
