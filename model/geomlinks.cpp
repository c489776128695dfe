// Construction links, the drag protocol, hot joins and snapping of CGeometryObject, and the
// object-list link hooks of the typesetting areas.
//
// Links. A construction lists the objects it is built on as its construction parents and each
// parent lists it among its dependents; a figure group's members are its dependents. Neither
// list owns its objects. Remove is the only place that takes dependents away: it takes the
// object out of its area and out of its parents' lists, and removes every dependent with it.
//
// Dragging. The engine calls ApplyDrag on every mouse move: the working points of the object
// and of everything linked to it are recomputed from their points, then DragBy moves them by
// the offset from the press; dependents and hot-joined partners follow through
// FollowHotJoins. CommitDrag turns the working points back into points when the button goes
// up. Links may form cycles (a file can hold any link table): every walk over the links keeps
// track of the objects it has visited or is still working on, so that no walk loops.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "model/geomath.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

namespace {

using ObjectList = CArray<CGeometryObject*, CGeometryObject*>;

// Reach of snapping in pixels.
constexpr int kSnapReachPixels = 5;
// The snap mark: a yellow solid pen 3 pixels wide, combined with the screen by exclusive or.
constexpr COLORREF kSnapMarkColor = RGB(255, 255, 0);
constexpr int kSnapMarkWidth = 3;

// Objects whose FollowHotJoins is running, innermost last. A partner or dependent on this
// list is being dragged further up the same chain and is not dragged again.
std::vector<const CGeometryObject*> g_followList;

// While the dependents of an object are dragged, that object stands for the engine's
// selected object.
const CDrawObject* g_pSelectedOverride = nullptr;
bool g_bSelectedOverridden = false;

bool OnFollowList(const CGeometryObject* p) {
  return std::find(g_followList.begin(), g_followList.end(), p) != g_followList.end();
}

// When each object of the drag step under way last let its dependents follow (a count that
// grows with every FollowHotJoins); emptied when a step starts.
std::unordered_map<const CGeometryObject*, unsigned long long> g_followStamps;
unsigned long long g_nFollowClock = 0;

unsigned long long FollowStampOf(const CGeometryObject* p) {
  const auto it = g_followStamps.find(p);
  return it != g_followStamps.end() ? it->second : 0;
}

// Whether the dependent followed after every one of its parents last let its dependents
// follow: reached again through another parent (a construction on a line and on a point of
// that line), it would only be computed again, and so would everything built on it, twice for
// every such step down a chain.
bool FollowedAfterAllParents(const CGeometryObject* d) {
  const unsigned long long n = FollowStampOf(d);
  if (n == 0) return false;
  for (int i = 0; i < d->GetParentCount(); ++i) {
    const CGeometryObject* p = d->GetParent(i);
    if (p != nullptr && FollowStampOf(p) >= n) return false;
  }
  return true;
}

bool InList(const ObjectList& list, const CGeometryObject* p) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == p) return true;
  return false;
}

CDrawObject* SelectedObjectOf(const CGeometryObject* pObject) {
  if (g_bSelectedOverridden) return const_cast<CDrawObject*>(g_pSelectedOverride);
  const CDrawEngineServices* p = pObject->GetEngineServices();
  return p != nullptr ? p->GetSelectedObject() : nullptr;
}

CGeometryObject* MultiSelectionOf(const CGeometryObject* pObject) {
  const CGeometryEngineServices* p = pObject->GetGeometryServices();
  return p != nullptr ? p->GetMultiSelection() : nullptr;
}

// One point of GetPoints (bAnchor false) or GetAnchorPoint (true) from the given source
// points (null: the object's own, relative points); false when it does not exist or its kind
// is negative and bNeedKind is set.
bool OnePoint(CGeometryObject* pObject, bool bAnchor, int nIndex, const POINT* pSource, POINT& pt,
              bool bNeedKind) {
  if (pObject == nullptr || nIndex < 0) return false;
  POINT buf[1] = {};
  int nKind = -1;
  const int n = bAnchor ? pObject->GetAnchorPoint(buf, nIndex, &nKind, pSource)
                        : pObject->GetPoints(buf, nIndex, &nKind, pSource);
  if (n < 1 || (bNeedKind && nKind < 0)) return false;
  pt = buf[0];
  return true;
}

int PointCount(CGeometryObject* pObject, bool bAnchor) {
  if (pObject == nullptr || pObject->m_nPointCount == 0) return 0;
  // Room for every point an object may answer; kept between calls, as dragging asks often.
  static std::vector<POINT> pts(GEOMETRY_MAX_POINTS);
  static std::vector<int> kinds(GEOMETRY_MAX_POINTS);
  const int n = bAnchor ? pObject->GetAnchorPoint(pts.data(), -1, kinds.data(), nullptr)
                        : pObject->GetPoints(pts.data(), -1, kinds.data(), nullptr);
  return std::max(0, std::min(n, (int)GEOMETRY_MAX_POINTS));
}

// The object followed by everything linked to it (a figure group only by what is linked).
void CollectWithSelf(CGeometryObject* pObject, ObjectList& list) {
  if (!IsFigureGroup(pObject)) list.Add(pObject);
  pObject->CollectLinked(list);
}

bool SameJoin(const CHotJoin& a, const CHotJoin& b) {
  return a.m_pFirst == b.m_pFirst && a.m_pSecond == b.m_pSecond && a.m_nFirstIndex == b.m_nFirstIndex &&
         a.m_nSecondIndex == b.m_nSecondIndex;
}

bool HasJoin(CFigureGroupServices* pFigure, const CHotJoin& join) {
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j)
    if (SameJoin(pFigure->GetHotJoin(j), join)) return true;
  return false;
}

// Whether the join holds point nIndex of the object, on either side.
bool JoinHolds(const CHotJoin& join, const CGeometryObject* pObject, int nIndex) {
  return (join.m_pFirst == pObject && join.m_nFirstIndex == nIndex) ||
         (join.m_pSecond == pObject && join.m_nSecondIndex == nIndex);
}

bool JoinNames(const CHotJoin& join, const CGeometryObject* pObject) {
  return join.m_pFirst == pObject || join.m_pSecond == pObject;
}

// The absolute position of a point of the object taken from its stored points.
POINT StoredAbsolute(CGeometryObject* pObject, const POINT& ptRelative) {
  CRect rc;
  pObject->GetRect(rc);
  return POINT{ptRelative.x + rc.left, ptRelative.y + rc.top};
}

// Adds pMember to the figure's members unless it is one, and makes the figure its parent.
void JoinFigure(CGeometryObject* pFigure, CGeometryObject* pMember) {
  bool bMember = false;
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == pMember) bMember = true;
  if (!bMember) pFigure->AppendDependent(pMember);
  bool bParent = false;
  for (int i = 0; i < pMember->GetParentCount(); ++i)
    if (pMember->GetParent(i) == pFigure) bParent = true;
  if (!bParent) pMember->AppendParent(pFigure);
}

}  // namespace

// ---- Link list maintenance ----

void CGeometryObject::AppendParent(CGeometryObject* pParent) { m_arrParents.Add(pParent); }

void CGeometryObject::InsertParent(int nIndex, CGeometryObject* pParent) {
  nIndex = std::max(0, std::min(nIndex, (int)m_arrParents.GetSize()));
  m_arrParents.InsertAt(nIndex, pParent);
}

BOOL CGeometryObject::RemoveParent(CGeometryObject* pParent) {
  for (int i = 0; i < m_arrParents.GetSize(); ++i) {
    if (m_arrParents[i] == pParent) {
      m_arrParents.RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CGeometryObject::ReplaceParent(CGeometryObject* pOld, CGeometryObject* pNew) {
  for (int i = 0; i < m_arrParents.GetSize(); ++i)
    if (m_arrParents[i] == pOld) m_arrParents[i] = pNew;
}

void CGeometryObject::AppendDependent(CGeometryObject* pDependent) { m_arrDependents.Add(pDependent); }

BOOL CGeometryObject::RemoveDependent(CGeometryObject* pDependent) {
  for (int i = 0; i < m_arrDependents.GetSize(); ++i) {
    if (m_arrDependents[i] == pDependent) {
      m_arrDependents.RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CGeometryObject::LinkDependent(CGeometryObject* pDependent) {
  if (pDependent == nullptr) return;
  AppendDependent(pDependent);
  pDependent->AppendParent(this);
}

// ---- Membership ----

CGeometryObject* CGeometryObject::GetComboObject() const {
  const CGeometryObject* pMulti = MultiSelectionOf(this);
  if (IsFigureGroup(this) && this != pMulti) return const_cast<CGeometryObject*>(this);
  for (int i = 0; i < m_arrParents.GetSize(); ++i) {
    CGeometryObject* p = m_arrParents[i];
    if (p != pMulti && IsFigureGroup(p)) return p;
  }
  return nullptr;
}

BOOL CGeometryObject::IsComboMember() const {
  for (int i = 0; i < m_arrParents.GetSize(); ++i)
    if (IsFigureGroup(m_arrParents[i])) return TRUE;
  return FALSE;
}

BOOL CGeometryObject::HasConstructionParent() const {
  for (int i = 0; i < m_arrParents.GetSize(); ++i)
    if (m_arrParents[i] != nullptr && !IsFigureGroup(m_arrParents[i])) return TRUE;
  return FALSE;
}

CGeometryCombo* CGeometryObject::GetCombo() const {
  CFigureGroupServices* p = GetFigureServices(GetComboObject());
  return p != nullptr ? p->AsCombo() : nullptr;
}

BOOL CGeometryObject::IsInSelectedCombo() const {
  const CGeometryObject* pSelected = dynamic_cast<const CGeometryObject*>(SelectedObjectOf(this));
  if (pSelected == nullptr) return FALSE;
  const CGeometryObject* pCombo = pSelected->GetComboObject();
  return pCombo != nullptr && pCombo == GetComboObject();
}

CDrawObject* CGeometryObject::GetDragSubject() const { return SelectedObjectOf(this); }

BOOL CGeometryObject::IsSelectedOrMember() const {
  const CDrawObject* pSelected = SelectedObjectOf(this);
  if (pSelected == this) return TRUE;
  const CGeometryObject* pGroup = MultiSelectionOf(this);
  if (pGroup == nullptr) {
    const CGeometryObject* p = dynamic_cast<const CGeometryObject*>(pSelected);
    if (p != nullptr && IsFigureGroup(p)) pGroup = p;
  }
  if (pGroup == nullptr) return FALSE;
  for (int i = 0; i < pGroup->GetDependentCount(); ++i)
    if (pGroup->GetDependent(i) == this) return TRUE;
  return FALSE;
}

BOOL CGeometryObject::HasSelectedDependent() const {
  const CGeometryObject* pSelected = dynamic_cast<const CGeometryObject*>(SelectedObjectOf(this));
  return pSelected != nullptr && HasDependent(pSelected);
}

BOOL CGeometryObject::HasDependent(const CGeometryObject* pObject) const {
  if (pObject == nullptr) return FALSE;
  // Depth first in list order; an object met twice is not searched again, so a cycle of
  // dependencies ends the search.
  std::vector<const CGeometryObject*> visited{this};
  std::vector<const CGeometryObject*> stack{this};
  while (!stack.empty()) {
    const CGeometryObject* p = stack.back();
    stack.pop_back();
    for (int i = 0; i < p->m_arrDependents.GetSize(); ++i)
      if (p->m_arrDependents[i] == pObject) return TRUE;
    for (int i = p->m_arrDependents.GetSize() - 1; i >= 0; --i) {
      const CGeometryObject* d = p->m_arrDependents[i];
      if (d == nullptr || std::find(visited.begin(), visited.end(), d) != visited.end()) continue;
      visited.push_back(d);
      stack.push_back(d);
    }
  }
  return FALSE;
}

// ---- Registration and removal ----

void CGeometryObject::RegisterWithParents() {
  if (CObArray* pList = GetLayoutList()) pList->Add(this);
  for (int i = 0; i < m_arrParents.GetSize(); ++i)
    if (m_arrParents[i] != nullptr) m_arrParents[i]->AppendDependent(this);
}

BOOL CGeometryObject::Remove() {
  // 1. Out of the area.
  const BOOL bRemoved = CDrawObject::Remove();
  // 2. Out of the parents' dependents; a figure forgets every join naming the object.
  for (int i = 0; i < m_arrParents.GetSize(); ++i) {
    CGeometryObject* pParent = m_arrParents[i];
    if (pParent == nullptr) continue;
    pParent->RemoveDependent(this);
    if (CFigureGroupServices* pFigure = GetFigureServices(pParent)) {
      for (int j = pFigure->GetHotJoinCount() - 1; j >= 0; --j)
        if (JoinNames(pFigure->GetHotJoin(j), this)) pFigure->RemoveHotJoin(j);
      pFigure->UpdateBounds();
    }
  }
  // 3. Every construction built on the object goes with it. Each dependent is taken out of
  // the list before it is removed, so every step shortens some list and a cycle of
  // dependencies ends. Dependents that are the object's own parts (saved in its body, which
  // HasDependents denies) stay with it: it comes back whole when its removal is undone, and
  // frees them with itself.
  while (HasDependents() && m_arrDependents.GetSize() > 0) {
    CGeometryObject* pDependent = m_arrDependents[0];
    m_arrDependents.RemoveAt(0);
    if (pDependent != nullptr && pDependent != this) pDependent->Remove();
  }
  return bRemoved;
}

// ---- Collecting linked objects ----

void CGeometryObject::CollectLinked(ObjectList& list) {
  // Depth first; an object already in the list is neither added nor walked again.
  for (int i = 0; i < m_arrDependents.GetSize(); ++i) {
    CGeometryObject* d = m_arrDependents[i];
    if (d == nullptr || InList(list, d)) continue;
    list.Add(d);
    d->CollectLinked(list);
  }
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr) return;
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin join = pFigure->GetHotJoin(j);
    CGeometryObject* pPartner = nullptr;
    int nPartnerIndex = -1;
    if (join.PartnerFromFirst(this, &pPartner, &nPartnerIndex) < 0 || pPartner == nullptr) continue;
    if (InList(list, pPartner)) continue;
    list.Add(pPartner);
    POINT pt;
    if (OnePoint(pPartner, true, nPartnerIndex, nullptr, pt, true)) pPartner->CollectLinked(list);
  }
}

void CGeometryObject::CollectDependents(ObjectList& list) {
  for (int i = 0; i < m_arrDependents.GetSize(); ++i) {
    CGeometryObject* d = m_arrDependents[i];
    if (d == nullptr || InList(list, d)) continue;
    list.Add(d);
    d->CollectDependents(list);
  }
}

// ---- The drag protocol ----

void CGeometryObject::ApplyDrag(CDragState& drag) {
  int dx = ToHimetric(drag.m_ptLast.x - drag.m_ptStart.x);
  int dy = ToHimetric(drag.m_ptLast.y - drag.m_ptStart.y);
  if (dx == 0 && dy == 0) return;
  ObjectList list;
  if (drag.m_nHandle == DRAG_HANDLE_SCALE_ALL) {
    // What is built on the object (a solid's net) is made again from the scaled object.
    CollectLinked(list);
    for (int i = 0; i < list.GetSize(); ++i) list[i]->MakeAbsolutePoints();
    ResizeTo(drag, dx, dy);
    if (m_arrDependents.GetSize() > 0) FollowHotJoins(drag, 0, 0);
    return;
  }
  CollectWithSelf(this, list);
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
    if (SelectedObjectOf(this) == this) {
      if (!CanMove()) return;
      OffsetPoints(dx, dy);
      FollowHotJoins(drag, dx, dy);
      return;
    }
    int nPlainParents = 0;
    for (int i = 0; i < m_arrParents.GetSize(); ++i)
      if (!IsFigureGroup(m_arrParents[i])) ++nPlainParents;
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

void CGeometryObject::FollowHotJoins(CDragState& drag, int dx, int dy) {
  if (g_followList.empty()) g_followStamps.clear();
  g_followList.push_back(this);
  g_followStamps[this] = ++g_nFollowClock;
  // 1. Partners joined to the object's points are dragged onto them.
  CGeometryObject* pComboObject = GetComboObject();
  CFigureGroupServices* pFigure = GetFigureServices(pComboObject);
  if (g_bHotJoin && pFigure != nullptr && pComboObject != SelectedObjectOf(this) && PointCount(this, false) > 0 &&
      pFigure->GetHotJoinCount() > 0) {
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin join = pFigure->GetHotJoin(j);
      CGeometryObject* pPartner = nullptr;
      int k = -1;
      const int e = join.PartnerFromFirst(this, &pPartner, &k);
      if (e < 0 || pPartner == nullptr || OnFollowList(pPartner)) continue;
      POINT p1, p2;
      if (!OnePoint(this, false, e, m_pWorkPoints, p1, false)) continue;
      if (!OnePoint(pPartner, true, k, pPartner->m_pWorkPoints, p2, false)) continue;
      if (p1.x == p2.x && p1.y == p2.y) continue;
      const int nSaved = drag.m_nHandle;
      drag.m_nHandle = k;
      pPartner->DragBy(drag, p1.x - p2.x, p1.y - p2.y);
      drag.m_nHandle = nSaved;
    }
  }
  // 2. The dependents follow by the same offset, each seeing this object as the selected one.
  const bool bSavedOverridden = g_bSelectedOverridden;
  const CDrawObject* pSavedOverride = g_pSelectedOverride;
  g_bSelectedOverridden = true;
  g_pSelectedOverride = this;
  for (int i = 0; i < m_arrDependents.GetSize(); ++i) {
    CGeometryObject* d = m_arrDependents[i];
    if (d == nullptr || OnFollowList(d) || FollowedAfterAllParents(d)) continue;
    d->DragBy(drag, dx, dy);
  }
  g_bSelectedOverridden = bSavedOverridden;
  g_pSelectedOverride = pSavedOverride;
  // Off the list again (the last entry is this call's).
  for (auto it = g_followList.end(); it != g_followList.begin();) {
    --it;
    if (*it == this) {
      g_followList.erase(it);
      break;
    }
  }
}

void CGeometryObject::CommitDrag(CDragState& drag) {
  ObjectList list;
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

void CGeometryObject::UpdateDependents(CDragState& drag) {
  drag.m_nHandle = DRAG_HANDLE_NONE;
  ObjectList list;
  CollectLinked(list);
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i] == this) continue;
    list[i]->MakeAbsolutePoints();
    for (int p = 0; p < list[i]->GetParentCount(); ++p) {
      CGeometryObject* pParent = list[i]->GetParent(p);
      if (pParent != nullptr && pParent != this) pParent->MakeAbsolutePoints();
    }
  }
  DragBy(drag, 0, 0);
  CommitDrag(drag);
}

void CGeometryObject::UpdateDependentsAfterEdit() {
  CDragState own;
  CDragState* pDrag = GetEngineDragState(FindHostEngine());
  UpdateDependents(pDrag != nullptr ? *pDrag : own);
}

// ---- Drag outlines ----

void CGeometryObject::DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr) return;
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  if (HasDefinedPoints()) DrawRotated(pGraphics, TRUE);
  if (drag.m_nHandle == DRAG_HANDLE_ROTATE) DrawRotateHandle(pGraphics);
  g_bDragFeedback = bSaved;
  HDC hDC = pGraphics->GetHDC();
  if (hDC != nullptr) {
    if (CDC* pDC = CDC::FromHandle(hDC)) DrawSnapMark(drag, pDC);
    pGraphics->ReleaseHDC(hDC);
  }
}

void CGeometryObject::DrawLinkedDragOutlines(CDragState& drag, CDC* pDC) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  if (drag.m_ptLast.x == drag.m_ptStart.x && drag.m_ptLast.y == drag.m_ptStart.y) return;
  Gdiplus::Graphics graphics(pDC->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  DrawDragOutline(drag, &graphics);
  ObjectList list;
  CollectLinked(list);
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] != this) list[i]->DrawDragOutline(drag, &graphics);
}

// ---- Locked joins ----

BOOL CGeometryObject::IsHotJoinLocked(int nKeyPoint) const {
  if (!g_bHotJoin) return FALSE;
  CGeometryObject* pThis = const_cast<CGeometryObject*>(this);
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr || PointCount(pThis, true) == 0) return FALSE;
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& join = pFigure->GetHotJoin(j);
    CGeometryObject* pPartner = nullptr;
    const int e = join.PartnerFromSecond(this, &pPartner, nullptr);
    if (e < 0 || (nKeyPoint != -1 && e != nKeyPoint)) continue;
    if (join.PartnerFromSecond(pPartner, nullptr, nullptr) < 0) return TRUE;
  }
  return FALSE;
}

BOOL CGeometryObject::GetLockedHandles(BYTE* pFlags, int* pCount) const {
  if (pCount != nullptr) *pCount = 0;
  CGeometryObject* pThis = const_cast<CGeometryObject*>(this);
  int nHandles = 0;
  if (pFlags != nullptr) {
    nHandles = pThis->GetHandlePoints(nullptr);
    std::fill(pFlags, pFlags + std::max(0, nHandles), (BYTE)0);
  }
  if (!g_bHotJoin) return FALSE;
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr || PointCount(pThis, true) == 0) return FALSE;
  int nFound = 0;
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin join = pFigure->GetHotJoin(j);
    CGeometryObject* pPartner = nullptr;
    const int e = join.PartnerFromSecond(this, &pPartner, nullptr);
    if (e < 0 || join.PartnerFromSecond(pPartner, nullptr, nullptr) >= 0) continue;
    ++nFound;
    if (pFlags != nullptr) {
      const int h = pThis->GetHandleOfAnchorPoint(e);
      if (h >= 0 && h < nHandles) pFlags[h] = 1;
    } else if (pCount == nullptr) {
      break;
    }
  }
  if (pCount != nullptr) *pCount = nFound;
  return nFound > 0;
}

// ---- Snapping ----

CGeometryObject* CGeometryObject::FindSnapPoint(CDragState& drag, int* pIndex, POINT* pPoint) {
  // 1. The dragged key point.
  int k = -1;
  if (drag.m_nHandle >= 0)
    k = HandleToAnchorIndex(drag.m_nHandle);
  else if (IsPendingObject())
    k = GetPlacementPointIndex();
  POINT P;
  if (k < 0 || m_pWorkPoints == nullptr || !OnePoint(this, true, k, m_pWorkPoints, P, false)) return nullptr;
  // 2. The candidates: the floating objects of the area.
  const int r = ToHimetric(kSnapReachPixels);
  const CParaPaibanArea* pArea = dynamic_cast<const CParaPaibanArea*>(GetParentArea());
  if (pArea == nullptr) return nullptr;
  CObArray* pFront = const_cast<CParaPaibanArea*>(pArea)->GetFrontList();
  int nCursor = 0;
  for (CDrawObject* p = pArea->NextFloatingObject(nCursor); p != nullptr; p = pArea->NextFloatingObject(nCursor)) {
    CGeometryObject* pCandidate = dynamic_cast<CGeometryObject*>(p);
    if (pCandidate == nullptr || pCandidate == this || IsFigureGroup(pCandidate)) continue;
    if (HasDependent(pCandidate) || pCandidate->HasDependent(this)) continue;
    // 3. Its rectangle grown by the reach must hold the point.
    CRect rc;
    pCandidate->GetRect(rc);
    CRect rcReach = rc;
    rcReach.InflateRect(r, r);
    if (!rcReach.PtInRect(P)) continue;
    std::vector<POINT> pts(GEOMETRY_MAX_POINTS);
    std::vector<int> kinds(GEOMETRY_MAX_POINTS, -1);
    const int n =
        std::min(pCandidate->GetPoints(pts.data(), -1, kinds.data(), nullptr), (int)GEOMETRY_MAX_POINTS);
    for (int i = 0; i < n; ++i) {
      const POINT Q = {pts[i].x + rc.left, pts[i].y + rc.top};
      // The square of the reach around the candidate's point, right and bottom edges out.
      if (!(Q.x - r <= P.x && P.x < Q.x + r && Q.y - r <= P.y && P.y < Q.y + r)) continue;
      bool bRefused = false;
      for (int f = 0; pFront != nullptr && f < pFront->GetSize() && !bRefused; ++f) {
        CFigureGroupServices* pFigure = GetFigureServices(static_cast<CDrawObject*>(pFront->GetAt(f)));
        if (pFigure == nullptr) continue;
        for (int j = 0; j < pFigure->GetHotJoinCount() && !bRefused; ++j) {
          const CHotJoin& join = pFigure->GetHotJoin(j);
          // Already joined: the candidate's point with the dragged key point.
          if ((JoinHolds(join, pCandidate, i) && JoinHolds(join, this, k))) bRefused = true;
          // A join of the two objects whose candidate point is being dragged along.
          if (!bRefused && JoinNames(join, pCandidate) && JoinNames(join, this) && pCandidate->m_pWorkPoints) {
            const int c = join.m_pFirst == pCandidate ? join.m_nFirstIndex : join.m_nSecondIndex;
            POINT w, s;
            if (OnePoint(pCandidate, false, c, pCandidate->m_pWorkPoints, w, false) &&
                OnePoint(pCandidate, false, c, nullptr, s, false)) {
              const POINT a = StoredAbsolute(pCandidate, s);
              if (w.x != a.x || w.y != a.y) bRefused = true;
            }
          }
        }
      }
      if (bRefused) continue;
      // 4. The first point taken.
      if (pIndex != nullptr) *pIndex = i;
      if (pPoint != nullptr) *pPoint = Q;
      return pCandidate;
    }
  }
  return nullptr;
}

void CGeometryObject::SnapToKeyPoint(CDragState& drag) {
  const int k = drag.m_nHandle >= 0 ? HandleToAnchorIndex(drag.m_nHandle) : -1;
  // 1. Without hot joins the released point leaves its joins.
  if (!g_bHotJoin) {
    CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(GetParentArea());
    CObArray* pFront = pArea != nullptr ? pArea->GetFrontList() : nullptr;
    for (int f = 0; pFront != nullptr && f < pFront->GetSize(); ++f) {
      CFigureGroupServices* pFigure = GetFigureServices(static_cast<CDrawObject*>(pFront->GetAt(f)));
      if (pFigure == nullptr) continue;
      for (int j = pFigure->GetHotJoinCount() - 1; j >= 0; --j) {
        const CHotJoin& join = pFigure->GetHotJoin(j);
        const bool bHolds = drag.m_nHandle < 0 ? JoinNames(join, this) : JoinHolds(join, this, k);
        if (bHolds) pFigure->RemoveHotJoin(j);
      }
    }
    if (!g_bKeyPointJoin) return;
  }
  // 2., 3. A key point that finds a point to snap to.
  if (k < 0) return;
  int nIndex = -1;
  POINT pt;
  CGeometryObject* pCandidate = FindSnapPoint(drag, &nIndex, &pt);
  if (pCandidate == nullptr) return;
  // 4. Onto the point, joined, and the drag applied once more from there.
  pCandidate->MakeAbsolutePoints();
  POINT own;
  if (OnePoint(this, true, k, m_pWorkPoints, own, false)) MoveVertex(drag, pt.x - own.x, pt.y - own.y);
  const CPoint c = DocToCanvasPoint(pt.x, pt.y);
  drag.m_ptLast = POINT{c.x, c.y};
  HotJoinWith(pCandidate, nIndex, k);
  ApplyDrag(drag);
}

// ---- Joining ----

void CGeometryEngineServices::DisposeFigure(CGeometryObject* pFigure) { delete pFigure; }

void CGeometryEngineServices::DeleteUnrecorded(CDrawObject* pObject) {
  if (pObject == nullptr) return;
  pObject->Remove();
  delete pObject;
}

void CGeometryObject::HotJoinWith(CGeometryObject* pOther, int nOtherIndex, int nOwnIndex,
                                  CGeometryObject** ppMerged) {
  // A join needs a point of each of two objects.
  if (!g_bHotJoin || pOther == nullptr || pOther == this || nOtherIndex < 0 || nOwnIndex < 0) return;
  CGeometryObject* P = pOther->GetComboObject();
  CGeometryObject* Q = GetComboObject();
  const CHotJoin newJoin(pOther, this, (SHORT)nOtherIndex, (SHORT)nOwnIndex);
  // 1. One figure for both objects.
  if (P != nullptr && Q == nullptr) {
    JoinFigure(P, this);
  } else if (P != nullptr && P == Q) {
    if (HasJoin(GetFigureServices(P), newJoin)) return;
  } else if (P != nullptr && Q != nullptr) {
    // Q is merged into P: its members, then its joins; Q leaves its area.
    CFigureGroupServices* pFrom = GetFigureServices(Q);
    CFigureGroupServices* pInto = GetFigureServices(P);
    for (int i = 0; i < Q->GetDependentCount(); ++i) {
      CGeometryObject* m = Q->GetDependent(i);
      if (m == nullptr) continue;
      bool bHasP = false;
      for (int p = 0; p < m->GetParentCount(); ++p)
        if (m->GetParent(p) == P) bHasP = true;
      if (bHasP)
        m->RemoveParent(Q);  // already a member of P: Q's entry simply goes
      else
        m->ReplaceParent(Q, P);
      bool bMember = false;
      for (int d = 0; d < P->GetDependentCount(); ++d)
        if (P->GetDependent(d) == m) bMember = true;
      if (!bMember) P->AppendDependent(m);
    }
    for (int j = 0; j < pFrom->GetHotJoinCount(); ++j) pInto->AppendHotJoin(pFrom->GetHotJoin(j));
    while (pFrom->GetHotJoinCount() > 0) pFrom->RemoveHotJoin(pFrom->GetHotJoinCount() - 1);
    Q->m_arrDependents.RemoveAll();
    if (CDrawObject* pArea = Q->FindHostArea()) pArea->RemoveObject(Q);
    if (ppMerged != nullptr) {
      *ppMerged = Q;
    } else if (CGeometryEngineServices* pServices = GetGeometryServices()) {
      pServices->DisposeFigure(Q);
    } else {
      delete Q;
    }
  } else if (Q != nullptr) {
    JoinFigure(Q, pOther);
    P = Q;
  } else {
    CGeometryEngineServices* pServices = GetGeometryServices();
    if (pServices == nullptr) return;
    pServices->AddToMultiSelection(pOther, FALSE);
    P = pServices->DetachMultiSelection();
    if (P == nullptr) return;
  }
  CFigureGroupServices* pFigure = GetFigureServices(P);
  if (pFigure == nullptr) return;
  // 2. The join itself.
  const int nEarlier = pFigure->GetHotJoinCount();
  pFigure->AppendHotJoin(newJoin);
  // 3. Whatever was joined at either point is joined at the other as well.
  for (int j = nEarlier - 1; j >= 0; --j) {
    const CHotJoin join = pFigure->GetHotJoin(j);
    CGeometryObject* pPartner = nullptr;
    int nPartnerIndex = -1;
    CHotJoin derived;
    POINT pt;
    if (join.PartnerFromFirst(pOther, &pPartner, &nPartnerIndex) == nOtherIndex && pPartner != nullptr) {
      if (pPartner == this || !OnePoint(pPartner, true, nPartnerIndex, nullptr, pt, true)) continue;
      derived = CHotJoin(pPartner, this, (SHORT)nPartnerIndex, (SHORT)nOwnIndex);
    } else if (pPartner = nullptr, join.PartnerFromFirst(this, &pPartner, &nPartnerIndex) == nOwnIndex &&
                                       pPartner != nullptr) {
      if (pPartner == pOther || !OnePoint(pPartner, false, nPartnerIndex, nullptr, pt, true)) continue;
      derived = CHotJoin(pOther, pPartner, (SHORT)nOtherIndex, (SHORT)nPartnerIndex);
    } else {
      continue;
    }
    // A join already there is not made twice.
    if (!HasJoin(pFigure, derived)) pFigure->AppendHotJoin(derived);
  }
  // 4. The other members take their points afresh; the frame follows.
  for (int i = 0; i < P->GetDependentCount(); ++i) {
    CGeometryObject* m = P->GetDependent(i);
    if (m != nullptr && m != this) m->MakeAbsolutePoints();
  }
  pFigure->UpdateBounds();
}

// ---- The snap mark ----

BOOL CGeometryObject::DrawSnapMark(CDragState& drag, CDC* pDC) {
  if (!g_bHotJoin && !g_bKeyPointJoin) return FALSE;
  const CGeometryEngineServices* pServices = GetGeometryServices();
  const BOOL bDown = pServices != nullptr && pServices->IsMouseButtonDown();
  if (!((SelectedObjectOf(this) == this && bDown) || IsPendingObject())) return FALSE;
  const int nSaved = drag.m_nHandle;
  if (drag.m_nHandle == DRAG_HANDLE_SCALE_ALL && bDown) drag.m_nHandle = GetPlacementEndIndex();
  int nIndex = -1;
  POINT pt;
  const CGeometryObject* pFound = FindSnapPoint(drag, &nIndex, &pt);
  if (pFound != nullptr && drag.m_nHandle >= 0 && pDC != nullptr && pDC->GetSafeHdc() != nullptr) {
    const CPoint c = DocToCanvasPoint(pt.x, pt.y);
    const int nSavedDC = pDC->SaveDC();
    CPen pen(PS_SOLID, kSnapMarkWidth, kSnapMarkColor);
    pDC->SelectObject(&pen);
    pDC->SetROP2(R2_XORPEN);
    if (g_bHotJoin) {
      pDC->MoveTo(c.x - 8, c.y - 8);
      pDC->LineTo(c.x + 8, c.y + 8);
      pDC->MoveTo(c.x + 8, c.y - 8);
      pDC->LineTo(c.x - 8, c.y + 8);
    } else {
      pDC->SelectStockObject(NULL_BRUSH);
      pDC->Rectangle(c.x - 6, c.y - 6, c.x + 7, c.y + 7);
    }
    pDC->RestoreDC(nSavedDC);
  }
  drag.m_nHandle = nSaved;
  return pFound != nullptr;
}

// ---- Hooks of the object-list reader and writer ----

namespace {

CGeometryObject* AsGeometry(const CDrawObject* p) {
  return dynamic_cast<CGeometryObject*>(const_cast<CDrawObject*>(p));
}

int HookDependentCount(const CDrawObject* p) {
  const CGeometryObject* g = AsGeometry(p);
  return g != nullptr ? g->GetDependentCount() : 0;
}
CDrawObject* HookDependent(const CDrawObject* p, int i) {
  const CGeometryObject* g = AsGeometry(p);
  return g != nullptr && i >= 0 && i < g->GetDependentCount() ? g->GetDependent(i) : nullptr;
}
void HookAppendDependent(CDrawObject* p, CDrawObject* d) {
  CGeometryObject* g = AsGeometry(p);
  CGeometryObject* gd = AsGeometry(d);
  if (g != nullptr && gd != nullptr) g->AppendDependent(gd);
}
int HookParentCount(const CDrawObject* p) {
  const CGeometryObject* g = AsGeometry(p);
  return g != nullptr ? g->GetParentCount() : 0;
}
CDrawObject* HookParent(const CDrawObject* p, int i) {
  const CGeometryObject* g = AsGeometry(p);
  return g != nullptr && i >= 0 && i < g->GetParentCount() ? g->GetParent(i) : nullptr;
}
void HookInsertParent(CDrawObject* p, int i, CDrawObject* pParent) {
  CGeometryObject* g = AsGeometry(p);
  CGeometryObject* gp = AsGeometry(pParent);
  if (g != nullptr && gp != nullptr) g->InsertParent(i, gp);
}
BOOL HookIsFigure(const CDrawObject* p) { return IsFigureGroup(p); }
int HookJoinCount(const CDrawObject* p) {
  CFigureGroupServices* f = GetFigureServices(p);
  return f != nullptr ? f->GetHotJoinCount() : 0;
}
void HookJoinIndexes(const CDrawObject* p, int j, int* pFirst, int* pSecond) {
  *pFirst = -1;
  *pSecond = -1;
  const CGeometryCombo* pCombo = dynamic_cast<const CGeometryCombo*>(p);
  if (pCombo != nullptr && j >= 0 && j < pCombo->GetHotJoinCount()) pCombo->GetJoinPositions(j, pFirst, pSecond);
}
void HookSetJoinMembers(CDrawObject* p, int j, CDrawObject* a, CDrawObject* b) {
  CGeometryCombo* pCombo = dynamic_cast<CGeometryCombo*>(p);
  if (pCombo != nullptr && j >= 0 && j < pCombo->GetHotJoinCount())
    pCombo->SetJoinMembers(j, AsGeometry(a), AsGeometry(b));
}
void HookRemoveJoin(CDrawObject* p, int j) {
  CFigureGroupServices* f = GetFigureServices(p);
  if (f != nullptr && j >= 0 && j < f->GetHotJoinCount()) f->RemoveHotJoin(j);
}
BOOL HookIsTransientFigure(const CDrawObject* p) {
  const CGeometryObject* g = AsGeometry(p);
  return g != nullptr && IsFigureGroup(g) && MultiSelectionOf(g) == g;
}

const tagObjectLinkHooks kHooks = {
    HookDependentCount, HookDependent,     HookAppendDependent, HookParentCount,
    HookParent,         HookInsertParent,  HookIsFigure,        HookJoinCount,
    HookJoinIndexes,    HookSetJoinMembers, HookRemoveJoin,     HookIsTransientFigure,
};

// Installed when the program starts, before any document is read.
const bool g_bHooksInstalled = (SetObjectLinkHooks(&kHooks), true);

}  // namespace

void InstallGeometryLinkHooks() { SetObjectLinkHooks(&kHooks); }
