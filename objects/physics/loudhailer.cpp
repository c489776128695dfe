/*
 * Draws a speaker outline with two leads in a four-corner frame and reports the leads' outer ends
 * as hot points. GetPoints works on stored corners and Draw on device corners, so the rule of
 * thirds for the lead heights has to stay alike in both, or connections would miss the drawn
 * leads.
 */
#include "objects/physics/loudhailer.h"

#include "model/drawcontext.h"
#include "model/objecttypeid.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Loudhailer, CDrawObject_Physics_Electrics_Bell)

CDrawObject_Physics_Electrics_Loudhailer::CDrawObject_Physics_Electrics_Loudhailer() = default;

int CDrawObject_Physics_Electrics_Loudhailer::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Loudhailer;
}

int CDrawObject_Physics_Electrics_Loudhailer::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (m_nPointCount < 4 || p == nullptr) return 0;
  // For a left edge from y 0 to 600 the ends lie at 200 and 400. The sums are taken in long long
  // so that large coordinates cannot overflow before the division.
  const POINT pts[2] = {POINT{p[0].x, (LONG)(((long long)p[3].y + 2LL * p[0].y) / 3)},
                        POINT{p[0].x, (LONG)(((long long)p[0].y + 2LL * p[3].y) / 3)}};
  return TwoTerminals(pts, pDest, nIndex, pKind);
}

void CDrawObject_Physics_Electrics_Loudhailer::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  CStyleBrush brush(m_FillStyle);
  // The same quarter point as xq below, so the leads stop at the box's left side.
  const int xLead = (int)((3LL * d[0].x + d[1].x) / 4);
  const int y1 = (int)(((long long)d[2].y + 2LL * d[1].y) / 3), y2 = (int)(((long long)d[1].y + 2LL * d[2].y) / 3);
  const int xm = (int)(((long long)d[1].x + d[0].x) / 2), xq = (int)(((long long)d[1].x + 3LL * d[0].x) / 4);
  const int t = (int)(((long long)d[2].y + 3LL * d[1].y) / 4), b = (int)(((long long)d[1].y + 3LL * d[2].y) / 4);
  const Gdiplus::Point body[7] = {{d[1].x, d[1].y}, {xm, t},          {xq, t},         {xq, b},
                                  {xm, b},          {d[2].x, d[2].y}, {d[1].x, d[1].y}};
  // Filled before the pen is tested: without a pen the body still gets its fill.
  if (brush.Get() != nullptr) g->FillPolygon(brush.Get(), body, 7);
  if (pen.Get() == nullptr) return;
  g->DrawLine(pen.Get(), d[0].x, y1, xLead, y1);
  g->DrawLine(pen.Get(), d[0].x, y2, xLead, y2);
  g->DrawPolygon(pen.Get(), body, 7);
  g->DrawLine(pen.Get(), xm, t, xm, b);
}
