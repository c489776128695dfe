/*
 * Lays out the net of a solid beside it and keeps it in step when the solid or the unfolding
 * percentage changes. ComputeFromSolid turns the solid level and hands its points to the kind's
 * ComputeNet. GetFaces then groups the net points into polygons, from which the frame, bounds, hit
 * test and drawing are all derived. Recompute sets the net in its initial place, while MoveHandle
 * rebuilds it from the solid's working points and keeps its distance from the solid. The solid is
 * the first construction parent, and without it the net's points are not recomputed.
 */
#include "objects/solids/solidspread.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/solids/solidprojection.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Solid_Spread, CGeometryObject)

namespace {

// The largest step of an arc laid out as a polygon (radians).
constexpr double kSpreadArcStep = kPi / 90.0;

}  // namespace

// ---- Shared by the kinds ----

POINT SpreadRotate(POINT p, POINT c, double dAngle) {
  // The offset is truncated before the centre is added, so a point turns alike wherever its centre
  // lies. Turning (100, 0) about the origin by pi / 2 gives (0, -100), which is up on the screen.
  const double dx = (double)p.x - c.x, dy = (double)p.y - c.y;
  const double cs = std::cos(dAngle), sn = std::sin(dAngle);
  // y points down: a counter-clockwise turn on the screen.
  return POINT{TruncCoord(c.x + std::trunc(dx * cs + dy * sn)), TruncCoord(c.y + std::trunc(dy * cs - dx * sn))};
}

// The sign gives the direction, positive for counter-clockwise. With directions 1.5 and 0.5 the
// sweep is about 5.28 counter-clockwise or -1 clockwise. Equal directions give a full turn, not
// zero.
double SpreadSweep(POINT c, POINT a, POINT b, bool bCounterClockwise) {
  const double from = AngleOfLine(c.x, c.y, a.x, a.y), to = AngleOfLine(c.x, c.y, b.x, b.y);
  if (bCounterClockwise) return to > from ? to - from : to - from + 2 * kPi;
  return to < from ? to - from : to - from - 2 * kPi;
}

void AppendSpreadArc(POINT c, POINT p, double dSweep, std::vector<POINT>& out) {
  if (!std::isfinite(dSweep)) return;
  // A sweep of 5 degrees needs 2.5 steps of 2 degrees and gets 3 equal ones. At least one step is
  // made, so the arc's end is present even for a zero sweep.
  const int nSteps = std::clamp((int)std::ceil(std::fabs(dSweep) / kSpreadArcStep), 1, 360);
  // The start p is not added, so the caller must put it in the outline first. Every point is
  // turned from p and not from the one before, which keeps truncation from adding up.
  for (int i = 1; i <= nSteps; ++i) out.push_back(SpreadRotate(p, c, dSweep * i / nSteps));
}

// ---- The net ----

CDrawObject_Geometry_Solid_Spread::CDrawObject_Geometry_Solid_Spread(int nPointCount)
    : CGeometryObject(nPointCount, 1000, 1000), m_nPercentage(SOLID_SPREAD_MAX_PERCENT), m_nNetPoints(nPointCount) {}

void CDrawObject_Geometry_Solid_Spread::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Spread*>(pSource)) m_nPercentage = p->m_nPercentage;
}

// A net offers no handles, as its shape comes from the solid alone.
int CDrawObject_Geometry_Solid_Spread::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

// A net moves by itself although it has a construction parent.
BOOL CDrawObject_Geometry_Solid_Spread::CanMove() const { return !IsComboMember(); }
BOOL CDrawObject_Geometry_Solid_Spread::CanRotate() const { return FALSE; }

// The type must match exactly, so a net does not accept a solid of a derived kind that reports
// another type.
CGeometryObject* CDrawObject_Geometry_Solid_Spread::GetSolid() const {
  if (GetParentCount() < 1) return nullptr;
  CGeometryObject* p = GetParent(0);
  return p != nullptr && p->GetObjectType() == GetSolidType() && p->HasDefinedPoints() ? p : nullptr;
}

void CDrawObject_Geometry_Solid_Spread::GetFoldLines(const POINT*, std::vector<POINT>&) const {}

BOOL CDrawObject_Geometry_Solid_Spread::ComputeFromSolid(const CGeometryObject* pSolid, BOOL bWorking,
                                                         std::vector<POINT>& n, POINT* pReference) const {
  // Every kind reads the solid's first four points.
  const int nCount = pSolid->GetPointCount();
  const int nRef = GetReferenceIndex(pSolid);
  if (nCount < 4 || nRef < 0 || nRef >= nCount || m_nPointCount != m_nNetPoints || pSolid->m_pPoints == nullptr ||
      (bWorking && pSolid->m_pWorkPoints == nullptr))
    return FALSE;
  // The solid's turn and centre as its stored points give them (a drag does not turn it).
  const BYTE bSaved = g_bDragFeedback;
  // Cleared only for the one call and put back at once, since the flag is global and drawing reads
  // it too.
  g_bDragFeedback = 0;
  POINT centre = {0, 0};
  const double a = pSolid->GetRotationCentre(&centre);
  g_bDragFeedback = bSaved;
  CRect rc;
  pSolid->GetRect(rc);
  // ComputeNet sees an upright solid because the turn is undone here. With no turn the points pass
  // through unchanged and lose nothing to truncation.
  auto level = [&](POINT p) { return a == 0 ? p : SpreadRotate(p, centre, -a); };
  std::vector<POINT> q(nCount);
  for (int i = 0; i < nCount; ++i) {
    const POINT stored = {ClampGeometryCoord((long long)pSolid->m_pPoints[i].x + rc.left),
                          ClampGeometryCoord((long long)pSolid->m_pPoints[i].y + rc.top)};
    q[i] = level(bWorking ? pSolid->m_pWorkPoints[i] : stored);
    // The reference is taken from the stored points even when working points are asked for,
    // because MoveHandle needs the distance as it was before the drag.
    if (i == nRef) *pReference = level(stored);
  }
  // The array is sized before the call, so ComputeNet writes into place and must not go beyond
  // m_nPointCount points. A percentage of 50 reaches it as 0.5.
  n.assign(m_nPointCount, POINT{0, 0});
  return ComputeNet(pSolid, q.data(), m_nPercentage / 100.0, n.data());
}

void CDrawObject_Geometry_Solid_Spread::Recompute() {
  const CGeometryObject* pSolid = GetSolid();
  if (pSolid == nullptr || m_pPoints == nullptr || m_nPointCount != m_nNetPoints) return;
  std::vector<POINT> n;
  POINT ref;
  if (!ComputeFromSolid(pSolid, FALSE, n, &ref)) return;
  std::vector<std::vector<POINT>> faces;
  // The box is taken from the faces, not from the net points, because an outline can reach beyond
  // them.
  GetFaces(n.data(), faces);
  CRect box;
  FaceBounds(faces, box);
  // The frame is the net's box, in the solid's anchor line.
  CRect rcSolid;
  pSolid->GetRect(rcSolid);
  m_nAnchorLine = pSolid->m_nAnchorLine;
  // The box is in document coordinates while m_x counts from the anchor line, so the solid's own
  // pair gives the shift: m_x = 500 with its left at 2500 turns a box left of 3100 into 1100.
  m_x = ClampGeometryCoord((long long)pSolid->m_x + box.left - rcSolid.left);
  m_y = ClampGeometryCoord((long long)pSolid->m_y + box.top - rcSolid.top);
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = POINT{n[i].x - box.left, n[i].y - box.top};
  MakeAbsolutePoints();
}

// The mouse offset is ignored, since the new shape depends only on the solid's working points.
// Those must be up to date before this is called.
void CDrawObject_Geometry_Solid_Spread::MoveHandle(CDragState& drag, int, int) {
  if (drag.m_nHandle == DRAG_HANDLE_ROTATE || m_pWorkPoints == nullptr || !HasNetPoints()) return;
  const CGeometryObject* pSolid = GetSolid();
  if (pSolid == nullptr) return;
  std::vector<POINT> n;
  POINT ref;
  if (!ComputeFromSolid(pSolid, TRUE, n, &ref)) return;
  // Moved by the offset the net had from the solid's reference point.
  CRect rc;
  GetRect(rc);
  // With the reference at (200, 100) and net point 0 at (5200, 100), every new point moves by
  // (5000, 0). For an unchanged solid this returns the net to its old place only if ComputeNet
  // puts point 0 on the reference point.
  const long long dx = (long long)m_pPoints[0].x + rc.left - ref.x, dy = (long long)m_pPoints[0].y + rc.top - ref.y;
  for (int i = 0; i < m_nPointCount; ++i)
    m_pWorkPoints[i] = POINT{ClampGeometryCoord(n[i].x + dx), ClampGeometryCoord(n[i].y + dy)};
}

void CDrawObject_Geometry_Solid_Spread::DragBy(CDragState& drag, int dx, int dy) {
  // Whole moves and turns go to the base class; any other drag rebuilds the net from its solid,
  // and the joins follow after its new points are known.
  if (drag.m_nHandle == DRAG_HANDLE_MOVE || drag.m_nHandle == DRAG_HANDLE_ROTATE) {
    CGeometryObject::DragBy(drag, dx, dy);
    return;
  }
  MoveHandle(drag, dx, dy);
  FollowHotJoins(drag, dx, dy);
}

void CDrawObject_Geometry_Solid_Spread::FaceBounds(const std::vector<std::vector<POINT>>& faces, CRect& rc) {
  bool bFirst = true;
  for (const auto& face : faces)
    for (const POINT& p : face) {
      // The first point starts the box, as starting from zero would always draw the origin into
      // it. No points at all give an empty box at zero.
      if (bFirst) {
        rc.SetRect(p.x, p.y, p.x, p.y);
        bFirst = false;
      }
      rc.left = std::min(rc.left, p.x);
      rc.top = std::min(rc.top, p.y);
      rc.right = std::max(rc.right, p.x);
      rc.bottom = std::max(rc.bottom, p.y);
    }
  if (bFirst) rc.SetRect(0, 0, 0, 0);
}

CRect& CDrawObject_Geometry_Solid_Spread::GetOutlineBounds(CRect& rc) const {
  if (m_pWorkPoints == nullptr || !HasNetPoints()) return CGeometryObject::GetOutlineBounds(rc);
  std::vector<std::vector<POINT>> faces;
  GetFaces(m_pWorkPoints, faces);
  FaceBounds(faces, rc);
  return rc;
}

BOOL CDrawObject_Geometry_Solid_Spread::HitTest(int x, int y) const {
  if (!HasNetPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  std::vector<POINT> n(m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i)
    n[i] = DocToCanvasPoint(ClampGeometryCoord((long long)m_pPoints[i].x + rc.left),
                            ClampGeometryCoord((long long)m_pPoints[i].y + rc.top));
  std::vector<std::vector<POINT>> faces;
  // The points are already in canvas pixels here, as in Draw, while elsewhere GetFaces gets
  // document units. A kind's GetFaces must therefore work from the points alone and use no fixed
  // lengths.
  GetFaces(n.data(), faces);
  for (const auto& face : faces)
    if (face.size() >= 3 && HitTestPolygon(x, y, face.data(), (int)face.size())) return TRUE;
  return FALSE;
}

void CDrawObject_Geometry_Solid_Spread::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount != m_nNetPoints) return;
  std::vector<std::vector<POINT>> faces;
  GetFaces(pPoints, faces);
  CStylePen pen(m_LineStyle, FindHostEngine());
  // No fill while drag feedback is drawn.
  CStyleBrush brush(m_FillStyle);
  // Each face is filled and outlined before the next, so a later face covers an earlier one where
  // they overlap. A face of two points is outlined but not filled.
  for (const auto& face : faces) {
    if (face.size() < 2) continue;
    std::vector<Gdiplus::Point> pts(face.size());
    for (size_t i = 0; i < face.size(); ++i) pts[i] = Gdiplus::Point(face[i].x, face[i].y);
    if (brush.Get() != nullptr && !g_bDragFeedback && pts.size() >= 3)
      pGraphics->FillPolygon(brush.Get(), pts.data(), (INT)pts.size(), Gdiplus::FillModeAlternate);
    if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen.Get(), pts.data(), (INT)pts.size());
  }
  std::vector<POINT> folds;
  GetFoldLines(pPoints, folds);
  if (pen.Get() != nullptr)
    for (size_t i = 0; i + 1 < folds.size(); i += 2)
      pGraphics->DrawLine(pen.Get(), (INT)folds[i].x, (INT)folds[i].y, (INT)folds[i + 1].x, (INT)folds[i + 1].y);
}

// ---- Pages and chunk ----

int CDrawObject_Geometry_Solid_Spread::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kClasses[] = {"CPropertyLine", "CPropertyFill", "CPropertySolidSpreadScale"};
  static const UINT kCaptions[] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL, IDS_SOLID_PAGE_SPREAD_SCALE};
  for (int i = 0; i < 3; ++i) {
    // Either array may be null when the caller wants only the other or just the count. The two
    // tables must keep the same order.
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kClasses[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 3;
}

void CDrawObject_Geometry_Solid_Spread::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == SOLID_SPREAD_PAGE_SCALE) {
    if (auto* r = PropertyPageRecord<CScalePageRecord>(pPage)) r->m_nScale = m_nPercentage;
    return;
  }
  if (nPageType == PROPERTY_PAGE_LINE || nPageType == PROPERTY_PAGE_FILL)
    CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Geometry_Solid_Spread::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == PROPERTY_PAGE_LINE || nPageType == PROPERTY_PAGE_FILL)
    return CGeometryObject::SetPropertyData(nPageType, pPage);
  if (nPageType != SOLID_SPREAD_PAGE_SCALE) return 1;
  const auto* r = PropertyPageRecord<CScalePageRecord>(pPage);
  // The page takes 10 to 100 only; anything else leaves the net as it is.
  if (r == nullptr || r->m_nScale < SOLID_SPREAD_MIN_PERCENT || r->m_nScale > SOLID_SPREAD_MAX_PERCENT) return 1;
  // The percentage is kept even when no solid is found, and the next computation uses it.
  m_nPercentage = (BYTE)r->m_nScale;
  const CGeometryObject* pSolid = GetSolid();
  if (pSolid == nullptr || !HasNetPoints()) return 1;
  // The net follows its solid as it stands, then takes the frame of its new outline.
  CDragState own;
  CDragState* pEngineDrag = GetEngineDragState(FindHostEngine());
  CDragState& drag = pEngineDrag != nullptr ? *pEngineDrag : own;
  const int nSavedHandle = drag.m_nHandle;
  // The engine's drag state is borrowed if there is one. A rotate handle left in it would make
  // MoveHandle return early, so the handle is cleared for the call and restored afterwards.
  drag.m_nHandle = DRAG_HANDLE_NONE;
  // The order matters: the solid's working points are refreshed first because MoveHandle reads
  // them, MoveHandle then writes the net's working points, and the last step turns those into
  // stored points and frame.
  const_cast<CGeometryObject*>(pSolid)->MakeAbsolutePoints();
  MakeAbsolutePoints();
  MoveHandle(drag, 0, 0);
  ApplyAbsolutePoints();
  drag.m_nHandle = nSavedHandle;
  return 1;
}

void CDrawObject_Geometry_Solid_Spread::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SOLID_SPREAD_CHUNK, 1);
  CChunkWriter::WriteU8(pFile, m_nPercentage);
  chunk.EndChunk();
}

int CDrawObject_Geometry_Solid_Spread::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // An empty chunk has no byte to read and is left to the base class.
  if (nTag != SOLID_SPREAD_CHUNK || nLength < 1) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  // A stored percentage beyond the page's range is held within it.
  m_nPercentage =
      (BYTE)std::clamp<int>(CChunkReader::ReadU8(pFile), SOLID_SPREAD_MIN_PERCENT, SOLID_SPREAD_MAX_PERCENT);
  return 1;
}
