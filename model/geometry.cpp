// CGeometryObject: fields, points and working points, styles, rotation, removal, scaling and
// handle resizing, the drag protocol, index maps, persistence and the property exchange;
// CHotJoin; the process-wide drawing options and drag state.
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/hyperlink.h"
#include "model/pagearea.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "platform/core/file.h"
#include "platform/core/module.h"
#include "platform/win/winuser.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNAMIC(CGeometryObject, CDrawObject)

// ---- Process-wide state ----

tagDefaultObjectPen g_DefaultObjectPen = {0xFF000000, 25};
POINT g_ptRotateCentre = {0, 0};
double g_dRotateAngle = 0.0;
int g_nMoveMode = MOVE_MODE_NORMAL;
BYTE g_bHotJoin = 1;
BYTE g_bKeyPointJoin = 1;
BYTE g_nShiftAngleStep = 15;
BYTE g_bShowResizeHints = 0;
BYTE g_bShowFocusHints = 0;

namespace {

// The smallest extent a handle drag leaves a rectangle frame.
constexpr int kMinFrameExtent = 300;

int TruncGeometry(double d) { return (int)d; }

// A point with the kind a GetPoints / GetAnchorPoint answer gives for one index.
bool GetOnePoint(CGeometryObject* pObject, bool bAnchor, int nIndex, POINT& pt) {
  // Index -1 asks for every point at once: not a point number.
  if (nIndex < 0) return false;
  int nKind = -1;
  POINT buf[1] = {};
  const int n = bAnchor ? pObject->GetAnchorPoint(buf, nIndex, &nKind, nullptr)
                        : pObject->GetPoints(buf, nIndex, &nKind, nullptr);
  if (n < 1) return false;
  pt = buf[0];
  return true;
}

}  // namespace

// ---- Services of other classes ----

CFigureGroupServices* GetFigureServices(const CDrawObject* pObject) {
  return dynamic_cast<CFigureGroupServices*>(const_cast<CDrawObject*>(pObject));
}

namespace {
PFN_FIND_GEOMETRY_ENGINE_SERVICES g_pfnFindGeometryEngineServices = nullptr;
}  // namespace

PFN_FIND_GEOMETRY_ENGINE_SERVICES SetGeometryEngineServicesFinder(PFN_FIND_GEOMETRY_ENGINE_SERVICES pfn) {
  PFN_FIND_GEOMETRY_ENGINE_SERVICES pfnOld = g_pfnFindGeometryEngineServices;
  g_pfnFindGeometryEngineServices = pfn;
  return pfnOld;
}

CGeometryEngineServices* GetGeometryEngineServices(const CDrawObject* pEngine) {
  if (pEngine == nullptr) return nullptr;
  CDrawObject* pObject = const_cast<CDrawObject*>(pEngine);
  if (g_pfnFindGeometryEngineServices != nullptr)
    if (CGeometryEngineServices* pServices = g_pfnFindGeometryEngineServices(pObject)) return pServices;
  return dynamic_cast<CGeometryEngineServices*>(pObject);
}

CDragState* GetEngineDragState(const CDrawObject* pEngine) {
  CGeometryEngineServices* p = GetGeometryEngineServices(pEngine);
  return p != nullptr ? &p->GetDragState() : nullptr;
}

// ---- CHotJoin ----

namespace {

// Both points of the join exist: the first object's key point and the second object's
// characteristic point, each of kind 0 or more.
bool CheckJoinPoints(const CHotJoin& join) {
  if (join.m_pFirst == nullptr || join.m_pSecond == nullptr) return false;
  // A negative index names no point (to the point queries it would mean all of them).
  if (join.m_nFirstIndex < 0 || join.m_nSecondIndex < 0) return false;
  POINT pt[1] = {};
  int nKind = -1;
  if (join.m_pFirst->GetAnchorPoint(pt, join.m_nFirstIndex, &nKind, nullptr) < 1 || nKind < 0) return false;
  nKind = -1;
  if (join.m_pSecond->GetPoints(pt, join.m_nSecondIndex, &nKind, nullptr) < 1 || nKind < 0) return false;
  return true;
}

}  // namespace

int CHotJoin::PartnerFromFirst(const CGeometryObject* pObject, CGeometryObject** ppPartner,
                               int* pPartnerIndex) const {
  if (pObject == nullptr) return -1;
  if (pObject == m_pFirst) {
    if (ppPartner != nullptr) *ppPartner = m_pSecond;
    if (pPartnerIndex != nullptr) *pPartnerIndex = m_nSecondIndex;
    return m_nFirstIndex;
  }
  if (pObject == m_pSecond) {
    if (!CheckJoinPoints(*this)) return -1;
    if (ppPartner != nullptr) *ppPartner = m_pFirst;
    if (pPartnerIndex != nullptr) *pPartnerIndex = m_nFirstIndex;
    return m_nSecondIndex;
  }
  return -1;
}

int CHotJoin::PartnerFromSecond(const CGeometryObject* pObject, CGeometryObject** ppPartner,
                                int* pPartnerIndex) const {
  if (pObject == nullptr) return -1;
  if (pObject == m_pSecond) {
    if (ppPartner != nullptr) *ppPartner = m_pFirst;
    if (pPartnerIndex != nullptr) *pPartnerIndex = m_nFirstIndex;
    return m_nSecondIndex;
  }
  if (pObject == m_pFirst) {
    if (!CheckJoinPoints(*this)) return -1;
    if (ppPartner != nullptr) *ppPartner = m_pSecond;
    if (pPartnerIndex != nullptr) *pPartnerIndex = m_nSecondIndex;
    return m_nFirstIndex;
  }
  return -1;
}

BOOL CHotJoin::IsValid() const { return CheckJoinPoints(*this); }

// ---- Construction and fields ----

CGeometryObject::CGeometryObject(int nPointCount, int nWidth, int nHeight)
    : CDrawObject(nWidth, nHeight),
      m_nLayoutMode(LAYOUT_INLINE),
      m_nPointCount(0),
      m_pPoints(nullptr),
      m_pWorkPoints(nullptr),
      m_nRotation(0),
      m_links(this),
      m_pHyperLink(nullptr) {
  m_LineStyle.m_crColor = g_DefaultObjectPen.m_crColor;
  m_LineStyle.m_nWidth = g_DefaultObjectPen.m_nWidth;
  SetPointCount(nPointCount);
}

CGeometryObject::~CGeometryObject() {
  delete[] m_pPoints;
  delete[] m_pWorkPoints;
  m_links.m_arrParents.RemoveAll();
  m_links.m_arrDependents.RemoveAll();
  delete m_pHyperLink;
}

void CGeometryObject::SetPointCount(int nCount) {
  nCount = std::max(0, std::min(nCount, 0xFFFF));
  delete[] m_pPoints;
  delete[] m_pWorkPoints;
  m_pPoints = nullptr;
  m_pWorkPoints = nullptr;
  m_nPointCount = (WORD)nCount;
  if (nCount > 0) {
    // Zeroed rather than left undefined: a point array is always safe to read.
    m_pPoints = new POINT[nCount]();
    m_pWorkPoints = new POINT[nCount]();
  }
}

BYTE CGeometryObject::GetLayoutMode() const { return m_nLayoutMode; }
void CGeometryObject::SetLayoutMode(BYTE nMode) { m_nLayoutMode = nMode; }
BOOL CGeometryObject::HasProperties() const { return TRUE; }

void CGeometryObject::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  CDrawObject::CopyFrom(pSource);
  const CGeometryObject* pSrc = dynamic_cast<const CGeometryObject*>(pSource);
  if (pSrc == nullptr) return;
  m_nLayoutMode = pSrc->m_nLayoutMode;
  m_nRotation = pSrc->m_nRotation;
  m_LineStyle = pSrc->m_LineStyle;
  m_FillStyle = pSrc->m_FillStyle;
  SetPointCount(pSrc->m_pPoints != nullptr ? pSrc->m_nPointCount : 0);
  if (m_nPointCount > 0) {
    std::memcpy(m_pPoints, pSrc->m_pPoints, sizeof(POINT) * m_nPointCount);
    if (pSrc->m_pWorkPoints != nullptr)
      std::memcpy(m_pWorkPoints, pSrc->m_pWorkPoints, sizeof(POINT) * m_nPointCount);
  }
  m_links.m_arrParents.Copy(pSrc->m_links.m_arrParents);
  m_links.m_arrDependents.Copy(pSrc->m_links.m_arrDependents);
  if (pSrc->m_pHyperLink != nullptr) {
    if (m_pHyperLink == nullptr) m_pHyperLink = new tagHyperLink;
    m_pHyperLink->CopyFrom(*pSrc->m_pHyperLink);
  } else {
    delete m_pHyperLink;
    m_pHyperLink = nullptr;
  }
}

// ---- Engine access ----

CDrawEngineServices* CGeometryObject::GetEngineServices() const { return GetDrawEngineServices(FindHostEngine()); }

CGeometryEngineServices* CGeometryObject::GetGeometryServices() const {
  return GetGeometryEngineServices(FindHostEngine());
}

CPoint CGeometryObject::DocToCanvasPoint(int x, int y) const {
  CRect rc(x, y, x, y);
  if (const CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  return CPoint(rc.left, rc.top);
}

int CGeometryObject::ToPixels(int nHimetric) const {
  const CDrawObject* pEngine = FindHostEngine();
  return pEngine != nullptr ? pEngine->HimetricToPixels(nHimetric) : DefaultHimetricToPixels(nHimetric);
}

double CGeometryObject::ToPixelsF(double dHimetric) const {
  // An inch is 1440 twips and 2540 hundredths of a millimetre.
  if (const CDrawEngineServices* p = GetEngineServices()) return dHimetric * p->TwipsToPixelsF(1440) / 2540.0;
  return dHimetric * 96.0 / 2540.0;
}

int CGeometryObject::ToHimetric(int nPixels) const {
  const CDrawObject* pEngine = FindHostEngine();
  return pEngine != nullptr ? pEngine->PixelsToHimetric(nPixels) : DefaultPixelsToHimetric(nPixels);
}

BOOL CGeometryObject::IsSelectedObject() const {
  const CDrawEngineServices* p = GetEngineServices();
  return p != nullptr && p->GetSelectedObject() == this;
}

BOOL CGeometryObject::IsPendingObject() const {
  const CGeometryEngineServices* p = GetGeometryServices();
  return p != nullptr && p->GetPendingObject() == this;
}

BOOL CGeometryObject::IsPageLocalDrawing() const {
  const CPagePaibanArea* pPages = dynamic_cast<const CPagePaibanArea*>(FindHostEngine());
  if (pPages != nullptr) return pPages->IsPageLocalDrawing();
  // Without a page engine only a picture rendering is page-local.
  return g_pRenderClipRect != nullptr;
}

// ---- Outline bounds and drawing bounds ----

CRect& CGeometryObject::GetOutlineBounds(CRect& rc) const {
  rc.SetRect(0, 0, 0, 0);
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  if (n == 0 || m_pWorkPoints == nullptr) return rc;
  LONG l = m_pWorkPoints[0].x, t = m_pWorkPoints[0].y, r = l, b = t;
  for (int i = 1; i < n; ++i) {
    l = std::min(l, m_pWorkPoints[i].x);
    t = std::min(t, m_pWorkPoints[i].y);
    r = std::max(r, m_pWorkPoints[i].x);
    b = std::max(b, m_pWorkPoints[i].y);
  }
  rc.SetRect(l, t, r, b);
  return rc;
}

CRect& CGeometryObject::GetDrawBounds(CRect& rc) const {
  GetRect(rc);
  if (StoresRotation()) {
    POINT c;
    const double a = GetRotationCentre(&c);
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    CRect box;
    for (int i = 0; i < 4; ++i) {
      const POINT p = RotatePoint(corners[i].x, corners[i].y, c.x, c.y, a);
      if (i == 0) {
        box.SetRect(p.x, p.y, p.x, p.y);
      } else {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
      }
    }
    rc = box;
  }
  rc.InflateRect((m_LineStyle.m_nWidth + 1) / 2, (m_LineStyle.m_nWidth + 1) / 2);
  return rc;
}

BOOL CGeometryObject::HasDependents() const { return m_links.m_arrDependents.GetSize() > 0; }

BOOL CGeometryObject::Remove() {
  // 1. Out of the area.
  const BOOL bRemoved = CDrawObject::Remove();
  // 2., 3. Out of the parents' lists, and every construction built on the object with it.
  m_links.RemoveFromParentsAndDependents();
  return bRemoved;
}

// ---- Property pages and exchange ----

int CGeometryObject::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[3] = {"CPropertyLine", "CPropertyFill", "CPropertyRotate"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL, IDS_PROPERTY_PAGE_ROTATE};
  const int n = CanRotate() ? 3 : 2;
  for (int i = 0; i < n; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return n;
}

void CGeometryObject::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PROPERTY_PAGE_LINE:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_LineStyle;
      break;
    case PROPERTY_PAGE_FILL:
      if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = m_FillStyle;
      break;
    case PROPERTY_PAGE_ROTATE:
      if (CAnglePageRecord* p = PropertyPageRecord<CAnglePageRecord>(pPage)) p->m_dDegrees = GetRotation() / 100.0;
      break;
    default: break;
  }
}

int CGeometryObject::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PROPERTY_PAGE_LINE:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_LineStyle = p->m_LineStyle;
      break;
    case PROPERTY_PAGE_FILL:
      if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) m_FillStyle = p->m_FillStyle;
      break;
    case PROPERTY_PAGE_ROTATE: {
      CAnglePageRecord* p = PropertyPageRecord<CAnglePageRecord>(pPage);
      if (p == nullptr || !std::isfinite(p->m_dDegrees)) break;
      // Degrees in 0.01 degree, the fraction cut off (359.999 is 35999). A whole turn typed as
      // 360 is kept as 36000; anything else outside 0 .. 360 is taken modulo a turn (the field
      // holds at most 655.35 degrees): -10 degrees becomes 350, not 645.36.
      long long v = HundredthsCut(p->m_dDegrees);
      if (v < 0 || v > 36000) {
        v = HundredthsCut(std::fmod(p->m_dDegrees, 360.0)) % 36000;
        if (v < 0) v += 36000;
      }
      const WORD nBefore = GetRotation();
      SetRotation((WORD)v);
      // Turned points: what is built on the object follows it, as after a drag.
      if (!StoresRotation() && GetRotation() != nBefore && GetDependentCount() > 0) UpdateDependentsAfterEdit();
      break;
    }
    default: break;
  }
  return 1;
}

HCURSOR CGeometryObject::GetCursor(int, int) {
  if (m_pHyperLink != nullptr && m_pHyperLink->m_nType != HYPERLINK_NONE) {
    if (HCURSOR h = LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_OBJECT_LINK_CURSOR))) return h;
  }
  return LoadCursorA(nullptr, IDC_ARROW);
}

// ---- Handles ----

int CGeometryObject::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) {
    pHandles->SetSize(m_nPointCount);
    for (int i = 0; i < m_nPointCount; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return m_nPointCount;
}

BOOL CGeometryObject::CanMove() const {
  if (IsComboMember()) return FALSE;
  return !GetLockedHandles(nullptr, nullptr);
}

BOOL CGeometryObject::CanRotate() const { return !IsComboMember(); }

// ---- New operations: neutral answers of the base ----

CDrawObject* CGeometryObject::GetTextArea() const { return nullptr; }
void CGeometryObject::OnScaled(int, int) {}
int CGeometryObject::GetResizeHandle() const { return DRAG_HANDLE_SCALE_ALL; }
BOOL CGeometryObject::IsClosedShape() const { return FALSE; }
BOOL CGeometryObject::IsFixedSize() const { return FALSE; }
double CGeometryObject::GetMaxAspectRatio() const { return 0.0; }
BOOL CGeometryObject::KeepsProportions() const { return FALSE; }
BOOL CGeometryObject::CanRotateInCombo() const { return FALSE; }
BOOL CGeometryObject::CanSnapToKeyPoints() const { return FALSE; }
BOOL CGeometryObject::IsRoundShape() const { return FALSE; }
BOOL CGeometryObject::IsPickPending() const { return FALSE; }
int CGeometryObject::GetPlacementPointIndex() const { return -1; }
int CGeometryObject::GetPlacementEndIndex() const { return -1; }
BOOL CGeometryObject::StoresRotation() const { return FALSE; }
void CGeometryObject::FollowHotJoinedPoint() {}
void CGeometryObject::SyncAuxiliaryPoints(int, int, int, int, int, int, int) {}
void CGeometryObject::SnapDuringPlacement(POINT*, int, int) {}
BOOL CGeometryObject::AllowsHotJoin() const { return TRUE; }
BOOL CGeometryObject::IsSamePick(const CGeometryObject*) const { return FALSE; }
int CGeometryObject::GetOutlinePointCount() const { return 0; }
BOOL CGeometryObject::FindNearestEdge(int, int, int*) { return FALSE; }
BOOL CGeometryObject::DrawsInDocumentUnits() const { return FALSE; }

void CGeometryObject::GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) {
  if (pOut == nullptr || nIndex < 0) return;
  if (pPoints != nullptr) {
    *pOut = pPoints[nIndex];
  } else if (nIndex < m_nPointCount) {
    *pOut = m_pPoints[nIndex];
  }
}

// ---- Working points ----

void CGeometryObject::MoveHandle(CDragState& drag, int dx, int dy) {
  if (drag.m_nHandle < 0 || drag.m_nHandle >= m_nPointCount) return;
  m_pWorkPoints[drag.m_nHandle].x += dx;
  m_pWorkPoints[drag.m_nHandle].y += dy;
}

void CGeometryObject::MoveVertex(CDragState& drag, int dx, int dy) { MoveHandle(drag, dx, dy); }

void CGeometryObject::OffsetPoints(int dx, int dy) {
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x += dx;
    m_pWorkPoints[i].y += dy;
  }
}

void CGeometryObject::RotatePoints(int cx, int cy, double dAngle) {
  for (int i = 0; i < m_nPointCount; ++i)
    m_pWorkPoints[i] = RotatePoint(m_pWorkPoints[i].x, m_pWorkPoints[i].y, cx, cy, dAngle);
}

void CGeometryObject::MakeAbsolutePoints() {
  CRect rc;
  GetRect(rc);
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x = ClampGeometryCoord((long long)m_pPoints[i].x + rc.left);
    m_pWorkPoints[i].y = ClampGeometryCoord((long long)m_pPoints[i].y + rc.top);
  }
}

void CGeometryObject::ApplyAbsolutePoints() {
  // Objects without defined points keep their place: their bounds would say nothing.
  if (!HasDefinedPoints()) return;
  // Points dragged or read far out are held in range, so that their extent and their
  // distances from the bounds' corner cannot overflow.
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x = ClampGeometryCoord(m_pWorkPoints[i].x);
    m_pWorkPoints[i].y = ClampGeometryCoord(m_pWorkPoints[i].y);
  }
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  CRect rcBounds;
  GetOutlineBounds(rcBounds);
  if (CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(GetParentArea()))
    pArea->AnchorObjectAt(rcBounds.left, rcBounds.top, this);
  // Whatever the area did (an area without lines anchors nothing), the rectangle must start
  // at the bounds, or every point would shift by the difference.
  CRect rc;
  GetRect(rc);
  m_x += rcBounds.left - rc.left;
  m_y += rcBounds.top - rc.top;
  m_nWidth = rcBounds.Width();
  m_nHeight = rcBounds.Height();
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pPoints[i].x = m_pWorkPoints[i].x - rcBounds.left;
    m_pPoints[i].y = m_pWorkPoints[i].y - rcBounds.top;
  }
  g_bDragFeedback = bSaved;
}

// ---- Rotation ----

double CGeometryObject::GetRotationCentre(POINT* pCentre) const {
  POINT c;
  if (g_bDragFeedback) {
    c = g_ptRotateCentre;
  } else {
    CRect rc;
    GetRect(rc);
    if (m_nPointCount > 0) {
      long long sx = 0, sy = 0;
      for (int i = 0; i < m_nPointCount; ++i) {
        sx += m_pPoints[i].x;
        sy += m_pPoints[i].y;
      }
      c.x = (LONG)(sx / m_nPointCount) + rc.left;
      c.y = (LONG)(sy / m_nPointCount) + rc.top;
    } else {
      c.x = rc.left + rc.Width() / 2;
      c.y = rc.top + rc.Height() / 2;
    }
  }
  if (pCentre != nullptr) *pCentre = c;
  return 0.0;
}

CPoint CGeometryObject::GetRotationCentreDevice() const {
  POINT c;
  GetRotationCentre(&c);
  return DocToCanvasPoint(c.x, c.y);
}

WORD CGeometryObject::GetRotation() const {
  if (StoresRotation()) return m_nRotation;
  const double a = GetRotationCentre(nullptr);
  return (WORD)(int)(a / kPi * 18000.0);
}

void CGeometryObject::SetRotation(WORD nRotation) {
  if (StoresRotation()) {
    m_nRotation = nRotation;
    return;
  }
  if (!HasDefinedPoints()) return;
  // The angle the rotation page showed (the current angle, truncated to 0.01 degree) handed
  // back unchanged: turning by the truncated remainder would move the points for nothing.
  if (nRotation == GetRotation()) return;
  MakeAbsolutePoints();
  POINT c;
  const double a = GetRotationCentre(&c);
  // The turn still to make, in (-pi, pi]: a whole turn (36000) or the angle the shape already
  // has leaves the points alone instead of moving them by the rounding of a full rotation.
  const double dTurn = NormalizeAngle(nRotation * kPi / 18000.0 - a, 0);
  if (std::fabs(dTurn) < 1e-9) return;
  RotatePoints(c.x, c.y, dTurn);
  CRect rcOld, rcBounds;
  GetRect(rcOld);
  GetOutlineBounds(rcBounds);
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pPoints[i].x = m_pWorkPoints[i].x - rcBounds.left;
    m_pPoints[i].y = m_pWorkPoints[i].y - rcBounds.top;
  }
  m_x += rcBounds.left - rcOld.left;
  m_y += rcBounds.top - rcOld.top;
  m_nWidth = rcBounds.Width();
  m_nHeight = rcBounds.Height();
}

// ---- Scaling ----

void CGeometryObject::ResizeTo(CDragState& drag, int nWidth, int nHeight) {
  int w = nWidth, h = nHeight;
  if (IsClosedShape()) {
    w = std::max(w, kMinFrameExtent);
    h = std::max(h, kMinFrameExtent);
  }
  const int nHandle = GetResizeHandle();
  if (nHandle == DRAG_HANDLE_SCALE_ALL) {
    const double r = GetMaxAspectRatio();
    if (r > 0 && h < TruncGeometry(w / r)) w = TruncGeometry(r * h);
    // A side of length 0 cannot be scaled: it takes the other side's scale (both 1 when
    // the object has no extent at all).
    double sx = 1.0, sy = 1.0;
    if (m_nWidth != 0) sx = (double)w / m_nWidth;
    if (m_nHeight != 0) sy = (double)h / m_nHeight;
    if (m_nHeight == 0) sy = sx;
    if (m_nWidth == 0) sx = sy;
    if (KeepsProportions() && m_nWidth != 0) {
      // The proportion of the object, as a real ratio.
      const double k = (double)m_nHeight / m_nWidth;
      if (h > k * w)
        sy = sx;
      else
        sx = sy;
    }
    CRect rc;
    GetRect(rc);
    for (int i = 0; i < m_nPointCount; ++i) {
      m_pWorkPoints[i].x = TruncGeometry(sx * m_pPoints[i].x) + rc.left;
      m_pWorkPoints[i].y = TruncGeometry(sy * m_pPoints[i].y) + rc.top;
    }
    OnScaled(w, h);
    return;
  }
  const int nSaved = drag.m_nHandle;
  drag.m_nHandle = nHandle;
  MakeAbsolutePoints();
  if (nHandle >= 0 && nHandle < m_nPointCount) MoveHandle(drag, w - m_pPoints[nHandle].x, h - m_pPoints[nHandle].y);
  drag.m_nHandle = nSaved;
}

void CGeometryObject::ResizeRectHandle(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  if (nHandle < 0 || nHandle > 7) return;
  CRect rc;
  GetRect(rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int W = R - L, H = B - T;
  const double f = GetMaxAspectRatio();
  const BOOL bKeep = KeepsProportions();
  if (bKeep) {
    if (W == 0) {
      dx = 0;
    } else if (H == 0) {
      dy = 0;
    } else {
      int d = std::max(std::abs(dx), std::abs(dy));
      if (dx < 0) d = -d;
      dx = d;
      dy = (nHandle == 1 || nHandle == 3) ? -d : d;
    }
  }
  auto topEdge = [&] { return (B - (T + dy) < kMinFrameExtent) ? B - kMinFrameExtent : T + dy; };
  auto leftEdge = [&] { return (R - (L + dx) < kMinFrameExtent) ? R - kMinFrameExtent : L + dx; };
  auto rightEdge = [&] { return (R + dx - L < kMinFrameExtent) ? L + kMinFrameExtent : R + dx; };
  auto bottomEdge = [&] { return (B + dy - T < kMinFrameExtent) ? T + kMinFrameExtent : B + dy; };
  int l = L, t = T, r = R, b = B;
  switch (nHandle) {
    case 0: t = topEdge(); l = leftEdge(); break;
    case 1: t = topEdge(); r = rightEdge(); break;
    case 2: r = rightEdge(); b = bottomEdge(); break;
    case 3: l = leftEdge(); b = bottomEdge(); break;
    case 4:
      t = topEdge();
      if (f > 0) t = std::min(t, B - TruncGeometry(W / f));
      break;
    case 5:
      r = rightEdge();
      if (f > 0) r = std::min(r, L + TruncGeometry(f * H));
      break;
    case 6:
      b = bottomEdge();
      if (f > 0) b = std::max(b, T + TruncGeometry(W / f));
      break;
    case 7:
      l = leftEdge();
      if (f > 0) l = std::max(l, R - TruncGeometry(f * H));
      break;
    default: return;
  }
  // Scales as real ratios; a side of length 0 keeps scale 1.
  const double sx = W != 0 ? (double)(r - l) / W : 1.0;
  double sy;
  if (bKeep || nHandle <= 3) {
    sy = sx;
    if (nHandle == 0 || nHandle == 1) t = B - TruncGeometry(sx * H);
  } else {
    sy = H != 0 ? (double)(b - t) / H : 1.0;
  }
  for (int i = 0; i < m_nPointCount; ++i) {
    m_pWorkPoints[i].x = l + TruncGeometry(sx * m_pPoints[i].x);
    m_pWorkPoints[i].y = t + TruncGeometry(sy * m_pPoints[i].y);
  }
}

// ---- The drag protocol ----

void CGeometryObject::ApplyDrag(CDragState& drag) {
  int dx = ToHimetric(drag.m_ptLast.x - drag.m_ptStart.x);
  int dy = ToHimetric(drag.m_ptLast.y - drag.m_ptStart.y);
  if (dx == 0 && dy == 0) return;
  CArray<CGeometryObject*, CGeometryObject*> list;
  if (drag.m_nHandle == DRAG_HANDLE_SCALE_ALL) {
    // What is built on the object (a solid's net) is made again from the scaled object.
    CollectLinked(list);
    for (int i = 0; i < list.GetSize(); ++i) list[i]->MakeAbsolutePoints();
    ResizeTo(drag, dx, dy);
    if (m_links.m_arrDependents.GetSize() > 0) FollowHotJoins(drag, 0, 0);
    return;
  }
  // The object followed by everything linked to it (a figure group only by what is linked).
  if (!IsFigureGroup(this)) list.Add(this);
  CollectLinked(list);
  for (int i = 0; i < list.GetSize(); ++i) {
    list[i]->MakeAbsolutePoints();
    for (int p = 0; p < list[i]->GetParentCount(); ++p)
      if (CGeometryObject* pParent = list[i]->GetParent(p)) pParent->MakeAbsolutePoints();
  }
  if (drag.m_nHandle == DRAG_HANDLE_ROTATE) {
    const CPoint c = DocToCanvasPoint(g_ptRotateCentre.x, g_ptRotateCentre.y);
    // Screen y grows downwards; the angles are counted with y up.
    const double aMouse = AngleOfVector(drag.m_ptLast.x - c.x, c.y - drag.m_ptLast.y);
    const double aStart = AngleOfVector(drag.m_ptStart.x - c.x, c.y - drag.m_ptStart.y);
    const double a = GetRotationCentre(nullptr);
    g_dRotateAngle = aMouse - aStart + a;
    if (!StoresRotation()) RotatePoints(g_ptRotateCentre.x, g_ptRotateCentre.y, g_dRotateAngle - a);
    dx = 0;
    dy = 0;
  }
  DragBy(drag, dx, dy);
}

void CGeometryObject::DragBy(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  if (nHandle == DRAG_HANDLE_MOVE) {
    if (GetDragSubject() == this) {
      if (!CanMove()) return;
      OffsetPoints(dx, dy);
      FollowHotJoins(drag, dx, dy);
      return;
    }
    int nPlainParents = 0;
    for (int i = 0; i < m_links.m_arrParents.GetSize(); ++i)
      if (!IsFigureGroup(m_links.m_arrParents[i])) ++nPlainParents;
    if (nPlainParents <= 1) {
      OffsetPoints(dx, dy);
      FollowHotJoins(drag, dx, dy);
      return;
    }
    // A construction on several objects follows its parents as with any other handle.
  }
  if (nHandle < 0) {
    if (IsHotJoinLocked(-1) || IsComboMember()) MoveHandle(drag, dx, dy);
    FollowHotJoins(drag, dx, dy);
    return;
  }
  // A handle: objects that turn their points rather than store a rotation move the handle
  // in the unturned frame.
  POINT c = {0, 0};
  const double a = StoresRotation() ? 0.0 : GetRotationCentre(&c);
  const bool bTurned = a != 0.0 && m_nPointCount > 0;
  if (bTurned) {
    int nPoint = HandleToPointIndex(nHandle);
    if (nPoint < 0 && nHandle < m_nPointCount) nPoint = nHandle;
    if (nPoint >= 0) {
      const POINT from = RotatePoint(m_pWorkPoints[nPoint].x, m_pWorkPoints[nPoint].y, c.x, c.y, -a);
      const POINT to =
          RotatePoint(m_pWorkPoints[nPoint].x + dx, m_pWorkPoints[nPoint].y + dy, c.x, c.y, -a);
      dx = to.x - from.x;
      dy = to.y - from.y;
    }
    RotatePoints(c.x, c.y, -a);
  }
  MoveHandle(drag, dx, dy);
  if (bTurned) RotatePoints(c.x, c.y, GetRotationCentre(nullptr));
  FollowHotJoins(drag, dx, dy);
}

void CGeometryObject::CommitDrag(CDragState& drag) {
  CArray<CGeometryObject*, CGeometryObject*> list;
  list.Add(this);
  CollectLinked(list);
  std::vector<CFigureGroupServices*> figures;
  for (int i = 0; i < list.GetSize(); ++i) {
    list[i]->ApplyAbsolutePoints();
    for (int p = 0; p < list[i]->GetParentCount(); ++p) {
      CFigureGroupServices* pFigure = GetFigureServices(list[i]->GetParent(p));
      if (pFigure != nullptr && std::find(figures.begin(), figures.end(), pFigure) == figures.end())
        figures.push_back(pFigure);
    }
  }
  for (CFigureGroupServices* pFigure : figures) pFigure->UpdateBounds();
  if (drag.m_nHandle == DRAG_HANDLE_ROTATE && StoresRotation()) {
    // 0.01 degree, truncated, kept within one turn so that a turn against the clock is
    // stored as the equal positive angle.
    long long v = (long long)(g_dRotateAngle / kPi * 18000.0) % 36000;
    if (v < 0) v += 36000;
    m_nRotation = (WORD)v;
  }
}

// ---- Index maps ----

int CGeometryObject::HandleToPointIndex(int nHandle) {
  CArray<CPoint, CPoint> handles;
  const int n = GetHandlePoints(&handles);
  if (nHandle < 0 || nHandle >= std::min(n, (int)handles.GetSize())) return -1;
  for (int i = 0; i < m_nPointCount; ++i)
    if (handles[nHandle] == m_pPoints[i]) return i;
  return -1;
}

int CGeometryObject::PointToHandleIndex(int nPoint) {
  if (nPoint < 0 || nPoint >= m_nPointCount) return -1;
  CArray<CPoint, CPoint> handles;
  const int nReported = GetHandlePoints(&handles);
  const int n = std::min(nReported, (int)handles.GetSize());
  for (int h = 0; h < n; ++h)
    if (handles[h] == m_pPoints[nPoint]) return h;
  return -1;
}

int CGeometryObject::GetHandleOfPoint(int nPoint) {
  POINT pt;
  if (!GetOnePoint(this, false, nPoint, pt)) return -1;
  for (int i = 0; i < m_nPointCount; ++i)
    if (m_pPoints[i].x == pt.x && m_pPoints[i].y == pt.y) return PointToHandleIndex(i);
  return -1;
}

int CGeometryObject::GetHandleOfAnchorPoint(int nKeyPoint) {
  POINT pt;
  if (!GetOnePoint(this, true, nKeyPoint, pt)) return -1;
  for (int i = 0; i < m_nPointCount; ++i)
    if (m_pPoints[i].x == pt.x && m_pPoints[i].y == pt.y) return PointToHandleIndex(i);
  return -1;
}

int CGeometryObject::HandleToAnchorIndex(int nHandle) {
  const int nPoint = HandleToPointIndex(nHandle);
  if (nPoint < 0) return -1;
  std::vector<POINT> keys(GEOMETRY_MAX_POINTS);
  std::vector<int> kinds(GEOMETRY_MAX_POINTS, -1);
  const int n = std::min(GetAnchorPoint(keys.data(), -1, kinds.data(), nullptr), (int)GEOMETRY_MAX_POINTS);
  for (int k = 0; k < n; ++k)
    if (keys[k].x == m_pPoints[nPoint].x && keys[k].y == m_pPoints[nPoint].y) return k;
  return -1;
}

// ---- Nearest edge ----

BOOL CGeometryObject::FindNearestEdgeInList(int x, int y, int* pFirst, int* pSecond, const int* pFirsts,
                                            const int* pSeconds, int nCount) const {
  return FindNearestEdgeAmong(x, y, pFirst, pSecond, m_pPoints, m_nPointCount, pFirsts, pSeconds, nCount);
}

BOOL CGeometryObject::FindNearestEdgeAmong(int x, int y, int* pFirst, int* pSecond, const POINT* pOutline, int nOutline,
                                           const int* pFirsts, const int* pSeconds, int nCount) const {
  int nInside = -1, nOutside = -1;
  double dInside = 0, dOutside = 0;
  if (nCount > 0 && pFirsts != nullptr && pSeconds != nullptr && pOutline != nullptr) {
    CRect rc;
    GetRect(rc);
    const int px = x - rc.left, py = y - rc.top;
    for (int k = 0; k < nCount; ++k) {
      const int i = pFirsts[k], j = pSeconds[k];
      // Pairs that name no point of the object are passed over.
      if (i < 0 || j < 0 || i >= nOutline || j >= nOutline) continue;
      const POINT& a = pOutline[i];
      const POINT& b = pOutline[j];
      POINT foot;
      FootOfPerpendicular(&foot, px, py, a.x, a.y, b.x, b.y);
      const double d = Distance(px, py, foot.x, foot.y);
      const bool bInside = foot.x >= std::min(a.x, b.x) && foot.x <= std::max(a.x, b.x) &&
                           foot.y >= std::min(a.y, b.y) && foot.y <= std::max(a.y, b.y);
      if (bInside) {
        if (nInside < 0 || d < dInside) {
          nInside = k;
          dInside = d;
        }
        if (d == 0) break;
      } else if (nOutside < 0 || d < dOutside) {
        nOutside = k;
        dOutside = d;
      }
    }
  }
  const int k = nInside >= 0 ? nInside : nOutside;
  // Without any usable pair there is no edge to name.
  if (pFirst != nullptr) *pFirst = k >= 0 ? pFirsts[k] : -1;
  if (pSecond != nullptr) *pSecond = k >= 0 ? pSeconds[k] : -1;
  return TRUE;
}

// ---- Colours ----

DWORD CGeometryObject::GetDisplayLineColor() const {
  return g_bDrawingSelected ? GetSelectionColor(m_LineStyle.m_crColor) : m_LineStyle.m_crColor;
}

// ---- Persistence ----

void CGeometryObject::Save(CFile* pFile) const {
  CDrawObject::Save(pFile);
  CChunkWriter::WriteU8(pFile, m_nLayoutMode);
  CChunkWriter::WriteU16(pFile, m_nRotation);
  CChunkWriter::WriteU16(pFile, m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i) {
    CChunkWriter::WriteI32(pFile, m_pPoints[i].x);
    CChunkWriter::WriteI32(pFile, m_pPoints[i].y);
  }
  m_LineStyle.Write(pFile);
  m_FillStyle.Write(pFile);
  if (m_pHyperLink != nullptr && m_pHyperLink->m_nType != HYPERLINK_NONE) {
    const CParaPaibanArea* pEngine = dynamic_cast<const CParaPaibanArea*>(FindHostEngine());
    const int nFile = pEngine != nullptr ? pEngine->FindLinkTargetFile(m_pHyperLink) : -1;
    // A link without a file of the document (a web address, a file that could not be read)
    // is kept too, with the index -1 that loads it unregistered.
    if (nFile <= 0x7FFF) {
      CChunkWriter chunk;
      chunk.BeginChunk(pFile, GEOMETRY_CHUNK_HYPERLINK, 0);
      CChunkWriter::WriteU8(pFile, m_pHyperLink->m_nType);
      WriteShortString(m_pHyperLink->m_strPath, pFile);
      WriteShortString(m_pHyperLink->m_strText, pFile);
      CChunkWriter::WriteI16(pFile, (SHORT)std::max(nFile, -1));
      chunk.EndChunk();
    }
  }
  CChunkWriter::WriteEndTag(pFile);
}

void CGeometryObject::Load(CFile* pFile) {
  CDrawObject::Load(pFile);
  m_nLayoutMode = CChunkReader::ReadU8(pFile);
  m_nRotation = CChunkReader::ReadU16(pFile);
  const WORD nCount = CChunkReader::ReadU16(pFile);
  // A count the stream cannot hold is damage, found before anything is allocated for it.
  if ((ULONGLONG)nCount * 8 > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  if (nCount != m_nPointCount) SetPointCount(nCount);
  for (int i = 0; i < nCount; ++i) {
    m_pPoints[i].x = CChunkReader::ReadI32(pFile);
    m_pPoints[i].y = CChunkReader::ReadI32(pFile);
    // Points lie within the object's reach like its rectangle does: a point near the ends of
    // the 32-bit range is damage, and would overflow the sums of document coordinates the
    // shapes compute. A first point whose x holds the mark of points not yet defined is not
    // used at all.
    if (i == 0 && m_pPoints[0].x == POINT_UNDEFINED) continue;
    if (m_pPoints[i].x > OBJECT_COORD_LIMIT || m_pPoints[i].x < -OBJECT_COORD_LIMIT ||
        m_pPoints[i].y > OBJECT_COORD_LIMIT || m_pPoints[i].y < -OBJECT_COORD_LIMIT)
      ThrowChunkFileError(FILE_ERROR_DAMAGED);
  }
  m_LineStyle.Read(pFile);
  m_FillStyle.Read(pFile);
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == GEOMETRY_CHUNK_HYPERLINK) {
      tagHyperLink* pLink = new tagHyperLink;
      SHORT nFile = -1;
      try {
        pLink->m_nType = CChunkReader::ReadU8(pFile);
        ReadShortString(pLink->m_strPath, pFile);
        ReadShortString(pLink->m_strText, pFile);
        nFile = CChunkReader::ReadI16(pFile);
      } catch (...) {
        delete pLink;
        throw;
      }
      // A link read over an existing one replaces it; the old record leaves the document's
      // link-target table before it is freed, so the table never holds a freed record.
      CParaPaibanArea* pEngine = dynamic_cast<CParaPaibanArea*>(FindHostEngine());
      if (m_pHyperLink != nullptr && pEngine != nullptr) pEngine->DetachLinkTargetFile(m_pHyperLink);
      delete m_pHyperLink;
      m_pHyperLink = pLink;
      if (nFile >= 0 && pEngine != nullptr) pEngine->AttachLinkTargetFile(nFile, pLink);
    } else {
      g_bUnknownContent = 1;
    }
  }
}

void CGeometryObject::UpdateDependentsAfterEdit() {
  CDragState own;
  CDragState* pDrag = GetEngineDragState(FindHostEngine());
  UpdateDependents(pDrag != nullptr ? *pDrag : own);
}
