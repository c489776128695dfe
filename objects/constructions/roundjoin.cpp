// Rounding the corner of two lines.
#include "objects/constructions/roundjoin.h"

#include <cmath>
#include <utility>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/samplesetup.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/lineoneshotedit.h"
#include "objects/shapes/pureline.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/mathconst.h"
#include "platform/core/msgbox.h"

// Replaces the corner where two selected lines cross with an arc that touches both. SetUpRoundJoin
// checks the selection, asks for the radius and parks it as the distance between relative points 0
// and 1. RoundTheCorner reads it back together with the rectangle's top-left corner as the click,
// lets RoundCorner do the geometry, then writes the arc, moves the line ends and takes out the hot
// join. That happens once per object, so the radius must be in the points before the first
// computation.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Round_Join, CDrawObject_Basic_Arc)

bool RoundCorner(const POINT* l, LONG r, POINT c, POINT* pCentre, POINT* pTouch, POINT* pMiddle, int* pMovedEnd) {
  POINT x;
  if (!IntersectLines(&x, l[0].x, l[0].y, l[1].x, l[1].y, l[2].x, l[2].y, l[3].x, l[3].y)) return false;
  // Each line as a direction in [0, pi) and the end it runs from (0 or 1).
  double s[2];
  int nFirst[2];
  for (int i = 0; i < 2; ++i) {
    s[i] = AngleOfLine(l[2 * i].x, l[2 * i].y, l[2 * i + 1].x, l[2 * i + 1].y);
    nFirst[i] = 0;
    // Turning a direction by pi reverses the line, so it now runs from end 1: a line at 5pi/4 is
    // kept as pi/4 from end 1.
    if (s[i] >= kPi) {
      s[i] -= kPi;
      nFirst[i] = 1;
    }
  }
  // The line of the smaller direction goes first.
  int nRole[2] = {0, 1};
  if (s[0] > s[1]) {
    std::swap(s[0], s[1]);
    std::swap(nFirst[0], nFirst[1]);
    std::swap(nRole[0], nRole[1]);
  }
  double s1 = s[0], s2 = s[1];
  const double k = AngleOfLine(x.x, x.y, c.x, c.y);
  double q = std::fabs(s2 - s1) / 2;
  double m = (s1 + s2) / 2;
  // The rays s1, s2, s1 + pi and s2 + pi cut the plane into four sectors, and k tells which one
  // holds the click. Adding pi to a direction makes that ray bound the chosen sector and switches
  // the end that moves. With lines at pi/6 and pi/2 and a click at 2pi/3, the last branch gives
  // rays at 7pi/6 and pi/2, the bisector m = 5pi/6 and the half angle q = pi/3.
  if (k < s1 || k > s2 + kPi) {
    m += 3 * kPi / 2;
    if (m >= 2 * kPi) m -= 2 * kPi;
    s2 += kPi;
    nFirst[1] ^= 1;
    q = kPi / 2 - q;
  } else if (k > s1 + kPi) {
    s1 += kPi;
    s2 += kPi;
    nFirst[0] ^= 1;
    nFirst[1] ^= 1;
    m = (s1 + s2) / 2;
  } else if (k > s2) {
    s1 += kPi;
    nFirst[0] ^= 1;
    m = (s1 + s2) / 2;
    q = kPi / 2 - q;
  }
  const double sq = std::sin(q);
  // Nearly parallel lines would push the centre towards infinity; the negated test also rejects a
  // NaN.
  if (!(std::fabs(sq) > 1e-9)) return false;
  // The centre lies d along the bisector, the touch points t along the rays. For a right angle and
  // r = 1000, d is about 1414 and t is 1000.
  const double d = r / sq;
  const double t = d * std::cos(std::fabs(m - s1));
  *pCentre = StepInDirection(x, d, m);
  const POINT t1 = StepInDirection(x, t, s1), t2 = StepInDirection(x, t, s2);
  *pMiddle = StepInDirection(*pCentre, -(double)r, m);
  // Back in the caller's order of lines.
  pTouch[nRole[0]] = t1;
  pTouch[nRole[1]] = t2;
  pMovedEnd[nRole[0]] = nFirst[0];
  pMovedEnd[nRole[1]] = nFirst[1];
  return true;
}

// ---- The edit ----

BOOL CRoundJoinEdit::SetUpRoundJoin(CGeometryObject* pArc) {
  // A sample has no corner to round, and nobody to ask.
  if (IsSampleSetup()) return FALSE;
  CGeometryEngineServices* pServices = pArc->GetGeometryServices();
  CGeometryObject* pSelection = pServices != nullptr ? pServices->GetMultiSelection() : nullptr;
  // Both entries are filled or neither, so testing the first is enough below.
  m_pLines[0] = m_pLines[1] = nullptr;
  if (pSelection != nullptr && pSelection->GetDependentCount() == 2 &&
      dynamic_cast<CDrawObject_Basic_PureLine*>(pSelection->GetDependent(0)) != nullptr &&
      dynamic_cast<CDrawObject_Basic_PureLine*>(pSelection->GetDependent(1)) != nullptr) {
    m_pLines[0] = pSelection->GetDependent(0);
    m_pLines[1] = pSelection->GetDependent(1);
  }
  POINT l[4];
  if (m_pLines[0] == nullptr || !GetLineEnds(m_pLines[0], &l[0], &l[1]) || !GetLineEnds(m_pLines[1], &l[2], &l[3])) {
    AfxMessageBox("请选择两条直线", MB_OK);
    return FALSE;
  }
  POINT x;
  // One of the four ends sharing the crossing's page is enough. pServices cannot be null here,
  // because the lines were found through it.
  bool bOnPage = false;
  if (IntersectLines(&x, l[0].x, l[0].y, l[1].x, l[1].y, l[2].x, l[2].y, l[3].x, l[3].y))
    for (const POINT& e : l) bOnPage = bOnPage || pServices->IsPointOnPageOfY(x.x, x.y, e.y);
  if (!bOnPage) {
    AfxMessageBox("两直线交点不在当前页面中", MB_OK);
    return FALSE;
  }
  double dRadius = 3.0;
  if (!GetShapeDialogs()->AskRoundJoinRadius(nullptr, dRadius) || !std::isfinite(dRadius) || dRadius < 1 ||
      dRadius > 500)
    return FALSE;
  // A hundred units stand for a millimetre and the fraction is cut off, so 2.5 becomes 250.
  pArc->m_pPoints[0] = pArc->m_pWorkPoints[0] = POINT{0, 0};
  pArc->m_pPoints[1] = pArc->m_pWorkPoints[1] = POINT{(LONG)std::trunc(dRadius * 100), 0};
  return TRUE;
}

void CRoundJoinEdit::RoundTheCorner(CGeometryObject* pArc) {
  // The flag is set only once the geometry has succeeded, so a failed attempt can be repeated.
  if (m_bJoined || pArc->m_nPointCount < 3) return;
  CGeometryObject* pLines[2] = {m_pLines[0], m_pLines[1]};
  for (int i = 0; i < 2; ++i)
    if (pLines[i] == nullptr) pLines[i] = CGeometryConstruction::SourceOf(pArc, i);
  POINT l[4];
  if (!GetLineEnds(pLines[0], &l[0], &l[1]) || !GetLineEnds(pLines[1], &l[2], &l[3])) return;
  // Must be read before the points are overwritten below, which loses the radius.
  const LONG r = pArc->m_pPoints[1].x - pArc->m_pPoints[0].x;
  CRect rc;
  pArc->GetRect(rc);
  POINT z, touch[2], middle;
  int nMoved[2];
  if (r <= 0 || !RoundCorner(l, r, POINT{rc.left, rc.top}, &z, touch, &middle, nMoved)) return;
  m_bJoined = true;
  // The arc from the first touch point to the second, turning through the middle.
  POINT p0 = touch[0], p1 = touch[1];
  // Works on copies, since touch has to stay in the order of the lines for moving their ends
  // below.
  OrderArcEndpointsInt(z, middle, &p0, &p1);
  // The frame is the square around the whole circle, not around the visible arc.
  const POINT corner{z.x - r, z.y - r};
  PlaceInSourceFrame(pArc, pLines[0], corner.x, corner.y);
  pArc->m_nWidth = pArc->m_nHeight = 2 * r;
  pArc->m_pPoints[0] = POINT{p0.x - corner.x, p0.y - corner.y};
  pArc->m_pPoints[1] = POINT{p1.x - corner.x, p1.y - corner.y};
  pArc->m_pPoints[2] = POINT{middle.x - corner.x, middle.y - corner.y};
  pArc->MakeAbsolutePoints();
  // Each line's end on the corner goes to its touch point.
  for (int i = 0; i < 2; ++i) {
    POINT a = l[2 * i], b = l[2 * i + 1];
    (nMoved[i] == 0 ? a : b) = touch[i];
    SetLineEnds(pLines[i], a, b);
  }
  // The two lines are no longer held together at the corner.
  m_pJoinFigure = nullptr;
  if (CFigureGroupServices* pFigure = GetFigureServices(pLines[0]->GetComboObject())) {
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin& join = pFigure->GetHotJoin(j);
      if ((join.m_pFirst == pLines[0] && join.m_pSecond == pLines[1]) ||
          (join.m_pFirst == pLines[1] && join.m_pSecond == pLines[0])) {
        // Copied before the removal, because join is a reference that may not outlive it.
        m_RemovedJoin = join;
        m_pJoinFigure = pFigure->AsGeometryObject();
        pFigure->RemoveHotJoin(j);
        break;
      }
    }
  }
}

bool CRoundJoinEdit::KeepsFrame(const CGeometryObject* pArc) {
  if (pArc->m_pWorkPoints == nullptr || !pArc->HasDefinedPoints()) return false;
  CRect rc;
  pArc->GetRect(rc);
  // The comparison is exact: one point off by a single unit counts as a move.
  for (int i = 0; i < pArc->m_nPointCount; ++i)
    if (pArc->m_pWorkPoints[i].x != rc.left + pArc->m_pPoints[i].x ||
        pArc->m_pWorkPoints[i].y != rc.top + pArc->m_pPoints[i].y)
      return false;
  return true;
}

BOOL CRoundJoinEdit::IsOneShotEdit() const { return FALSE; }

CDrawObject* CRoundJoinEdit::GetEditSelection() const { return nullptr; }

LPCSTR CRoundJoinEdit::GetEditMessage() const { return nullptr; }

BOOL CRoundJoinEdit::GetRemovedHotJoin(CGeometryObject** ppFigure, CHotJoin* pJoin) const {
  if (m_pJoinFigure == nullptr) return FALSE;
  *ppFigure = m_pJoinFigure;
  *pJoin = m_RemovedJoin;
  return TRUE;
}

// ---- The plain round join ----

CDrawObject_Geometry_Line2_Round_Join::CDrawObject_Geometry_Line2_Round_Join() = default;

int CDrawObject_Geometry_Line2_Round_Join::GetObjectType() const { return ObjectTypeId::Geometry_Line2_Round_Join; }
