#include "tools/apparatussets/setbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/pelmora.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "objects/chemistry/beaker.h"
#include "platform/core/mathconst.h"

void CSetBuilder::Place(CGeometryObject* p, int x, int y) {
  p->SetLayoutMode(LAYOUT_IN_FRONT);
  p->m_pParent = &m_doc;
  p->m_nAnchorLine = 0;
  p->m_x = x;
  p->m_y = y;
  for (int i = 0; i < p->m_nPointCount; ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
  m_doc.AddFloatingObject(p);
  m_pieces.push_back(p);
}

CGeometryObject* CSetBuilder::Add(int nType, int x, int y, int w, int h) {
  auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
  if (p == nullptr) std::abort();
  // A side the class makes 0 long (a vertical rod's width) keeps its points.
  const LONG w0 = p->m_nWidth, h0 = p->m_nHeight;
  for (int i = 0; i < p->m_nPointCount; ++i) {
    if (w0 > 0) p->m_pPoints[i].x = (LONG)((long long)p->m_pPoints[i].x * w / w0);
    if (h0 > 0) p->m_pPoints[i].y = (LONG)((long long)p->m_pPoints[i].y * h / h0);
  }
  p->m_nWidth = w0 > 0 ? w : w0;
  p->m_nHeight = h0 > 0 ? h : h0;
  // What the class derives from its size (a rod's width handles) follows it.
  p->OnScaled(p->m_nWidth, p->m_nHeight);
  Place(p, x, y);
  return p;
}

CGeometryObject* CSetBuilder::Pipe(std::initializer_list<POINT> legs) {
  const int nType = legs.size() == 2   ? ObjectTypeId::Chemistry_Straight_Pipe
                    : legs.size() == 3 ? ObjectTypeId::Chemistry_Curved_Pipe1
                                       : ObjectTypeId::Chemistry_Curved_Pipe2;
  auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType));
  if (p == nullptr || (int)legs.size() > p->m_nPointCount) std::abort();
  LONG l = legs.begin()->x, t = legs.begin()->y, r = l, b = t;
  for (const POINT& q : legs) {
    l = std::min(l, q.x), t = std::min(t, q.y);
    r = std::max(r, q.x), b = std::max(b, q.y);
  }
  int i = 0;
  for (const POINT& q : legs) p->m_pPoints[i++] = POINT{q.x - l, q.y - t};
  // The pipe bent twice keeps the middle of its middle leg as its last point.
  if (legs.size() == 4 && p->m_nPointCount > 4)
    p->m_pPoints[4] = POINT{(p->m_pPoints[1].x + p->m_pPoints[2].x) / 2, (p->m_pPoints[1].y + p->m_pPoints[2].y) / 2};
  p->m_nWidth = r - l;
  p->m_nHeight = b - t;
  Place(p, l, t);
  return p;
}

void CSetBuilder::Turn(CGeometryObject* p, double dDegrees) {
  const double a = dDegrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const double cx = p->m_nWidth / 2.0, cy = p->m_nHeight / 2.0;
  LONG l = 0, t = 0, r = 0, b = 0;
  for (int i = 0; i < p->m_nPointCount; ++i) {
    const double dx = p->m_pPoints[i].x - cx, dy = p->m_pPoints[i].y - cy;
    // Counter-clockwise on the page, whose y axis points down.
    const POINT q{(LONG)std::lround(cx + dx * c + dy * s), (LONG)std::lround(cy - dx * s + dy * c)};
    p->m_pPoints[i] = q;
    if (i == 0 || q.x < l) l = q.x;
    if (i == 0 || q.y < t) t = q.y;
    if (i == 0 || q.x > r) r = q.x;
    if (i == 0 || q.y > b) b = q.y;
  }
  for (int i = 0; i < p->m_nPointCount; ++i) {
    p->m_pPoints[i].x -= l;
    p->m_pPoints[i].y -= t;
    p->m_pWorkPoints[i] = p->m_pPoints[i];
  }
  p->m_x += l;
  p->m_y += t;
  p->m_nWidth = r - l;
  p->m_nHeight = b - t;
}

void CSetBuilder::Level(CGeometryObject* p, double dFraction) {
  if (dynamic_cast<CDrawObject_Chemistry_Beaker*>(p) == nullptr) std::abort();
  POINT& lv = p->m_pPoints[VESSEL_LEVEL_POINT];
  // Along the vessel's axis from the middle of its top edge to the middle of its bottom edge,
  // so that a turned vessel keeps its level across itself.
  const POINT* q = p->m_pPoints;
  const double tx = (q[0].x + q[1].x) / 2.0, ty = (q[0].y + q[1].y) / 2.0;
  const double bx = (q[2].x + q[3].x) / 2.0, by = (q[2].y + q[3].y) / 2.0;
  lv = POINT{(LONG)std::lround(tx + (bx - tx) * dFraction), (LONG)std::lround(ty + (by - ty) * dFraction)};
  p->m_pWorkPoints[VESSEL_LEVEL_POINT] = lv;
}

CGeometryCombo* CSetBuilder::Group() {
  auto* pGroup = new CGeometryCombo;
  for (CGeometryObject* p : m_pieces) pGroup->LinkDependent(p);
  pGroup->m_pParent = &m_doc;
  pGroup->UpdateBounds();
  m_doc.AddFloatingObject(pGroup);
  return pGroup;
}
