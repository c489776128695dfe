// The tangents from a point to a circle and the common tangents of two circles.
#include "objects/constructions/circlepointtangent.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

// Builds pairs of tangent segments as one four-point line object. ComputeTangents is the step that
// differs by class: it collects the sources and passes them to TangentsFromPoint or
// CommonTangents. Recompute runs it on the stored geometry and rebases the object on the result;
// MoveHandle runs it on the sources' working geometry and writes only the working points. Drawing,
// hit testing, property pages and saving are shared by the three classes, and m_nChoice acts as a
// bit mask for drawing alone.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Point_Tangent, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle2_Outer_Tangent, CDrawObject_Geometry_Circle_Point_Tangent)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle2_Inner_Tangent, CDrawObject_Geometry_Circle_Point_Tangent)

namespace {

// The centre and radius of circle source i, as stored or at its working points.
bool TangentCircle(const CGeometryObject* pObject, int i, bool bWork, POINT* pCentre, LONG* pRadius,
                   const CGeometryObject** ppCircle) {
  tagCircleSource c;
  if (!ReadCircleSource(pObject, i, &c)) return false;
  *pCentre = bWork ? c.m_ptWorkCentre : c.m_ptCentre;
  *pRadius = bWork ? c.m_nWorkRadius : c.m_nRadius;
  if (ppCircle != nullptr) *ppCircle = c.m_pCircle;
  return true;
}

// Page indexes of the tangents' list.
enum : int { TANGENT_PAGE_CHOICE = 0, TANGENT_PAGE_LINE = 1 };

}  // namespace

// The radius to a touch point is perpendicular to the tangent, so centre, touch point and p form a
// right triangle with cos(alpha) = r / d. The touch points lie alpha to either side of the
// direction from o to p. With r = 300 and d = 600, alpha is 60 degrees.
void TangentsFromPoint(POINT p, POINT o, LONG r, POINT* pPoints) {
  // Filling all four first serves both outcomes: points 0 and 2 stay p, and the early return
  // leaves two segments of length 0.
  pPoints[0] = pPoints[1] = pPoints[2] = pPoints[3] = p;
  const double d = Distance(p.x, p.y, o.x, o.y);
  // Past this test d is above r, so the division is defined and the ratio stays below 1.
  if (!(r < d)) return;
  const double alpha = std::acos(r / d);
  const double beta = AngleOfLine(o.x, o.y, p.x, p.y);
  pPoints[1] = StepInDirection(o, r, beta + alpha);
  pPoints[3] = StepInDirection(o, r, beta - alpha);
}

void CommonTangents(POINT a, LONG ra, POINT b, LONG rb, bool bInner, POINT* pPoints) {
  const double d = Distance(a.x, a.y, b.x, b.y);
  // The radii to a common tangent are parallel, and q is the part of the centre distance that lies
  // along them: the difference of the radii for outer tangents, the sum for inner ones. Radii 300
  // and 100 at d = 400 give q = 200 and alpha = 60 degrees for the outer pair, while the inner q =
  // 400 is not below d and the segments collapse.
  const double q = bInner ? (double)ra + rb : (double)ra - rb;
  // The second test matters when the smaller circle is passed first: q is then negative, and
  // concentric circles with d = 0 would pass the first test and reach the division.
  if (!(d > q) || d <= 0) {
    pPoints[0] = pPoints[1] = a;
    pPoints[2] = pPoints[3] = b;
    return;
  }
  // The clamp keeps acos defined if q / d drops below -1, which needs the smaller circle first and
  // inside the other.
  const double alpha = std::acos(std::clamp(q / d, -1.0, 1.0));
  const double beta = AngleOfLine(a.x, a.y, b.x, b.y);
  // The inner tangents touch the smaller circle on the side facing away.
  const double far = bInner ? -1.0 : 1.0;
  // Both ends of a segment use the same angle because their radii are parallel; the two segments
  // differ only in the sign of alpha.
  pPoints[0] = StepInDirection(a, ra, beta + alpha);
  pPoints[1] = StepInDirection(b, far * rb, beta + alpha);
  pPoints[2] = StepInDirection(a, ra, beta - alpha);
  pPoints[3] = StepInDirection(b, far * rb, beta - alpha);
}

// ---- From a point ----

CDrawObject_Geometry_Circle_Point_Tangent::CDrawObject_Geometry_Circle_Point_Tangent()
    : CDrawObject_Basic_Line_NoHotActor(4, 4000, 0) {
  // Lays the second segment on the first, so all four points have values before the first
  // Recompute.
  m_pPoints[2] = m_pWorkPoints[2] = m_pPoints[0];
  m_pPoints[3] = m_pWorkPoints[3] = m_pPoints[1];
}

int CDrawObject_Geometry_Circle_Point_Tangent::GetObjectType() const {
  return ObjectTypeId::Geometry_Circle_Point_Tangent;
}

void CDrawObject_Geometry_Circle_Point_Tangent::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Line_NoHotActor::CopyFrom(pSource);
  // The cast also accepts the two derived classes; copying from another kind of object leaves the
  // choice alone.
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Circle_Point_Tangent*>(pSource)) m_nChoice = p->m_nChoice;
}

bool CDrawObject_Geometry_Circle_Point_Tangent::ComputeTangents(bool bWork, POINT* pPoints,
                                                                const CGeometryObject** ppFrame) const {
  POINT o;
  LONG r = 0;
  // The circle itself is not asked for, because the tangents take the point's frame.
  if (!TangentCircle(this, 0, bWork, &o, &r, nullptr)) return false;
  const CGeometryObject* pPoint = CGeometryConstruction::SourceOf(this, 1);
  if (pPoint == nullptr || !pPoint->HasDefinedPoints()) return false;
  POINT p;
  if (bWork) {
    if (pPoint->m_pWorkPoints == nullptr) return false;
    p = pPoint->m_pWorkPoints[0];
  } else {
    CRect rc;
    pPoint->GetRect(rc);
    // Stored points are relative to their object's rectangle, so its corner is added; the working
    // points above are used as they are.
    p = POINT{rc.left + pPoint->m_pPoints[0].x, rc.top + pPoint->m_pPoints[0].y};
  }
  TangentsFromPoint(p, o, r, pPoints);
  *ppFrame = pPoint;
  return true;
}

void CDrawObject_Geometry_Circle_Point_Tangent::Recompute() {
  POINT pts[4];
  const CGeometryObject* pFrame = nullptr;
  // The result goes to a local array first, so a missing source leaves the last geometry in place.
  if (m_nPointCount < 4 || !ComputeTangents(false, pts, &pFrame)) return;
  RebaseOnPoints(this, pFrame, pts, 4);
}

void CDrawObject_Geometry_Circle_Point_Tangent::MoveHandle(CDragState&, int, int) {
  POINT pts[4];
  const CGeometryObject* pFrame = nullptr;
  // The drag arguments play no part. The sources' working points must already hold their new
  // places when this runs, or the tangents would follow the previous ones.
  if (m_nPointCount < 4 || m_pWorkPoints == nullptr || !ComputeTangents(true, pts, &pFrame)) return;
  std::copy(pts, pts + 4, m_pWorkPoints);
}

int CDrawObject_Geometry_Circle_Point_Tangent::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

BOOL CDrawObject_Geometry_Circle_Point_Tangent::HitTest(int x, int y) const {
  if (m_nPointCount < 4 || !HasDefinedPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  CPoint p[4];
  // The hit position is compared in canvas pixels, so the points are converted before testing.
  for (int i = 0; i < 4; ++i) p[i] = DocToCanvasPoint(rc.left + m_pPoints[i].x, rc.top + m_pPoints[i].y);
  if (HitTestSegment(x, y, p[0].x, p[0].y, p[1].x, p[1].y)) return TRUE;
  // For a point on or inside its circle both segments are the same one of length 0, and a second
  // test would add nothing.
  const bool bSecond = m_pPoints[3].x != m_pPoints[1].x || m_pPoints[3].y != m_pPoints[1].y;
  return bSecond && HitTestSegment(x, y, p[2].x, p[2].y, p[3].x, p[3].y);
}

// The order of both arrays must match the TANGENT_PAGE_ indexes, which the two property data
// methods switch on. Either output may be null, and the count is returned regardless.
int CDrawObject_Geometry_Circle_Point_Tangent::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[2] = {"CPropertyCircleTangent", "CPropertyLine"};
  static const UINT kCaptions[2] = {IDS_PROPERTY_PAGE_TANGENT_CHOICE, IDS_PROPERTY_PAGE_LINE};
  for (int i = 0; i < 2; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 2;
}

void CDrawObject_Geometry_Circle_Point_Tangent::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == TANGENT_PAGE_CHOICE) {
    if (auto* p = PropertyPageRecord<CCircleTangentPageRecord>(pPage)) p->m_nWhich = CircleTangentToPage(m_nChoice);
  } else if (nPageType == TANGENT_PAGE_LINE) {
    // The index in this list is replaced by the number the base class uses for its line page.
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  }
}

int CDrawObject_Geometry_Circle_Point_Tangent::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == TANGENT_PAGE_CHOICE) {
    if (auto* p = PropertyPageRecord<CCircleTangentPageRecord>(pPage))
      m_nChoice = CircleTangentFromPage(p->m_nWhich, m_nChoice);
    return 1;
  }
  if (nPageType == TANGENT_PAGE_LINE) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  return 1;
}

void CDrawObject_Geometry_Circle_Point_Tangent::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, TANGENT_CHUNK_CHOICE, 1);
  pFile->Write(&m_nChoice, 1);
  chunk.EndChunk();
}

int CDrawObject_Geometry_Circle_Point_Tangent::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != TANGENT_CHUNK_CHOICE) return 0;
  BYTE n = m_nChoice;
  // The byte is read into a local and accepted only from 1 to 3, so a short read or a value such
  // as 0 or 4 keeps the current choice. The tag still counts as handled.
  if (nLength >= 1 && pFile->Read(&n, 1) == 1 && n >= TANGENT_DRAW_FIRST && n <= TANGENT_DRAW_BOTH) m_nChoice = n;
  return 1;
}

void CDrawObject_Geometry_Circle_Point_Tangent::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // The choice is tested bit by bit: 3 contains both 1 and 2, so both segments are drawn.
  if (m_nChoice & TANGENT_DRAW_FIRST)
    pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
  if (m_nChoice & TANGENT_DRAW_SECOND)
    pGraphics->DrawLine(pen.Get(), pPoints[2].x, pPoints[2].y, pPoints[3].x, pPoints[3].y);
}

// ---- Common tangents ----

namespace {

// Both circles, the larger first (its frame the tangents').
bool TwoCircles(const CGeometryObject* pObject, bool bWork, POINT* pA, LONG* pRa, POINT* pB, LONG* pRb,
                const CGeometryObject** ppFrame) {
  const CGeometryObject* pFirst = nullptr;
  const CGeometryObject* pSecond = nullptr;
  if (!TangentCircle(pObject, 0, bWork, pA, pRa, &pFirst) || !TangentCircle(pObject, 1, bWork, pB, pRb, &pSecond))
    return false;
  *ppFrame = pFirst;
  // CommonTangents relies on ra >= rb to keep q from going negative. Radii 200 and 500 are swapped
  // together with their centres, and the frame moves to the second source; equal radii keep the
  // source order. With bWork the working radii decide, so the order can change during a drag.
  if (*pRa < *pRb) {
    std::swap(*pA, *pB);
    std::swap(*pRa, *pRb);
    *ppFrame = pSecond;
  }
  return true;
}

}  // namespace

int CDrawObject_Geometry_Circle2_Outer_Tangent::GetObjectType() const {
  return ObjectTypeId::Geometry_Circle2_Outer_Tangent;
}

bool CDrawObject_Geometry_Circle2_Outer_Tangent::ComputeTangents(bool bWork, POINT* pPoints,
                                                                 const CGeometryObject** ppFrame) const {
  POINT a, b;
  LONG ra = 0, rb = 0;
  if (!TwoCircles(this, bWork, &a, &ra, &b, &rb, ppFrame)) return false;
  // The frame is already set by TwoCircles to the larger circle, which is also where points 0 and
  // 2 lie.
  CommonTangents(a, ra, b, rb, false, pPoints);
  return true;
}

int CDrawObject_Geometry_Circle2_Inner_Tangent::GetObjectType() const {
  return ObjectTypeId::Geometry_Circle2_Inner_Tangent;
}

bool CDrawObject_Geometry_Circle2_Inner_Tangent::ComputeTangents(bool bWork, POINT* pPoints,
                                                                 const CGeometryObject** ppFrame) const {
  POINT a, b;
  LONG ra = 0, rb = 0;
  if (!TwoCircles(this, bWork, &a, &ra, &b, &rb, ppFrame)) return false;
  CommonTangents(a, ra, b, rb, true, pPoints);
  return true;
}
